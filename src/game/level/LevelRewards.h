// Writes what a won level gives into the player record in memory. The caller saves.
#pragma once

#include <optional>

#include "data/items/ShopNoticeData.h"

namespace mv {

struct LevelData;

struct LevelRewards {
    // The speed bonus, or the rewards of a daily level.
    std::optional<ShopNoticeData> notice;
    bool isLevelUp = false;
};

// The reward items, the progress in the selected world, the experience, and what `GameSession` collected.
LevelRewards CreditWonLevel(const LevelData& level);

}  // namespace mv
