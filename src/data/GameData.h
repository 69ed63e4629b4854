#pragma once

#include <string>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "data/items/AdRewardData.h"

namespace mv {

// The table "game_data": the constants that tune the economy and the rules. Times are in minutes.
struct GameData {
    static std::string GetNPCName();

    // Whether a power slot opens at exactly this level.
    bool IsPowerSlotUnlocked(int playerLevel) const;
    int GetMaxLootCount(LEVEL_TYPE type) const;
    // The number of a POWER_TIER.
    int GetTopTierUnlocked(int playerLevel) const;
    int GetParallelUnlockCount(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) const;
    int GetComboGoldValue(int combo, int totalGold, bool perfectCombo) const;
    ShopItemPtr GetFollowUsReward(FOLLOW_US_TYPE type) const;
    ShopItemPtr GetRateUsReward() const;
    // Both are null when the weights fall short of their total.
    ShopItemPtr GetRandomAdReward() const;
    ShopItemPtr GetRandomPouchReward() const;

    int DEFAULT_GOLD = 2000;
    int DEFAULT_GEMS = 50;
    int DEFAULT_SPIRITS = 0;
    int DEFAULT_SMALL_SPARKS = 0;
    int DEFAULT_BIG_SPARKS = 0;
    int DEFAULT_SUPREME_SPARKS = 0;
    int DEFAULT_DNA_X = 0;
    int DEFAULT_DNA_Y = 0;
    int DEFAULT_DNA_Z = 0;
    int DEFAULT_INVENTORY_CAP = 20;

    int REVIVE_PRICE = 2;
    float COMBO_COIN_MULTIPLIER = 0.5F;
    int MAX_LOOT_COUNT_DAILY = 15;
    int MAX_LOOT_COUNT_NORMAL = 8;
    int POWER_SUIT_VALUE = 2;
    int MAX_POSSIBLE_GEMS = 55000;
    int EXPE_BASE_WEIGHT_PERCENT = 5;
    int EXPE_BONUS_WEIGHT_PERCENT = 50;

    float COLOR_WORLD_REFRESH_TIME = 240.F;
    float COLOR_WORLD_REFRESH_COST_PER_TIME = 4.F;
    std::vector<int> COLOR_WORLD_COMBO_SPARKS_REWARDS{0, 1, 2, 3};  // by combo - 2
    int COLOR_WORLD_PERFECT_COMBO_SPARKS = 5;
    int DAILY_WORLD_EXTRA_TURNS = 5;
    int DAILY_MAX_PLAYER_LEVEL = 50;

    int MAX_FRIEND_COUNT = 50;
    int SEND_SPIRITS_COUNT = 10;

    int CONVERT_TO_BIG_SPARKS = 30;
    int CONVERT_TO_SUPREME = 10;
    int CONVERT_SMALL_TO_BIG_PRICE = 1000;
    int CONVERT_BIG_TO_SUPREME_PRICE = 3000;
    int CONVERT_SPIRIT_TO_SPARKS = 10;
    int CONVERT_SPIRIT_TO_SPARKS_PRICE = 1000;

    int INVENTORY_CAP_MAX = 1000;
    int INVENTORY_CAP_PRICE = 1;
    int INVENTORY_CAP_UPGRADE = 4;
    std::vector<int> POWER_SLOT_UNLOCKS{0, 5, 10};
    int POWER_PAGE_PRICE = 10;

    int GUILD_CREATE_COST = 10;
    int GUILD_DECK_REFRESH_MINS = 60;
    int GUILD_DECK_REFRESH_COST = 4;
    std::vector<int> POWER_TIERS_UNLOCK_LVL{15, 20};

    int STAMINA_FULL_REFILL = 10;
    float STAMINA_RECOVER_TIME = 5.F;
    int STAMINA_ADS_REFILL = 20;  // percent of the maximum

    int FOLLOW_FACEBOOK_REWARD = 20;
    int FOLLOW_INSTAGRAM_REWARD = 20;
    int FOLLOW_TWITTER_REWARD = 20;
    int FOLLOW_YOUTUBE_REWARD = 20;

    int NPC_LEVEL = 80;
    int NPC_RANK = 10;
    int NPC_ALIEN_INDEX = 0;
    int RATE_US_REWARD = 50;

    // Speed rewards needed to open a planet, by zone and difficulty, and to open the second world.
    std::vector<std::vector<int>> m_parallelUnlockCount{7, std::vector<int>(3)};
    int m_secondWorldUnlockCount = 0;

    float PLANET_SUPPLY_TIME_IN_MINS = 10.F;
    float MAP_SUPPLY_TIME_IN_MINS = 5.F;
    std::vector<AdRewardData> m_adRewardList;
    int m_totalAdRewardCount = 0;
    std::vector<AdRewardData> m_pouchRewardList;
    int m_totalPouchRewardCount = 0;
};

}  // namespace mv
