// The foot of the inventory: the three slots of the page in use, the page buttons, and the stats that the page gives.
#pragma once

#include "data/cards/PowerCardData.h"
#include "ui/UIBase.h"

namespace mv {

class Label;
class PageIndicator;
class PowerSlot;
class StatToolbar;

class PowerPageDock : public UIBase {
public:
    // Carries the page that was shown before.
    Event<int> PageChanged;
    Event<PowerSlot&> SlotTapped;

    // Shows the page and makes it the one in use, even one that is still for sale.
    void UpdatePowerSlotsPage(int page);
    // Null empties the slot.
    void EquipCardOnSlot(PowerCardPtr card, int slotIndex);
    // After a card on the page has changed.
    void Refresh();
    void SetNavigationButtonsVisible(bool visible);

    // The open slot at a world point.
    std::optional<int> DropTargetAt(Vec2 point) const;
    // Marks the slot and shows how the stats would change with that card in it.
    void ShowComparison(int slotIndex, const PowerCardPtr& card);
    void HideComparison();
    void ShowSlotIndicators(bool show);

protected:
    void OnCreate() override;

private:
    void TurnPage(int step);
    void UpdateEquippedCardsColorBonus();

    std::vector<PowerSlot*> m_powerSlots;
    std::vector<Label*> m_addLabels;
    StatToolbar* m_statToolbar = nullptr;
    PageIndicator* m_pageIndicator = nullptr;
};

}  // namespace mv
