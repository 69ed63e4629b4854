// Upgrading cards and converting sparks.
#include "collection/upgrade/PopupUpgradeUI.h"
#include "driver/Cards.h"
#include "driver/screens/Screen.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// The card is granted and set as the popup's target before the popup is shown, so the popup
// already has its card when it opens.
void OpenUpgrade(POWER_CARD_RARITY rarity, int shownLevel) {
    const PowerCardPtr card = GrantCard(rarity, POWER_CARD_COLOR::PURPLE, /*powerIndex=*/4, shownLevel);
    auto& popup = PopupManager::Current().GetPopup<PopupUpgradeUI>(POPUP_TYPE::CARD_UPGRADE);
    popup.SetTargetCard(card);
    PopupManager::Current().ShowPopup(popup);
}

// The spark button is tapped after the alien button, the same tap with which world_submenu_crew
// shows its submenu on the map.
void OpenSparks(Device& device) {
    device.Tap("AlienButton");
    device.Tap("SparkButton");
}

}  // namespace

DRIVER_SCREEN(card_upgrade) { OpenUpgrade(POWER_CARD_RARITY::RARE, 6); }

DRIVER_SCREEN(card_upgrade_evolved) {
    OpenUpgrade(POWER_CARD_RARITY::LEGENDARY, 32);
    device.Tap("CARD_UPGRADE/Bolt");
}

// Unlike card_upgrade, this one presses the upgrade button too, and so ends on the popup after the
// upgrade.
DRIVER_SCREEN(card_upgrade_done) {
    OpenUpgrade(POWER_CARD_RARITY::EPIC, 4);
    device.Tap("CARD_UPGRADE/Upgrade");
    device.Reach("CARD_UPGRADE/NextLevel");
}

DRIVER_SCREEN(sparks) { OpenSparks(device); }

DRIVER_SCREEN(sparks_convert) {
    OpenSparks(device);
    device.Tap("SPARK_MENU/Small1");
}

}  // namespace mv
