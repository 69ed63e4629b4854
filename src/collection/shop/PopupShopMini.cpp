/*
 * Fills three rows with gold packs suited to a shortfall and starts a gem purchase when one is
 * chosen. ChoosePacks returns the packs in row order, and RIBBONS is read with the same index, so
 * the two orders have to stay in step.
 */
#include "collection/shop/PopupShopMini.h"

#include <array>

#include "collection/shop/ShopCurrencyContentUI.h"
#include "foundation/Global.h"

namespace mv {
namespace {

using enum SHOP_ITEM_STATUS;

constexpr std::array RIBBONS{RECOMMENDED, POPULAR, BEST_DEAL};

const ShopCurrencyData* PackMarked(SHOP_ITEM_STATUS status) {
    return Global::ShopCollectionData->GetCurrencyData(status, /*isGem=*/false);
}

const ShopCurrencyData* FirstPackAbove(int gold) {
    // Takes the first match in list order, and a pack equal to the shortfall does not count. With
    // packs of 500, 1000 and 5000 and a shortfall of 1000, the result is 5000.
    for (const ShopCurrencyData* pack : Global::ShopCollectionData->GetCurrencyDataList(/*isGemShop=*/false)) {
        if (pack->m_item->Value > gold) return pack;
    }
    return PackMarked(BEST_DEAL);
}

// An entry is null when the table marks no such pack.
std::array<const ShopCurrencyData*, RIBBONS.size()> ChoosePacks(int shortfall) {
    const ShopCurrencyData* enough = FirstPackAbove(shortfall);
    const ShopCurrencyData* popular = PackMarked(POPULAR);
    const ShopCurrencyData* bestDeal = PackMarked(BEST_DEAL);
    // Keeps a pack from appearing twice. When the sufficient pack is already the popular or the
    // best one, the popular pack moves to the first row and POPULAR_2 fills the middle.
    if (enough == popular || enough == bestDeal) return {popular, PackMarked(POPULAR_2), bestDeal};
    return {enough, popular, bestDeal};
}

}  // namespace

MV_NODE_TYPE(PopupShopMini);

void PopupShopMini::OnCreate() {
    PopupShopBase::OnCreate();
    m_contentUIs = NumberedChildren<ShopCurrencyContentUI>("Pack");
    for (ShopCurrencyContentUI* row : m_contentUIs) {
        row->ShopCurrencyContentCallback.Subscribe(
            this, [this](const ShopCurrencyData& data) { Start(PurchaseCurrencyRoutine(data)); });
    }
}

void PopupShopMini::SetValueNeeded(int value) {
    const auto packs = ChoosePacks(value);
    for (std::size_t i = 0; i < packs.size(); ++i) {
        ShopCurrencyContentUI& row = *m_contentUIs.at(i);
        row.SetActive(packs[i] != nullptr);
        if (packs[i] == nullptr) continue;
        row.SetCurrencyContent(*packs[i]);
        // Has to follow SetCurrencyContent, which clears the ribbon.
        row.SetShopItemStatus(RIBBONS[i]);
    }
}

}  // namespace mv
