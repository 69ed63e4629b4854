// The base of the popups that change one of the player's cards.
#pragma once

#include "data/cards/PowerCardData.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class PowerCard;

// Whether `card` is still the record's own. Another copy of the game may have changed or broken it, and a save that
// took that in made the record's card of its index anew. Where it did, the player is told so, `popup` tells the screen
// under it to show the record, and closes: nothing of the change that it was to make is taken.
bool IsRecordsCard(const PowerCardPtr& card, PopupUIBase& popup);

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
    enum class CardInRecord { AS_SHOWN, CHANGED, BROKEN };
    // For a change that was paid for before a save that may have taken in another copy's change of the card: the
    // target becomes the record's card of its index, which the change goes on. Where another copy broke it, the
    // target stays, and the change has no card to go on.
    CardInRecord FollowRecordsCard();
    // Fetches the record first, so that what another copy did to the card since this copy last saved is taken in, and
    // the change is made on the record's card or not at all, rather than its save be refused as the card's second
    // change: for a choice that a paid change offered, which the player makes later (a rune), and a reroll, which is
    // paid before its save shows what that took in. A fetch that fails leaves the cards as they were.
    void FetchRecordThen(std::function<void()> then);
    // The player is told that the card was broken on another device, and the popup closes.
    void TellCardBroken();

    PowerCard* m_previewCard = nullptr;
    PowerCardPtr m_targetCard;
    // Buttons and the back key wait for it.
    bool m_isAnimating = false;
};

}  // namespace mv
