// The fixture for flows that save: a veteran on the world map, against the real backend.
#pragma once

#include "backend/ParseManager.h"
#include "driver/Players.h"
#include "support/GameTest.h"
#include "ui/popup/PopupManager.h"

namespace mv {

class OnlineTest : public GameTest {
protected:
    void SetUp() override { StartAsVeteran(device); }

    static ParseManager& Player() { return ParseManager::Instance(); }
    static PopupManager& Popups() { return PopupManager::Current(); }

    // Afterwards the record holds only what the server has.
    void Relaunch() {
        device.Relaunch();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }

    // Replaces the record in memory by what the server holds. Fails when the server cannot be read, as the record would
    // then keep what the device last had, saved or not.
    void ReadBackRecord() {
        const auto fetched = std::make_shared<ParseResult>();
        Player().Start(Player().FetchCurrentUser(fetched, /*resetStamina=*/true));
        device.WaitUntil([&] { return fetched->IsCompleted; }, "the record");
        EXPECT_TRUE(fetched->Success) << "The record was not read back from the server";
    }
};

}  // namespace mv
