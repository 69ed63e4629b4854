// Offers to continue a lost level for gems. It takes and saves the price; its opener reads `IsRevived` once it has
// closed.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupReviveUI : public PopupUIBase {
public:
    // Before every showing. An alien that is still alive has run out of turns.
    void UpdateReviveUI(bool isAlienDied);
    bool IsRevived() const { return m_isRevived; }

    void ConfirmButtonClicked() override;
    // Asks again before it closes.
    void CancelButtonClicked() override;

protected:
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;
    void UpdateUILabelsCallback() override;

private:
    bool m_isRevived = false;
};

}  // namespace mv
