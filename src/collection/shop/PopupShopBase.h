// What the two shop popups share: checking the balance and taking the price of an offer.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

struct ShopCurrencyData;

class PopupShopBase : public PopupUIBase {
public:
    // The item is credited and saved.
    virtual void PurchaseSuccess() {}

protected:
    Routine PurchaseCurrencyRoutine(ShopCurrencyData data);
    void PurchaseGuildItem(const ShopCurrencyData& data);
};

}  // namespace mv
