// The fixture for tests that play the world map against a real backend, as a veteran.
#pragma once

#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "driver/Players.h"
#include "parse/Http.h"
#include "support/GameTest.h"

namespace mv {

class WorldTest : public GameTest {
protected:
    void SetUp() override { StartAsVeteran(device); }
    void TearDown() override {
        parse::Http::Instance().SetInterceptor({});
        GameTest::TearDown();
    }

    static ParseManager& Player() { return ParseManager::Instance(); }
    static ZoneManager& Zones() { return ZoneManager::Instance(); }
    static bool Shows(std::string_view name) { return Hands::Find(name) != nullptr; }

    template <class T>
    T& Get(std::string_view name) {
        return dynamic_cast<T&>(device.WaitFor(name));
    }
    void ReenterMap() { GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE); }
    // Afterwards the record holds only what the server has.
    void Relaunch() {
        device.Relaunch();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }
    void DismissReward() {
        device.WaitFor("REWARD");
        device.Wait(1);
        device.TapAt({0, 0});
        device.WaitForGone("REWARD");
    }
    // Answers every request whose address holds `part` in place of the server.
    static void Answer(std::string part, int status, std::string body) {
        parse::Http::Instance().SetInterceptor([=](const parse::HttpRequest& request) {
            parse::HttpFault fault;
            if (request.url.find(part) != std::string::npos) fault.answer = parse::HttpResponse{status, body};
            return fault;
        });
    }
};

}  // namespace mv
