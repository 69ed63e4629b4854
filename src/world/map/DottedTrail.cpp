/*
 * Runs a spline through the given points and drops a sprite wherever the curve has moved far
 * enough from the last one. Each call replaces the earlier dots.
 */
#include "world/map/DottedTrail.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/render/Sprite.h"

namespace mv {
namespace {

constexpr int STEPS_PER_LEG = 64;

// On the Catmull-Rom spline, between the points `leg` and `leg + 1`.
Vec2 PointOnLeg(const std::vector<Vec2>& points, int leg, float t) {
    // The first and last legs lack an outer neighbour, so the index is clamped and the end point
    // is used twice.
    const auto at = [&](int offset) {
        return points[std::clamp(leg + offset, 0, static_cast<int>(points.size()) - 1)];
    };
    const Vec2 a = at(-1), b = at(0), c = at(1), d = at(2);
    return b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a)));
}

}  // namespace

MV_NODE_TYPE(DottedTrail);

void DottedTrail::SetPoints(const std::vector<Vec2>& points, int litUntil) {
    DestroyChildren();
    const float spacing = Layout().Float("spacing", 24);
    for (int leg = 0; leg + 1 < std::ssize(points); ++leg) {
        const std::string sprite = Layout().Text(leg < litUntil ? "litDot" : "dot");
        Vec2 last = points[leg];
        // The points themselves get no dot. On a straight middle leg of 100 between evenly spaced
        // points a step is about 1.56, so a spacing of 24 puts dots at 25, 50 and 75.
        for (int step = 1; step < STEPS_PER_LEG; ++step) {
            const Vec2 here = PointOnLeg(points, leg, static_cast<float>(step) / STEPS_PER_LEG);
            if (glm::distance(here, last) < spacing) continue;
            Add<Sprite>(sprite).SetPosition(here);
            last = here;
        }
    }
}

}  // namespace mv
