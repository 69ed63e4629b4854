// The small shop that opens when a price in gold cannot be paid: three packs, chosen for the shortfall.
#pragma once

#include <vector>

#include "collection/shop/PopupShopBase.h"
#include "ui/popup/ShopRoles.h"

namespace mv {

class ShopCurrencyContentUI;

class PopupShopMini : public PopupShopBase, public CurrencyShop {
public:
    void SetValueNeeded(int value) override;
    void PurchaseSuccess() override { Close(); }

protected:
    void OnCreate() override;

private:
    std::vector<ShopCurrencyContentUI*> m_contentUIs;
};

}  // namespace mv
