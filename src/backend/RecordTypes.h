// The small enumerations that the player record and the request rows store.
#pragma once

#include "data/enums/LoginType.h"

namespace mv {

enum class USER_STATUS { NORMAL, BANNED };
enum class REQUEST_STATE { CLOSED = -999, DELETED = -1, NEW = 0, APPROVED = 1, REJECTED = 2 };
enum class RATE_US_STATUS { NONE, RATED, LATER, CANCELLED, RATING };
enum class FOLLOW_US_STATUS { NONE, PROCESSING, FOLLOWED };
enum class EXPEDITION_STATE { NEW, PROGRESSING, COMPLETED };

struct AlienLevelInfo {
    int level = 0;  // 0 until it is hatched
    int star = 0;

    bool operator==(const AlienLevelInfo&) const = default;
};

}  // namespace mv
