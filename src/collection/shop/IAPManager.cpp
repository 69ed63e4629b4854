/*
 * Credits bought items to the player's record, saves, and announces what was received. Both
 * purchase routines follow the same path: credit in memory, wait for the save, and announce only
 * if it succeeded. The shop popup may disappear during that wait, so it is carried as a Handle and
 * tested again before use.
 */
#include "collection/shop/IAPManager.h"

#include <spdlog/spdlog.h>

#include "backend/ParseManager.h"
#include "collection/shop/PopupShopBase.h"
#include "data/GameData.h"
#include "data/items/ShopCollectionData.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupShopNoticeUI.h"
#include "world/event/EventLevelManager.h"

namespace mv {
namespace {

// The kind of shop, as analytics names it.
std::string CartType(POPUP_TYPE shop) {
    if (shop == POPUP_TYPE::SHOP_ALL) return "GeneralShop";
    if (shop == POPUP_TYPE::GEM_SHOP || shop == POPUP_TYPE::GOLD_SHOP) return "PopupShop";
    return "UnknownShop";
}

// Boxes and pouches give what is drawn from them.
ShopItemPtr Unwrap(const ShopItemPtr& item) {
    // The draw is made once, before crediting, so the notice names the very item that was
    // credited.
    switch (item->ItemType) {
        case SHOP_ITEM_TYPE::EVENT_BOX: return EventLevelManager::Instance().GetRandomEventShopItem();
        case SHOP_ITEM_TYPE::MYSTERIOUS_POUCH: return Global::GameData->GetRandomPouchReward();
        default: return item;
    }
}

// The item is null after a draw from a table whose weights fall short.
ShopNoticeData Credit(const ShopItemPtr& item, std::string_view titleKey) {
    // With a null item nothing is credited, but the notice still gets its title.
    ShopNoticeData notice = item ? ParseManager::Instance().ReceiveItem(item) : ShopNoticeData{};
    notice.m_title = Language::Get(titleKey);
    spdlog::info("Received {}", notice.ToString());
    return notice;
}

// The shop is told before the notice is shown, and PurchaseSuccess comes last of the calls on it
// because it may close the popup, as PopupShopMini does.
void Announce(const ShopNoticeData& notice, PopupShopBase* shop) {
    if (shop != nullptr) {
        shop->Manager().NotifyPopupUIUpdate(*shop);
        shop->PurchaseSuccess();
    }
    IAPManager::ShowReceivedItem(notice);
}

}  // namespace

void IAPManager::ProcessGoldPurchase(const ShopCurrencyData& data, PopupShopBase& popup) {
    // The routine takes the offer by value, so its copy lasts through the wait even if the
    // caller's reference does not.
    Start(ProcessCurrencyItemRoutine(data, popup));
}

void IAPManager::ProcessGuildPurchase(const ShopCurrencyData& data, PopupShopBase& popup) {
    Start(ProcessGuildItemRoutine(data, popup));
}

Routine IAPManager::ProcessCurrencyItemRoutine(ShopCurrencyData data, Handle<PopupShopBase> shop) {
    spdlog::info("Purchasing currency {}", data.m_identifier);
    const ShopNoticeData notice = Credit(data.m_item, "ui_currency");
    // The result is shared with the save, and Success is read only once the wait is over.
    const auto saved = std::make_shared<ParseResult>();
    co_await SaveBehindBusy(saved);
    if (!saved->Success) co_return;

    // The cart type comes from the popup, so nothing is sent if that has gone; the notice is shown
    // either way.
    if (shop) {
        AnalyticManager::Instance().SendPurchaseGold(data.m_item->Value, CartType(shop->PopupUIType()),
                                                     data.m_identifier);
    }
    Announce(notice, shop.Get());
}

Routine IAPManager::ProcessGuildItemRoutine(ShopCurrencyData data, Handle<PopupShopBase> shop) {
    const ShopNoticeData notice = Credit(Unwrap(data.m_item), "ui_rewards");
    const auto saved = std::make_shared<ParseResult>();
    co_await SaveBehindBusy(saved);
    if (saved->Success) Announce(notice, shop.Get());
}

ShopNoticeData IAPManager::ReceiveBundle(const ShopBundleData& bundle) {
    ShopNoticeData notice = ParseManager::Instance().ReceiveItems(bundle.m_itemList);
    notice.m_title = bundle.GetBundleTitle();
    // The unique item type counts only when the bundle is of the UNIQUE_ITEM kind, so both fields
    // are tested.
    notice.m_hasAlienSuit =
        bundle.m_iapType == IAP_ITEM_TYPE::UNIQUE_ITEM && bundle.m_uniqueItemType == UNIQUE_ITEM_TYPE::ALIEN_POWER_SUIT;
    return notice;
}

void IAPManager::ShowReceivedItem(const ShopNoticeData& data) {
    auto& popups = PopupManager::Current();
    auto& notice = popups.GetPopup<PopupShopNoticeUI>(POPUP_TYPE::SHOP_NOTICE);
    // The notice is filled before it is shown, so it does not open with earlier contents.
    notice.SetShopNoticeUI(data);
    popups.ShowPopup(notice);
    PlaySound(Audio::PURCHASE_SUCCESS);
}

}  // namespace mv
