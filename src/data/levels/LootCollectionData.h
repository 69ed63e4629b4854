#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/enums/BoardEnums.h"
#include "data/enums/UnitEnums.h"
#include "data/items/ShopItem.h"

namespace mv {

struct LootData {
    ShopItemPtr m_lootItem;
    int m_lootChance = 0;  // percent, in one draw
};

// What a robot may drop.
struct LootSet {
    std::string m_name;
    int m_rewardCount = 1;  // the number of draws
    std::vector<LootData> m_lootList;
};

// The table "lootset": the loot sets, and the factors from a level's base gold to what tiles and robots give.
struct LootCollectionData {
    // Null for an unknown name.
    const LootSet* FindLootSet(std::string_view name) const;
    int GetMonsterGoldValue(MONSTER_TYPE type, int baseValue) const;
    int GetTileGoldValue(TILE_TYPE type, int baseValue) const;

    std::vector<LootSet> m_lootSetList;
    float m_monsterMultiplier = 0.F;
    int m_monsterCommonBonusMultiplier = 0;
    int m_monsterEliteBonusMultiplier = 0;
    int m_monsterBossBonusMultiplier = 0;
    float m_goldMultiplier = 0.F;
    int m_goldSmallBonusMultiplier = 0;
    int m_goldMediumBonusMultiplier = 0;
    int m_goldBigBonusMultiplier = 0;
};

}  // namespace mv
