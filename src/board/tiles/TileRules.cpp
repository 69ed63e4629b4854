// The tests of `GameUtils` and `RangeExtend` that take a piece. They are here because those two lie below the board.
#include <algorithm>

#include "board/tiles/Tile.h"
#include "data/powers/RangeExtend.h"
#include "foundation/GameUtils.h"

namespace mv {

bool GameUtils::IsTileInGridList(const Tile& tile, const GridList& list) {
    // A cell lies in the footprint when clamping leaves it unchanged. For a 2x2 piece at (3,4),
    // cell (4,5) stays as it is, while (5,4) becomes (4,4) and fails.
    return std::ranges::any_of(list,
                               [&](Vec2i cell) { return glm::clamp(cell, tile.Grid(), tile.LastGrid()) == cell; });
}

bool GameUtils::IsTileWithinBoundary(const Tile& tile) { return IsTileWithinBoundary(tile.Grid()); }

// An empty list targets every kind, but a null piece fails even then.
bool GameUtils::IsTileTargeted(const Tile* tile, const std::vector<TILE_TYPE>& targetedList) {
    if (tile == nullptr) return false;
    const auto matches = [&](TILE_TYPE type) { return type == TILE_TYPE::ALL_TILES || type == tile->m_type; };
    return targetedList.empty() || std::ranges::any_of(targetedList, matches);
}

// This differs from `Tile::IsDestroyable`: null passes, and so does a stone portal. Only units
// fail.
bool GameUtils::IsTileDestroyable(const Tile* tile) { return tile == nullptr || !tile->IsUnit(); }

bool GameUtils::IsTileCollectible(const Tile* tile) { return tile != nullptr && IsTileCollectible(tile->m_type); }

Vec2 GameUtils::GetTilePosition(const TileBase& tile) { return tile.GridPosition(); }

bool RangeExtend::IsTileInAffectedList(const Tile* tile) const {
    return tile != nullptr && IsTileInAffectedList(tile->m_type);
}

}  // namespace mv
