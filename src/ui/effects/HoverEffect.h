// A node that floats gently at random, with whatever is in it.
#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace mv {

class HoverEffect : public Node {
public:
    // Steps of `minRot` degrees within ±`maxRot`, and of `minMove` units within ±`maxMove` of the present height. The
    // durations are per degree and per unit.
    void PlayEffect(float minRot, float maxRot, float rotDuration, float minMove, float maxMove, float moveDuration);
    // Stays where it is.
    void StopEffect();

private:
    struct Sway {
        float step = 0;
        float centre = 0;
        float reach = 0;
        float duration = 0;
        float NextFrom(float current) const;
    };

    void Tilt();
    void Bob();

    Sway m_tilt;
    Sway m_bob;
    Tween m_rotTweener;
    Tween m_moveTweener;
};

}  // namespace mv
