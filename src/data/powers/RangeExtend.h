#pragma once

#include <vector>

#include "data/enums/BoardEnums.h"

namespace mv {

class Tile;

// The area of an effect. A reach of -1 is the whole board width.
struct RangeBasic {
    void SetRangeType(RANGE_TYPE type, int range) { *this = {type, range}; }

    RANGE_TYPE m_rangeType = RANGE_TYPE::ALL;
    int m_rangeValue = 1;
};

// An area with filters on the cells that count.
struct RangeExtend : RangeBasic {
    // An empty list matches nothing, ALL_TILES everything.
    bool IsTileInAffectedList(TILE_TYPE type) const;
    // False for an empty cell. Defined beside the pieces, in board/.
    bool IsTileInAffectedList(const Tile* tile) const;

    DISTANCE_TYPE m_distanceType = DISTANCE_TYPE::NONE;
    bool m_isRandom = false;
    int m_randomRange = 0;  // how many cells are taken at random
    bool m_includeSelf = true;
    std::vector<TILE_TYPE> m_affectedTileTypeList;
};

}  // namespace mv
