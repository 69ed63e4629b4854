#pragma once

#include <string>
#include <vector>

#include "data/enums/BoardEnums.h"

namespace mv {

// One tile to place or drop. The tag and flag mean what its kind makes of them, such as an arrow's direction.
struct DropTile {
    TILE_TYPE TileType = TILE_TYPE::TILE;
    int Tag = -1;
    bool TagBool = false;
};

// One line of a drop set: m_count equal tiles.
struct DropData {
    DropTile ToDropTile() const { return {m_type, m_tag, m_tagBool}; }

    TILE_TYPE m_type = TILE_TYPE::TILE;
    int m_count = 1;
    int m_tag = -1;
    bool m_tagBool = false;
};

// The tiles of a start board, of a wave's refill, or of what its obstacles leave behind.
struct DropSetData {
    static DropSetData InitDefaultDropsetData();

    bool IsEmpty() const { return m_dropList.empty(); }
    int GetTotalTilesCount() const;
    // Each line repeated by its count, in line order.
    std::vector<DropTile> GetTiles() const;
    void Clear() { m_dropList.clear(); }
    std::string ToString() const;

    // Whether the first pass keeps the listed order and gets no special drops.
    bool m_isFixedDropset = false;
    std::vector<DropData> m_dropList;
};

// Tiles inserted into one pass through a drop set.
struct SpecialDropData {
    int m_dropsetCount = 1;  // the pass, from 0
    int m_dropIndex = -1;    // negative: at random positions
    DropData m_dropData;
};

struct SpecialDropSetData {
    std::vector<SpecialDropData> GetSpecialDropDataList(int count) const;

    std::vector<SpecialDropData> m_specialDropList;
};

}  // namespace mv
