// The tapering trail that a moving node leaves behind it.
#pragma once

#include "engine/render/Visual.h"

namespace mv {

struct SpriteFrame;

// The picture's left edge lies at the head of the trail.
class Ribbon : public Visual {
public:
    void SetSprite(std::string_view name);
    void SetWidths(float head, float tail);
    void SetLifetime(float seconds) { m_lifetime = seconds; }
    // Forgets the trail, as after a jump to another place.
    void Clear() { m_points.clear(); }

protected:
    void Configure(const Props& props) override;
    void LateUpdate() override;
    void OnDisable() override { Clear(); }

private:
    struct Point {
        Vec2 position;
        double time;
    };
    void Draw(Painter& painter) override;
    void ListPages(std::vector<const Texture*>& pages) const override;

    const SpriteFrame* m_frame = nullptr;
    std::vector<Point> m_points;
    float m_headWidth = 40;
    float m_tailWidth = 0;
    float m_lifetime = 0.3f;
};

}  // namespace mv
