/*
 * Shows one alien in the upgrade view and plays its evolution as a chain of callbacks.
 * `PlayEvolveAnimation` turns on the tube light, the light's callback starts the clip, the clip's
 * frame events drive the glow and the stat labels, and its end raises
 * `EvolveAnimationEndedCallback`. `SetAlienData` has to come first, as it sets the clip and both
 * sets of stats that the chain uses.
 */
#include "collection/aliens/EvolveMenuUI.h"

#include <fmt/format.h>

#include "backend/ParseManager.h"
#include "collection/aliens/AlienSlot.h"
#include "collection/aliens/EvolveTubeLight.h"
#include "data/units/AlienCollectionData.h"
#include "engine/particles/Particles.h"
#include "engine/text/Label.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/TweenUtils.h"
#include "game/effects/AlienEffects.h"
#include "ui/effects/EvolveUpgradeEffect.h"

namespace mv {
namespace {

constexpr int LEVEL_UP_EVENT = 1;

PlayerUnitStat StatAfterUpgrade(const AlienSlot& slot) {
    // At the cap the level stays, so both sets of stats match and every gain is 0. Otherwise a
    // level 4 alien is built at level 5.
    const int level = slot.AlienLevel() + (slot.CanUpgrade() ? 1 : 0);
    return Global::AlienCollectionData->CreateAlien(slot.AlienId(), level, slot.AlienStar()).value().m_baseStat;
}

}  // namespace

MV_NODE_TYPE(EvolveMenuUI);

void EvolveMenuUI::OnCreate() {
    m_alienAnimation = &Child<Sprite>("Alien");
    m_glowSprite = &Child<Sprite>("Glow");
    m_suit = &Child<AlienSuitEffect>("Suit");
    m_tubeLight = &Child<EvolveTubeLight>("TubeLight");
    m_upgradeEft = &Child<EvolveUpgradeEffect>("Gains");

    m_alienAnimation->AnimationEvent.Subscribe(this, &EvolveMenuUI::AlienAnimationCallback);
    m_alienAnimation->AnimationCompleted.Subscribe(this, &EvolveMenuUI::AlienAnimationCompletedCallback);
    m_tubeLight->EvolveTubeLightShownCallback.Subscribe(this, [this] { m_alienAnimation->Play(m_clip); });
    // Hides the glow until the level-up event scales it up.
    m_glowSprite->SetScale(0);
    for (const char* arrow : {"Next", "Previous"}) TweenUtils::FlashSpriteLoop(Child<Sprite>(arrow), 0.35f, 1, 1);
}

void EvolveMenuUI::SetAlienData(const AlienSlot& slot, bool updateLabel) {
    const AlienData& alien = slot.GetAlienData();
    m_clip = alien.GetAlienSpriteName() + "/upgrade_anim";
    m_alienAnimation->Play(m_clip);
    // The alien stands still in its clip until the tube light reports that it is shown.
    m_alienAnimation->StopAnimation();
    m_suit->SetActive(ParseManager::Instance().HasPowerSuit());
    if (m_suit->IsActive()) {
        m_suit->InitSuitEffect();
        m_suit->ShowSuitEffect();
    }
    Child<Label>("Name").SetText(alien.GetAlienName());
    Child<Label>("Description").SetText(alien.GetDescription());
    Child<Label>("Level/Label").SetText(ShortLevelText(slot.AlienLevel()));
    Child<Label>("Stars/Label").SetText(std::to_string(slot.AlienStar()));

    // Stored even when the labels are left alone, so that `UpdateStatLabels` can show the new
    // values in mid-animation.
    m_currentStat = alien.m_baseStat;
    m_nextStat = StatAfterUpgrade(slot);
    if (updateLabel) UpdateStatLabels();
}

void EvolveMenuUI::UpdateStatLabels() {
    for (const UNIT_STAT_TYPE type : EnumValues<UNIT_STAT_TYPE>()) {
        // A stat going from 12 to 15 gives 3 and shows the next value; a gain of 0 hides it.
        const int gain = m_nextStat[type] - m_currentStat[type];
        Node& row = Child(fmt::format("Stat{}", ToInt(type)));
        row.Child<Label>("Value").SetText(std::to_string(m_currentStat[type]));
        auto& next = row.Child<Label>("NextValue");
        next.SetText(std::to_string(m_nextStat[type]));
        next.SetActive(gain > 0);
        // The effect keeps this gain until the next call. After an upgrade with `updateLabel`
        // false, the level-up burst thus still shows the gain of the level just bought, not that
        // of the one after.
        m_upgradeEft->SetLabel(gain, ToInt(type));
    }
}

void EvolveMenuUI::SetNavigationButtonVisible(bool visible) {
    for (const char* arrow : {"Next", "Previous"}) Child(arrow).SetActive(visible);
}

void EvolveMenuUI::PlayEvolveAnimation() {
    m_suit->HideSuitEffect();
    m_tubeLight->ShowLights();
}

// The level-up event has to come before the other one in the clip. The first plays the gains, and
// the second shrinks the glow and replaces the stats and the gains together.
void EvolveMenuUI::AlienAnimationCallback(int frameEvent) {
    if (frameEvent == LEVEL_UP_EVENT) {
        PlaySound(Audio::EVOLVE_COMPLETE);
        Tweens::Scale(*m_glowSprite, 2, 0.2f);
        Child<Particles>("Confetti").Play();
        m_upgradeEft->Play(0.1f);
    } else {
        Tweens::Scale(*m_glowSprite, 0, 0.1f);
        UpdateStatLabels();
    }
}

void EvolveMenuUI::AlienAnimationCompletedCallback() {
    // Subscribers are told first, before the light goes out and the suit unfolds.
    EvolveAnimationEndedCallback.Raise();
    m_tubeLight->HideLights();
    m_suit->ShowSuitEffect();
}

}  // namespace mv
