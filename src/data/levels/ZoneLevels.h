// How many levels each zone has at each difficulty, as the server's catalogue of levels counts them.
#pragma once

#include <array>

#include "data/enums/WorldEnums.h"
#include "foundation/Enum.h"

namespace mv {

class ZoneLevels {
public:
    // 0 for a zone or difficulty that does not exist, and until the catalogue is read.
    static int Count(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    static void SetCount(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, int count);

private:
    static std::array<std::array<int, ENUM_COUNT<ZONE_DIFFICULTY_TYPE>>, ENUM_COUNT<ZONE_TYPE>> s_counts;
};

}  // namespace mv
