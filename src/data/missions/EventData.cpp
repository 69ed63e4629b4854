/*
 * Answers what each reward box of an event costs, holds and looks like, and whether a weekly
 * window is open. Tickets and items are indexed by box, colours by event day.
 */
#include "data/missions/EventData.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "data/GameTables.h"
#include "data/TableEntry.h"

namespace mv {

int EventData::GetPreviousTicketRequiredCount(int untilLevel) const {
    // The clamp keeps the end inside the list: for costs 5, 10, 20, level 2 gives 15, level 0
    // gives 0 and level 9 gives 35.
    return std::reduce(m_ticketReqList.begin(),
                       m_ticketReqList.begin() + std::clamp(untilLevel, 0, GetTotalRewardCount()));
}

int EventData::GetTicketRequiredCount(int index) const { return TableEntry(m_ticketReqList, index); }

const ShopItemList& EventData::GetRewardBoxItemList(int index) const { return TableEntry(m_rewardLists, index); }

POWER_CARD_COLOR EventData::GetRewardBoxColor(int index) const { return TableEntry(m_dayColors, index); }

POWER_CARD_COLOR EventData::GetNextRewardBoxColor(int index) const {
    return index + 1 < std::ssize(m_dayColors) ? GetRewardBoxColor(index + 1) : POWER_CARD_COLOR::TOTAL;
}

ShopItemPtr EventData::GetRandomEventBoxReward() const {
    return GameTables::GetRandomRewardFromAdRewardDataList(m_eventBoxRewardList, m_totalEventBoxRewardCount);
}

bool AppearTime::IsWithinTime(int weekday, int hour, int minute) const {
    // Pairs compare the hour first, then the minute, and both ends count as inside.
    const std::pair time(hour, minute);
    const bool hasBegun = time >= std::pair(m_fromHour, m_fromMins);
    const bool hasNotEnded = time <= std::pair(m_toHour, m_toMins);
    if (m_fromDay == m_toDay) return hasBegun && hasNotEnded;
    // Friday 20:00 to Saturday 02:00 holds on Friday at 21:30 and on Saturday at 02:00.
    return (weekday == m_fromDay && hasBegun) || (weekday == m_toDay && hasNotEnded);
}

}  // namespace mv
