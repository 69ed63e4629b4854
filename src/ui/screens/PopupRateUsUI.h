// Sends the player to the store's rating page, and pays a reward once when they come back.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupRateUsUI : public PopupUIBase {
public:
    void ConfirmButtonClicked() override;
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;

private:
    void LaterButtonClicked();
    void OnPlayerReturned();
};

}  // namespace mv
