/*
 * Follows the player to the rating page and back through a status in the player's record.
 * Confirming sets it to RATING and leaves the popup open; the return to the game then credits the
 * reward, sets RATED and saves. The popup closes and the reward is shown once that save is
 * through.
 */
#include "ui/screens/PopupRateUsUI.h"

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "engine/platform/Application.h"
#include "foundation/Global.h"
#include "ui/screens/PopupRewardUI.h"

namespace mv {

namespace {

// The rating's reward is given once in all.
constexpr const char* RATING_CLAIM = "rating";

}  // namespace

MV_NODE_TYPE(PopupRateUsUI);

void PopupRateUsUI::OnCreate() {
    PopupUIBase::OnCreate();
    Child<Label>("Reward").SetText("x " + std::to_string(Global::GameData->RATE_US_REWARD));
    BindButton("Later", &PopupRateUsUI::LaterButtonClicked);
    // One return may raise both this event and the focus event. The first to arrive changes the
    // status, and the second then stops at the check in `OnPlayerReturned`.
    Application::PauseChanged().Subscribe(this, [this](bool paused) {
        if (!paused) OnPlayerReturned();
    });
    // A desktop browser takes the focus without pausing the game.
    Application::FocusChanged().Subscribe(this, [this](bool focused) {
        if (focused) OnPlayerReturned();
    });
}

void PopupRateUsUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    // Set before the page opens, so the return finds the status it waits for.
    ParseManager::Instance().SetRateUsStatus(RATE_US_STATUS::RATING);
    Global::OpenRateUsPage();
}

void PopupRateUsUI::CancelButtonClicked() {
    PopupUIBase::CancelButtonClicked();
    ParseManager::Instance().SetRateUsStatus(RATE_US_STATUS::CANCELLED);
}

void PopupRateUsUI::LaterButtonClicked() {
    ParseManager::Instance().SetRateUsStatus(RATE_US_STATUS::LATER);
    Close();
}

void PopupRateUsUI::OnPlayerReturned() {
    auto& player = ParseManager::Instance();
    // Ordinary returns to the game, with the popup closed or no rating under way, end here.
    if (!m_isActive || player.GetRateUsStatus() != RATE_US_STATUS::RATING) return;
    const ShopNoticeData notice =
        player.CreditOnce(RATING_CLAIM, [&] { return player.ReceiveItem(Global::GameData->GetRateUsReward()); });
    // Changed before the save, so the status is written together with the reward.
    player.SetRateUsStatus(RATE_US_STATUS::RATED);
    SaveThen([this, notice] {
        Close();
        // Another copy of the game that the player rated from first showed it.
        if (!ParseManager::Instance().IsCreditedElsewhere(RATING_CLAIM)) PopupRewardUI::Present(*m_manager, notice);
    });
}

}  // namespace mv
