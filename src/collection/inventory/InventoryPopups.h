// The small popups around the card inventory: buying room or a page, the full-inventory stop, and a card's preview.
#pragma once

#include "ui/popup/CardPreview.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

enum class EXPAND_BOX_TYPE { INVENTORY, POWER_PAGE };

// Sells more inventory capacity, or one more power page, for gems.
class PopupExpandUI : public PopupUIBase {
public:
    // Opens it; at the largest capacity, a message instead.
    static void Offer(PopupManager& popups, EXPAND_BOX_TYPE type);

    void SetExpandType(EXPAND_BOX_TYPE type);
    EXPAND_BOX_TYPE ExpandType() const { return m_expandType; }
    void ConfirmButtonClicked() override;

private:
    bool SellsPage() const { return m_expandType == EXPAND_BOX_TYPE::POWER_PAGE; }
    int Price() const;
    void OnExpanded();

    EXPAND_BOX_TYPE m_expandType = EXPAND_BOX_TYPE::INVENTORY;
};

// Stops a player who holds more cards than the inventory's capacity, and offers the two ways out.
class PopupInventoryFullUI : public PopupUIBase {
protected:
    void OnCreate() override;

private:
    void ExpandButtonClicked();
};

// One large card.
class PopupPowerCardPreview : public PopupUIBase, public CardPreview {
public:
    static constexpr int OK_LAYOUT = 1;
    // Cancel, and a button that lends the card to the guild deck.
    static constexpr int ASSIGN_LAYOUT = 2;

    void SetPowerCard(std::shared_ptr<PowerCardData> card, int layout) override;
    void SetLayout(int layout);
    // The card is the lent one already.
    void SetIsAssigned(bool value);
};

}  // namespace mv
