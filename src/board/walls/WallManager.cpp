/*
 * Hands out edge walls and takes them back, building a new one only when its pool is empty. Both
 * getters go through Take, which ends in PlaceWall, so a wall comes out positioned and active. The
 * caller records which slot holds it.
 */
#include "board/walls/WallManager.h"

#include "foundation/GameUtils.h"

namespace mv {

MV_NODE_TYPE(WallManager);

void WallManager::Configure(const Props& props) { m_wallBounceOffset = props.Float("m_wallBounceOffset", 0); }

template <class Wall>
Wall& WallManager::Take(std::vector<Wall*>& pool, std::string_view prefab, WallSlot slot) {
    if (pool.empty()) pool.push_back(&Instantiate<Wall>(prefab));
    Wall& wall = *pool.back();
    pool.pop_back();
    PlaceWall(wall, slot);
    return wall;
}

WallBounce& WallManager::GetWallBounceFromPool(WallSlot slot, int wallCount) {
    // Set by the first bounce wall and not cleared here when walls return to the pool.
    m_hasWall = true;
    WallBounce& wall = Take(m_bouncePool, "board/Walls#Bounce", slot);
    wall.SetWallBounceCount(wallCount);
    return wall;
}

WallPortal& WallManager::GetWallPortalFromPool(WallSlot slot) { return Take(m_portalPool, "board/Walls#Portal", slot); }

void WallManager::AddWallToPool(WallBase& wall) {
    wall.Reset();
    wall.SetActive(false);
    // The casts are unchecked, so WallType has to match the wall's real class.
    if (wall.WallType() == WALL_TYPE::BOUNCE) {
        m_bouncePool.push_back(static_cast<WallBounce*>(&wall));
    } else {
        m_portalPool.push_back(static_cast<WallPortal*>(&wall));
    }
}

Vec2 WallManager::GetWallPosition(WallSlot slot) const {
    const Vec2 outward = GameUtils::GetMoveFromDirection(slot.side);
    return GameUtils::GetTilePosition(slot.GetGrid()) - outward * m_wallBounceOffset;
}

// The slot, position and visibility change together, so a wall hidden under a portal reappears
// through this call.
void WallManager::PlaceWall(WallBase& wall, WallSlot slot) const {
    wall.SetSlot(slot);
    wall.SetPosition(GetWallPosition(slot));
    wall.SetActive(true);
}

}  // namespace mv
