// Offers a supply ship's reward in return for watching a video.
#pragma once

#include <string>

#include "ui/popup/PopupUIBase.h"

namespace mv {

class ShopItem;

class PopupAdsUI : public PopupUIBase {
public:
    // True when the video was watched to its end; false when it was skipped or the offer declined.
    Event<bool> PopupAdsUICallback;

    void SetAdReward(const ShopItem& item, std::string placement);
    void ConfirmButtonClicked() override;
    void CancelButtonClicked() override;

private:
    std::string m_placement;
};

}  // namespace mv
