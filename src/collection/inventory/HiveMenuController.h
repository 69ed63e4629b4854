// The card inventory scene: the list of cards, the view of one card with its workshop popups, and equipping by
// dragging.
#pragma once

#include "collection/inventory/SortingOption.h"
#include "data/cards/PowerCardData.h"
#include "ui/UIBaseController.h"
#include "ui/popup/PopupType.h"

namespace mv {

class CardDrag;
class InventoryGrid;
class PopupUIBase;
class PowerCard;
class PowerCardDetail;
class PowerPageDock;
class PowerSlot;
class TutorialMenuManager;

class HiveMenuController : public UIBaseController {
public:
    bool AndroidBackButtonClicked() override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The list
    void Load();
    void OnScroll();
    void UpdateTitle();
    void UpdateCardCountLabel();
    void BindSortButtons();
    void SortCardList(SORTING_OPTION sortType, bool scrollToTop);
    void ShowSortPanel(bool show);
    void BackButtonClicked();

    // Equipping
    void OnPageChanged(int previousPage);
    void OnSlotTapped(PowerSlot& slot);
    void PlayerCardDown(PowerCard& widget);
    void PickUp(PowerCard& widget);
    void PlayerCardRelease();
    void CardDetailButtonDown();
    void DropCard();

    // The detail view, in HiveMenuDetails.cpp
    void BindDetails();
    void PlayerCardClicked(PowerCard& widget);
    void ShowCardDetailView(PowerCardPtr card);
    void HideCardDetailView();
    void SetListVisible(bool visible);
    void UpdateCardDetailsView();
    void UpgradeButtonClicked();
    void RuneButtonClicked();
    void EnchantButtonClicked();
    void DisenchantButtonClicked();
    void ShowWorkshop(POPUP_TYPE type);
    void PopupUIUpdateCallback(PopupUIBase& popup);
    void ReportWorkshopToTutorial(PopupUIBase& popup);
    void PopupUIAboutToExitCallback(PopupUIBase& popup);
    void OnCardChanged();
    void OnCardDisenchanted();
    void FollowRecord();
    void OnExpanded(PopupUIBase& popup);

    TutorialMenuManager* m_tutorialMenuManager = nullptr;
    InventoryGrid* m_grid = nullptr;
    PowerPageDock* m_dock = nullptr;
    CardDrag* m_drag = nullptr;
    PowerCardDetail* m_cardDetail = nullptr;

    // The card of the open detail view.
    PowerCardPtr m_selectedCardData;
    SORTING_OPTION m_sortType = SORTING_OPTION::BY_COLOR;
    // Picks the pressed card up if the finger stays on it.
    RoutineHandle m_longPress;
};

}  // namespace mv
