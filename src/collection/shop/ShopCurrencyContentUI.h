// One offer of a shop: its picture, what it gives, and the button that buys it.
#pragma once

#include "data/items/ShopCollectionData.h"
#include "ui/UIBase.h"

namespace mv {

// Its layout is "collection/ShopPieces#Offer".
class ShopCurrencyContentUI : public UIBase {
public:
    Event<const ShopCurrencyData&> ShopCurrencyContentCallback;

    // Also hides the ribbon.
    void SetCurrencyContent(const ShopCurrencyData& data);
    void SetShopItemStatus(SHOP_ITEM_STATUS status);
    const ShopCurrencyData& Data() const { return m_data; }

protected:
    void OnCreate() override;

private:
    ShopCurrencyData m_data;
};

}  // namespace mv
