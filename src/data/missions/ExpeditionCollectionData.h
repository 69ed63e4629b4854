#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "data/items/AdRewardData.h"

namespace mv {

// One craft on which the player sends aliens. The items it answers are the table's own.
struct ExpeditionData {
    // totalLevels sums the crew's levels; a totalAliens of -1 is a full crew.
    int GetBaseCapacity(int totalLevels, int totalAliens = -1) const;
    // With all bonus aliens on board.
    int GetTotalCapacity(int totalLevels, int totalAliens = -1) const;
    int GetMaxWeight() const { return m_maxWeight; }

    ShopItemList GetPossibleRewardList() const;
    // Draws the cargo of one finished expedition; it holds at most one power card.
    ShopItemList GetExpeditionRewardList(int capacity) const;
    std::vector<int> GetPotentialSingleRewardList(int maxWeight) const;
    std::vector<int> GetPotentialOtherRewardList(int maxWeight, bool allowCard) const;

    std::string m_expeditionId;
    EXPEDITION_CRAFT m_craftType = EXPEDITION_CRAFT::NEO_CRAFT;
    double m_expeditionMins = 0;
    int m_alienCount = 0;
    int m_baseWeight = 0;
    int m_maxWeight = 0;
    int m_bonusAlienCount = 0;
    int m_minCoinReward = 0;
    // Positions in the reward pool: one of the first list is taken, and the second fills the rest.
    std::vector<int> m_singleRewardIndexList;
    std::vector<int> m_otherRewardIndexList;
};

// The table "expedition_data".
struct ExpeditionCollectionData {
    static ALIEN_MISSION_STATE GetAlienMissionState(EXPEDITION_CRAFT craft);
    // Null for an unknown id.
    const ExpeditionData* GetExpeditionData(std::string_view id) const;

    std::vector<AdRewardData> m_rewardWeightList;
    std::vector<ExpeditionData> m_dataList;
};

}  // namespace mv
