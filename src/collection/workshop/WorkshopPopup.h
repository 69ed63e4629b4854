// The base of the popups that change one of the player's cards.
#pragma once

#include "data/cards/PowerCardData.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class PowerCard;

// Its layout shows the card as the child "Card".
class WorkshopPopup : public PopupUIBase {
public:
    // Call it before showing the popup. It is the inventory's own card, and is changed in place.
    virtual void SetTargetCard(PowerCardPtr card);
    void HandleAndroidBackButton() override;

protected:
    void OnCreate() override;
    bool AcceptsClicks() const override { return !m_isAnimating && PopupUIBase::AcceptsClicks(); }
    // Writes the changed card into the record, saves that, and lets the guild deck follow.
    void SaveCardThen(std::function<void()> onSaved);

    PowerCard* m_previewCard = nullptr;
    PowerCardPtr m_targetCard;
    // Buttons and the back key wait for it.
    bool m_isAnimating = false;
};

}  // namespace mv
