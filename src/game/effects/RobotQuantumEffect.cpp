/*
 * Drops a sprite onto its resting place above its parent's origin, and on landing starts a looping
 * light and a burst at the parent.
 */
#include "game/effects/RobotQuantumEffect.h"

#include "foundation/TweenUtils.h"
#include "game/effects/EffectManager.h"

namespace mv {
namespace {

constexpr Vec2 RESTING_POSITION{0, 46};
constexpr float DROP_HEIGHT = 1000;

}  // namespace

RobotQuantumEffect::RobotQuantumEffect() : Sprite("eft_quantum"), m_lightSprite(Add<Sprite>("eft_quantum_light")) {
    SetOrder(EffectManager::DEFAULT_SORTING_ORDER);
    m_lightSprite.SetY(13);
    m_lightSprite.SetActive(false);
}

void RobotQuantumEffect::ShowEffect() {
    // A drop still under way would otherwise pull against the new one.
    Tweens::Kill(*this);
    SetPosition(RESTING_POSITION + Vec2(0, DROP_HEIGHT));
    Tweens::Move(*this, RESTING_POSITION, 0.2f).OnComplete([this] {
        PlayLightAnim();
        // The effect needs a parent when it lands, not only when the drop starts.
        EffectManager::Instance().ShowFX(FX::QUANTUM_TARGET, Parent()->Position());
    });
}

void RobotQuantumEffect::PlayLightAnim() {
    // Without this, a repeated call would stack a second endless flash.
    Tweens::Kill(m_lightSprite);
    m_lightSprite.SetActive(true);
    TweenUtils::FlashSpriteLoop(m_lightSprite, 0, 1, 0.6f, 0.2f);
}

void RobotQuantumEffect::StopLightAnim() {
    Tweens::Kill(m_lightSprite);
    m_lightSprite.SetActive(false);
}

}  // namespace mv
