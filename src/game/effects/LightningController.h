// Jagged, flickering bolts from one or more origins to one target, all in world points.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"

namespace mv {

// Layout keys: "m_startPosList" (one origin without it) and "m_thickScale" (the width of each bolt of an origin).
class LightningController : public Node {
public:
    struct Segment {
        Vec2 start;
        Vec2 end;
    };

    static constexpr float BOLT_OFFSET = 50;
    static constexpr float BOLT_DELAY = 0.4f;
    static constexpr int BOLT_MAX_GENERATION = 4;
    static constexpr float BOLT_SCALE_UNIT = 8;
    static constexpr float EXTRA_SCALE = 0.15f;

    void ShowLightning(Vec2 target);
    void ShowLightning() { ShowLightning(m_targetPoint); }
    void SetTarget(Vec2 target) { m_targetPoint = target; }
    void HideLightning();
    // Below 1 is blue, from 1 on purple.
    void SetLightningColor(int variation);
    // For a controller of the effect manager's pool, to which it returns when it has hidden.
    void ShowLightningTimed(float hideAfterSec);

    // The segments of one new bolt, by repeated midpoint displacement.
    static std::vector<Segment> GenerateLightningPoints(Vec2 start, Vec2 target);

    // Callers overwrite entries; their number is fixed at creation.
    std::vector<Vec2> m_startPosList{Vec2(0)};
    Vec2 m_targetPoint{0};

protected:
    void Configure(const Props& props) override;
    void OnCreate() override;
    void Update() override;

private:
    struct Origin {
        Sprite* glow = nullptr;
        Sprite* spot = nullptr;
        std::vector<std::vector<Sprite*>> bolts;
    };

    void UpdateLightningPoints();

    std::vector<float> m_thickScale{1.2f, 0.6f};
    Node* m_boltRoot = nullptr;
    std::vector<Origin> m_origins;
    float m_time = 0;
};

}  // namespace mv
