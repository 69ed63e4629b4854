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

    // Replaces the record in memory by what the server holds.
    void ReadBackRecord() {
        const auto fetched = std::make_shared<ParseResult>();
        Player().Start(Player().FetchCurrentUser(fetched, /*resetStamina=*/true));
        device.WaitUntil([&] { return fetched->IsCompleted; }, "the record");
    }
};

}  // namespace mv
