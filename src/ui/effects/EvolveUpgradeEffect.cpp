/*
 * Shows the gains one after another, each as a burst followed by a label that jumps and fades.
 * SetLabel decides which gains take part, and that choice outlasts the Reset with which Play
 * begins.
 */
#include "ui/effects/EvolveUpgradeEffect.h"

#include "engine/particles/Particles.h"
#include "engine/text/Label.h"
#include "foundation/TweenUtils.h"

namespace mv {

MV_NODE_TYPE(EvolveUpgradeEffect);

void EvolveUpgradeEffect::OnCreate() {
    for (Node* gain : NumberedChildren("Gain")) {
        auto& label = gain->Child<Label>("Label");
        m_gains.push_back({.burst = &gain->Child<Particles>("Burst"), .label = &label, .defaultPos = label.Position()});
    }
    Reset();
}

void EvolveUpgradeEffect::SetLabel(int number, int index) {
    // An index without a gain throws std::out_of_range.
    Gain& gain = m_gains.at(index);
    gain.shown = number > 0;
    if (gain.shown) gain.label->SetText("+" + std::to_string(number));
}

void EvolveUpgradeEffect::Play(float delay) {
    Reset();
    Start(ShowGains(delay));
}

void EvolveUpgradeEffect::Reset() {
    // Comes first, or a running ShowGains could bring up a label after it was hidden here.
    StopRoutines();
    for (const Gain& gain : m_gains) {
        Tweens::Kill(*gain.label);
        gain.label->SetPosition(gain.defaultPos);
        gain.label->SetAlpha(1);
        gain.label->SetActive(false);
    }
}

Routine EvolveUpgradeEffect::ShowGains(float delay) {
    for (const Gain& gain : m_gains) {
        // A gain left out costs no delay: with 0.2 seconds and the second of three left out, the
        // labels appear at 0.2 and 0.4.
        if (!gain.shown) continue;
        gain.burst->Play();
        co_await WaitSeconds(delay);
        gain.label->SetActive(true);
        TweenUtils::JumpLabelFadeOut(*gain.label, /*offset=*/20, /*duration=*/1, /*delayBeforeFade=*/0.5f);
    }
}

}  // namespace mv
