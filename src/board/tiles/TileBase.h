// A board piece: a sprite with an anchor cell, a footprint and a facing. Pieces are pooled and live as long as the
// scene.
#pragma once

#include "board/BoardTypes.h"
#include "data/enums/BoardEnums.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace mv {

class TileBase : public Sprite {
public:
    virtual void UpdateSprite() = 0;
    // Makes a pooled piece clean for its next use.
    virtual void Reset() {}
    virtual void SetSpriteFacing(DIRECTION facing) { m_facing = facing; }
    virtual void SetSortingLayer(int order) { SetOrder(order); }
    virtual void EnterPortal() {}

    int SortingOrder() const { return Order().value_or(0); }
    DIRECTION Facing() const { return m_facing; }
    Vec2i Grid() const { return {m_x, m_y}; }
    // The top-right cell of the footprint.
    Vec2i LastGrid() const { return Grid() + m_size - 1; }
    int SizeX() const { return m_size.x; }
    int SizeY() const { return m_size.y; }
    // Only the anchor counts.
    bool IsOnSameGrid(Vec2i grid) const { return Grid() == grid; }
    // Where the piece stands when it is at rest: the centre of its footprint.
    Vec2 GridPosition() const;
    void SetGrid(Vec2i grid, bool updatePosition = false);
    // Animates the piece to `GridPosition`, in place of a glide that is still under way.
    Tween GlideToGrid(float duration);

    // The anchor: the lowest-left cell that the piece covers.
    int m_x = 0;
    int m_y = 0;
    // The footprint, in cells.
    Vec2i m_size{1, 1};
    DIRECTION m_facing = DIRECTION::TOTAL;

private:
    Tween m_glide;
};

}  // namespace mv
