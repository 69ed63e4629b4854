// Destroys a card for small sparks of its colour.
#pragma once

#include "collection/workshop/WorkshopPopup.h"

namespace mv {

// The player's small sparks of each colour.
class DisenchantInventoryUI : public Node {
public:
    void UpdateCountLabels(bool animate);
    Vec2 GetSparkInventoryPos(POWER_CARD_COLOR color);

private:
    Node& Stock(POWER_CARD_COLOR color);
};

class PopupDisenchantUI : public WorkshopPopup {
public:
    void SetTargetCard(PowerCardPtr card) override;
    void ConfirmButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupDidShown() override;

private:
    int SparksGiven() const;
    void Disenchant();
    void OnDisenchanted();
    Routine BreakCard();
    Routine PlayDisenchantAnimation(POWER_CARD_COLOR color);

    DisenchantInventoryUI* m_inventoryUI = nullptr;
    float m_defaultInventoryPosY = 0;
};

}  // namespace mv
