/*
 * Checks the balance, takes the price in memory and hands the offer to IAPManager, by way of a
 * maintenance check for gem purchases and directly for guild coins.
 */
#include "collection/shop/PopupShopBase.h"

#include <spdlog/spdlog.h>

#include "backend/ParseManager.h"
#include "collection/shop/IAPManager.h"
#include "data/items/ShopCollectionData.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"

namespace mv {

Routine PopupShopBase::PurchaseCurrencyRoutine(ShopCurrencyData data) {
    // Lives until the routine ends, so it spans the wait for the status as well as the payment.
    const BusyScope busy;
    auto& player = ParseManager::Instance();
    const auto status = std::make_shared<ParseMaintenanceResult>();
    co_await player.FetchMaintenanceStatus(status);

    if (status->IsMaintenance) {
        player.ShowRestartBox("msg_error_parse");
    } else if (m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, data.m_price)) {
        // The change is relative: with 120 gems and a price of 50, 70 remain.
        player.SetGem(-data.m_price, /*relative=*/true);
        IAPManager::Instance().ProcessGoldPurchase(data, *this);
    }
}

void PopupShopBase::PurchaseGuildItem(const ShopCurrencyData& data) {
    auto& player = ParseManager::Instance();
    if (data.m_currencyType != SHOP_CURRENCY_TYPE::GUILD_COIN) {
        spdlog::warn("THIS ITEM DOESN'T BELONGS TO GUILD ITEM");
    } else if (player.GetGuildCoin() < data.m_price) {
        // Coins equal to the price are enough; only a smaller balance ends here, with nothing
        // taken.
        m_manager->ShowMessage("msg_no_guild_coin");
    } else {
        player.SetGuildCoin(-data.m_price, /*relative=*/true);
        IAPManager::Instance().ProcessGuildPurchase(data, *this);
    }
}

}  // namespace mv
