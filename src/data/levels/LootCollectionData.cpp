/*
 * Looks up loot sets by name and works out the gold that a robot or gold tile gives. Both gold
 * methods choose a bonus by type and share one formula, so a change to the rounding affects robots
 * and tiles alike.
 */
#include "data/levels/LootCollectionData.h"

#include "data/TableEntry.h"
#include "engine/core/Math.h"

namespace mv {
namespace {

int GoldValue(float multiplier, int baseValue, int bonus) {
    // Rounds once, after the whole product: 0.5 * 25 * 3 is 37.5 and gives 37, while rounding 12.5
    // first would give 36.
    return FloorToInt(multiplier * static_cast<float>(baseValue) * static_cast<float>(bonus));
}

}  // namespace

const LootSet* LootCollectionData::FindLootSet(std::string_view name) const {
    return FindEntry(m_lootSetList, &LootSet::m_name, name);
}

int LootCollectionData::GetMonsterGoldValue(MONSTER_TYPE type, int baseValue) const {
    switch (type) {
        case MONSTER_TYPE::BOSS: return GoldValue(m_monsterMultiplier, baseValue, m_monsterBossBonusMultiplier);
        case MONSTER_TYPE::ELITE: return GoldValue(m_monsterMultiplier, baseValue, m_monsterEliteBonusMultiplier);
        // Every type other than boss and elite earns the common bonus.
        default: return GoldValue(m_monsterMultiplier, baseValue, m_monsterCommonBonusMultiplier);
    }
}

int LootCollectionData::GetTileGoldValue(TILE_TYPE type, int baseValue) const {
    switch (type) {
        case TILE_TYPE::BIG_GOLD: return GoldValue(m_goldMultiplier, baseValue, m_goldBigBonusMultiplier);
        case TILE_TYPE::MEDIUM_GOLD: return GoldValue(m_goldMultiplier, baseValue, m_goldMediumBonusMultiplier);
        default: return GoldValue(m_goldMultiplier, baseValue, m_goldSmallBonusMultiplier);
    }
}

}  // namespace mv
