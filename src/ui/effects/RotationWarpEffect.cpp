/*
 * Places the children from the elapsed time alone: they turn about the centre while the radius
 * shrinks, and at radius 0 the motion stops and the end is announced.
 */
#include "ui/effects/RotationWarpEffect.h"

#include "engine/core/Time.h"

namespace mv {

MV_NODE_TYPE(RotationWarpEffect);

float RotationWarpEffect::Radius() const {
    // By default 200 - 100 * 2 = 0, so the spiral ends after 2 seconds and two turns.
    return Layout().Float("m_radius", 200) + Layout().Float("m_radiusPerSec", -100) * m_time;
}

void RotationWarpEffect::Reset() {
    m_time = 0;
    PlaceSprites();
}

void RotationWarpEffect::Update() {
    if (!m_startUpdate) return;
    m_time += Time::Delta();
    PlaceSprites();
    if (Radius() > 0) return;
    // Cleared before the event, so a handler may start it again. It needs Reset first: the time is
    // kept, and the radius would still be 0 or less.
    m_startUpdate = false;
    OnRotationWarpEnded.Raise(*this);
}

void RotationWarpEffect::PlaceSprites() {
    const auto startDegrees = Layout().Floats("m_startDegrees");
    const float turned = Layout().Float("m_degPerSec", -360) * m_time;
    for (int i = 0; i < ChildCount(); ++i) {
        const float evenlySpread = 360.f * static_cast<float>(i) / static_cast<float>(ChildCount());
        const float start = i < std::ssize(startDegrees) ? startDegrees[i] : evenlySpread;
        ChildAt(i).SetPosition(DirectionAt(start + turned) * Radius());
    }
}

void RotationWarpEffect::ShowSprites(bool shown) {
    for (int i = 0; i < ChildCount(); ++i) ChildAt(i).SetActive(shown);
}

}  // namespace mv
