#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "data/units/PlayerUnitStat.h"
#include "engine/core/DateTime.h"

namespace mv {

class PowerCardData;
struct ShopBundleData;

// What records need to know about the player, who lives in higher layers. The application fills it in at start-up;
// until then it answers for a new player.
struct PlayerQueries {
    struct RunningEvent {
        std::string m_id;
        EVENT_TYPE m_type;
    };

    static PlayerQueries& Instance();

    // Counted from 1.
    std::function<int()> GetPlayerLevel;
    // The alien's final stats.
    std::function<PlayerUnitStat()> GetUnitStat;
    // One entry per power slot, null for an empty one; the comparison set while the card screen compares stats.
    std::function<std::vector<const PowerCardData*>()> GetSlotCards;
    std::function<bool(const PowerCardData&)> IsCardEquipped;

    std::function<bool(const std::string& key)> IsTutorialCompleted;
    std::function<bool(ZONE_TYPE, ZONE_DIFFICULTY_TYPE, int levelIndex)> IsLevelCompleted;
    std::function<std::optional<RunningEvent>()> GetRunningEvent;

    std::function<int(const std::string& bundleId)> GetPurchaseCount;
    std::function<std::optional<DateTime>(const std::string& bundleId)> GetOfferEnd;
    // Opens the bundle's offer window at the game clock's time.
    std::function<void(const ShopBundleData&)> OpenOffer;
};

}  // namespace mv
