// Offers a refill when a level costs more stamina than the player has: all of it for gems, or some for a video.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupStaminaUI : public PopupUIBase {
public:
    void ConfirmButtonClicked() override;

protected:
    void OnCreate() override;

private:
    void WatchAdsButtonClicked();
    void OnVideoAdsCallback(bool success);
    void SaveRefill();
};

}  // namespace mv
