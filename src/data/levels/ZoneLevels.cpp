/*
 * Keeps one table of level counts for the whole program, zero until set.
 */
#include "data/levels/ZoneLevels.h"

#include <algorithm>

namespace mv {

std::array<std::array<int, ENUM_COUNT<ZONE_DIFFICULTY_TYPE>>, ENUM_COUNT<ZONE_TYPE>> ZoneLevels::s_counts{};

int ZoneLevels::Count(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    return IsRealValue(zone) && IsRealValue(difficulty) ? s_counts.at(ToIndex(zone)).at(ToIndex(difficulty)) : 0;
}

void ZoneLevels::SetCount(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, int count) {
    // Negative counts are stored as 0; unlike Count, an index outside the table throws.
    s_counts.at(ToIndex(zone)).at(ToIndex(difficulty)) = std::max(0, count);
}

}  // namespace mv
