/*
 * Two tweens, one for the angle and one for the height, each start their own successor when they
 * end, so the node sways until StopEffect kills both handles.
 */
#include "ui/effects/HoverEffect.h"

#include <cmath>

#include "engine/core/Random.h"

namespace mv {

MV_NODE_TYPE(HoverEffect);

float HoverEffect::Sway::NextFrom(float current) const {
    const float move = Random::Cosmetic().Range(0, 2) == 0 ? step : -step;
    // A step that would leave the range is taken the other way: with step 2, centre 0 and reach 5,
    // a node at 4 goes to 2.
    return std::abs(current + move - centre) <= reach ? current + move : current - move;
}

void HoverEffect::PlayEffect(float minRot, float maxRot, float rotDuration, float minMove, float maxMove,
                             float moveDuration) {
    StopEffect();
    m_tilt = {.step = minRot, .centre = 0, .reach = maxRot, .duration = minRot * rotDuration};
    m_bob = {.step = minMove, .centre = Position().y, .reach = maxMove, .duration = minMove * moveDuration};
    Tilt();
    Bob();
}

void HoverEffect::StopEffect() {
    m_rotTweener.Kill();
    m_moveTweener.Kill();
}

void HoverEffect::Tilt() {
    // Brings the angle into ±180, so that 350 counts as -10, near the centre.
    SetRotation(std::remainder(Rotation(), 360.f));
    m_rotTweener =
        Tweens::Rotate(*this, m_tilt.NextFrom(Rotation()), m_tilt.duration).SetEase(Ease::InOutSine).OnComplete([this] {
            Tilt();
        });
}

void HoverEffect::Bob() {
    m_moveTweener =
        Tweens::MoveY(*this, m_bob.NextFrom(Position().y), m_bob.duration).SetEase(Ease::InOutSine).OnComplete([this] {
            Bob();
        });
}

}  // namespace mv
