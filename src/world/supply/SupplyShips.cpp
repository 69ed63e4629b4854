/*
 * Keeps a due flag for each of the two ships. Refresh is where a flag can become true, from the
 * video's readiness and the time stored in the player's record. Sending a ship away clears its
 * flag at once and stores the present time, from which the next Refresh counts.
 */
#include "world/supply/SupplyShips.h"

#include <spdlog/spdlog.h>

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "foundation/Global.h"
#include "services/ads/AdSupplyManager.h"
#include "services/ads/SSAgent.h"

namespace mv {
namespace {

bool IsSupplyReady(const char* placement, std::optional<DateTime> lastTaken, float coolDownMinutes) {
    if (!SSAgent::Instance().isVideoAdsAvailable(placement)) return false;
    const bool isPlanet = std::string_view(placement) == AdSupplyManager::PLANET_PLACEMENT;
    // No stored time means that the ship was never sent away, so there is no cool-down to wait
    // for.
    if (!lastTaken) {
        spdlog::info("First time {} Supply!", isPlanet ? "Planet" : "Map");
        return true;
    }
    spdlog::info("Last {} Time: {}", isPlanet ? "Supply" : "Map", lastTaken->ToIso());
    return (DateTime::Now() - *lastTaken).TotalMinutes() >= coolDownMinutes;
}

}  // namespace

void SupplyShips::Refresh() {
    ParseManager& player = ParseManager::Instance();
    // Must run before the times are read: a time ahead of the clock gives a negative difference
    // below, which would keep the ship away until the clock caught up.
    player.RestartCoolDownsOfASetBackClock();
    m_isPlanetShipDue = IsSupplyReady(AdSupplyManager::PLANET_PLACEMENT, player.GetPlanetSupplyTime(),
                                      Global::GameData->PLANET_SUPPLY_TIME_IN_MINS);
    m_isMapShipDue = IsSupplyReady(AdSupplyManager::MAP_PLACEMENT, player.GetMapSupplyTime(),
                                   Global::GameData->MAP_SUPPLY_TIME_IN_MINS);
}

void SupplyShips::SendPlanetShipAway() {
    m_isPlanetShipDue = false;
    ParseManager::Instance().SetPlanetSupplyTime(DateTime::Now());
    spdlog::info("Prepare for next Planet supply");
}

void SupplyShips::SendMapShipAway() {
    m_isMapShipDue = false;
    ParseManager::Instance().SetMapSupplyTime(DateTime::Now());
    spdlog::info("Prepare for next Map supply");
}

}  // namespace mv
