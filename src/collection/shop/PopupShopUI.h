// The full shop: gold packs for gems on one tab, and items for guild coins on the other.
#pragma once

#include <vector>

#include "collection/shop/PopupShopBase.h"
#include "ui/popup/ShopRoles.h"

namespace mv {

class PooledList;
class ResourceToolbar;
class ToggleGroup;

enum class SHOP_MENU_VIEW_TYPE { CURRENCY = 0, GUILD = 2 };

class PopupShopUI : public PopupShopBase, public MainShop {
public:
    // To the end and the start of the currency tab; from the guild tab, both open it at its top.
    void JumpToGold() override { JumpTo(1); }
    void JumpToGem() override { JumpTo(0); }

protected:
    void OnCreate() override;

private:
    void JumpTo(float scrollValue);
    void SetViewType(SHOP_MENU_VIEW_TYPE view);
    void Buy(const ShopCurrencyData& data);

    ResourceToolbar* m_resourceToolbar = nullptr;
    PooledList* m_scrollArea = nullptr;
    ToggleGroup* m_tabGroup = nullptr;
    SHOP_MENU_VIEW_TYPE m_view = SHOP_MENU_VIEW_TYPE::CURRENCY;
    // Those of the tab that is shown.
    std::vector<const ShopCurrencyData*> m_offers;
};

}  // namespace mv
