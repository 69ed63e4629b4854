/*
 * Checks how the game keeps time: stamina that refills, a server date that runs on between
 * updates, what a pause stores, how ages read, and whether a return synchronises or restarts. The
 * clock is a singleton, so the Clock fixture sets its date again before each test and measures
 * from that start. Waiting on the device advances the game, while shifting the device clock moves
 * only that clock, which lets a test tell the two apart.
 */
#include <chrono>
#include <thread>

#include "account/TimeManager.h"
#include "data/GameData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "driver/Players.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"

namespace mv {
namespace {

class Clock : public GameTest {
protected:
    Clock() { clock.SetServerDate(start); }

    LocalPlayer player;
    TimeManager& clock = TimeManager::Instance();
    const DateTime start = DateTime::FromUtc({2024, 3, 5, 10});
    // In seconds: the table's value is in minutes.
    const float period = GameTables::GameData->STAMINA_RECOVER_TIME * 60;
};

TEST_F(Clock, StaminaIsCaughtUpFromItsStamp) {
    struct Case {
        float timerAtStamp, secondsAgo;
        int gained;
        float timer;
    };
    // In the first case 100 s were left, so one point comes after 100 s and two more after a
    // period each: 3 gained, with a full period to go. A timer of -1 counts as a whole period, so
    // period - 1 seconds gain nothing and leave 1. The last absence refills all 10, and a full bar
    // reads -1.
    const std::vector<Case> cases{{100, 2 * period + 100, 3, period}, {-1, period - 1, 0, 1}, {-1, 1e9, 10, -1}};
    for (const auto& [timerAtStamp, secondsAgo, gained, timer] : cases) {
        player->SetStamina(player->GetMaxStamina() - 10, false);
        player->SetLastSavedStamina(start - TimeSpan::FromSeconds(secondsAgo), timerAtStamp);
        clock.UpdateStaminaTimer();
        EXPECT_EQ(player->GetStaminaLost(), 10 - gained) << secondsAgo;
        EXPECT_EQ(clock.GetStaminaTimer(), timer) << secondsAgo;
    }
}

TEST_F(Clock, TheCountdownGrantsAPointAndStartsAgainWhateverTheDeviceClockSays) {
    player->SetStamina(-2, true);
    player->SetLastSavedStamina(start, 2);
    clock.UpdateStaminaTimer();
    Time::ShiftDeviceClock(86400);
    device.Wait(3.5f);
    EXPECT_EQ(player->GetStaminaLost(), 1);
    // The countdown moves in whole seconds: two use up the 2 s left and grant the point, the third
    // leaves period - 1, and the last half second does not show yet.
    EXPECT_EQ(clock.GetStaminaTimer(), period - 1);
    EXPECT_NEAR((clock.GetCurrentDate() - start).TotalSeconds(), 3.5, 0.05);

    // After a reset the date stands still, so another second of play adds nothing to the 3.5.
    clock.Reset();
    device.Wait(1);
    EXPECT_NEAR((clock.GetCurrentDate() - start).TotalSeconds(), 3.5, 0.05);
}

// In a window a frame may take long, or stand still while a request is answered: the server's clock goes on all the
// same, or rows it has just dated would lie in the game's future.
TEST_F(Clock, TheDateKeepsUpWithTheDeviceThroughALongFrame) {
    Time::Restart(/*stepped=*/false);
    clock.SetServerDate(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // This single step has to carry the whole 600 ms of the sleep.
    device.Step(1);
    const double passed = (clock.GetCurrentDate() - start).TotalSeconds();
    Time::Restart(/*stepped=*/true);
    EXPECT_GE(passed, 0.6);
}

TEST_F(Clock, APauseKeepsTheTimeSinceStaminaWasSpentAndAnnouncesRunningExpeditions) {
    const auto& expeditions = GameTables::ExpeditionCollectionData->m_dataList;
    player->StartExpedition(expeditions[2]);
    player->SetStamina(-5, true);
    device.Wait(10);
    Application::PauseChanged().Raise(true);
    EXPECT_NEAR(player->GetLastStaminaTimer(), period - 10, 0.1);
    EXPECT_TRUE(KeyValueStore::Has("NOT_102"));
    EXPECT_FALSE(KeyValueStore::Has("NOT_100") || KeyValueStore::Has("NOT_0"));
}

TEST_F(Clock, AgesAreToldInHoursDaysAndMonths) {
    // Each unit's text follows any count, 1 as well as 5, and each unit ends where the next begins.
    const std::vector<std::pair<double, std::string>> ages{
        {0.5, "< 1 h ago"},    {1.5, "1 h ago"},         {23.9, "23 h ago"},       {24, "1 d ago"},
        {30 * 24, "30 d ago"}, {31 * 24, "1 month ago"}, {60 * 24, "1 month ago"}, {61 * 24, "> 1 month ago"}};
    for (const auto& [hours, text] : ages) EXPECT_EQ(clock.GetTimePassedText(start - TimeSpan::FromHours(hours)), text);
    // The month is padded to two digits, the day is not.
    EXPECT_EQ(TimeManager::ConvertToFullDateTimeString(start, /*showUTC=*/true), "2024/03/5 10:00:00 UTC");
}

using Resume = GameTest;

TEST_F(Resume, AShortAbsenceSynchronisesAndALongOneRestarts) {
    StartAsVeteran(device);
    int synchronisations = 0;
    TimeManager::Instance().ServerDateUpdatedCallback.Subscribe(nullptr, [&] { ++synchronisations; });
    const auto restartsAfter = [&](double minutes) {
        Application::PauseChanged().Raise(true);
        // The clock shifts between pause and return, so the game sees a long absence without a
        // real wait.
        Time::ShiftDeviceClock(minutes * 60);
        Application::PauseChanged().Raise(false);
        device.Step(3);
        return LoadingManager::Instance().IsLoading();
    };
    EXPECT_FALSE(restartsAfter(4.9));
    TimeManager::Instance().SetCustomAutoRestartDuration(30);
    EXPECT_FALSE(restartsAfter(10));
    EXPECT_EQ(synchronisations, 2);
    // The custom duration served one absence only: 5 minutes restart the game again, though 10 did
    // not before.
    EXPECT_TRUE(restartsAfter(5));
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(synchronisations, 3);
}

}  // namespace
}  // namespace mv
