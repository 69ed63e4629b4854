/*
 * Works out how much a craft can carry and draws its cargo from the shared reward pool. An
 * expedition stores positions in that pool rather than items, so the collection table must be
 * loaded before rewards are asked for. A draw filters the positions by remaining weight, picks one
 * at random, subtracts its weight and repeats.
 */
#include "data/missions/ExpeditionCollectionData.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/GameData.h"
#include "data/GameTables.h"
#include "data/TableEntry.h"
#include "foundation/GameUtils.h"

namespace mv {
namespace {

const AdRewardData& PoolEntry(int index) {
    return TableEntry(GameTables::ExpeditionCollectionData->m_rewardWeightList, index);
}

bool IsCard(const ShopItem& item) { return item.ItemType == SHOP_ITEM_TYPE::POWER_CARD; }

// An entry of weight 0 never fits: drawing it would not use up any capacity.
std::vector<int> FittingEntries(std::vector<int> indexes, int maxWeight, bool allowCard) {
    // Works on its own copy of the positions, so the expedition's lists are untouched. The weight
    // is that of the pool entry, not of the item.
    std::erase_if(indexes, [&](int index) {
        const AdRewardData& entry = PoolEntry(index);
        return entry.m_totalCount <= 0 || entry.m_totalCount > maxWeight || (!allowCard && IsCard(*entry.m_rewardItem));
    });
    return indexes;
}

bool IsSameKind(const ShopItem& a, const ShopItem& b) {
    const auto* const cardA = dynamic_cast<const ShopItemPowerCard*>(&a);
    const auto* const cardB = dynamic_cast<const ShopItemPowerCard*>(&b);
    // Two cards match by rarity; anything else matches by item type.
    return cardA != nullptr && cardB != nullptr ? cardA->Rarity == cardB->Rarity : a.ItemType == b.ItemType;
}

}  // namespace

int ExpeditionData::GetBaseCapacity(int totalLevels, int totalAliens) const {
    // Whole-number share per alien, and 0 for a craft without places: base weight 100 for 3 aliens
    // gives 33 each, so 99 for a full crew.
    const int perAlien = m_alienCount == 0 ? 0 : m_baseWeight / m_alienCount;
    const int base = perAlien * (totalAliens == -1 ? m_alienCount : totalAliens);
    const int bonus = GameUtils::GetStatPercentage(base, totalLevels * GameTables::GameData->EXPE_BASE_WEIGHT_PERCENT);
    return std::min(base + bonus, m_maxWeight);
}

int ExpeditionData::GetTotalCapacity(int totalLevels, int totalAliens) const {
    const int capacity = GetBaseCapacity(totalLevels, totalAliens);
    // The bonus is taken from a capacity that is already capped, and can pass the limit again,
    // hence the second cap.
    return std::min(capacity + GameUtils::GetStatPercentage(capacity, GameTables::GameData->EXPE_BONUS_WEIGHT_PERCENT),
                    m_maxWeight);
}

ShopItemList ExpeditionData::GetPossibleRewardList() const {
    ShopItemList items;
    // Single rewards are listed in full, even when two are of one kind; the others join only if
    // their kind is not yet listed.
    for (const int index : m_singleRewardIndexList) {
        if (const ShopItemPtr& item = PoolEntry(index).m_rewardItem) items.push_back(item);
    }
    for (const int index : m_otherRewardIndexList) {
        const ShopItemPtr& item = PoolEntry(index).m_rewardItem;
        if (item && std::ranges::none_of(items, [&](const ShopItemPtr& listed) { return IsSameKind(*listed, *item); }))
            items.push_back(item);
    }
    return items;
}

ShopItemList ExpeditionData::GetExpeditionRewardList(int capacity) const {
    ShopItemList cargo;
    bool allowCard = true;
    // Takes one random entry, and answers false when there is none to take. It changes the
    // method's own capacity and allowCard, so each draw limits the next; once a card is aboard,
    // allowCard stays false.
    const auto loadOneOf = [&](const std::vector<int>& indexes) {
        if (indexes.empty()) return false;
        const AdRewardData& entry = PoolEntry(GameUtils::PickRandom(indexes));
        cargo.push_back(entry.m_rewardItem);
        capacity -= entry.m_totalCount;
        allowCard = allowCard && !IsCard(*entry.m_rewardItem);
        return true;
    };

    // The answer is ignored on purpose: when no single reward fits, the whole capacity goes to the
    // others.
    loadOneOf(GetPotentialSingleRewardList(capacity));
    // Ends because each drawn entry weighs at least 1 and at most what is left. With capacity 10,
    // a single of 6 and others of 3 and 5, it loads 6 and 3; nothing fits the last 1, so it warns
    // and returns both items.
    while (capacity > 0) {
        if (loadOneOf(GetPotentialOtherRewardList(capacity, allowCard))) continue;
        spdlog::warn("SOMETHING WRONG!");
        break;
    }
    return cargo;
}

std::vector<int> ExpeditionData::GetPotentialSingleRewardList(int maxWeight) const {
    // Cards are allowed because this draw comes first, with the cargo still empty.
    return FittingEntries(m_singleRewardIndexList, maxWeight, /*allowCard=*/true);
}

std::vector<int> ExpeditionData::GetPotentialOtherRewardList(int maxWeight, bool allowCard) const {
    return FittingEntries(m_otherRewardIndexList, maxWeight, allowCard);
}

ALIEN_MISSION_STATE ExpeditionCollectionData::GetAlienMissionState(EXPEDITION_CRAFT craft) {
    switch (craft) {
        case EXPEDITION_CRAFT::NEO_CRAFT: return ALIEN_MISSION_STATE::CRAFT_1;
        case EXPEDITION_CRAFT::TRION_CRAFT: return ALIEN_MISSION_STATE::CRAFT_2;
        case EXPEDITION_CRAFT::PENTION_CRAFT: return ALIEN_MISSION_STATE::CRAFT_3;
    }
    // Reached by a value that is none of the three crafts.
    return ALIEN_MISSION_STATE::NONE;
}

const ExpeditionData* ExpeditionCollectionData::GetExpeditionData(std::string_view id) const {
    const ExpeditionData* const expedition = FindEntry(m_dataList, &ExpeditionData::m_expeditionId, id);
    if (expedition == nullptr) spdlog::warn("{} not found!", id);
    return expedition;
}

}  // namespace mv
