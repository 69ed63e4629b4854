#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "driver/Players.h"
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

// A ship taken while the clock ran a year ahead must not stay away for a year once the clock is right again.
TEST_F(GameTest, AClockSetBackMakesAShipWaitOneCoolDownFromNow) {
    StartAsVeteran(device);
    SupplyShips& ships = SupplyShips::Instance();
    // A restart keeps the engine, and with it the device clock as the test set it.
    const auto isPlanetShipShown = [&] {
        Global::RestartGame();
        WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        return Hands::Find("PlanetShip") != nullptr;
    };
    constexpr double YEAR = 365.0 * 24 * 60 * 60;
    Time::ShiftDeviceClock(YEAR);
    ships.SendPlanetShipAway();
    ships.SendMapShipAway();
    SaveRecord(device);
    Time::ShiftDeviceClock(-YEAR);

    EXPECT_FALSE(isPlanetShipShown());
    EXPECT_FALSE(ships.IsMapShipDue());
    Time::ShiftDeviceClock(
        60 * std::max(Global::GameData->PLANET_SUPPLY_TIME_IN_MINS, Global::GameData->MAP_SUPPLY_TIME_IN_MINS));
    EXPECT_TRUE(isPlanetShipShown());
    EXPECT_TRUE(ships.IsMapShipDue());
}

}  // namespace
}  // namespace mv
