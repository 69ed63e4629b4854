// The inventory's view of one card, and the popups that it opens.
#include <algorithm>

#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "collection/cards/PowerCardDetail.h"
#include "collection/inventory/CardDrag.h"
#include "collection/inventory/Equipment.h"
#include "collection/inventory/HiveMenuController.h"
#include "collection/inventory/InventoryGrid.h"
#include "collection/inventory/InventoryPopups.h"
#include "collection/inventory/PowerPageDock.h"
#include "collection/upgrade/PopupUpgradeUI.h"
#include "collection/workshop/PopupEnchantUI.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguageSetting.h"
#include "ui/popup/PopupManager.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

constexpr float FADE_DURATION = 0.15f;
constexpr float COUNT_FLASH_DURATION = 0.4f;

// True at a level where the card has to evolve before it can go on, until it has done so.
bool WaitsToEvolve(const PowerCardData& card) { return card.GetIsEvolveLevel() && !card.GetIsCardEvolved(); }

const char* UpgradeLabelKey(const PowerCardData& card) {
    // The maximum level is tested first and wins over a pending evolution. UpgradeButtonClicked
    // tests in the same order, so the label and the action agree.
    if (card.GetIsMaxLevel()) return "ui_max";
    return WaitsToEvolve(card) ? "ui_evolve" : "ui_upgrade";
}

}  // namespace

// Called once from OnCreate. It sets m_cardDetail, which CardDetailButtonDown and
// UpdateCardDetailsView use without a check.
void HiveMenuController::BindDetails() {
    m_cardDetail = &Child<PowerCardDetail>("DetailCard");
    auto& frame = m_cardDetail->Child<Button>("Frame");
    frame.SetTouchable(true);
    frame.Pressed.Subscribe(this, &HiveMenuController::CardDetailButtonDown);
    // Goes straight to DropCard and not through PlayerCardRelease, as there is no long press to
    // stop and no list scrolling to turn on again.
    frame.Released.Subscribe(this, &HiveMenuController::DropCard);

    BindButton("Actions/Upgrade", &HiveMenuController::UpgradeButtonClicked);
    BindButton("Actions/Runes", &HiveMenuController::RuneButtonClicked);
    BindButton("Actions/Enchant", &HiveMenuController::EnchantButtonClicked);
    BindButton("Actions/Disenchant", &HiveMenuController::DisenchantButtonClicked);

    Popups().PopupUIUpdateCallback.Subscribe(this, &HiveMenuController::PopupUIUpdateCallback);
    Popups().PopupUIDidEnterCallback.Subscribe(this, &HiveMenuController::ReportWorkshopToTutorial);
    Popups().PopupUIAboutToExitCallback.Subscribe(this, &HiveMenuController::PopupUIAboutToExitCallback);
}

void HiveMenuController::PlayerCardClicked(PowerCard& widget) {
    // While a card is being dragged, a click opens nothing.
    if (m_drag->IsActive()) return;
    PlaySound(Audio::CARD_CLICK);
    const PowerCardPtr card = widget.Data();
    if (!Equipment::IsCardSelectable(*card)) return;
    // Opening a card ends its new state. The record is updated only when SetCardState returns
    // true, and a guild card is left out of this altogether.
    if (!card->GetIsGuildCard() && widget.SetCardState(CARD_STATE::VIEWED)) {
        ParseManager::Instance().UpdateCardFromInventory(card);
    }
    ShowCardDetailView(card);
}

// The card is taken by value, so the view holds its own pointer, even when the argument comes from
// the grid's list or from a slot. It must not be null, as UpdateCardDetailsView reads it at once.
void HiveMenuController::ShowCardDetailView(PowerCardPtr card) {
    m_selectedCardData = std::move(card);
    SetListVisible(false);
    UpdateCardDetailsView();
    // A step that asks for the card to be dragged says what the hint says, in its own place.
    if (m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::INVENTORY_CARD_MENU))
        Child("Details").Child("DragHint").SetActive(false);
}

// Clearing the selection is what marks the list as the current state: the back button and
// OnPageChanged both test it. The grid is bound again because the card's level, state or place may
// have changed while the list was hidden.
void HiveMenuController::HideCardDetailView() {
    m_selectedCardData = nullptr;
    SetListVisible(true);
    m_grid->UpdateCardsPosition();
    m_dock->ShowSlotIndicators(false);
    m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::INVENTORY_MENU);
}

// The grid and the details swap at once, while the header fades.
void HiveMenuController::SetListVisible(bool visible) {
    m_grid->SetActive(visible);
    Child("Details").SetActive(!visible);
    m_dock->SetNavigationButtonsVisible(visible);

    Node& header = Child("ListHeader");
    Tweens::Kill(header);
    Tweens::FadeTree(header, visible ? 1 : 0, FADE_DURATION).SetEase(Ease::Linear);
    // Fading changes only how the header looks, so the sort button has to be switched off
    // separately, or it could still be pressed over the detail view.
    header.Child<Button>("Sort").SetTouchable(visible);
}

// Needs a selected card. It runs when the view opens, when the page changes and after a workshop
// popup has changed the card, so all that depends on the card or the page is set afresh here.
void HiveMenuController::UpdateCardDetailsView() {
    const PowerCardData& card = *m_selectedCardData;
    Node& details = Child("Details");
    m_cardDetail->SetDetails(m_selectedCardData);

    Node& actions = details.Child("Actions");
    // A lent guild card can be looked at but not worked on, so the whole group of buttons goes.
    actions.SetActive(!card.GetIsGuildCard());
    actions.Child("Upgradable").SetActive(InventoryGrid::IsUpgradable(card));
    actions.Child<Label>("Upgrade/Label").SetText(Language::Get(UpgradeLabelKey(card)));

    const bool isOnPage = Equipment::GetPowerSlotIndex(card).has_value();
    const char* frame = card.m_rarity == POWER_CARD_RARITY::LEGENDARY ? "card_inuse_b_legen" : "card_inuse_b";
    details.Child<Sprite>("EquipFrame").SetSprite(isOnPage ? frame : "");
    auto& tag = details.Child<Sprite>("EquipTag");
    // The tag shows for a card on any of the player's pages, and its picture tells which case it
    // is. With page 0 shown, a card that is only on page 1 gets the tag with the second picture.
    tag.SetActive(m_grid->IsInUse(card));
    ToolkitExtension::SetLocalizedSprite(tag, isOnPage ? "ui_card_inuse" : "ui_card_inuse_02");

    details.Child("DragHint").SetActive(Equipment::CanEquip(card));
    m_dock->ShowSlotIndicators(Equipment::CanEquip(card));
}

void HiveMenuController::ShowWorkshop(POPUP_TYPE type) {
    auto& popup = Popups().GetPopup<WorkshopPopup>(type);
    // The popup object is fetched by its type, so the card is set on each opening and before the
    // popup is shown.
    popup.SetTargetCard(m_selectedCardData);
    Popups().ShowPopup(popup);
}

// Has three outcomes: a message at the maximum level, the evolve popup when an evolution is due,
// and otherwise the upgrade popup, the only one of them that hides the tutorial first.
void HiveMenuController::UpgradeButtonClicked() {
    if (m_selectedCardData->GetIsMaxLevel()) {
        Popups().ShowMessage("msg_max_upgrade");
    } else if (WaitsToEvolve(*m_selectedCardData)) {
        ShowWorkshop(POPUP_TYPE::CARD_EVOLVE);
    } else {
        m_tutorialMenuManager->HideMenuTutorial();
        auto& popup = Popups().GetPopup<PopupUpgradeUI>(POPUP_TYPE::CARD_UPGRADE);
        // This runs on each opening. Taking the old subscription away first keeps it at one,
        // however often the popup is opened.
        popup.PopupUIButtonCallback.Unsubscribe(m_tutorialMenuManager);
        popup.PopupUIButtonCallback.Subscribe(m_tutorialMenuManager, &TutorialMenuManager::HideMenuTutorial);
        popup.SetTargetCard(m_selectedCardData);
        Popups().ShowPopup(popup);
    }
}

void HiveMenuController::RuneButtonClicked() {
    // Runes open only once the card has evolved; before that the player gets a message.
    m_selectedCardData->GetIsCardEvolved() ? ShowWorkshop(POPUP_TYPE::CARD_RUNE)
                                           : Popups().ShowMessage("msg_rune_locked");
}

void HiveMenuController::EnchantButtonClicked() {
    m_tutorialMenuManager->HideMenuTutorial();
    auto& popup = Popups().GetPopup<PopupEnchantUI>(POPUP_TYPE::CARD_ENCHANT);
    // Serves as the mark that both subscriptions below were made, so that opening the popup again
    // does not add them twice. Both must stay inside this block.
    if (!popup.OnSupremeButtonClicked.HasSubscribers()) {
        popup.PopupUIButtonCallback.Subscribe(m_tutorialMenuManager, &TutorialMenuManager::HideMenuTutorial);
        popup.OnSupremeButtonClicked.Subscribe(this, &HiveMenuController::ReportWorkshopToTutorial);
    }
    ShowWorkshop(POPUP_TYPE::CARD_ENCHANT);
}

void HiveMenuController::DisenchantButtonClicked() {
    // Breaking cards stays locked until the shop tutorial is completed.
    if (!ParseManager::Instance().IsTutorialCompleted(Global::KEY_UNLOCK_SHOP)) {
        Popups().ShowMessage("msg_disenchant_locked");
        return;
    }
    m_tutorialMenuManager->HideMenuTutorial();
    ShowWorkshop(POPUP_TYPE::CARD_DISENCHANT);
}

// The popups report here when they have done their work. Types that are not listed change nothing
// on this screen.
void HiveMenuController::PopupUIUpdateCallback(PopupUIBase& popup) {
    switch (popup.PopupUIType()) {
        case POPUP_TYPE::CARD_UPGRADE:
        case POPUP_TYPE::CARD_ENCHANT:
        case POPUP_TYPE::CARD_EVOLVE:
        case POPUP_TYPE::CARD_RUNE:
            OnCardChanged();
            // Reported last, because OnCardChanged may reopen or close the detail view, and both
            // activate a tutorial state of their own.
            ReportWorkshopToTutorial(popup);
            break;
        case POPUP_TYPE::CARD_DISENCHANT: OnCardDisenchanted(); break;
        case POPUP_TYPE::INVENTORY_EXPAND: OnExpanded(popup); break;
        default: break;
    }
}

// Also called when a popup has opened and when the supreme button is clicked. Evolve, rune and
// disenchant popups have no tutorial state and pass through.
void HiveMenuController::ReportWorkshopToTutorial(PopupUIBase& popup) {
    if (popup.PopupUIType() == POPUP_TYPE::CARD_UPGRADE) {
        m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::INVENTORY_UPGRADE_MENU);
    } else if (popup.PopupUIType() == POPUP_TYPE::CARD_ENCHANT) {
        m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::INVENTORY_IMBUE_MENU);
    }
}

void HiveMenuController::PopupUIAboutToExitCallback(PopupUIBase& popup) {
    if (popup.PopupUIType() == POPUP_TYPE::CARD_UPGRADE || popup.PopupUIType() == POPUP_TYPE::CARD_ENCHANT) {
        // Puts back the state that ShowCardDetailView set, as that view is what lies under the
        // closing popup.
        m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::INVENTORY_CARD_MENU);
    }
}

void HiveMenuController::OnCardChanged() {
    // The selected object may have been replaced in the record. Going on with it would put an
    // outdated card in the slot.
    if (!ParseManager::Instance().HoldsCard(m_selectedCardData)) return FollowRecord();
    // On the guild deck page the slot may hold the deck's copy of the card.
    if (const auto slot = Equipment::GetPowerSlotIndex(*m_selectedCardData)) {
        m_dock->EquipCardOnSlot(m_selectedCardData, *slot);
    }
    // Follows the slot change, since the view asks Equipment whether the card is on the page.
    UpdateCardDetailsView();
}

void HiveMenuController::OnCardDisenchanted() {
    const auto& cards = ParseManager::Instance().GetInventoryCardList();
    // Compares the collected index and not the pointer. If the record still has a card under that
    // index, it was not broken after all, and the view has to show what the record holds.
    if (std::ranges::find(cards, m_selectedCardData->m_collectedIndex, &PowerCardData::m_collectedIndex) !=
        cards.end()) {
        return FollowRecord();
    }
    // The selected card is needed here, so the view is hidden last, as that clears it. Remove only
    // shortens the list; the binding in HideCardDetailView makes the gap close on screen.
    m_grid->Remove(m_selectedCardData);
    m_dock->Refresh();
    UpdateCardCountLabel();
    HideCardDetailView();
}

// Another copy of the game changed or broke the card shown, and a save took that in: the screen shows the record as it
// is now.
void HiveMenuController::FollowRecord() {
    // The index is the link between the old object and the reloaded list, which may hold another
    // object for the same card.
    const int index = m_selectedCardData->m_collectedIndex;
    Load();
    m_dock->Refresh();
    const auto& cards = m_grid->Cards();
    const auto card = std::ranges::find(cards, index, &PowerCardData::m_collectedIndex);
    // A card found again is opened anew with its current data. If it is gone, the list is shown.
    card != cards.end() ? ShowCardDetailView(*card) : HideCardDetailView();
}

void HiveMenuController::OnExpanded(PopupUIBase& popup) {
    const auto& player = ParseManager::Instance();
    // The cast throws for a popup of another class, so this may be called only for the expand
    // popup, as the switch in PopupUIUpdateCallback does.
    if (dynamic_cast<PopupExpandUI&>(popup).ExpandType() == EXPAND_BOX_TYPE::POWER_PAGE) {
        // Keeps the index within the pages there are. With 3 pages, an equipped index of 1 stays
        // 1, and 5 becomes 2.
        m_dock->UpdatePowerSlotsPage(std::min(player.GetEquippedIndex(), player.GetPowerPageCount() - 1));
        return;
    }
    auto& flash = Child<Sprite>("CountFlash");
    Tweens::Kill(flash);
    Tweens::Fade(flash, 1, COUNT_FLASH_DURATION);
    // The fade out waits 0.8 seconds: 0.4 for the fade in and 0.4 at full strength. The flash is
    // over after 1.2 seconds.
    Tweens::Fade(flash, 0, COUNT_FLASH_DURATION).SetDelay(2 * COUNT_FLASH_DURATION);
    PlaySound(Audio::CARD_DISENCHANT);
    UpdateCardCountLabel();
}

}  // namespace mv
