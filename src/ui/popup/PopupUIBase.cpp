/*
 * Ties a popup's standard buttons to one yes-or-no event and keeps the flag that tells whether it
 * is open. Creation finds the manager, the resting place and the buttons, and listens to the
 * manager's updates. Confirm only raises the answer, while cancel raises it and then closes
 * through the manager. The show and hide hooks change the flag before they raise their events, so
 * subscribers see the new state.
 */
#include "ui/popup/PopupUIBase.h"

#include "ui/popup/PopupManager.h"

namespace mv {

MV_NODE_TYPE(PopupUIBase);

Rect PopupUIBase::FrameBounds() const {
    Rect bounds = WorldBounds();
    for (const char* part : FRAME_HEAD) {
        // Missing and hidden parts add nothing to the bounds.
        if (const Node* shown = FindChild(part); shown && shown->IsActive())
            bounds = bounds.Union(shown->WorldBounds());
    }
    return bounds;
}

void PopupUIBase::OnCreate() {
    m_manager = &PopupManager::Of(*this);
    m_defaultPos = Layout().Vector("m_defaultPos");
    m_manager->PopupUIUpdateCallback.Subscribe(this, &PopupUIBase::OnPopupReported);

    m_confirmBtn = FindChild<Button>("Confirm");
    if (m_confirmBtn != nullptr) BindButton(*m_confirmBtn, [this] { ConfirmButtonClicked(); });
    // "Cancel" comes last, so it takes the pointer when a layout has both; both stay bound.
    for (const char* name : {"Close", "Cancel"}) {
        if (auto* button = FindChild<Button>(name))
            m_cancelBtn = &BindButton(*button, [this] { CancelButtonClicked(); });
    }
}

void PopupUIBase::PopupAboutToShow() {
    m_isActive = true;
    PopupUIAboutToShowCallback.Raise(*this);
}

void PopupUIBase::PopupAboutToHide() {
    m_isActive = false;
    PopupUIAboutToHideCallback.Raise(*this);
}

void PopupUIBase::ConfirmButtonClicked() { TriggerCallback(true); }

void PopupUIBase::CancelButtonClicked() {
    // Subscribers hear the answer before the closing starts.
    TriggerCallback(false);
    Close();
}

void PopupUIBase::Close() { m_manager->ClosePopup(*this); }

// A second tap can land while the popup slides out, and must not pay again.
bool PopupUIBase::AcceptsClicks() const { return !m_slideOut.IsAlive(); }

void PopupUIBase::OnPopupReported(PopupUIBase& reporter) {
    const bool isSmallShop = reporter.m_type == POPUP_TYPE::GEM_SHOP || reporter.m_type == POPUP_TYPE::GOLD_SHOP;
    // Closed popups skip the refresh.
    if (m_isActive && isSmallShop) UpdateUILabelsCallback();
}

void PopupUIBase::ShowProgressUI() { PopupManager::ShowProgressUI(); }

void PopupUIBase::HideProgressUI() { PopupManager::HideProgressUI(); }

}  // namespace mv
