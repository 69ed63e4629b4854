// The player's game against the real backend through a proxy that spoils the answers that the test chooses.
#pragma once

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "data/levels/LevelData.h"
#include "driver/Hands.h"
#include "driver/WriteWatch.h"
#include "guild/service/GuildManager.h"
#include "support/FaultProxy.h"
#include "support/OnlineTest.h"
#include "support/Requests.h"
#include "ui/popup/PopupManager.h"
#include "world/event/EventLevelManager.h"

namespace mv {

using Lost = FaultProxy::Spoil;

// The game gives up on an answer after this, and a late one comes after that.
constexpr std::chrono::seconds PATIENCE{3};
constexpr std::chrono::seconds LATENESS{5};

// An answer lost after the server carried the request out: dropped (and repeated by the transport when the connection
// had served before), cut in half, or late.
inline const std::vector<std::pair<const char*, Lost>> LOST_ANSWERS{
    {"dropped", Lost::Drop}, {"cut", Lost::Cut}, {"late", Lost::Hold}};

inline GuildManager& Guilds() { return GuildManager::Instance(); }
// A kill replaces the game's managers.
inline EventLevelManager& Events() { return EventLevelManager::Instance(); }

// The gold of the box that the tickets open next.
inline int BoxGold() {
    int gold = 0;
    for (const ShopItemPtr& item : Events().GetRewardBoxItemList()) {
        if (item->ItemType == SHOP_ITEM_TYPE::GOLD) gold += item->Value;
    }
    return gold;
}

// The player's game, through the proxy before the backend.
class ProxiedTest : public GameTest {
protected:
    explicit ProxiedTest(const Backend& backend) : m_backend(backend), proxy(backend.SettingsFile()) {}

    void SetUp() override {
        StartAsVeteran(device, "Nova", m_backend);
        device.RelaunchWith(proxy.SettingsFile());
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        parse::Http::Instance().SetTimeout(PATIENCE);
    }
    void TearDown() override {
        parse::Http::Instance().SetTimeout(parse::Http::DEFAULT_TIMEOUT);
        GameTest::TearDown();
    }

    static ParseManager& Player() { return ParseManager::Instance(); }

    void SpoilNext(const std::string& part, Lost spoil) { proxy.SpoilNext(part, spoil, 1, LATENESS); }

    void Await(const std::shared_ptr<ParseResult>& result, const char* what) {
        device.WaitUntil([&] { return result->IsCompleted; }, what);
    }
    void Run(Routine routine) {
        WriteWatch::End();
        const RoutineHandle running = Guilds().Start(std::move(routine));
        device.WaitUntil([&] { return !running.IsRunning(); }, "the guild's answer");
    }
    // A purchase of one gem's worth, which saves the whole record's counters.
    void Purchase() {
        WriteWatch::End();
        Player().SetGem(-1, /*relative=*/true);
        const auto saved = std::make_shared<ParseResult>();
        Player().Start(Player().SaveUser(saved));
        Await(saved, "the purchase");
        EXPECT_TRUE(saved->Success);
    }
    // Wins the tickets of the next event box, and opens the event map at it. Gives the gold that the player is to
    // have once it is received.
    int ReachEventBox() {
        for (int needed = Events().GetTicketRequiredCount() - Events().GetEventTicketPoint(); needed > 0;) {
            const int tickets = Events().GetEventLevelList().at(0)->m_ticketPoint;
            SaveWin(device, Events().WinReport(false, 0, tickets));
            needed -= tickets;
        }
        device.Tap("EventShip");
        device.WaitFor("ClaimBox");
        return Player().GetGold() + BoxGold();
    }
    // Until `isDone`, the player takes the game's offer to save again, which it makes of a save whose answer was lost
    // where it cannot tell whether the save went in.
    void SaveAgainUntil(const std::function<bool()>& isDone, const char* what) {
        const auto isOffered = [] {
            const Node* confirm = Hands::Find("MESSAGE_BOX/Confirm");
            return confirm != nullptr && Hands::CanTouch(*confirm);
        };
        for (device.WaitUntil([&] { return isDone() || isOffered(); }, what); !isDone();
             device.WaitUntil([&] { return isDone() || isOffered(); }, what)) {
            if (!isOffered()) continue;
            device.Tap("MESSAGE_BOX/Confirm");
            device.WaitForGone("MESSAGE_BOX");
        }
    }
    void CloseEveryPopup() {
        for (device.Wait(1); PopupManager::Current().PopupCount() > 0; device.Wait(1)) device.Back();
    }

    const Backend& m_backend;
    FaultProxy proxy;
};

}  // namespace mv
