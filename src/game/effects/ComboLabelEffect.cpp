/*
 * Plays the combo banner and reports the moment of its burst. ShowCombo sets the number and the
 * perfect badge, starts their pop animations, and schedules the particles together with the
 * callback, so listeners hear of the combo when the banner is at full size and not when the call
 * is made. The parts come from the node's named children, which OnCreate must have bound before
 * the first ShowCombo.
 */
#include "game/effects/ComboLabelEffect.h"

#include "engine/particles/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"

namespace mv {

MV_NODE_TYPE(ComboLabelEffect);

namespace {

constexpr float DURATION = 0.4f;
constexpr float STAY_DURATION = 0.1f;
constexpr float PERFECT_DELAY = 0.2f;
constexpr float OVERSHOOT = 4;

// Old tweens are killed first so that a combo arriving while the banner still shows restarts it
// cleanly. After the delay the node grows for 0.4 s, holds for 0.1 s and shrinks for 0.4 s, ending
// at scale 0.
void Pop(Node& node, float delay) {
    Tweens::Kill(node);
    node.SetScale(0);
    Tweens::Sequence(node)
        .AppendInterval(delay)
        .Append(Tweens::Scale(node, 1.f, DURATION).SetEase(Ease::OutBack, OVERSHOOT))
        .AppendInterval(STAY_DURATION)
        .Append(Tweens::Scale(node, 0.f, DURATION).SetEase(Ease::InBack, OVERSHOOT));
}

}  // namespace

void ComboLabelEffect::OnCreate() {
    m_comboSprite = &Child("Combo");
    m_numberSprite = &Child<Sprite>("Number");
    m_perfectSprite = &Child("Perfect");
    m_particle = &Child<Particles>("Burst");
}

void ComboLabelEffect::ShowCombo(int value, bool isPerfect, int sparks, POWER_CARD_COLOR sparkColor) {
    SetActive(true);
    m_numberSprite->SetSprite("ui_number_" + std::to_string(value));
    m_perfectSprite->SetActive(isPerfect);
    if (isPerfect) Pop(*m_perfectSprite, PERFECT_DELAY);
    Pop(*m_comboSprite, 0);
    // The wait ends when the last part has grown: 0.4 s for a plain combo, 0.2 + 0.4 = 0.6 s when
    // the badge follows the title.
    After((isPerfect ? PERFECT_DELAY : 0) + DURATION, [=, this] {
        m_particle->Play();
        ComboLabelEffectCallback.Raise(value, sparks, sparkColor);
    });
    PlaySound(Audio::COMBO);
}

}  // namespace mv
