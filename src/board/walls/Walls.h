// The walls on the board's four edges: bounce walls throw a mover back, wall portals send it in from another edge.
#pragma once

#include "data/enums/BoardEnums.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace mv {

class Label;

// A place on an edge. The index is the column on the top and bottom edges, and the row on the others.
struct WallSlot {
    DIRECTION side = DIRECTION::UP;
    int index = 0;

    // The slot that a piece leaving `grid` in that direction runs into.
    static WallSlot Facing(Vec2i grid, DIRECTION dir);
    // The cell that many steps inward from the slot's own, which lies outside the board.
    Vec2i GetGrid(int inward = 0) const;
    WallSlot Next(bool clockwise) const;
    bool operator==(const WallSlot&) const = default;
};

class WallBase : public Sprite {
public:
    WALL_TYPE WallType() const { return m_wallType; }
    WallSlot Slot() const { return m_slot; }
    // Turns the wall to face the board; `WallManager` gives it its position.
    virtual void SetSlot(WallSlot slot);
    Vec2i GetGrid() const { return m_slot.GetGrid(); }
    Vec2i GetFrontGrid() const { return m_slot.GetGrid(1); }

    bool HasThorn() const { return m_thornDamage > 0; }
    int ThornDamage() const { return m_thornDamage; }
    void SetThornVisible(bool visible, int damage);
    // Clears what must not come back with a pooled wall.
    virtual void Reset() { SetThornVisible(false, 0); }

protected:
    explicit WallBase(WALL_TYPE type) : m_wallType(type) {}
    void OnCreate() override;

private:
    Node* m_thornSprite = nullptr;
    WALL_TYPE m_wallType;
    WallSlot m_slot;
    int m_thornDamage = 0;
};

class WallBounce : public WallBase {
public:
    // Two facing walls of 7 would throw a mover to and fro for ever.
    static constexpr int MAX_BOUNCE_COUNT = 6;

    WallBounce() : WallBase(WALL_TYPE::BOUNCE) {}
    void SetSlot(WallSlot slot) override;
    void Reset() override;

    // Doubled while the wall is boosted.
    int BounceCount() const { return m_isBounceBoost ? 2 * m_bounceCount : m_bounceCount; }
    int BaseBounceCount() const { return m_bounceCount; }
    void SetWallBounceCount(int count);
    bool IsBounceBoost() const { return m_isBounceBoost; }
    void SetIsBounceBoost(bool value);
    void PlayBounceAnimation();

private:
    void OnCreate() override;
    void ShowCount();

    Sprite* m_boostSprite = nullptr;
    Label* m_countLabel = nullptr;
    int m_bounceCount = 0;
    bool m_isBounceBoost = false;
    Tween m_wobbleTweener;
};

// One end of a pair. It stands in for the bounce wall of its slot, which comes back when the pair closes.
class WallPortal : public WallBase {
public:
    // The pair closes at its traveller's second cell check after the passage.
    static constexpr int MAX_TURNS = 2;

    WallPortal() : WallBase(WALL_TYPE::PORTAL) {}
    void Reset() override;

    WallBounce* AttachedWall() const { return m_attachedWall; }
    void SetAttachedWall(WallBounce* wall) { m_attachedWall = wall; }
    WallPortal* LinkedWallPortal() const { return m_linkedWallPortal; }
    void SetLinkedWallPortal(WallPortal* portal) { m_linkedWallPortal = portal; }
    int PortalPair() const { return m_pair; }
    void SetPortalPair(int pair);
    bool IsPortalUsed() const { return m_isUsed; }
    void SetIsPortalUsed(bool value) { m_isUsed = value; }
    // True when the pair is now due to close.
    bool IncreasePortalTurn() { return ++m_turns == MAX_TURNS; }
    // The step that leads from this portal into the board.
    Vec2i GetPortalOutDirection() const { return GetFrontGrid() - GetGrid(); }

private:
    WallBounce* m_attachedWall = nullptr;
    WallPortal* m_linkedWallPortal = nullptr;
    int m_turns = 0;
    int m_pair = -1;
    bool m_isUsed = false;
};

}  // namespace mv
