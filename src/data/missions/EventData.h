#pragma once

#include <string>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "data/items/AdRewardData.h"

namespace mv {

// One timed event: its days, its reward boxes and what an event box holds.
struct EventData {
    // The tickets that all boxes before that one take together.
    int GetPreviousTicketRequiredCount(int untilLevel) const;
    int GetTicketRequiredCount(int index) const;
    const ShopItemList& GetRewardBoxItemList(int index) const;
    POWER_CARD_COLOR GetRewardBoxColor(int index) const;
    // TOTAL after the last box.
    POWER_CARD_COLOR GetNextRewardBoxColor(int index) const;
    int GetTotalRewardCount() const { return static_cast<int>(m_ticketReqList.size()); }
    ShopItemPtr GetRandomEventBoxReward() const;

    // By event day; the colours are also those of the boxes.
    std::vector<POWER_CARD_COLOR> m_dayColors;
    std::vector<std::string> m_bundleIdList;
    std::vector<std::string> m_promoIdList;
    // By reward box.
    std::vector<int> m_ticketReqList;
    std::vector<ShopItemList> m_rewardLists;

    std::vector<AdRewardData> m_eventBoxRewardList;
    EVENT_TYPE m_eventType = EVENT_TYPE::CHRISTMAS;
    int m_totalEventBoxRewardCount = 0;
};

// A weekly time window. Days count from Sunday, 0.
struct AppearTime {
    bool GetExtraDay() const { return m_toHour < m_fromHour; }
    // A window that starts and ends on one day holds on every day.
    bool IsWithinTime(int weekday, int hour, int minute) const;

    int m_fromDay = 0;
    int m_fromHour = 0;
    int m_fromMins = 0;
    int m_toDay = 0;
    int m_toHour = 0;
    int m_toMins = 0;
};

}  // namespace mv
