// Upgrading cards and converting sparks.
#include "backend/ParseManager.h"
#include "collection/upgrade/PopupUpgradeUI.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "driver/screens/Screen.h"
#include "foundation/Global.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

void OpenUpgrade(POWER_CARD_RARITY rarity, int shownLevel) {
    const CardBalanceData& balance = *Global::CardBalanceData;
    const auto card = PowerCardFactory::CreateNewPowerCardData(rarity, POWER_CARD_COLOR::PURPLE, /*powerIndex=*/4);
    while (card->m_level + 1 < shownLevel) {
        if (balance.IsCardReadyToGainBonus(++card->m_level + 1)) PowerCardFactory::EvolvePowerCardData(*card);
    }
    if (shownLevel > balance.m_evolveLevel) card->EvolveCard(balance.GetRandomRuneDataList(*card, 1).at(0));
    ParseManager::Instance().AddCardsToInventory({card});
    auto& popup = PopupManager::Current().GetPopup<PopupUpgradeUI>(POPUP_TYPE::CARD_UPGRADE);
    popup.SetTargetCard(card);
    PopupManager::Current().ShowPopup(popup);
}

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

DRIVER_SCREEN(sparks) { OpenSparks(device); }

DRIVER_SCREEN(sparks_convert) {
    OpenSparks(device);
    device.Tap("SPARK_MENU/Small1");
}

}  // namespace mv
