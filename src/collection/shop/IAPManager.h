// Hands over what the player has paid for in a shop: it credits the item, saves, and shows what was received.
#pragma once

#include "foundation/Singleton.h"

namespace mv {

class PopupShopBase;
struct ShopBundleData;
struct ShopCurrencyData;
struct ShopNoticeData;

// The price is already taken from the record in memory, so one save stores both changes.
class IAPManager : public PersistentManager<IAPManager> {
public:
    void ProcessGoldPurchase(const ShopCurrencyData& data, PopupShopBase& popup);
    void ProcessGuildPurchase(const ShopCurrencyData& data, PopupShopBase& popup);
    static void ShowReceivedItem(const ShopNoticeData& data);
    // Credits the bundle's items; its notice carries the bundle's title, and the power suit when the bundle is it.
    static ShopNoticeData ReceiveBundle(const ShopBundleData& bundle);

private:
    Routine ProcessCurrencyItemRoutine(ShopCurrencyData data, Handle<PopupShopBase> shop);
    Routine ProcessGuildItemRoutine(ShopCurrencyData data, Handle<PopupShopBase> shop);
};

}  // namespace mv
