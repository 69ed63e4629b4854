// A panorama under the stars that can be dragged sideways. Its three layers move in parallax.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

// "Foreground" lies in the horizontal scroll area "Panorama"; "Midground" and "Background" follow it. Each layer starts
// at its own left edge. Layout key: "m_blinkStarCount" (0 keeps the stars still).
class BackgroundManager : public Node {
public:
    static constexpr float BG_WIDTH = 2304;
    static constexpr float MID_WIDTH = 3840;
    static constexpr float FORE_WIDTH = 6144;

    // Where a layer of that width stands while the foreground stands at `foregroundX` (0 or less).
    static float LayerX(float layerWidth, float foregroundX, float visibleWidth);

protected:
    void OnStart() override;

private:
    void OnMapScroll();
    void SpawnStars(int count, int minTenths, int maxTenths);
};

}  // namespace mv
