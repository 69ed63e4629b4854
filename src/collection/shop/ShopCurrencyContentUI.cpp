/*
 * Shows one offer and raises the row's own copy of it when the buy button is pressed. Rows are
 * reused, so SetCurrencyContent sets each part again, including those that are empty for the new
 * offer. A ribbon is added afterwards through SetShopItemStatus.
 */
#include "collection/shop/ShopCurrencyContentUI.h"

#include <fmt/format.h>

#include "engine/text/Label.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

std::string Amount(int count, const ShopItem& item) {
    return fmt::format("{} {}", UIUtils::ConvertToValueLabel(count), item.GetItemName(/*isPlural=*/true));
}

const char* RibbonKey(SHOP_ITEM_STATUS status) {
    using enum SHOP_ITEM_STATUS;
    // Both popular marks share one text. NONE does not get this far, because SetShopItemStatus
    // returns first.
    if (status == POPULAR || status == POPULAR_2) return "ui_popular";
    return status == BEST_DEAL ? "ui_best_deal" : "ui_recommended";
}

}  // namespace

MV_NODE_TYPE(ShopCurrencyContentUI);

void ShopCurrencyContentUI::OnCreate() {
    // m_data is read at the press, so one binding serves whatever offer the row holds by then.
    BindButton("Buy", [this] { ShopCurrencyContentCallback.Raise(m_data); });
}

void ShopCurrencyContentUI::SetCurrencyContent(const ShopCurrencyData& data) {
    m_data = data;
    const ShopItem& item = *data.m_item;
    Child<Sprite>("Picture").SetSprite(data.m_iconName);
    // A value of 1 shows just the singular name; from 2 upwards the amount and the plural name are
    // shown.
    Child<Label>("Offer").SetText(item.Value < 2 ? item.GetItemName(/*isPlural=*/false) : Amount(item.Value, item));

    const bool hasExtra = data.m_extra > 0;
    // The empty text clears what an earlier offer may have left in the row.
    Child<Label>("Extra").SetText(hasExtra ? Language::Get("ui_extra_currency") + " " + Amount(data.m_extra, item)
                                           : "");
    Child("Offer").SetY(Layout().Float(hasExtra ? "offerAboveExtraY" : "offerAloneY"));

    const bool isGuildItem = data.m_currencyType == SHOP_CURRENCY_TYPE::GUILD_COIN;
    Child<Sprite>("Frame").SetSprite(isGuildItem ? "ui_plate_frm_18" : "ui_plate_frm_14");
    // An offer in any currency other than guild coins is priced in gems here.
    Child<PriceLabel>("Price").SetPrice(isGuildItem ? SHOP_ITEM_TYPE::GUILD_COIN : SHOP_ITEM_TYPE::GEM, data.m_price);
    SetShopItemStatus(SHOP_ITEM_STATUS::NONE);
}

void ShopCurrencyContentUI::SetShopItemStatus(SHOP_ITEM_STATUS status) {
    auto& ribbon = Child<Sprite>("Ribbon");
    ribbon.SetActive(status != SHOP_ITEM_STATUS::NONE);
    if (!ribbon.IsActive()) return;
    ribbon.SetSprite(ShopCurrencyData::GetShopItemStatusSpriteName(status));
    ribbon.Child<Label>("Status").SetText(Language::Get(RibbonKey(status)));
}

}  // namespace mv
