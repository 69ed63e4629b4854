/*
 * Turns the lines of a drop set, each a tile kind with a count, into the flat tile list, total and
 * log text that callers need. The special drops are kept in a separate list and picked out by pass
 * number. Nothing here shuffles or changes the stored lines.
 */
#include "data/levels/DropSetData.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

#include "foundation/Enum.h"

namespace mv {

// Six lines of one tile each; the direction tile carries DIRECTION::TOTAL as its tag instead of
// -1.
DropSetData DropSetData::InitDefaultDropsetData() {
    return {.m_dropList = {{TILE_TYPE::TILE},
                           {TILE_TYPE::OBSTACLE},
                           {TILE_TYPE::WEAPON},
                           {TILE_TYPE::POTION},
                           {TILE_TYPE::CRYSTAL},
                           {.m_type = TILE_TYPE::DIRECTION, .m_tag = ToInt(DIRECTION::TOTAL)}}};
}

int DropSetData::GetTotalTilesCount() const {
    int total = 0;
    for (const DropData& line : m_dropList) total += line.m_count;
    return total;
}

std::vector<DropTile> DropSetData::GetTiles() const {
    std::vector<DropTile> tiles;
    // A count of zero or less adds no tile, so counts of 2, 0 and 1 give three tiles.
    for (const DropData& line : m_dropList) std::fill_n(std::back_inserter(tiles), line.m_count, line.ToDropTile());
    return tiles;
}

std::string DropSetData::ToString() const {
    std::string text;
    for (const DropData& line : m_dropList) text += fmt::format("{} | {}\n", EnumName(line.m_type), line.m_count);
    return text;
}

std::vector<SpecialDropData> SpecialDropSetData::GetSpecialDropDataList(int count) const {
    std::vector<SpecialDropData> drops = m_specialDropList;
    // Filters a copy, so the stored list stays whole for later passes and the listed order
    // survives.
    std::erase_if(drops, [count](const SpecialDropData& drop) { return drop.m_dropsetCount != count; });
    return drops;
}

}  // namespace mv
