/*
 * Answers questions about the game's tuning constants: unlocks by level, loot limits, combo gold
 * and rewards. The results come from the loaded fields, except for the NPC's name, which is a
 * translated text. Fixed rewards are built as gem items, while the random ones are drawn from
 * weighted lists and may be null.
 */
#include "data/GameData.h"

#include <algorithm>

#include "data/GameTables.h"
#include "data/TableEntry.h"
#include "data/enums/PowerEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"

namespace mv {

std::string GameData::GetNPCName() { return Language::Get("ui_npc_name", "Common"); }

// With unlocks at 0, 5 and 10, levels 5 and 10 give true, but 0 and 7 give false. The empty check
// comes first because begin() + 1 is invalid on an empty list.
bool GameData::IsPowerSlotUnlocked(int playerLevel) const {
    // The first slot is open from the start.
    return !POWER_SLOT_UNLOCKS.empty() &&
           std::count(POWER_SLOT_UNLOCKS.begin() + 1, POWER_SLOT_UNLOCKS.end(), playerLevel) > 0;
}

int GameData::GetMaxLootCount(LEVEL_TYPE type) const {
    return type == LEVEL_TYPE::DAILY ? MAX_LOOT_COUNT_DAILY : MAX_LOOT_COUNT_NORMAL;
}

// Returns the index of the first threshold above the level. With 15 and 20, level 14 gives 0,
// level 15 gives 1, and level 20 passes both and gives TIER_3.
int GameData::GetTopTierUnlocked(int playerLevel) const {
    for (std::size_t tier = 0; tier < POWER_TIERS_UNLOCK_LVL.size(); ++tier) {
        if (playerLevel < POWER_TIERS_UNLOCK_LVL[tier]) return static_cast<int>(tier);
    }
    return ToInt(POWER_TIER::TIER_3);
}

int GameData::GetParallelUnlockCount(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) const {
    // A zone or difficulty outside the grid logs a warning and reads as 0.
    return TableEntry(m_parallelUnlockCount, zone, difficulty);
}

int GameData::GetComboGoldValue(int combo, int totalGold, bool perfectCombo) const {
    // The first combo step earns nothing. At a multiplier of 0.5, combo 2 on 5 gold gives 2.5,
    // rounded up to 3; a perfect combo doubles after the rounding, giving 6, not 5.
    const int gold = CeilToInt(COMBO_COIN_MULTIPLIER * static_cast<float>(combo - 1) * static_cast<float>(totalGold));
    return perfectCombo ? 2 * gold : gold;
}

ShopItemPtr GameData::GetFollowUsReward(FOLLOW_US_TYPE type) const {
    const auto gems = [](int count) { return ShopItem::Create(SHOP_ITEM_TYPE::GEM, count); };
    switch (type) {
        case FOLLOW_US_TYPE::FACEBOOK: return gems(FOLLOW_FACEBOOK_REWARD);
        case FOLLOW_US_TYPE::YOUTUBE: return gems(FOLLOW_YOUTUBE_REWARD);
        case FOLLOW_US_TYPE::INSTAGRAM: return gems(FOLLOW_INSTAGRAM_REWARD);
        case FOLLOW_US_TYPE::TWITTER: return gems(FOLLOW_TWITTER_REWARD);
        // Another type yields an item of zero gems, not null.
        default: return gems(0);
    }
}

ShopItemPtr GameData::GetRateUsReward() const { return ShopItem::Create(SHOP_ITEM_TYPE::GEM, RATE_US_REWARD); }

ShopItemPtr GameData::GetRandomAdReward() const {
    const AdRewardData* const entry = AdRewardData::Draw(m_adRewardList, m_totalAdRewardCount);
    if (entry == nullptr) return nullptr;
    const int steps = Random::Range(0, entry->m_totalCount);
    // The draw picks a number of increments on top of the base value: base 5, increment 5 and 2
    // steps give 15.
    return entry->m_rewardItem->WithValue(entry->m_rewardItem->Value + steps * entry->m_increment);
}

ShopItemPtr GameData::GetRandomPouchReward() const {
    return GameTables::GetRandomRewardFromAdRewardDataList(m_pouchRewardList, m_totalPouchRewardCount);
}

}  // namespace mv
