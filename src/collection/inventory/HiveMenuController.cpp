/*
 * Runs the card inventory screen by turning events from the grid, the dock, the drag and the
 * popups into changes of the screen. The scene has two states, told apart by m_selectedCardData:
 * null means the list is shown, and a card means its detail view is open. A card is equipped from
 * either state by a drag, and both ways end in DropCard, which equips, renews the in-use list,
 * saves and goes back to the list. OnCreate finds the child nodes before it subscribes to them,
 * and OnStart fills them.
 */
#include "collection/inventory/HiveMenuController.h"

#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "collection/cards/PowerCardDetail.h"
#include "collection/inventory/CardDrag.h"
#include "collection/inventory/Equipment.h"
#include "collection/inventory/InventoryGrid.h"
#include "collection/inventory/InventoryPopups.h"
#include "collection/inventory/PowerPageDock.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "game/hud/PowerSlot.h"
#include "ui/popup/PopupManager.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

// Seconds that a finger must rest on a card in the list before the card is picked up.
constexpr float QUICK_SELECTION_DURATION = 0.6f;
constexpr float SORT_SLIDE_DURATION = 0.15f;
constexpr const char* KEY_AFTER_EQUIP_CARD = "tut_after_equip_card";
// Indexed by ToIndex of the sorting option, so the keys must stand in the order of the enum. A new
// option needs a key here, or the at() in SortLabel throws.
constexpr std::array SORT_LABEL_KEYS{"ui_color",  "ui_power", "ui_energy", "ui_level",
                                     "ui_rarity", "ui_date",  "ui_in_use"};

std::string SortLabel(SORTING_OPTION option) { return Language::Get(SORT_LABEL_KEYS.at(ToIndex(option))); }

// A stored number that matches no option falls back to sorting by color, so SortLabel is not given
// an index outside its table.
SORTING_OPTION StoredSortingOption() {
    const SORTING_OPTION stored = Global::GetLastSortingOption();
    if (IsRealValue(stored)) return stored;
    spdlog::warn("Sorting option not found!");
    return SORTING_OPTION::BY_COLOR;
}

}  // namespace

MV_NODE_TYPE(HiveMenuController);

void HiveMenuController::OnCreate() {
    UIBaseController::OnCreate();
    m_tutorialMenuManager = &Child<TutorialMenuManager>("Tutorials");
    m_grid = &Child<InventoryGrid>("Grid");
    m_dock = &Child<PowerPageDock>("Dock");
    m_drag = &Child<CardDrag>("Drag");

    m_grid->CardPressed.Subscribe(this, &HiveMenuController::PlayerCardDown);
    m_grid->CardClicked.Subscribe(this, &HiveMenuController::PlayerCardClicked);
    m_grid->CardReleased.Subscribe(this, &HiveMenuController::PlayerCardRelease);
    m_grid->Scrolled.Subscribe(this, &HiveMenuController::OnScroll);
    m_grid->ExpandClicked.Subscribe(this, [this] { PopupExpandUI::Offer(Popups(), EXPAND_BOX_TYPE::INVENTORY); });
    m_dock->PageChanged.Subscribe(this, &HiveMenuController::OnPageChanged);
    m_dock->SlotTapped.Subscribe(this, &HiveMenuController::OnSlotTapped);
    // New cards go through the full Load, so the list is sorted by the stored option again and
    // scrolls back to the top.
    ParseManager::Instance().GainedNewCardsCallback.Subscribe(this, &HiveMenuController::Load);
    BindButton("Back", &HiveMenuController::BackButtonClicked);
    BindSortButtons();
    BindDetails();

    Popups().InitPopupManager(SCENE_TYPE::HIVE_MENU_SCENE);
    m_tutorialMenuManager->InitTutorialMenuManager();
}

void HiveMenuController::OnStart() {
    const auto& player = ParseManager::Instance();
    Load();
    const int page = player.GetEquippedIndex();
    // The equipped index is used only while such a page exists. With 3 pages, index 2 opens page
    // 2, while index 3 opens the guild deck page.
    m_dock->UpdatePowerSlotsPage(page < player.GetPowerPageCount() ? page : PlayerRecord::GUILD_DECK_PAGE);
    m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::INVENTORY_MENU);
}

void HiveMenuController::Load() {
    m_grid->Load();
    // The grid's own Load does not bind the widgets to the new cards; this sort does, so it has to
    // follow.
    SortCardList(StoredSortingOption(), /*scrollToTop=*/true);
    UpdateCardCountLabel();
}

void HiveMenuController::OnScroll() {
    // A finger that scrolls the list is not holding a card, so the pending pick-up is dropped. The
    // widgets are also reused while scrolling, and PickUp reads the card from its widget only when
    // the time is up.
    m_longPress.Stop();
    UpdateTitle();
}

void HiveMenuController::UpdateTitle() {
    const InventoryGrid::Title title = m_grid->GetTitle();
    Node& plate = Child("TitlePlate");
    plate.Child<Label>("Title").SetText(Language::Get(title.isGuild ? "ui_guild" : "ui_inventory"));
    plate.SetOpacity(title.alpha);
}

void HiveMenuController::UpdateCardCountLabel() {
    auto& label = Child<Label>("CardCount/Label");
    label.SetText(fmt::format("{}/{}", m_grid->Cards().size(), ParseManager::Instance().GetInventoryCap()));
    label.SetColor(UserPlayer::Instance().IsInventoryExceedsLimit() ? UIUtils::WARNING_COLOR : Color::White());
}

void HiveMenuController::BindSortButtons() {
    // The blocker is active exactly while the panel is open, so its state serves as the open flag
    // for the toggle.
    BindButton("Sort", [this] { ShowSortPanel(!Child("SortBlocker").IsActive()); });
    BindButton("SortBlocker", [this] { ShowSortPanel(false); });
    for (const SORTING_OPTION option : EnumValues<SORTING_OPTION>()) {
        Button& button = BindButton(fmt::format("SortOption{}", ToInt(option)), [this, option] {
            SortCardList(option, /*scrollToTop=*/true);
            // Stored so that the next Load, which reads StoredSortingOption, keeps the player's
            // choice.
            Global::SetLastSortingOption(option);
            ShowSortPanel(false);
        });
        button.Child<Label>("Label").SetText(SortLabel(option));
    }
}

void HiveMenuController::SortCardList(SORTING_OPTION sortType, bool scrollToTop) {
    // Remembered for DropCard, which sorts again by the same option after a card is equipped.
    m_sortType = sortType;
    Child<Label>("Sort/Label").SetText(SortLabel(sortType));
    m_grid->SortCardList(sortType);
    if (scrollToTop) m_grid->ScrollToTop(/*scrollToGuild=*/false);
}

void HiveMenuController::ShowSortPanel(bool show) {
    Node& panel = Child("SortPanel");
    Child("SortBlocker").SetActive(show);
    // Ends a slide still under way, so that quick taps do not leave two tweens pulling the panel
    // to different heights.
    Tweens::Kill(panel);
    Tweens::MoveY(panel, show ? panel.Layout().Float("openY") : panel.Layout().Vector("pos").y, SORT_SLIDE_DURATION);
}

// Goes back one level at a time: from the detail view to the list, and from the list to the main
// menu. The card list is saved only on the second way.
void HiveMenuController::BackButtonClicked() {
    if (m_selectedCardData) {
        HideCardDetailView();
    } else {
        ParseManager::Instance()._SaveInventoryCardList();
        LoadingManager::Instance().LoadScene(SCENE_TYPE::MAIN_MENU_SCENE);
    }
}

// The key counts as handled in all cases. It does nothing here while the popups take it or a card
// is being dragged.
bool HiveMenuController::AndroidBackButtonClicked() {
    if (!BackKeyGoesToPopups() && !m_drag->IsActive()) BackButtonClicked();
    return true;
}

void HiveMenuController::OnPageChanged(int previousPage) {
    const bool isGuildPage = Equipment::IsGuildDeckPageShown();
    // The list scrolls only when the guild deck page is entered or left, to the section whose
    // cards fit the page. A change from page 0 to page 1 leaves the scroll position alone.
    if (isGuildPage || previousPage == PlayerRecord::GUILD_DECK_PAGE) m_grid->ScrollToTop(isGuildPage);
    // Renewed before the widgets are bound, because their badges read this list.
    m_grid->UpdateEquipIndexList();
    m_grid->UpdateCardsPosition();
    // A page can be bought from the detail view.
    if (m_selectedCardData) UpdateCardDetailsView();
}

// A locked slot offers a new page and a filled one opens its card. An unlocked, empty slot does
// nothing.
void HiveMenuController::OnSlotTapped(PowerSlot& slot) {
    if (!slot.IsUnlocked()) {
        PopupExpandUI::Offer(Popups(), EXPAND_BOX_TYPE::POWER_PAGE);
    } else if (slot.CardData()) {
        ShowCardDetailView(slot.CardData());
    }
}

// Only starts the wait for a drag; opening the card is left to the click. A selectable card that
// the page cannot take gets neither a wait nor a message.
void HiveMenuController::PlayerCardDown(PowerCard& widget) {
    if (!ParseManager::Instance().IsTutorialCompleted(KEY_AFTER_EQUIP_CARD)) return;
    if (Equipment::CanEquip(*widget.Data())) {
        m_longPress = After(QUICK_SELECTION_DURATION, [this, &widget] { PickUp(widget); });
    } else if (!Equipment::IsCardSelectable(*widget.Data())) {
        Popups().ShowMessage("msg_guild_card_not_available");
    }
}

void HiveMenuController::PickUp(PowerCard& widget) {
    // From here on the finger moves the card, so the list must not scroll with it.
    // PlayerCardRelease turns scrolling on again.
    m_grid->SetScrollEnabled(false);
    InventoryGrid::ShowPressed(widget, false);
    m_drag->BeginAtPoint(widget.Data(), widget.IconWorldPosition(), *m_dock);
    m_dock->ShowSlotIndicators(true);
}

void HiveMenuController::PlayerCardRelease() {
    m_longPress.Stop();
    // A short press ends here, since only PickUp changed the things that are put back below.
    if (!m_drag->IsActive()) return;
    m_grid->SetScrollEnabled(true);
    m_dock->ShowSlotIndicators(false);
    DropCard();
}

// In the detail view the drag starts at once, without the hold that the list needs to tell it from
// scrolling. The slot indicators are already on, by the same CanEquip test in
// UpdateCardDetailsView.
void HiveMenuController::CardDetailButtonDown() {
    if (Equipment::CanEquip(*m_selectedCardData)) {
        m_drag->BeginAtCorners(m_selectedCardData, m_cardDetail->WorldBounds(), *m_dock);
    }
}

void HiveMenuController::DropCard() {
    const auto drop = m_drag->End();
    // Without a result no slot was chosen: the page stays as it was, nothing is saved and an open
    // detail view stays open.
    if (!drop) return;
    m_dock->EquipCardOnSlot(drop->card, drop->slotIndex);
    m_grid->UpdateEquipIndexList();
    PlaySound(Audio::CARD_EQUIP);
    SaveThen([this] {
        // Equipping can change the order when sorting by use, so the list is sorted again, but
        // without a jump to the top. Hiding the detail view then also rebinds the grid and clears
        // the slot indicators for a drag that began in the list.
        SortCardList(m_sortType, /*scrollToTop=*/false);
        HideCardDetailView();
    });
}

}  // namespace mv
