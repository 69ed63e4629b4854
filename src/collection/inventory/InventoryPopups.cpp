/*
 * Runs the popups that sell inventory room or a power page for gems, stop a player whose inventory
 * is full, and preview a single card. Offer sets the kind of goods on the expand popup before
 * showing it, and that kind then decides the texts, the price and what a confirmed purchase adds.
 * The full-inventory popup leads into the same Offer. In the preview, the layout number decides
 * which buttons appear and what the cancel button says.
 */
#include "collection/inventory/InventoryPopups.h"

#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "collection/cards/PowerCardDetail.h"
#include "data/GameData.h"
#include "data/enums/ItemEnums.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {

MV_NODE_TYPE(PopupExpandUI);
MV_NODE_TYPE(PopupInventoryFullUI);
MV_NODE_TYPE(PopupPowerCardPreview);

void PopupExpandUI::Offer(PopupManager& popups, EXPAND_BOX_TYPE type) {
    // The capacity limit concerns inventory room alone; a power page is offered without a check
    // here.
    if (type == EXPAND_BOX_TYPE::INVENTORY && ParseManager::Instance().IsInventoryCapMax()) {
        popups.ShowMessage("msg_max_inv_cap");
        return;
    }
    auto& popup = popups.GetPopup<PopupExpandUI>(POPUP_TYPE::INVENTORY_EXPAND);
    popup.SetExpandType(type);
    popups.ShowPopup(popup);
}

void PopupExpandUI::SetExpandType(EXPAND_BOX_TYPE type) {
    // Stored first, because SellsPage() and Price() read it for the texts, pictures and price
    // below.
    m_expandType = type;
    const std::string key = SellsPage() ? "ui_expand_power_page" : "ui_expand_inventory";
    const int gain = SellsPage() ? 1 : Global::GameData->INVENTORY_CAP_UPGRADE;
    SetTitle(Language::Get(key));
    Child<Label>("Description").SetText(fmt::format(fmt::runtime(Language::Get(key + "_desc")), gain));
    Child<Label>("Gain").SetText(fmt::format("+{}", gain));
    Child("PagePicture").SetActive(SellsPage());
    Child("RoomPicture").SetActive(!SellsPage());
    Child<PriceLabel>("Price").SetPrice(SHOP_ITEM_TYPE::GEM, Price());
}

int PopupExpandUI::Price() const {
    return SellsPage() ? Global::GameData->POWER_PAGE_PRICE : Global::GameData->INVENTORY_CAP_PRICE;
}

void PopupExpandUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    if (!m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, Price())) return;

    auto& player = ParseManager::Instance();
    // The price goes in negated as a relative change, so a price of 50 takes 50 gems away.
    player.SetGem(-Price(), /*relative=*/true);
    if (SellsPage()) {
        player.IncreasePowerPageCount();
    } else {
        player.SetInventoryCap(Global::GameData->INVENTORY_CAP_UPGRADE, /*relative=*/true);
        SessionManager::Instance().AddTotalInventorySlotUpgrade();
    }
    SaveThen([this] { OnExpanded(); });
}

void PopupExpandUI::OnExpanded() {
    // The manager hears of the purchase before the popup closes, and ExpandType() still tells what
    // was bought.
    m_manager->NotifyPopupUIUpdate(*this);
    Close();
    if (SellsPage()) {
        // Read after the purchase, so the count that is sent includes the new page.
        AnalyticManager::Instance().SendPowerPageUnlocked(ParseManager::Instance().GetPowerPageCount());
    } else {
        AnalyticManager::Instance().SendInventoryExpand();
    }
}

void PopupInventoryFullUI::OnCreate() {
    PopupUIBase::OnCreate();
    BindButton("Disenchant", [] { LoadingManager::Instance().LoadScene(SCENE_TYPE::HIVE_MENU_SCENE); });
    BindButton("Expand", &PopupInventoryFullUI::ExpandButtonClicked);
}

void PopupInventoryFullUI::ExpandButtonClicked() {
    Close();
    PopupExpandUI::Offer(*m_manager, EXPAND_BOX_TYPE::INVENTORY);
}

void PopupPowerCardPreview::SetPowerCard(std::shared_ptr<PowerCardData> card, int layout) {
    SetLayout(layout);
    Child<PowerCardDetail>("Card").SetDetails(std::move(card));
}

void PopupPowerCardPreview::SetLayout(int layout) {
    // PLAIN_LAYOUT shows neither button, OK_LAYOUT just the cancel button, centred and labelled
    // OK, and other numbers show both. With both, cancel mirrors confirm: confirm at x 120 puts
    // cancel at -120.
    const bool canAssign = layout != PLAIN_LAYOUT && layout != OK_LAYOUT;
    m_confirmBtn->SetActive(canAssign);
    m_cancelBtn->SetActive(layout != PLAIN_LAYOUT);
    m_cancelBtn->SetX(canAssign ? -m_confirmBtn->Position().x : 0);
    m_cancelBtn->Child<Label>("Label").SetText(Language::Get(canAssign ? "ui_cancel" : "ui_ok"));
}

void PopupPowerCardPreview::SetIsAssigned(bool value) {
    m_confirmBtn->Child<Label>("Label").SetText(Language::Get(value ? "ui_assigned" : "ui_assign"));
    UIUtils::SetButtonEnabled(*m_confirmBtn, !value);
}

}  // namespace mv
