// The game's only sender of analytics events: it turns game facts into event names for the analytics SDK.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "data/enums/CardEnums.h"
#include "data/enums/WorldEnums.h"
#include "services/analytics/AnalyticsSdk.h"

namespace mv {

// Where in the game the player is, which names the level in an event.
struct AnalyticLevel {
    WORLD_TYPE world = WORLD_TYPE::NONE;
    ZONE_TYPE zone = ZONE_TYPE::TOTAL;
    ZONE_DIFFICULTY_TYPE difficulty = ZONE_DIFFICULTY_TYPE::TOTAL;
    int levelIndex = 0;
    int dailyEventLevel = 0;
};

// What the manager asks of the game at the moment it sends an event.
struct AnalyticSource {
    std::function<AnalyticLevel()> currentLevel = [] { return AnalyticLevel{}; };
    std::function<std::optional<int>(int slot)> equippedPowerIndex = [](int) { return std::nullopt; };
};

class AnalyticManager {
public:
    static AnalyticManager& Instance();

    // Initialises the SDK. Events sent before this are dropped.
    void Start(std::shared_ptr<AnalyticsSdk> sdk, AnalyticSource source);
    void SetUserId(const std::string& id);

    std::optional<std::string> GetLevelDesignEventName() const;
    static std::string GetPlanetName(ZONE_TYPE zone);
    static std::string GetPowerShortName(int powerIndex);

    // Levels
    void SendLevelProgression(bool winGame);
    void SendSpeedBonusProgression(bool win);
    void SendTotalPowerUsed(int count);
    void SendTotalRevive(int count);
    void SendEquippedPowerTypeUse(std::span<const int> counts);
    void SendPowerTypeUse(int powerIndex, int count);
    void SendSessionGameCount(int winCount, int loseCount);

    // The player
    void SendPlayerLevel(int level);
    void SendColorMapRefresh();
    void SendInventoryExpand();
    void SendPowerPageUnlocked(int page);
    void SendDailyQuestCompleted(const std::string& questId);
    void SendFriendAchievementCompleted(const std::string& achId);
    void SendSpiritReceived(int count);

    // Aliens and cards
    void SendAlienUse(const std::string& alienName);
    void SendAlienRank(const std::string& alienName, int rank);
    void SendAlienLevel(const std::string& alienName, int level);
    void SendPowerCardOwned(int powerIndex);
    void SendImbueType(SUPREME_SPARK_TYPE type);
    void SendUpgradeCardWithBolt(int cardLevel);

    // Purchases
    // The cart is the kind of shop that sold the gold.
    void SendPurchaseGold(int amount, const std::string& cartType, const std::string& itemId);
    void SendCardPackPurchased(const std::string& packId);
    void SendFirstTimeCardPackPurchased(const std::string& packId);

    // Guilds
    void SendGuildTierLevelUp(int currentTier);
    void SendGuildChestLevel(int level);
    void SendGuildBoltMissionCompleted();
    void SendGuildCoinMissionCompleted();
    void SendGuildBoltMissionContributors(int count);
    void SendGuildCoinMissionContributors(int count);
    void SendGuildDeckRefresh();
    void SendGuildDeckUse();

private:
    void SendDesignEvent(const std::string& name, std::optional<int> value = 1);
    void SendProgression(bool win, const std::vector<std::string>& parts);
    void SendLevelCount(const std::string& prefix, int count, const char* what);

    std::shared_ptr<AnalyticsSdk> m_sdk;
    AnalyticSource m_source;
};

}  // namespace mv
