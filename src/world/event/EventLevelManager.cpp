/*
 * Keeps the state of the timed event: its data, its levels, the current day and the player's
 * ticket. LoadEvent starts from a clean state, checks the dates, then fetches the data and the
 * levels in turn and works out the day last, because the day depends on the fetched data. The
 * ticket is fetched separately, and level status, ticket points and the id of the reward box are
 * all read from it. Claiming a box saves the user and then fetches the ticket again. Any failure
 * while loading returns everything to the state without an event.
 */
#include "world/event/EventLevelManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseResult.h"
#include "data/GameTables.h"
#include "data/items/ShopCollectionData.h"
#include "data/items/ShopNoticeData.h"
#include "data/levels/LevelData.h"
#include "foundation/Enum.h"
#include "foundation/FileUtils.h"
#include "foundation/Language.h"
#include "parse/Query.h"

namespace mv {
namespace {

// Entries that are not numbers are dropped, so one bad entry does not lose the list. Positions may
// shift, which does no harm as the lists are only searched for a value.
std::vector<int> ReadIndexes(const parse::Object& row, std::string_view column) {
    std::vector<int> indexes;
    for (const parse::Json& entry : row.Get(column)) {
        if (entry.is_number()) indexes.push_back(entry.get<int>());
    }
    return indexes;
}

// The values are matched to the fields of EventTicket by position, so their order here must follow
// the order of its declaration.
EventTicket ReadTicket(const parse::Object& row) {
    return {row.ObjectId(), row.GetInt("TicketPoint"), row.GetInt("RewardLevel"),
            ReadIndexes(row, "CompletedLevelList"), ReadIndexes(row, "SpeedBonusList")};
}

bool Contains(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

// The day index is counted from the colours, and the other lists may be shorter: with 2 entries,
// index 2 gives the fallback. Only the upper end is checked, so the index must not be negative;
// UpdateEventDay keeps it so.
template <class T>
T EntryOr(const std::vector<T>& list, int index, T fallback) {
    return index < std::ssize(list) ? list[index] : fallback;
}

}  // namespace

void EventLevelManager::Reset() {
    m_isEventRunning = false;
    m_isClosedToClaims = false;
    m_eventId.clear();
    m_eventData = {};
    m_dayIndex = 0;
    m_eventTicket = {};
    m_eventLevelList.clear();
}

// One step result is shared by the fetches, and each runs only if the one before it succeeded. The
// caller's result is finished at the very end, on every path.
Routine EventLevelManager::LoadEvent(std::shared_ptr<const ParseConfigResult> config, ResultPtr result) {
    Reset();
    if (config->IsEventRunning) InitEventLevelManager(config->EventId, config->EventStartDate, config->EventEndDate);
    const auto step = std::make_shared<ParseResult>();
    if (m_isEventRunning) co_await FetchEventData(step);
    if (step->Success) co_await FetchEventLevelData(step);
    if (step->Success) UpdateEventDay();

    // If no event runs, no fetch has completed the step, and that counts as success: having no
    // event is not an error. Only a fetch that completed and failed makes the load fail.
    const bool succeeded = !step->IsCompleted || step->Success;
    if (!succeeded) Reset();
    result->Exception = step->Exception;
    result->Finish(succeeded);
}

void EventLevelManager::InitEventLevelManager(const std::string& id, DateTime startDate, DateTime endDate) {
    const DateTime now = TimeManager::Instance().GetCurrentUTC();
    // The start belongs to the event and the end does not, so at the exact end time it is already
    // over.
    m_isEventRunning = startDate <= now && now < endDate;
    m_eventId = m_isEventRunning ? id : "";
    m_eventStartDate = startDate;
    m_eventEndDate = endDate;
}

void EventLevelManager::UpdateEventDay() {
    // This also catches event data that was absent or could not be parsed, which FetchEventData
    // only warns about. Without it the remainder below would divide by zero. LoadEvent still
    // reports success, but with no event running.
    if (GetColorsPerDay().empty()) {
        spdlog::warn("Event {} has no days, and does not run", m_eventId);
        Reset();
        return;
    }
    const int daysPassed = std::max(0, TimeManager::Instance().CalculateDaysPassed(m_eventStartDate));
    // The days repeat when the colours run out: with 3 colours, 7 days passed give 7 % 3 = 1, the
    // second colour.
    m_dayIndex = daysPassed % static_cast<int>(GetColorsPerDay().size());
    spdlog::info("EVENT DAY INDEX: {}", m_dayIndex);
}

bool EventLevelManager::RefreshEventBundlePurchase() const {
    auto& player = ParseManager::Instance();
    if (!m_isEventRunning || !player.IsPlayerNameCreated()) return false;
    bool changed = false;
    for (const ShopBundleData& bundle : GameTables::ShopCollectionData->m_eventBundleList) {
        // The |= always makes the call, so each bundle is handled even after one has reported a
        // change. Writing it with || would stop at the first.
        changed |= player.ResetEventBundlePurchaseDate(bundle.m_bundleId, TimeManager::Instance().GetCurrentUTC());
    }
    return changed;
}

Routine EventLevelManager::FetchEventData(ResultPtr result) {
    spdlog::info("Querying Event Data...");
    const auto task = parse::Query("EventData").WhereEqualTo("EventId", m_eventId).FirstOrNone();
    co_await WaitFor(task);
    // Complete passes the outcome of the query to the caller, and a failed query leaves the method
    // before its result is read.
    if (!result->Complete(task)) co_return;

    const auto data =
        task.Result() ? FileUtils::ParseDataFromJSON<EventData>(task.Result()->GetString("Data")) : nullptr;
    if (data) {
        SetEventData(*data);
        spdlog::info("Successfully Querying Event Data");
    } else {
        spdlog::warn("Failed to query Event Data");
    }
}

Routine EventLevelManager::FetchEventLevelData(ResultPtr result) {
    spdlog::info("Querying Event Level...");
    const auto task = parse::Query("ZONE_EVENT").WhereEqualTo("EventId", m_eventId).OrderBy("LevelIndex").Find();
    co_await WaitFor(task);
    if (!result->Complete(task)) co_return;

    for (const parse::ObjectPtr& row : task.Result()) {
        // Rows arrive in the order of LevelIndex. One that yields no playable level is left out
        // and those after it move up, so a place in the list need not equal the row's LevelIndex.
        if (auto level = LevelData::ReadPlayable(row->GetString("Data"))) {
            m_eventLevelList.push_back(std::move(level));
        }
    }
    spdlog::info("Successfully Querying Event Level: {}", m_eventLevelList.size());
}

Routine EventLevelManager::FetchEventTicket(ResultPtr result) {
    spdlog::info("Querying Event Ticket...");
    const auto task = parse::Query("EventTicket")
                          .WhereEqualTo("UserId", ParseManager::Instance().GetUserId())
                          .WhereEqualTo("EventId", m_eventId)
                          .FirstOrNone();
    co_await WaitFor(task);
    if (!result->Complete(task)) co_return;

    // A player without a row gets an empty ticket, with which only level 0 is open. If the query
    // fails, the method has already returned and the old ticket stays.
    SetEventTicket(task.Result() ? ReadTicket(*task.Result()) : EventTicket{});
    spdlog::info("Successfully Querying Event Ticket");
}

parse::Json EventLevelManager::WinReport(bool completedBonus, int levelIndex, int ticketCount) const {
    // Without an event the report is an empty object, not null, so it carries no event fields.
    if (!m_isEventRunning) return parse::Json::object();
    return {{"EventId", m_eventId},
            {"LevelIndex", levelIndex},
            {"TicketCount", ticketCount},
            {"SpeedBonus", completedBonus}};
}

// The id joins the ticket row and the reward level, as in "abc-3", so each box of a ticket has its
// own and the id changes when the ticket moves on.
std::string EventLevelManager::GetRewardBoxClaimId() const {
    return fmt::format("{}-{}", m_eventTicket.rowId, m_eventTicket.rewardLevel);
}

Routine EventLevelManager::ClaimEventChest(std::shared_ptr<ShopNoticeData> received) {
    ParseManager& player = ParseManager::Instance();
    // The id is taken before the save and the fetch, since afterwards the ticket may stand at the
    // next box and would give another id.
    const std::string boxId = GetRewardBoxClaimId();
    // A claim already held is not credited again; only the ticket is refreshed.
    if (!player.HoldsClaim(boxId)) {
        const ShopNoticeData box = player.CreditClaim(boxId, GetRewardBoxItemList());
        co_await player.SaveUser();
        // The caller's notice is filled only if the credit lasted through the save, so an
        // untouched notice means that nothing was received.
        if (player.IsCreditKept(boxId)) *received = box;
    }
    // The save that listed the box moved the ticket on to the next one.
    co_await FetchEventTicket(std::make_shared<ParseResult>());
    // A refused credit alone does not close the claims: the refreshed ticket must also still show
    // a full box. The flag then stays set until Reset.
    if (player.IsCreditRefused(boxId) && GetIsRewardBoxProgressCompleted()) m_isClosedToClaims = true;
}

std::string EventLevelManager::GetEventType() const { return m_isEventRunning ? LowerEnumName(EventType()) : ""; }

std::string EventLevelManager::GetEventTicketLabel(int count) const {
    // Only a count of exactly 1 takes the singular text; 0 takes the plural.
    return Language::Get((count == 1 ? "ui_event_ticket_" : "ui_event_tickets_") + GetEventType());
}

POWER_CARD_COLOR EventLevelManager::GetEventDayColor() const {
    // TOTAL stands for no colour, and is the answer when no event is loaded and the list is empty.
    return EntryOr(GetColorsPerDay(), m_dayIndex, POWER_CARD_COLOR::TOTAL);
}

std::string EventLevelManager::GetEventDayBundleId() const {
    return EntryOr(m_eventData.m_bundleIdList, m_dayIndex, std::string());
}

std::string EventLevelManager::GetEventDayPromoId() const {
    return EntryOr(m_eventData.m_promoIdList, m_dayIndex, std::string());
}

// Without an event the caller still gets an item, a single GOLD.
ShopItemPtr EventLevelManager::GetRandomEventShopItem() const {
    if (m_isEventRunning) return m_eventData.GetRandomEventBoxReward();
    spdlog::warn("Event Data is NULL!");
    return ShopItem::Create(SHOP_ITEM_TYPE::GOLD, 1);
}

// A speed bonus outranks all else. Otherwise a level is open if it is the first, was won, or
// follows a won one: with 0 and 1 won, levels 0 to 2 are unlocked and 3 is locked. A level won
// without the bonus has no status of its own.
LEVEL_STATUS EventLevelManager::GetEventLevelStatus(int levelIndex) const {
    if (Contains(m_eventTicket.speedBonusLevels, levelIndex)) return LEVEL_STATUS::BEST_COMPLETED;
    const std::vector<int>& won = m_eventTicket.completedLevels;
    const bool isOpen = levelIndex == 0 || Contains(won, levelIndex) || Contains(won, levelIndex - 1);
    return isOpen ? LEVEL_STATUS::UNLOCKED : LEVEL_STATUS::LOCKED;
}

int EventLevelManager::GetEventTicketPoint() const {
    // The ticket's points run on from box to box, so what the earlier boxes needed is taken off.
    // With 25 points, of which 20 went to earlier boxes, the current one stands at 5.
    return m_eventTicket.points - m_eventData.GetPreviousTicketRequiredCount(GetEventRewardLevel());
}

}  // namespace mv
