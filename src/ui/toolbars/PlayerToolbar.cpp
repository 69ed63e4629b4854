/*
 * Mirrors the player's state in the bar over the map. OnCreate subscribes to the player, time,
 * Facebook and popup events, and then draws everything once. The update methods take no values
 * from the events but read the source again, so they can be called at any time. Only the stamina
 * timer is drawn from a number passed in.
 */
#include "ui/toolbars/PlayerToolbar.h"

#include <fmt/format.h>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"
#include "foundation/UIUtils.h"
#include "services/facebook/FBManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/ProgressBar.h"

namespace mv {

MV_NODE_TYPE(PlayerToolbar);

void PlayerToolbar::OnCreate() {
    m_bgPlate = &Child<Sprite>("Plate");
    m_staminaTimer = &Child<Label>("StaminaTimer");
    BindButton("Gold", [this] { PopupManager::Of(*this).ShowMainShop(SHOP_ITEM_TYPE::GOLD); });
    BindButton("Gems", [this] { PopupManager::Of(*this).ShowMainShop(SHOP_ITEM_TYPE::GEM); });
    BindButton("Stamina", [] {});

    auto& player = ParseManager::Instance();
    player.GoldUpdatedCallback.Subscribe(this, &PlayerToolbar::UpdateGoldAndGemLabels);
    player.GemUpdatedCallback.Subscribe(this, &PlayerToolbar::UpdateGoldAndGemLabels);
    player.StaminaUpdatedCallback.Subscribe(this, &PlayerToolbar::UpdateStaminaLabel);
    player.PlayerNameChangedCallback.Subscribe(this, &PlayerToolbar::UpdateName);
    TimeManager::Instance().TimeUpdatedCallback.Subscribe(this, &PlayerToolbar::ShowStaminaTimer);
    FBManager::Instance().FBManagerSelfPictureCallback.Subscribe(this, &PlayerToolbar::UpdateAvatarImage);
    // Linking an account in the settings raises no event of the player that is followed here, yet
    // it can change the portrait.
    PopupManager::Of(*this).PopupUIUpdateCallback.Subscribe(this, [this](PopupUIBase& popup) {
        if (popup.PopupUIType() == POPUP_TYPE::SETTINGS) UpdateAvatarImage();
    });

    // Gives the label a valid text first, because the next call leaves it alone when the timer
    // stands at 0.
    ShowFullRecoveryTime();
    ShowStaminaTimer(TimeManager::Instance().GetStaminaTimer());
    UpdateName();
    UpdatePlayerToolbar();
}

// Redraws all but the name and the timer text of a recovering player, which follow their own
// events.
void PlayerToolbar::UpdatePlayerToolbar() {
    const auto& player = ParseManager::Instance();
    UpdateAvatarImage();
    UpdateGoldAndGemLabels();
    // The index counts from 0, so index 4 is shown as level 5.
    Child<Label>("Level").SetText(Language::Get("ui_level_short") + std::to_string(player.GetPlayerLevelIndex() + 1));
    // At the highest level the bar is simply full, and no experience limit is asked for. The casts
    // keep the division from being cut down to 0.
    const float progress =
        player.IsMaxPlayerLevel() ? 1 : static_cast<float>(player.GetExp()) / static_cast<float>(Global::GetMaxExp());
    Child<ProgressBar>("ExpBar").SetProgress(progress);
    UpdateStaminaLabel();
}

void PlayerToolbar::UpdateName() { Child<Label>("PlayerName").SetText(ParseManager::Instance().GetPlayerName()); }

void PlayerToolbar::UpdateGoldAndGemLabels() {
    const auto& player = ParseManager::Instance();
    Child<Label>("Gold/Label").SetText(UIUtils::ConvertToValueLabel(player.GetGold()));
    Child<Label>("Gems/Label").SetText(UIUtils::ConvertToValueLabel(player.GetGem()));
}

void PlayerToolbar::UpdateStaminaLabel() {
    const auto& player = ParseManager::Instance();
    const bool isRecovering = player.GetStamina() < player.GetMaxStamina();
    // Resets the hidden timer to a whole period, so that it doesn't show an old remainder when
    // stamina is next spent. Stamina above the maximum counts as full too.
    if (!isRecovering) ShowFullRecoveryTime();
    m_staminaTimer->SetActive(isRecovering);
    Child<ProgressBar>("StaminaBar").SetProgress(player.GetStamina(), player.GetMaxStamina());
}

// The setting is in minutes: 5 gives 300 seconds, shown as "5:00".
void PlayerToolbar::ShowFullRecoveryTime() { ShowStaminaTimer(Global::GameData->STAMINA_RECOVER_TIME * 60); }

// Fractions are dropped, so 125.8 seconds become "2:05". Zero or less keeps the last text.
void PlayerToolbar::ShowStaminaTimer(float totalSec) {
    const int seconds = static_cast<int>(totalSec);
    if (totalSec > 0) m_staminaTimer->SetText(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
}

// A Facebook picture comes first. Without one, any linked account gets the same portrait,
// whichever login it uses, and an unlinked one gets the guest's.
void PlayerToolbar::UpdateAvatarImage() {
    auto& portrait = Child<Sprite>("Portrait");
    if (const auto picture = FBManager::Instance().UserPicTexture()) {
        portrait.SetPicture(picture);
        return;
    }
    const bool isLinked = ParseManager::Instance().IsUserAccountLinked();
    portrait.SetSprite(UIUtils::GetUserPortraitSpriteName(isLinked ? LOGIN_TYPE::GAME_CENTER : LOGIN_TYPE::GUEST));
}

void PlayerToolbar::ShowBgPlate(float duration) {
    // A hide still under way would otherwise reach its end and switch the plate off after it was
    // shown.
    m_bgTweener.Kill();
    m_bgPlate->SetActive(true);
    m_bgTweener = TweenUtils::FadeIn(*m_bgPlate, duration);
}

void PlayerToolbar::HideBgPlate(float duration) {
    m_bgTweener.Kill();
    // The plate is switched off only when the fade is over, as it would vanish at once otherwise.
    m_bgTweener = Tweens::Fade(*m_bgPlate, 0, duration).OnComplete([this] { m_bgPlate->SetActive(false); });
}

}  // namespace mv
