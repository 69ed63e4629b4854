// The inventory with its popups, the card-pack scene and the gallery.
#include "account/session/GameSession.h"
#include "backend/ParseManager.h"
#include "collection/inventory/InventoryPopups.h"
#include "driver/Cards.h"
#include "driver/Players.h"
#include "driver/screens/Screen.h"
#include "foundation/LoadingManager.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

using enum POWER_CARD_RARITY;

void OpenInventory(Device& device) { GoToScene(device, SCENE_TYPE::HIVE_MENU_SCENE); }

void OpenDetails(Device& device, int shownLevel) {
    // The card is granted before the inventory loads, so that the scene is built with it. Callers
    // choose the level to suit the action they show: 24 for runes, 20 to evolve, 16 to enchant and
    // 6 to disenchant.
    const PowerCardPtr card = GrantCard(LEGENDARY, POWER_CARD_COLOR::RED, 7, shownLevel);
    OpenInventory(device);
    OpenCard(device, card);
}

// Ends with the offers of a reroll on show, which card_rune_replace then picks from. The card is a
// new one on each call.
void DrawRunes(Device& device) {
    OpenDetails(device, 24);
    device.Tap("Actions/Runes");
    device.Tap("Slots/Panel0");
    device.Tap("Reroll");
    device.Wait(1);
}

// The cap grows by 5 on each call instead of being set to 5: packs_plate followed by packs_reveal
// on one player adds 10.
void BuyPack(Device& device) {
    // The screens that follow are taken of the same player.
    ParseManager::Instance().SetInventoryCap(5, /*relative=*/true);
    GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
    device.Tap("Pack3");
    // The first tap picks the pack, as in `packs`; the second, on the same pack, buys it.
    device.Tap("Pack3");
    device.Reach("Plate/Handle");
}

}  // namespace

DRIVER_SCREEN(inventory) { OpenInventory(device); }

DRIVER_SCREEN(inventory_sort) {
    OpenInventory(device);
    device.Tap("Sort");
}

DRIVER_SCREEN(inventory_color_bonus) {
    // Three cards of one color, equipped before the scene loads, so that it opens with the bonus
    // in force.
    ParseManager::Instance().SetEquippedPowers({GrantCard(RARE, POWER_CARD_COLOR::RED, 1, 8),
                                                GrantCard(EPIC, POWER_CARD_COLOR::RED, 3, 12),
                                                GrantCard(LEGENDARY, POWER_CARD_COLOR::RED, 5, 24)});
    OpenInventory(device);
    device.Tap("Slot2");
}

DRIVER_SCREEN(inventory_no_guild) {
    OpenInventory(device);
    device.Tap("PreviousPage");
}

// Presses and moves but never lifts, so the card stays in the hand over the slot. Adding a lift
// would end the drag and change the picture.
DRIVER_SCREEN(inventory_drag) {
    OpenDetails(device, 16);
    device.Press(device.WaitFor("DetailCard").WorldPosition());
    device.MoveTo(device.WaitFor("Slot1").WorldPosition());
}

DRIVER_SCREEN(inventory_expand) {
    OpenInventory(device);
    // The button has to be brought within reach before it can be tapped.
    ReachExpandButton(device);
    device.Tap("Grid/Expand");
}

DRIVER_SCREEN(inventory_buy_page) {
    OpenInventory(device);
    // Three taps, for page 1, 2 and 3, lead from the first page to the fourth.
    for (int page = 1; page < 4; ++page) device.Tap("NextPage");
    device.Tap("Slot0");
}

DRIVER_SCREEN(inventory_full) { PopupManager::Current().ShowPopup(POPUP_TYPE::INVENTORY_FULL); }

DRIVER_SCREEN(card_preview) {
    auto& popup = PopupManager::Current().GetPopup<PopupPowerCardPreview>(POPUP_TYPE::POWER_CARD_PREVIEW);
    // The popup gets its card before it is shown.
    popup.SetPowerCard(GrantCard(EPIC, POWER_CARD_COLOR::GREEN, 9, 11), PopupPowerCardPreview::ASSIGN_LAYOUT);
    PopupManager::Current().ShowPopup(popup);
}

DRIVER_SCREEN(card_evolve) {
    OpenDetails(device, 20);
    device.Tap("Actions/Upgrade");
}

DRIVER_SCREEN(card_evolve_choice) {
    // The first steps are those of card_evolve; this one goes on to choose among the offers.
    OpenDetails(device, 20);
    device.Tap("Actions/Upgrade");
    device.Tap("CARD_EVOLVE/Evolve");
    device.Tap("Offers/Panel1");
}

DRIVER_SCREEN(card_runes) {
    OpenDetails(device, 24);
    device.Tap("Actions/Runes");
}

DRIVER_SCREEN(card_rune_reroll) { DrawRunes(device); }

DRIVER_SCREEN(card_rune_replace) {
    DrawRunes(device);
    device.Tap("Offers/Panel2");
}

DRIVER_SCREEN(card_enchant) {
    OpenDetails(device, 16);
    device.Tap("Actions/Enchant");
    // Chooses the button by the type of the card's first stat: a type numbered 3 taps Kind3. This
    // relies on the card just granted being the last in the inventory list, and on it having at
    // least one stat.
    device.Tap(fmt::format(
        "CARD_ENCHANT/Kind{}",
        static_cast<int>(ParseManager::Instance().GetInventoryCardList().back()->m_statList.front()->GetStatType())));
}

DRIVER_SCREEN(card_disenchant) {
    OpenDetails(device, 6);
    device.Tap("Actions/Disenchant");
}

DRIVER_SCREEN(packs) {
    GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
    device.Tap("Pack2");
}

DRIVER_SCREEN(packs_plate) { BuyPack(device); }

DRIVER_SCREEN(packs_reveal) {
    BuyPack(device);
    BreakPlate(device);
}

// Places a chosen legendary in the session instead of buying a pack, so the outcome does not hang
// on a draw. The card and the gold flag go in before the scene loads over the current one.
DRIVER_SCREEN(packs_legendary) {
    GameSession::Instance().CollectPowerCard(GrantCard(LEGENDARY, POWER_CARD_COLOR::PURPLE, 11));
    GameSession::Instance().SetIsGoldPack(true);
    LoadingManager::Instance().LoadCardMenuSceneAdditive();
    BreakPlate(device);
}

DRIVER_SCREEN(gallery) { GoToScene(device, SCENE_TYPE::GALLERY_MENU_SCENE); }

DRIVER_SCREEN(gallery_preview) {
    GoToScene(device, SCENE_TYPE::GALLERY_MENU_SCENE);
    device.Tap("LegendGrid/Power6");
}

}  // namespace mv
