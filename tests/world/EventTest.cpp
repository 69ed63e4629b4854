/*
 * Checks a timed event from its rules up to the player's screens: when it runs, which day's offer
 * applies, how tickets open levels and fill reward boxes, and how a claim or a win ends when the
 * server disagrees. The rules tests feed the event manager dates and data directly. The others
 * save wins as reports without playing the levels, then tap through the event map and compare the
 * player in memory with the record stored on the server.
 */
#include "WorldTest.h"
#include "account/TimeManager.h"
#include "account/session/GameSession.h"
#include "backend/ParseResult.h"
#include "data/levels/LevelData.h"
#include "driver/OtherPlayer.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "support/Requests.h"
#include "world/event/EventLevelManager.h"
#include "world/event/EventMapUI.h"

namespace mv {
namespace {

EventLevelManager& Events() { return EventLevelManager::Instance(); }

using EventRulesTest = GameTest;

// The window is half open: the start itself belongs to it, the end doesn't. The day index is the
// number of whole days since the start, modulo the three entries: 2.9 days give 2, 3.9 give 3 and
// wrap to 0, and 4.0 give 1.
TEST_F(EventRulesTest, TheWindowHoldsItsStartButNotItsEndAndDaysWrap) {
    const DateTime start = *DateTime::ParseIso("2024-12-20T00:00:00Z");
    const DateTime end = start + TimeSpan::FromDays(7);
    const TimeSpan second = TimeSpan::FromSeconds(1);
    // The server date is set before the manager is initialised, so each call judges the window
    // against the new time.
    const auto runsAt = [&](DateTime now) {
        TimeManager::Instance().SetServerDate(now);
        Events().InitEventLevelManager("e1", start, end);
        return Events().GetIsEventRunning();
    };
    EXPECT_FALSE(runsAt(start - second));
    EXPECT_FALSE(runsAt(end));
    EXPECT_TRUE(runsAt(start));
    EXPECT_TRUE(runsAt(end - second));

    EventData data;
    data.m_dayColors = {POWER_CARD_COLOR::RED, POWER_CARD_COLOR::BLUE, POWER_CARD_COLOR::GREEN};
    data.m_bundleIdList = {"bundle0", "bundle1", "bundle2"};
    data.m_promoIdList = {"promo0", "promo1", "promo2"};
    Events().SetEventData(data);
    for (const auto& [days, index] : {std::pair(2.9, 2), std::pair(3.9, 0), std::pair(4.0, 1)}) {
        // Called only to move the clock; its result isn't needed, as all three moments lie inside
        // the seven days.
        runsAt(start + TimeSpan::FromDays(days));
        Events().UpdateEventDay();
        EXPECT_EQ(Events().GetEventDayIndex(), index) << days;
        EXPECT_EQ(Events().GetEventDayBundleId(), data.m_bundleIdList[index]);
        EXPECT_EQ(Events().GetEventDayPromoId(), data.m_promoIdList[index]);
    }
}

TEST_F(EventRulesTest, TicketsOpenLevelsAndFillBoxes) {
    EventData data;
    data.m_ticketReqList = {10, 20, 30};
    Events().SetEventData(data);
    // One box is already claimed, and its 10 tickets are used up: 25 - 10 leaves 15 towards the
    // second box, which needs 20 and so isn't full. Level 0, won without the speed bonus, still
    // counts as UNLOCKED; level 1 has the bonus, level 2 is next in line, and level 3 has to wait.
    Events().SetEventTicket({.points = 25, .rewardLevel = 1, .completedLevels = {0, 1}, .speedBonusLevels = {1}});
    using enum LEVEL_STATUS;
    for (int index = 0; const LEVEL_STATUS status : {UNLOCKED, BEST_COMPLETED, UNLOCKED, LOCKED}) {
        EXPECT_EQ(Events().GetEventLevelStatus(index++), status);
    }
    EXPECT_EQ(Events().GetEventTicketPoint(), 15);
    EXPECT_FALSE(Events().GetIsRewardBoxProgressCompleted());
}

class EventTest : public WorldTest {
protected:
    // Saves the report of a win worth the level's own tickets, without playing the level.
    void Win(int levelIndex) {
        const int tickets = Events().GetEventLevelList().at(levelIndex)->m_ticketPoint;
        SaveWin(device, Events().WinReport(false, levelIndex, tickets));
    }

    // Wins levels from the first upwards, since each opens the next, and then repeats the last one
    // until enough tickets are in. It may overshoot: at 10 tickets a level, a need of 25 takes
    // three wins. Levels have to give tickets, or the loop would not end.
    void WinTickets(int needed) {
        const auto& levels = Events().GetEventLevelList();
        for (int level = 0; needed > 0; level = std::min<int>(level + 1, std::ssize(levels) - 1)) {
            Win(level);
            needed -= levels[level]->m_ticketPoint;
        }
    }
};

TEST_F(EventTest, EveryBoxCanBeClaimedInTurn) {
    const EventData& data = Events().GetEventData();
    // The count of boxes, used as an index, is one past the last box, so the tickets before it
    // cover all of them.
    WinTickets(data.GetPreviousTicketRequiredCount(data.GetTotalRewardCount()));
    // Read after the wins, so that the difference at the end comes from the boxes alone.
    const int gold = Player().GetGold();
    const int cards = Player().GetTotalCards();
    device.Tap("EventShip");
    for (int box = 0; box < data.GetTotalRewardCount(); ++box) {
        device.Tap("ClaimBox");
        DismissReward();
        device.Wait(1);
        // A box that gives a card can leave the card scene on top of the map, where it would cover
        // the next box.
        if (LoadingManager::Instance().IsCardSceneOnTop()) LoadingManager::Instance().UnloadCardMenuScene();
        device.WaitUntil([&] { return Events().GetEventRewardLevel() == box + 1; }, "the next box");
    }
    device.WaitFor("AllClaimed");
    device.Tap("EventLevel1/Play");
    device.ExpectText("LEVEL_INFO/Cost", std::to_string(Events().GetEventLevelList()[1]->m_staminaCost));

    // The totals are checked after a restart, so they come from what was saved and not from
    // memory.
    Relaunch();
    EXPECT_EQ(Player().GetGold(), gold + 2000);
    EXPECT_EQ(Player().GetTotalCards(), cards + 2);
}

TEST_F(EventTest, ARefusedClaimPaysNothingAndLeavesTheWayBackOpen) {
    WinTickets(Events().GetTicketRequiredCount());
    device.Tap("EventShip");
    device.Reach("ClaimBox");
    // Another device takes the box first, by the save that lists it.
    parse::Json notices = StoredUser()->Get("Notices");
    // The request replaces the whole list, so the claim's id is added to the notices already
    // stored.
    notices.push_back(Events().GetRewardBoxClaimId());
    OtherPlayer::Me().Request("PUT", "users/" + Player().GetUserId(), {{"Notices", notices}});

    const int gold = Player().GetGold();
    device.Tap("ClaimBox");
    device.Wait(1);
    EXPECT_EQ(Player().GetGold(), gold);
    EXPECT_FALSE(Shows("Chest/Opening"));
    // Leaving the map proves that the refused claim left nothing open that would block the way
    // back.
    device.Tap("MapBack");
    EXPECT_FALSE(Shows("EventMap"));
}

// The operator ends the event while the map shows a full box, and the player claims it with a gem spent beside it. The
// save that lists the box is refused, as the server no longer opens it: the player is told, the box gives nothing and
// is no longer offered, and the gem's spend is saved.
class EndedEventTest : public EventTest {
protected:
    void SetUp() override { StartAsVeteran(device, "Nova", backend); }

    // Ending the event changes the server itself, so these tests can't share a backend with
    // others.
    Backend backend;
};

TEST_F(EndedEventTest, ABoxTheServerNoLongerOpensIsToldAndWithdrawn) {
    WinTickets(Events().GetTicketRequiredCount());
    device.Tap("EventShip");
    device.Reach("ClaimBox");
    const std::string boxId = Events().GetRewardBoxClaimId();
    // Taken from the stored record, since the gem spent below changes the player in memory before
    // anything is saved.
    const int gold = StoredUser()->GetInt("Gold");
    const size_t cards = StoredUser()->Get("CardInventory").size();
    const int gems = StoredUser()->GetInt("Gem");
    backend.Operate({"event", "--off"});

    // Spent in memory only, so it goes to the server together with the claim; the refusal of the
    // box must not take the spend with it.
    Player().SetGem(-1, /*relative=*/true);
    device.Tap("ClaimBox");
    device.ExpectText("MESSAGE_BOX", Language::Get("msg_event_box_not_opened", "Message"));
    device.Tap("MESSAGE_BOX/Ok");
    device.WaitUntil([] { return !Player().User().IsBusy(); }, "the save");
    device.Wait(1);
    EXPECT_FALSE(Shows("REWARD"));
    EXPECT_FALSE(Shows("ClaimBox"));
    const parse::ObjectPtr stored = StoredUser();
    EXPECT_EQ(stored->GetInt("Gold"), gold);
    EXPECT_EQ(stored->Get("CardInventory").size(), cards);
    EXPECT_EQ(stored->GetInt("Gem"), gems - 1);
    // The claim is withdrawn in memory too; otherwise the box would count as taken by a player who
    // got nothing for it.
    EXPECT_FALSE(Player().HoldsClaim(boxId));
    EXPECT_EQ(Player().GetGold(), gold);
    EXPECT_EQ(Player().GetGem(), gems - 1);
    EXPECT_EQ(Player().GetTotalCards(), static_cast<int>(cards));
    // Opens the map afresh, as a box merely hidden on the old screen could come back here.
    device.Tap("MapBack");
    device.Tap("EventShip");
    device.Wait(1);
    EXPECT_FALSE(Shows("ClaimBox"));
}

// A level won while the event ran and saved after the operator ended it counts for no event: the player is told, and
// the win's gold stays. A win saved while the event runs is told nothing.
TEST_F(EndedEventTest, AWinSavedAfterTheEventEndedIsTold) {
    // Fetches the ticket from the server each time, so the two readings compare what the server
    // counted.
    const auto ticketPoint = [this] {
        const RoutineHandle fetching = Player().Start(Events().FetchEventTicket(std::make_shared<ParseResult>()));
        device.WaitUntil([&] { return !fetching.IsRunning(); }, "the ticket");
        return Events().GetEventTicketPoint();
    };
    Win(0);
    device.Wait(1);
    EXPECT_FALSE(Shows("MESSAGE_BOX"));
    const int tickets = ticketPoint();
    ASSERT_GT(tickets, 0);
    // The token and the report are obtained while the event still runs; only the save comes after
    // its end.
    FetchLevelToken(device, LEVEL_TYPE::EVENT);
    parse::Json report = Events().WinReport(false, 0, Events().GetEventLevelList().at(0)->m_ticketPoint);
    report["GameToken"] = parse::At(*GameSession::Instance().GameTokenDict(), "GameToken");
    const int gold = StoredUser()->GetInt("Gold") + 100;
    backend.Operate({"event", "--off"});

    // Stands for the gold won in the level. It is saved with the report and must stay, although
    // the win adds no tickets.
    Player().SetGold(100, /*relative=*/true);
    SaveWin(device, report);
    device.ExpectText("MESSAGE_BOX", Language::Get("msg_event_win_after_end", "Message"));
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold);
    EXPECT_EQ(ticketPoint(), tickets);
}

TEST_F(EventTest, AnEventWithoutDataDoesNotRun) {
    // Without the ship there at first, its absence after the restart would prove nothing.
    ASSERT_TRUE(Shows("EventShip"));
    Answer("classes/EventData", 200, R"({"results":[]})");
    Relaunch();
    EXPECT_FALSE(Events().GetIsEventRunning());
    EXPECT_FALSE(Shows("EventShip"));
}

}  // namespace
}  // namespace mv
