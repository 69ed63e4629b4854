/*
 * Shows the player's DNA and the price of a hatch, pulses the DNA icons while there is DNA, and
 * plays the hatching as four routines in a row. Each routine starts its tweens and then mostly
 * waits for a fixed time chosen to cover them, so durations and waits must be changed together.
 * The phases share nodes: the overlay darkened while the egg charges stays until the alien flies
 * off.
 */
#include "collection/aliens/IncubatorUI.h"

#include <fmt/format.h>

#include "backend/ParseManager.h"
#include "data/units/AlienCollectionData.h"
#include "engine/text/Label.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/TweenUtils.h"
#include "ui/effects/RotationWarpEffect.h"
#include "ui/widgets/PowerIndicatorUI.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

constexpr float STEP = 0.2f;
constexpr float FLIGHT_DURATION = 0.15f;
constexpr float CLOSED_SLIDER_X = 107;
constexpr float REVEAL_Y = 400;
constexpr float SLOT_SCALE = 0.45f;

}  // namespace

MV_NODE_TYPE(IncubatorUI);

void IncubatorUI::OnCreate() {
    m_overlay = &Child<Sprite>("Overlay");
    m_sliderLight = &Child<Sprite>("Beam");
    m_bigAlienSprite = &Child<Sprite>("Hatchling");
    // Kept because UpdateLabels moves the label to the origin for a free hatch and needs the way
    // back.
    m_defaultHatchLabelPos = Child("HatchLabel").Position();
    for (Node* dna : NumberedChildren("DNA")) m_dnaIcons.push_back(&dna->Child<Sprite>("Icon"));
    Child<PriceLabel>("HatchCost").SetPrice(SHOP_ITEM_TYPE::GOLD, Global::AlienCollectionData->GetHatchGoldCost());
}

void IncubatorUI::OnStart() {
    auto& player = ParseManager::Instance();
    // Called once by hand for the present count; the subscription brings the later changes.
    DNASetUpdatedCallback(player.GetDNA(ALIEN_DNA::TOTAL));
    player.DNASetUpdatedCallback.Subscribe(this, &IncubatorUI::DNASetUpdatedCallback);
}

void IncubatorUI::DNASetUpdatedCallback(int count) {
    if (count <= 0) {
        // Emptying the list marks the icons as not pulsing, so that a later positive count can
        // start them again.
        for (const Tween& pulse : std::exchange(m_dnaIconTweeners, {})) pulse.Kill();
        // A killed pulse stops at whatever size it had reached.
        for (Sprite* icon : m_dnaIcons) icon->SetContentScale(1);
    } else if (m_dnaIconTweeners.empty()) {
        // Reached only when no pulse runs, so going from 3 to 5 DNA does not stack a second set on
        // the icons.
        for (Sprite* icon : m_dnaIcons)
            m_dnaIconTweeners.push_back(TweenUtils::ScaleBackForth(*icon, Vec2(1.3f), 0.5f));
    }
}

void IncubatorUI::UpdateLabels(bool isFreeHatch) {
    for (const ALIEN_DNA kind : EnumValues<ALIEN_DNA>()) {
        // The kind's numeric value picks the child, so the layout needs a "DNA" child for each
        // value of the enum.
        Node& chip = Child(fmt::format("DNA{}", ToInt(kind)));
        chip.Child<Label>("Label").SetText(std::to_string(ParseManager::Instance().GetDNA(kind)));
        chip.Child<Label>("Need").SetText(fmt::format("/{}", Global::AlienCollectionData->GetHatchDNACost(kind)));
    }
    Child("HatchCost").SetActive(!isFreeHatch);
    Child("HatchLabel").SetPosition(isFreeHatch ? Vec2(0) : m_defaultHatchLabelPos);
}

// The name is taken by value because the routine still needs it after several waits, when a
// caller's string could be gone.
Routine IncubatorUI::PlayHatchingAnimation(std::string bigSpriteName, Handle<Node> slot) {
    co_await ChargeEgg();
    co_await MixDNA();
    co_await RevealAlien(std::move(bigSpriteName));
    co_await FlyTo(slot);
}

Tween IncubatorUI::MoveSliders(float x, Ease ease) {
    Tweens::MoveX(Child("RightSlider"), x, STEP).SetEase(ease);
    // Both sliders take the same time, so one tween stands for the pair and a caller's OnComplete
    // runs once.
    return Tweens::MoveX(Child("LeftSlider"), -x, STEP).SetEase(ease);
}

void IncubatorUI::FadeGlowBars(float alpha, float duration) {
    for (Sprite* bar : NumberedChildren<Sprite>("GlowBar")) Tweens::Fade(*bar, alpha, duration).SetEase(Ease::InQuad);
}

Routine IncubatorUI::ChargeEgg() {
    // Read before the sliders close, since this is where they return to.
    const float restingX = Child("RightSlider").Position().x;
    const auto sliders = FindAll<PowerIndicatorUI>();
    PlaySound(Audio::UI_HATCH_START);
    MoveSliders(CLOSED_SLIDER_X, Ease::OutQuad).OnComplete([this, sliders] {
        for (PowerIndicatorUI* slider : sliders) slider->SetVisible(true);
        Tweens::Shake(Child("Egg"), {5, 2}, 1, 24);
    });
    FadeGlowBars(1, STEP);
    // The sliders need 0.2 s to close; the remaining second belongs to the shaking egg.
    co_await WaitSeconds(STEP + 1);

    MoveSliders(restingX, Ease::InQuad).OnComplete([this, sliders] {
        PlaySound(Audio::UI_HATCH_ALIEN);
        for (PowerIndicatorUI* slider : sliders) slider->PlayAnim();
        FadeGlowBars(0, 0.15f);
    });
    Tweens::Fade(*m_sliderLight, 1, STEP);
    Tweens::Fade(*m_overlay, 0.7f, STEP).SetEase(Ease::Linear);
    // Covers the 0.2 s of opening and then the 0.15 s glow fade that starts when the sliders
    // arrive.
    co_await WaitSeconds(STEP + 0.2f);
}

Routine IncubatorUI::MixDNA() {
    auto& warp = Child<RotationWarpEffect>("Warp");
    warp.SetActive(true);
    warp.Reset();
    warp.SetPosition({0, 0});
    warp.SetOpacity(0);
    Tweens::MoveY(warp, REVEAL_Y, 0.8f).SetEase(Ease::OutBack, 3);
    Tweens::FadeTree(warp, 1, STEP);
    // Slightly longer than the 0.8 s rise, so the warp stands still before it plays.
    co_await WaitSeconds(0.9f);

    warp.PlayAnimation();
    AudioManager::Instance().PlayLoopSound(LoopAudio::EVOLVE_ALIEN_DNA);
    // Waits for the effect itself rather than a fixed time, so the loop sound lasts just as long
    // as the effect.
    co_await WaitUntil([&warp] { return !warp.IsPlaying(); });
    AudioManager::Instance().StopLoopSound(LoopAudio::EVOLVE_ALIEN_DNA);

    Tweens::FadeTree(warp, 0, STEP);
    // Lets the fade finish before the node is switched off.
    co_await WaitSeconds(STEP);
    warp.SetActive(false);
}

Routine IncubatorUI::RevealAlien(std::string bigSpriteName) {
    Tweens::Fade(*m_sliderLight, 0, STEP);
    Node& reveal = Child("Reveal");
    m_bigAlienSprite->SetSprite(bigSpriteName);
    reveal.SetActive(true);
    // The whole starting state is set each time, because FlyTo leaves this node small and at a
    // slot. The height is the one the warp rose to, so the alien appears where the warp faded.
    reveal.SetPosition({0, REVEAL_Y});
    reveal.SetScale(0);
    reveal.SetOpacity(0);
    Tweens::FadeTree(reveal, 1, STEP);
    Tweens::Scale(reveal, 1, STEP).SetEase(Ease::OutBack, 3);
    PlaySound(Audio::EVOLVE_ALIEN_REVEAL);
    co_await WaitSeconds(STEP + 1.25f);
}

Routine IncubatorUI::FlyTo(Handle<Node> slot) {
    Node& reveal = Child("Reveal");
    Tweens::Fade(*m_overlay, 0, STEP).SetEase(Ease::Linear);
    // The target is read once at take-off; a slot that moves during the flight is not followed.
    Tweens::MoveWorld(reveal, slot->WorldPosition(), FLIGHT_DURATION);
    Tweens::Scale(reveal, SLOT_SCALE, FLIGHT_DURATION);
    co_await WaitSeconds(FLIGHT_DURATION);
    // The flight is shorter than the overlay's fade, so the routine ends about 0.05 s before the
    // overlay is gone.
    reveal.SetActive(false);
}

}  // namespace mv
