/*
 * Checks that a supply becomes ready again only after its full cool-down, by shifting the device
 * clock and initialising the manager anew before each question.
 */
#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "engine/core/Time.h"
#include "foundation/Global.h"
#include "services/ads/AdSupplyManager.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"

namespace mv {
namespace {

TEST_F(GameTest, ASupplyComesBackWhenItsOwnCoolDownHasPassedOnTheDeviceClock) {
    const LocalPlayer player;
    AdSupplyManager& supplies = AdSupplyManager::Instance();
    const auto isReadyAfter = [&](float minutes) {
        Time::ShiftDeviceClock(minutes * 60);
        supplies.InitAdSupplyManager();
        return supplies.IsPlanetSupplyReady();
    };
    supplies.ResetPlanetSupply();
    // The shifts add up: half a minute short of the cool-down is too early, and the further half
    // minute completes it.
    EXPECT_FALSE(isReadyAfter(Global::GameData->PLANET_SUPPLY_TIME_IN_MINS - 0.5f));
    EXPECT_TRUE(supplies.IsMapSupplyReady());
    EXPECT_TRUE(isReadyAfter(0.5f));
}

}  // namespace
}  // namespace mv
