/*
 * Turns the player's answer into one event: declining raises false at once, while accepting raises
 * what the video reports when it ends.
 */
#include "world/supply/PopupAdsUI.h"

#include "services/ads/AdSupplyManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {

MV_NODE_TYPE(PopupAdsUI);

void PopupAdsUI::SetAdReward(const ShopItem& item, std::string placement) {
    m_placement = std::move(placement);
    Child<RewardIcon>("Reward").SetShopItem(item);
}

void PopupAdsUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    // The answer may come long after this call, so the popup is held by a handle and checked
    // before its event is raised.
    const bool started = AdSupplyManager::Instance().ShowVideoAds(m_placement, [self = Handle(*this)](bool watched) {
        if (self) self->PopupAdsUICallback.Raise(watched);
    });
    if (started) {
        m_manager->HidePopup(/*hideBlocker=*/true, /*animated=*/false);
    } else {
        m_manager->ShowNoVideoAdsMessagePopup();
    }
}

void PopupAdsUI::CancelButtonClicked() {
    PopupUIBase::CancelButtonClicked();
    PopupAdsUICallback.Raise(false);
}

}  // namespace mv
