/*
 * Turns the moment of a press into a stat gain by moving a pointer to and fro and reading where it
 * stands. The owner first calls SetStat or Lock, then StartUpgradeBar; Update moves the pointer
 * until StopUpgradeBar freezes it and returns the gain. Fraction is the one source for both the
 * drawn position and the gain, so the two agree, and holding at the maximum simply overrides it.
 */
#include "collection/upgrade/UpgradeBarUI.h"

#include <fmt/format.h>

#include "data/cards/CardStatData.h"
#include "engine/core/Time.h"
#include "engine/particles/Particles.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"
#include "ui/effects/ParticleColorControl.h"

namespace mv {
namespace {

constexpr float LOCKED_ALPHA = 0.3f;

// By the zone of the bar that the pointer stands in.
Color BurstColor(float x) {
    // The limits belong to the lower zone: 70 is still red, 215 still yellow, and anything beyond
    // is green.
    if (x <= 70) return {0.84f, 0.13f, 0, 1};
    return x <= 215 ? Color{0.92f, 0.91f, 0.13f, 1} : Color{0.24f, 0.83f, 0.13f, 1};
}

}  // namespace

MV_NODE_TYPE(UpgradeBarUI);

std::string UnlockLevelText(int level) { return fmt::format("{} {}", Language::Get("ui_level_short"), level); }

int UpgradeBarUI::IncrementAt(float fraction, RangeValue range) {
    // Both ends of the range can be reached. For 2 to 6, the middle gives 2 + 2 = 4, and 0.9 gives
    // 3.6, rounded to 4, plus 2 = 6.
    return RoundToInt(fraction * static_cast<float>(range.m_max - range.m_min)) + range.m_min;
}

void UpgradeBarUI::OnCreate() {
    m_bar = &Child("Bar");
    m_pointer = &Child("Pointer");
    m_incrementLabel = &Child<Label>("Increment");
    m_trailParticle = &Child<Particles>("Trail");
}

void UpgradeBarUI::SetIsLocked(bool value, bool animated) {
    m_isLocked = value;
    // Sweep and hold both end here, so a bar that is set up again stays still until
    // StartUpgradeBar.
    m_isSweeping = m_isHeldAtMax = false;
    auto& base = Child<Sprite>("Base");
    // A fade still running from an earlier unlock would otherwise overwrite the alpha set below.
    Tweens::Kill(base);
    if (animated) {
        Tweens::Fade(base, value ? LOCKED_ALPHA : 1, 0.3f).SetEase(Ease::Linear);
    } else {
        base.SetAlpha(value ? LOCKED_ALPHA : 1);
    }
    m_bar->SetActive(!value);
    m_incrementLabel->SetActive(false);
}

void UpgradeBarUI::Lock(int levelToUnlock) {
    SetIsLocked(true, /*animated=*/false);
    Child<Sprite>("Icon").SetSprite("icon_unknown");
    Child<Label>("Value").SetText(UnlockLevelText(levelToUnlock));
}

void UpgradeBarUI::SetStat(const CardStatData& stat, RangeValue statRange, bool animated) {
    SetIsLocked(false, animated);
    m_statRange = statRange;
    Child<Sprite>("Icon").SetSprite(CardStatData::GetSpriteName(stat.GetStatType()));
    Child<Label>("Value").SetText(std::to_string(stat.GetTotalValue()));
    m_trailParticle->Stop();
}

void UpgradeBarUI::UnlockNewStat(const CardStatData& stat) {
    SetStat(stat, {}, /*animated=*/true);
    // Must follow SetStat, which makes the bar visible. The empty range is never swept, because
    // the sweep isn't started here.
    m_bar->SetActive(false);
}

void UpgradeBarUI::StartUpgradeBar() {
    m_isSweeping = !m_isLocked;
    m_time = 0;
    PlacePointer();
}

void UpgradeBarUI::HoldAtMax(bool held) {
    m_isHeldAtMax = held;
    PlacePointer();
}

void UpgradeBarUI::Update() {
    if (!m_isSweeping || m_isHeldAtMax) return;
    // m_time is the share of one sweep, from 0 to 1: with a duration of 0.5 s, a frame of 0.1 s
    // adds 0.2.
    m_time += Time::Delta() / m_duration;
    if (m_time >= 1) {
        // Turning round at 0 causes no jump: a forward sweep ends near 1, and an inversed one at
        // time 0 also stands at 1.
        m_time = 0;
        m_isInversed = !m_isInversed;
    }
    PlacePointer();
}

float UpgradeBarUI::Fraction() const {
    // m_time is left alone during a hold, so the sweep can go on from the same place.
    if (m_isHeldAtMax) return 1;
    return m_isInversed ? 1 - m_time : m_time;
}

void UpgradeBarUI::PlacePointer() { m_pointer->SetX(Fraction() * m_bar->Size().x); }

int UpgradeBarUI::StopUpgradeBar() {
    if (m_isLocked) return 0;
    PauseUpgradeBar();
    // During a hold the fraction is 1, so a bolt spark yields the top of the range.
    const int increment = IncrementAt(Fraction(), m_statRange);
    m_incrementLabel->SetActive(true);
    m_incrementLabel->SetText(fmt::format("+{}", increment));
    m_incrementLabel->SetContentScale(0);
    TweenUtils::ScaleElastic(*m_incrementLabel, Vec2(1), 0.2f);
    FlashPointer();
    return increment;
}

void UpgradeBarUI::FlashPointer() {
    auto& burst = Child<Particles>("Burst");
    ParticleColorControl::SetStartColor(burst, BurstColor(m_pointer->Position().x));
    burst.Play();
    auto& glow = Child<Sprite>("PointerGlow");
    // The last flash left the glow stretched and transparent, so both are reset before it plays
    // again.
    glow.SetScale(1);
    glow.SetAlpha(1);
    Tweens::Scale(glow, Vec2(1, 6), 0.22f);
    Tweens::Fade(glow, 0, 0.3f).SetDelay(0.11f).SetEase(Ease::Linear);
}

void UpgradeBarUI::ShowTrailParticle(Vec2 worldTarget) {
    // World positions are used because the target lies on the card, outside this bar. The pointer
    // still stands where it was stopped, so the trail starts there.
    m_trailParticle->SetWorldPosition(m_pointer->WorldPosition());
    m_trailParticle->Play();
    Tweens::MoveWorld(*m_trailParticle, worldTarget, TRAIL_DURATION).OnComplete([this] { m_trailParticle->Stop(); });
}

}  // namespace mv
