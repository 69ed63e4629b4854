// Makes, positions and pools the edge walls. It lies at the origin of the tile root, so walls share the pieces' space.
#pragma once

#include <vector>

#include "board/walls/Walls.h"

namespace mv {

class WallManager : public Node {
public:
    // False in a level without walls, where the wall powers do nothing.
    bool HasWall() const { return m_hasWall; }
    WallBounce& GetWallBounceFromPool(WallSlot slot, int wallCount);
    WallPortal& GetWallPortalFromPool(WallSlot slot);
    void AddWallToPool(WallBase& wall);
    Vec2 GetWallPosition(WallSlot slot) const;
    // Shows the wall in that slot.
    void PlaceWall(WallBase& wall, WallSlot slot) const;

private:
    void Configure(const Props& props) override;
    template <class Wall>
    Wall& Take(std::vector<Wall*>& pool, std::string_view prefab, WallSlot slot);

    // How far the walls sit inward from the centre of their outside cell.
    float m_wallBounceOffset = 0;
    std::vector<WallBounce*> m_bouncePool;
    std::vector<WallPortal*> m_portalPool;
    bool m_hasWall = false;
};

}  // namespace mv
