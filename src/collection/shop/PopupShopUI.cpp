/*
 * Runs a shop with one scrolling list that is refilled for the selected tab. SetViewType is the
 * single switch: it records the view, picks the balances to show, replaces m_offers and rebinds
 * the rows. A pressed row raises its offer to Buy, which chooses the payment path from the same
 * m_view. The guild entries of m_offers point into the shared shop collection, so that list must
 * stay in place while they are in use.
 */
#include "collection/shop/PopupShopUI.h"

#include "collection/shop/ShopCurrencyContentUI.h"
#include "engine/widgets/ToggleGroup.h"
#include "foundation/Global.h"
#include "ui/toolbars/ResourceToolbar.h"
#include "ui/widgets/PooledList.h"
#include "world/event/EventLevelManager.h"

namespace mv {
namespace {

constexpr int CURRENCY_TAB = 0;

std::vector<const ShopCurrencyData*> GuildOffers() {
    // Read once per fill, so an event that starts or ends shows in the list only when the tab is
    // next filled.
    const bool isEventRunning = EventLevelManager::Instance().GetIsEventRunning();
    std::vector<const ShopCurrencyData*> offers;
    for (const ShopCurrencyData& offer : Global::ShopCollectionData->m_guildItemList) {
        if (isEventRunning || offer.m_item->ItemType != SHOP_ITEM_TYPE::EVENT_BOX) offers.push_back(&offer);
    }
    return offers;
}

}  // namespace

MV_NODE_TYPE(PopupShopUI);

void PopupShopUI::OnCreate() {
    PopupShopBase::OnCreate();
    m_resourceToolbar = &Child<ResourceToolbar>("ResourceToolbar");
    m_resourceToolbar->OnResourceGoldButtonClicked.Subscribe(this, &PopupShopUI::JumpToGold);
    m_resourceToolbar->OnResourceGemButtonClicked.Subscribe(this, &PopupShopUI::JumpToGem);

    m_scrollArea = &Child<PooledList>("Offers");
    // Subscribes once when a row is made, not each time it is filled; otherwise one press on a
    // reused row would buy several times.
    m_scrollArea->RowCreated.Subscribe(this, [this](Node& row) {
        dynamic_cast<ShopCurrencyContentUI&>(row).ShopCurrencyContentCallback.Subscribe(this, &PopupShopUI::Buy);
    });
    m_tabGroup = &Child<ToggleGroup>("Tabs");
    m_tabGroup->Changed.Subscribe(this, [this](int tab) {
        // Tab changes made while the popup is not open are not treated as clicks.
        if (IsOpen()) ButtonClicked();
        SetViewType(tab == CURRENCY_TAB ? SHOP_MENU_VIEW_TYPE::CURRENCY : SHOP_MENU_VIEW_TYPE::GUILD);
    });
    SetViewType(SHOP_MENU_VIEW_TYPE::CURRENCY);
}

void PopupShopUI::JumpTo(float scrollValue) {
    if (m_view == SHOP_MENU_VIEW_TYPE::CURRENCY) {
        m_scrollArea->SetValue(scrollValue);
    } else {
        // The tab change leads to SetViewType, which scrolls to 0, so scrollValue has no effect on
        // this path.
        m_tabGroup->Select(CURRENCY_TAB);
    }
}

void PopupShopUI::SetViewType(SHOP_MENU_VIEW_TYPE view) {
    m_view = view;
    const bool isGuild = view == SHOP_MENU_VIEW_TYPE::GUILD;
    m_resourceToolbar->SetResourceView(RESOURCE_VIEW::GEM |
                                       (isGuild ? RESOURCE_VIEW::GUILD_COIN : RESOURCE_VIEW::GOLD));
    // Replaced before SetEntries, because the row binder looks offers up in m_offers by index.
    m_offers = isGuild ? GuildOffers() : Global::ShopCollectionData->GetCurrencyDataList(/*isGemShop=*/false);
    m_scrollArea->SetEntries<ShopCurrencyContentUI>(
        static_cast<int>(m_offers.size()),
        [this](ShopCurrencyContentUI& row, int index) { row.SetCurrencyContent(*m_offers[index]); });
    m_scrollArea->SetValue(0);
}

void PopupShopUI::Buy(const ShopCurrencyData& data) {
    if (m_view == SHOP_MENU_VIEW_TYPE::GUILD) {
        PurchaseGuildItem(data);
    } else {
        Start(PurchaseCurrencyRoutine(data));
    }
}

}  // namespace mv
