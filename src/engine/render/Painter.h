// Turns the scene tree into batches of quads. It reuses its buffers, so a frame like the last allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Placement.h"

namespace mv {

class Texture;
struct SpriteFrame;

// In units from the screen's top left corner.
struct Vertex {
    float x, y;
    std::array<std::uint8_t, 4> color;
    float u, v;
};

// The least rectangle that holds the corners.
inline Rect BoundsOf(std::span<const Vertex> corners) {
    Vec2 min{corners[0].x, corners[0].y};
    Vec2 max = min;
    for (const Vertex& corner : corners) {
        min = glm::min(min, Vec2(corner.x, corner.y));
        max = glm::max(max, Vec2(corner.x, corner.y));
    }
    return {min, max};
}

// Where a quad hides whatever was drawn before it, in units from the screen's top left.
struct Cover {
    std::size_t quad;
    Rect area;
};

// One draw call: four vertices to a quad. Colours are premultiplied by their alpha, and added light has none, so
// that blended and added quads of one texture go out together.
struct Batch {
    Batch() = default;
    // Moved, never copied, as a list of batches grows: so their buffers keep the room that they had.
    Batch(Batch&&) noexcept = default;
    Batch& operator=(Batch&&) noexcept = default;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch() = default;

    Texture* texture = nullptr;
    Rect clip;
    std::vector<Vertex> vertices;
    // For each quad, whether only ambient motion moved it, so that a slight change of it may wait.
    std::vector<bool> isAmbient;
    // The world area of everything in it, and of each thing.
    Rect area;
    std::vector<Rect> parts;
    // In the order of their quads.
    std::vector<Cover> covers;
};

// A quad that a later one hides wholly is left out, so that what nobody can see is neither drawn nor compared. A quad
// hides what lies under the opaque part of its picture when it is upright, wholly opaque and blended normally, and the
// window has its picture.
class Painter {
public:
    // So many of the largest hiding quads are looked at for each quad: backdrops, panels and boards are few.
    static constexpr std::size_t MOST_COVERS = 4;
    // A hiding part smaller than this, in square units, hides too little to be worth looking under: a cell is 82 wide.
    static constexpr float LEAST_COVER = 100 * 100;

    void PaintScene();
    std::span<const Batch> Batches() const { return {m_batches.data(), m_batchCount}; }

    // The rest is for `Node::Draw`. This is the node's placement in the world, with its content scale.
    const Transform& World() const { return m_world; }
    // The world area that the screen and the masks above the node leave.
    const Rect& Visible() const { return m_item->visible; }
    // Announces quads within that world area. False when none of it can be seen, and then none may follow.
    bool Begin(Texture& texture, const Rect& area, bool isAdditive);
    bool Begin(Texture& texture, const Rect& area) { return Begin(texture, area, m_isAdditive); }
    // Quads of a sprite's picture, which hide what lies under its opaque part.
    bool Begin(const SpriteFrame& frame, const Rect& area);
    // A rectangle in the node's own space. The top left of `uv` is its `min`.
    void Quad(const Rect& local, const Rect& uv, Color color);
    // World corners, anticlockwise from the one that shows the bottom left of `uv`.
    void Quad(const std::array<Vec2, 4>& corners, const Rect& uv, Color color);

private:
    Batch& ChooseBatch(Texture& texture, const Rect& clip, const Rect& area);
    void AddCover(const Rect& uv);
    void LeaveOutHidden();
    void LeaveOutHidden(Batch& batch);
    void KeepCover(const Rect& area);
    Batch& StartBatch(Texture& texture, const Rect& clip, const Rect& area);

    std::vector<Placement> m_items;
    std::vector<Batch> m_batches;
    std::size_t m_batchCount = 0;
    const Placement* m_item = nullptr;
    Batch* m_batch = nullptr;
    Transform m_world;
    Vec2 m_topLeft{0, 0};
    bool m_isAdditive = false;
    bool m_addsLight = false;
    // The part of the picture that the quads of this item hide under.
    Rect m_opaque;
    std::vector<Rect> m_covers;
    std::vector<bool> m_isHidden;
    bool m_isAmbient = false;
};

}  // namespace mv
