#pragma once

#include <string>
#include <vector>

#include "data/items/ShopItem.h"

namespace mv {

// One weighted reward of an advert, a pouch, an event box or an expedition.
struct AdRewardData {
    // The entry that a roll below totalCount falls on; null, with a warning, when it falls past the last one.
    static const AdRewardData* Draw(const std::vector<AdRewardData>& list, int totalCount);

    std::string ToString() const { return m_rewardItem->ToString(); }

    // The weight in a draw; for adverts also the number of value steps; for expeditions the capacity it takes.
    int m_totalCount = 0;
    int m_increment = 0;
    int m_minValue = 0;
    int m_maxValue = 0;
    bool m_isRangeValue = false;
    ShopItemPtr m_rewardItem;
};

}  // namespace mv
