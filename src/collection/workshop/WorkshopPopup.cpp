/*
 * Keeps a popup's target card in step with the player's record while the card is being changed. A
 * change can be checked against the record beforehand with IsRecordsCard, or fetched for with
 * FetchRecordThen; FollowRecordsCard then moves the popup on to the record's present card.
 * SaveCardThen writes the result back.
 */
#include "collection/workshop/WorkshopPopup.h"

#include "account/FeatureHooks.h"
#include "backend/ParseManager.h"
#include "backend/ParseResult.h"
#include "collection/cards/PowerCard.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"

namespace mv {

bool IsRecordsCard(const PowerCardPtr& card, PopupUIBase& popup) {
    auto& player = ParseManager::Instance();
    if (player.HoldsCard(card)) return true;
    // No card at the index means broken; another card there means changed. Both end the change,
    // and only the message differs.
    const bool isBroken = player.GetInventoryCardData(card->m_collectedIndex) == nullptr;
    // Taken before Close, so that the message below does not need the popup.
    PopupManager& manager = popup.Manager();
    manager.NotifyPopupUIUpdate(popup);
    popup.Close();
    manager.ShowMessage(isBroken ? "msg_card_broken_elsewhere" : "msg_card_changed_elsewhere");
    return false;
}

void WorkshopPopup::OnCreate() {
    PopupUIBase::OnCreate();
    m_previewCard = &Child<PowerCard>("Card");
}

void WorkshopPopup::SetTargetCard(PowerCardPtr card) {
    m_targetCard = std::move(card);
    m_previewCard->SetPowerCardData(m_targetCard);
}

void WorkshopPopup::HandleAndroidBackButton() {
    if (!m_isAnimating) CancelButtonClicked();
}

WorkshopPopup::CardInRecord WorkshopPopup::FollowRecordsCard() {
    auto& player = ParseManager::Instance();
    if (player.HoldsCard(m_targetCard)) return CardInRecord::AS_SHOWN;
    PowerCardPtr card = player.GetInventoryCardData(m_targetCard->m_collectedIndex);
    if (!card) return CardInRecord::BROKEN;
    // The qualified call bypasses a derived popup's override: only the target and its preview are
    // replaced, and nothing else the override does is run.
    WorkshopPopup::SetTargetCard(std::move(card));
    return CardInRecord::CHANGED;
}

void WorkshopPopup::FetchRecordThen(std::function<void()> then) {
    // The callback is passed as a parameter, not captured: the coroutine keeps its parameters in
    // its own frame, while captures would die with this temporary lambda at the end of the
    // statement.
    Start([](std::function<void()> then) -> Routine {
        {
            // The inner block ends the busy state before the callback runs.
            const BusyScope busy;
            co_await ParseManager::Instance().FollowServerWrites(std::make_shared<ParseResult>());
        }
        then();
    }(std::move(then)));
}

void WorkshopPopup::TellCardBroken() {
    m_manager->NotifyPopupUIUpdate(*this);
    Close();
    m_manager->ShowMessage("msg_card_broken_elsewhere");
}

void WorkshopPopup::SaveCardThen(std::function<void()> onSaved) {
    ParseManager::Instance().UpdateCardFromInventory(m_targetCard);
    // The save lends the card as it now is, if it is the one lent.
    FeatureHooks::Instance().UpdateLentCard(m_targetCard);
    SaveThen(std::move(onSaved));
}

}  // namespace mv
