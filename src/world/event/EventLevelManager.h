// The running timed event: its window, its data, today's day, its levels and the player's tickets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/enums/CardEnums.h"
#include "data/enums/WorldEnums.h"
#include "data/missions/EventData.h"
#include "engine/core/DateTime.h"
#include "foundation/Singleton.h"
#include "parse/Value.h"

namespace mv {

struct LevelData;
struct ParseConfigResult;
struct ParseResult;

// The player's progress in one event, as the server last told it. The default is that of a player who has not begun.
struct ShopNoticeData;

struct EventTicket {
    std::string rowId;  // empty before the first win
    // Of the whole event; a claim does not reduce them.
    int points = 0;
    // The number of boxes claimed.
    int rewardLevel = 0;
    std::vector<int> completedLevels;
    std::vector<int> speedBonusLevels;
};

// Progress is the server's: this only reads it, reports wins and claims boxes.
class EventLevelManager : public PersistentManager<EventLevelManager> {
    using ResultPtr = std::shared_ptr<ParseResult>;

public:
    void Reset();

    // The whole step of the start-up. An event that lacks its data or its days counts as not running.
    Routine LoadEvent(std::shared_ptr<const ParseConfigResult> config, ResultPtr result);
    // The start is included and the end is not. An event that ends later stays running until the next start.
    void InitEventLevelManager(const std::string& id, DateTime startDate, DateTime endDate);
    const EventData& GetEventData() const { return m_eventData; }
    void SetEventData(EventData data) { m_eventData = std::move(data); }
    void UpdateEventDay();
    // True when it changed the player's record.
    bool RefreshEventBundlePurchase() const;

    Routine FetchEventTicket(ResultPtr result);
    void SetEventTicket(EventTicket ticket) { m_eventTicket = std::move(ticket); }
    // What a won level counts for the event, for the win's report: its tickets, and the speed bonus where it was won;
    // nothing once the event has closed.
    parse::Json WinReport(bool completedBonus, int levelIndex, int ticketCount) const;
    // Credits the box at the reward level in the save that takes it on the server, which lists it in the record
    // (GetRewardBoxClaimId); `received` is what that gave, nothing where another copy of the record received it, or
    // where the server would not open it (IsCreditRefused), which takes the credit back.
    Routine ClaimEventChest(std::shared_ptr<ShopNoticeData> received);

    bool GetIsEventRunning() const { return m_isEventRunning; }
    // The texts below are empty while no event runs.
    const std::string& GetEventId() const { return m_eventId; }
    EVENT_TYPE EventType() const { return m_eventData.m_eventType; }
    // As text keys spell it.
    std::string GetEventType() const;
    DateTime GetEventStartDate() const { return m_isEventRunning ? m_eventStartDate : DateTime::Now(); }
    DateTime GetEventEndDate() const { return m_isEventRunning ? m_eventEndDate : DateTime::Now(); }
    std::string GetEventTicketLabel(int count) const;

    int GetEventDayIndex() const { return m_dayIndex; }
    const std::vector<POWER_CARD_COLOR>& GetColorsPerDay() const { return m_eventData.m_dayColors; }
    POWER_CARD_COLOR GetEventDayColor() const;
    std::string GetEventDayBundleId() const;
    std::string GetEventDayPromoId() const;
    // What a bought event box holds.
    ShopItemPtr GetRandomEventShopItem() const;

    const std::vector<std::shared_ptr<LevelData>>& GetEventLevelList() const { return m_eventLevelList; }
    // A won level stays UNLOCKED until its speed bonus is earned.
    LEVEL_STATUS GetEventLevelStatus(int levelIndex) const;

    int GetEventRewardLevel() const { return m_eventTicket.rewardLevel; }
    // What the record lists once it has received the box at the reward level.
    std::string GetRewardBoxClaimId() const;
    bool GetIsAllRewardClaimed() const { return GetEventRewardLevel() >= m_eventData.GetTotalRewardCount(); }
    // Of the current box, while there is one.
    POWER_CARD_COLOR GetRewardBoxColor() const { return m_eventData.GetRewardBoxColor(GetEventRewardLevel()); }
    POWER_CARD_COLOR GetNextRewardBoxColor() const { return m_eventData.GetNextRewardBoxColor(GetEventRewardLevel()); }
    int GetTicketRequiredCount() const { return m_eventData.GetTicketRequiredCount(GetEventRewardLevel()); }
    const ShopItemList& GetRewardBoxItemList() const { return m_eventData.GetRewardBoxItemList(GetEventRewardLevel()); }
    int GetEventTicketPoint() const;
    bool GetIsRewardBoxProgressCompleted() const { return GetEventTicketPoint() >= GetTicketRequiredCount(); }
    // The box is full, and the server has not refused it although the ticket held what it costs, which it does once
    // the event takes no more claims.
    bool CanClaimRewardBox() const { return GetIsRewardBoxProgressCompleted() && !m_isClosedToClaims; }

private:
    Routine FetchEventData(ResultPtr result);
    Routine FetchEventLevelData(ResultPtr result);

    bool m_isEventRunning = false;
    bool m_isClosedToClaims = false;
    std::string m_eventId;
    DateTime m_eventStartDate;
    DateTime m_eventEndDate;
    EventData m_eventData;
    int m_dayIndex = 0;
    EventTicket m_eventTicket;
    std::vector<std::shared_ptr<LevelData>> m_eventLevelList;
};

}  // namespace mv
