// A row of dots along a smooth curve: the road between levels, and the route between planets.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace mv {

// Layout keys: "dot", "litDot" (sprites), "spacing", and "points" for a fixed trail.
class DottedTrail : public Node {
public:
    // The dots up to the point of index `litUntil` are lit.
    void SetPoints(const std::vector<Vec2>& points, int litUntil = 0);

protected:
    void OnCreate() override { SetPoints(Layout().Vectors("points")); }
};

}  // namespace mv
