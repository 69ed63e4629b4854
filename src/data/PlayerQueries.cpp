/*
 * Supplies the shared set of player queries, built on the first call with the answers for a new
 * player. Instance returns it by mutable reference, so functions assigned later replace these
 * defaults for every caller.
 */
#include "data/PlayerQueries.h"

namespace mv {

PlayerQueries& PlayerQueries::Instance() {
    // Each query needs a default, as calling an empty std::function throws.
    static PlayerQueries queries{
        .GetPlayerLevel = [] { return 1; },
        .GetUnitStat = [] { return PlayerUnitStat{}; },
        .GetSlotCards = [] { return std::vector<const PowerCardData*>{}; },
        .IsCardEquipped = [](const PowerCardData&) { return false; },
        .IsTutorialCompleted = [](const std::string&) { return false; },
        .IsLevelCompleted = [](ZONE_TYPE, ZONE_DIFFICULTY_TYPE, int) { return false; },
        .GetRunningEvent = [] { return std::nullopt; },
        .GetPurchaseCount = [](const std::string&) { return 0; },
        .GetOfferEnd = [](const std::string&) { return std::nullopt; },
        .OpenOffer = [](const ShopBundleData&) {},
    };
    return queries;
}

}  // namespace mv
