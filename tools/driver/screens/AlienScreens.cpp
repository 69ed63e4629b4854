// The shops, the expeditions and the alien laboratory.
#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "collection/shop/IAPManager.h"
#include "data/items/ShopCollectionData.h"
#include "data/items/ShopNoticeData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "driver/Players.h"
#include "driver/screens/Screen.h"
#include "foundation/Global.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// Needs a scene that has AlienButton on show; SendTwoCrafts ends by loading the main menu for
// this.
void OpenExpeditions(Device& device) {
    device.Tap("AlienButton");
    device.Tap("ExpeditionButton");
}

// The first craft is back, the second on its way and the third at home.
void SendTwoCrafts(Device& device) {
    auto& player = ParseManager::Instance();
    // The crews are assigned before StartExpedition is called for their crafts.
    player.SetExpeditionAliens("neo", {{"alien_2", 7}});
    player.SetExpeditionAliens("trion", {{"alien_3", 6}, {"alien_4", 5}, {"alien_5", 4}});
    for (const char* id : {"neo", "trion"})
        player.StartExpedition(*Global::ExpeditionCollectionData->GetExpeditionData(id));
    // Moves the clock one minute past the end of "neo". "trion" stays on its way only as long as
    // its own end lies later than that, so a change to either duration can alter the picture.
    TimeManager::Instance().SetServerDate(player.GetExpeditionEndDate("neo") + TimeSpan::FromMinutes(1));
    // The scene is loaded last, so that it is built from the crews and the clock set above.
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

// The player has the power suit, whose wings the upgrade view shows.
void OpenUpgradeView(Device& device) {
    ParseManager::Instance().SetAlienLevelInfo("alien_2", 14, 3);
    // Recorded as a purchase, without going through the shop, and before the scene loads.
    ParseManager::Instance().AddIAPPurchaseCount("power_suit");
    GoToScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
    device.Tap("Slot1");
    // Gives the view time to answer the tap on the slot before the button on its plate is used.
    device.Wait(0.3f);
    device.Tap("Plate/Upgrade");
}

void StartHatching(Device& device) {
    GoToScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
    device.Tap("Hatch");
}

}  // namespace

DRIVER_SCREEN(shop_gold) { PopupManager::Current().ShowMainShop(SHOP_ITEM_TYPE::GEM); }
DRIVER_SCREEN(shop_guild) {
    PopupManager::Current().ShowMainShop(SHOP_ITEM_TYPE::GEM);
    device.Tap("GuildTab");
}
// Asks for 800 more than the player holds, so the shortfall is the same whatever the balance: 200
// gold gives 1000, and 5000 gives 5800.
DRIVER_SCREEN(shop_mini) { PopupManager::Current().ShowGoldShop(ParseManager::Instance().GetGold() + 800); }
DRIVER_SCREEN(shop_notice) {
    PopupManager::Current().ShowMainShop(SHOP_ITEM_TYPE::GEM);
    device.Tap("Entry2/Buy");
    device.WaitFor("SHOP_NOTICE");
}
// Fills the notice by hand and buys nothing, so that many kinds of reward stand on it at once. The
// zeros in m_bigSparks put kinds without a reward between kinds that have one.
DRIVER_SCREEN(shop_notice_everything) {
    IAPManager::ShowReceivedItem({.m_title = "Rewards",
                                  .m_gold = 25000,
                                  .m_gem = 120,
                                  .m_dna = {1, 2, 3},
                                  .m_smallSparks = {10, 20, 30, 40, 50},
                                  .m_bigSparks = {1, 0, 3, 0, 5},
                                  .m_supremeSparks = {1, 1, 2, 1, 3, 1, 1},
                                  .m_boltSparks = 2,
                                  .m_spirit = 15});
}
DRIVER_SCREEN(shop_notice_suit) {
    const auto* suit =
        Global::ShopCollectionData->GetUniqueBundleDataByUniqueItemType(UNIQUE_ITEM_TYPE::ALIEN_POWER_SUIT);
    // ReceiveBundle runs first and its result is what the notice shows, so this goes through the
    // receiving code, unlike the screen above. The bundle is dereferenced unchecked and has to
    // exist in the shop data.
    IAPManager::ShowReceivedItem(IAPManager::ReceiveBundle(*suit));
}

DRIVER_SCREEN(expedition_list) {
    SendTwoCrafts(device);
    OpenExpeditions(device);
}
DRIVER_SCREEN(expedition_craft) {
    auto& player = ParseManager::Instance();
    std::vector<ExpeditionAlien> crew;
    // The crew is made of whichever aliens the data names as the bonus for this craft, so it
    // follows a change of that data. It has to be set before the view opens.
    for (const std::string& id : player.GetExpeditionBonusAliens("pention")) crew.push_back({id, 6});
    player.SetExpeditionAliens("pention", crew);
    OpenExpeditions(device);
    device.Tap("Craft2/Action");
}
DRIVER_SCREEN(expedition_assign) {
    SendTwoCrafts(device);
    OpenExpeditions(device);
    // Craft2 is the craft that SendTwoCrafts leaves at home, which is why it can still be given a
    // crew.
    device.Tap("Craft2/Action");
    device.Tap("Choose");
    device.Tap("EXPEDITION_ASSIGN/Slot6");
}

DRIVER_SCREEN(alien_grid) {
    // Two crafts are sent first, so that the grid is drawn while some of the aliens are away.
    SendTwoCrafts(device);
    GoToScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
    device.Tap("Slot7");
}
// A long press on a slot tells about its alien.
DRIVER_SCREEN(alien_info) {
    GoToScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
    device.Hold("Slot3", 1.1f);
    device.WaitFor("ALIEN_INFO");
    device.Wait(2);
}
DRIVER_SCREEN(alien_upgrade) { OpenUpgradeView(device); }
// Stops the clock at a fixed moment after the tap, so each run catches the same point of the
// animation. If its timing changes, the delay has to follow.
DRIVER_SCREEN(alien_level_up) {
    OpenUpgradeView(device);
    device.Tap("UpgradeView/Upgrade");
    FreezeAfter(device, 1.3f);
}
DRIVER_SCREEN(alien_hatch_mixing) {
    StartHatching(device);
    // Counted from the tap on Hatch, so it has to fall within the mixing.
    FreezeAfter(device, 2.9f);
}
DRIVER_SCREEN(alien_hatch_reveal) {
    StartHatching(device);
    // Counting from the hatchling's appearance keeps this picture independent of how long the
    // mixing takes.
    device.WaitFor("Hatchling");
    FreezeAfter(device, 0.5f);
}

}  // namespace mv
