// The tiles that change a slide or the board instead of being picked up.
#pragma once

#include <optional>

#include "board/tiles/Tile.h"
#include "data/powers/RangeExtend.h"
#include "engine/particles/Particles.h"

namespace mv {

// An arrow. A disabled one is frozen: it still turns a slide, but the player cannot turn it.
class TileDirection : public Tile {
public:
    TileDirection() : Tile(TILE_TYPE::DIRECTION) {}
    void UpdateSprite() override;
    void Reset() override;
    int TileTag() const override { return static_cast<int>(m_dir); }
    // A tag that is no direction draws one; `tagBool` makes it a hover arrow.
    void InitTileProperties(const BoardManager& board, int tag, bool tagBool) override;
    // Freezing takes the hover away for good.
    void SetIsDisabled(bool value) override;

    DIRECTION Direction() const { return m_dir; }
    void SetDirection(DIRECTION dir);
    void RotateClockwise();
    bool IsHover() const { return m_isHover; }
    void SetIsHover(bool value);

private:
    void PlayCollected() override;

    DIRECTION m_dir = DIRECTION::UP;
    bool m_isHover = false;
};

// A stone: plain, bouncing or dynamite.
class TileObstacle : public Tile {
public:
    TileObstacle() : Tile(TILE_TYPE::OBSTACLE) {}
    void UpdateSprite() override;
    int TileTag() const override { return static_cast<int>(m_obstacleType); }
    void InitTileProperties(const BoardManager& board, int tag, bool tagBool) override;

    OBSTACLE_TYPE ObstacleType() const { return m_obstacleType; }
    void SetObstacleType(OBSTACLE_TYPE type);
    // A blast has lit it, and the running chain has counted it.
    bool IsMarkByExplosion() const { return m_isMarkByExplosion; }
    void SetIsMarkedbyExplosion(bool value) { m_isMarkByExplosion = value; }

private:
    void PlayCollected() override;

    OBSTACLE_TYPE m_obstacleType = OBSTACLE_TYPE::NORMAL;
    bool m_isMarkByExplosion = false;
};

// What portals and jumpers share: a partner of their own kind, and the number of their pair.
class PairedTile : public Tile {
public:
    static constexpr int NO_PAIR = -1;

    void Reset() override;
    PairedTile* Partner() const { return m_partner; }
    int Pair() const { return m_pair; }
    // A piece without a partner has no pair.
    void Link(PairedTile* partner, int pair);

protected:
    using Tile::Tile;

private:
    PairedTile* m_partner = nullptr;
    int m_pair = NO_PAIR;
};

// Sends a mover on from its partner's cell.
class TilePortal : public PairedTile {
public:
    TilePortal() : PairedTile(TILE_TYPE::PORTAL) {}
    void UpdateSprite() override;

private:
    void PlayCollected() override;
};

// Throws a mover through the air onto its partner.
class TileJumper : public PairedTile {
public:
    TileJumper() : PairedTile(TILE_TYPE::JUMP) {}
    void UpdateSprite() override;
    void Reset() override;
    // The landing pad keeps its colour although its partner is gone.
    void SetIsActivating(bool value) { m_isActivating = value; }

private:
    void PlayCollected() override;

    bool m_isActivating = false;
};

class TileLava : public Tile {
public:
    TileLava() : Tile(TILE_TYPE::LAVA) {}
    void UpdateSprite() override { Play("LavaTile"); }
    int GetLavaDamage(int maxHealth) const;
    int GetLavaDamagePercent() const { return m_percent; }
    void SetLavaDamagePercent(int percent) { m_percent = percent; }

private:
    void PlayCollected() override;

    int m_percent = 0;
};

// Turns into a copy of whatever the alien touches beside it.
class TileMimic : public Tile {
public:
    TileMimic() : Tile(TILE_TYPE::MIMIC) {}
    void UpdateSprite() override { Play("Mimic"); }
    // The direction from the mimic to a cell that shares an edge with its own.
    std::optional<DIRECTION> IsTileNearby(Vec2i grid) const;
};

// A monster's drilling rocket. It is never in the grid, and explodes where it stops.
class TileRocket : public Tile {
public:
    TileRocket() : Tile(TILE_TYPE::ROCKET) {}
    void UpdateSprite() override;
    void SetSpriteFacing(DIRECTION facing) override;
    void PlayDeadAnimation(DESTROYED_EFFECT_TYPE type) override;

    void SetRocketProperties(int damage, const RangeBasic& range, const std::optional<RangeBasic>& range2);
    int Damage() const { return m_damage; }
    const RangeBasic& ExplosionRange() const { return m_range; }
    const std::optional<RangeBasic>& ExplosionRange2() const { return m_range2; }

private:
    int m_damage = 0;
    RangeBasic m_range;
    std::optional<RangeBasic> m_range2;
    Handle<Particles> m_particle;
};

// Stops every slide, and nothing can destroy it.
class TileStonePortal : public Tile {
public:
    TileStonePortal() : Tile(TILE_TYPE::STONE_PORTAL) {}
    void UpdateSprite() override { SetSprite("tile_portal_broken"); }
    bool IsDestroyable() const override { return false; }
};

// Fires along its row and column once in every monster phase. Any hit breaks it.
class TileTower : public Tile {
public:
    TileTower() : Tile(TILE_TYPE::TOWER) {}
    void UpdateSprite() override { SetSprite("robot_builder_tower"); }
    void PlayDeadAnimation(DESTROYED_EFFECT_TYPE type) override;
    void PlayHit() const;

    int Damage() const { return m_damage; }
    void SetTowerProperties(int damage) { m_damage = damage; }
    // It has fired in this turn, or was only built in it.
    bool IsActivated() const { return m_isActivated; }
    void SetIsActivated(bool value) { m_isActivated = value; }

private:
    int m_damage = 0;
    bool m_isActivated = false;
};

}  // namespace mv
