#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "engine/core/Time.h"
#include "foundation/Global.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "world/supply/SupplyShips.h"

namespace mv {
namespace {

TEST_F(GameTest, ASupplyComesBackWhenItsOwnCoolDownHasPassedOnTheDeviceClock) {
    const LocalPlayer player;
    SupplyShips& ships = SupplyShips::Instance();
    const auto isDueAfter = [&](float minutes) {
        Time::ShiftDeviceClock(minutes * 60);
        ships.Refresh();
        return ships.IsPlanetShipDue();
    };
    ships.SendPlanetShipAway();
    EXPECT_FALSE(isDueAfter(Global::GameData->PLANET_SUPPLY_TIME_IN_MINS - 0.5f));
    EXPECT_TRUE(ships.IsMapShipDue());
    EXPECT_TRUE(isDueAfter(0.5f));
}

}  // namespace
}  // namespace mv
