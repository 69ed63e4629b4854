/*
 * Answers the questions that game-data records put through PlayerQueries, drawing on the saved
 * record, the player, the running event and the clock. The data layer thereby needs none of those
 * managers' headers. Each answer is worked out at the moment of the call.
 */
#include "app/PlayerWiring.h"

#include "account/TimeManager.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "data/PlayerQueries.h"
#include "data/missions/EventData.h"
#include "world/event/EventLevelManager.h"

namespace mv {
namespace {

ParseManager& Record() { return ParseManager::Instance(); }

// Returns nothing when no event runs, and the event data is read only after that check, so callers
// must test the optional before using the id or type.
std::optional<PlayerQueries::RunningEvent> RunningEvent() {
    const EventLevelManager& events = EventLevelManager::Instance();
    if (!events.GetIsEventRunning()) return std::nullopt;
    return PlayerQueries::RunningEvent{events.GetEventId(), events.GetEventData().m_eventType};
}

}  // namespace

void WirePlayerQueries() {
    // Replaces the whole set of queries at once, so an entry left out here loses any function set
    // before. The record counts player levels from an index and the query adds one: index 0 is
    // answered as level 1, index 9 as level 10.
    PlayerQueries::Instance() = {
        .GetPlayerLevel = [] { return Record().GetPlayerLevelIndex() + 1; },
        .GetUnitStat = [] { return UserPlayer::Instance().UnitStat(); },
        .GetSlotCards = [] { return UserPlayer::Instance().ActiveSlots(); },
        .IsCardEquipped = [](const PowerCardData& card) { return UserPlayer::Instance().IsCardEquipped(card); },
        .IsTutorialCompleted = [](const std::string& key) { return Record().IsTutorialCompleted(key); },
        .IsLevelCompleted = [](ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty,
                               int index) { return Record().IsLevelCompleted(zone, difficulty, index); },
        .GetRunningEvent = RunningEvent,
        .GetPurchaseCount = [](const std::string& id) { return Record().GetIAPPurchaseCount(id); },
        .GetOfferEnd = [](const std::string& id) { return Record().GetIAPExpiryDate(id); },
        .OpenOffer =
            [](const ShopBundleData& bundle) {
                // The date comes from TimeManager, so the offer's dates are set from that clock
                // and the data layer passes only the bundle.
                Record().SetIAPExpiryRefreshDates(bundle, TimeManager::Instance().GetCurrentDate());
            },
    };
}

}  // namespace mv
