/*
 * Sells a stamina refill in two ways: a full one for gems, and a percentage of the maximum for a
 * watched video. Both change the player first and then meet in SaveRefill, which gives the
 * feedback and closes the popup after saving.
 */
#include "ui/screens/PopupStaminaUI.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "foundation/AudioManager.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "services/ads/AdSupplyManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {

MV_NODE_TYPE(PopupStaminaUI);

void PopupStaminaUI::OnCreate() {
    PopupUIBase::OnCreate();
    Child<PriceLabel>("Confirm/Price").SetPrice(SHOP_ITEM_TYPE::GEM, Global::GameData->STAMINA_FULL_REFILL);
    Child<Label>("Video/Amount").SetText(fmt::format("+{}%", Global::GameData->STAMINA_ADS_REFILL));
    BindButton("Watch", &PopupStaminaUI::WatchAdsButtonClicked);
}

void PopupStaminaUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    const int price = Global::GameData->STAMINA_FULL_REFILL;
    // Without enough gems nothing is spent or saved, and this popup isn't closed here.
    if (!m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, price)) return;
    ParseManager::Instance().FillStaminaForGems(price);
    SaveRefill();
}

void PopupStaminaUI::WatchAdsButtonClicked() {
    // A video can outlast the popup, so the callback holds a handle and does nothing once the
    // popup is gone.
    const bool isShowing = AdSupplyManager::Instance().ShowVideoAds("staminaZone", [self = Handle(this)](bool success) {
        if (self) self->OnVideoAdsCallback(success);
    });
    if (!isShowing) m_manager->ShowNoVideoAdsMessagePopup();
}

void PopupStaminaUI::OnVideoAdsCallback(bool success) {
    if (!success) {
        spdlog::warn("Failed to watch video");
        return;
    }
    auto& player = ParseManager::Instance();
    // The share is of the maximum, not of what is left: with a maximum of 50 and a setting of 20
    // the player gains 10, added to the current stamina.
    const int gain = GameUtils::GetValueByPercentage(player.GetMaxStamina(), Global::GameData->STAMINA_ADS_REFILL);
    player.SetStamina(gain, /*relative=*/true);
    SaveRefill();
}

void PopupStaminaUI::SaveRefill() {
    SaveThen([this] {
        PlaySound(Audio::STAMINA_REFILLED);
        m_manager->NotifyPopupUIUpdate(*this);
        Close();
    });
}

}  // namespace mv
