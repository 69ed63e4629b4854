#include "collection/workshop/WorkshopPopup.h"

#include "account/FeatureHooks.h"
#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"

namespace mv {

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

void WorkshopPopup::SaveCardThen(std::function<void()> onSaved) {
    ParseManager::Instance().UpdateCardFromInventory(m_targetCard);
    SaveThen([this, onSaved = std::move(onSaved)] {
        // Not earlier: the server copies the lent card from the saved record.
        FeatureHooks::Instance().UpdateLentCard(m_targetCard);
        onSaved();
    });
}

}  // namespace mv
