/*
 * Offers a revive for gems and records whether it was bought. The opener calls `UpdateReviveUI`
 * before showing the popup. Each showing starts with the answer set to no, and only a paid confirm
 * turns it to yes before the popup closes. Cancelling goes through a yes/no question and leaves
 * the answer at no.
 */
#include "game/popups/PopupReviveUI.h"

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/levels/LevelData.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/effects/SequentialLightEffect.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {

MV_NODE_TYPE(PopupReviveUI);

namespace {

constexpr int TIME_LIMITED_DAILY_STAGE = 1;

}  // namespace

void PopupReviveUI::UpdateReviveUI(bool isAlienDied) {
    // The extra turns line shows only when both hold: the level is a daily one and the daily event
    // stands at stage 1.
    const bool isTimeLimited = GameSession::Instance().GetLevelData()->m_levelType == LEVEL_TYPE::DAILY &&
                               ParseManager::Instance().GetDailyEventLevel() == TIME_LIMITED_DAILY_STAGE;
    auto& extraTurns = Child<Label>("ExtraTurns");
    extraTurns.SetActive(isTimeLimited);
    extraTurns.SetText(UIUtils::FillPlaceholder(Language::Get("msg_revive_desc_2", "Message"),
                                                std::to_string(Global::GameData->DAILY_WORLD_EXTRA_TURNS)));
    Child<Label>("Confirm/Caption").SetText(Language::Get(isAlienDied ? "ui_revive" : "ui_recover"));
    Child<Sprite>("Alien").SetSprite(UserPlayer::Instance().GetAlienData().GetAlienSpriteName() + "_die");
    UpdateUILabelsCallback();
}

void PopupReviveUI::UpdateUILabelsCallback() {
    Child<PriceLabel>("Price").SetPrice(SHOP_ITEM_TYPE::GEM, Global::GameData->REVIVE_PRICE);
    Child<Label>("Gems/Label").SetText(std::to_string(ParseManager::Instance().GetGem()));
}

void PopupReviveUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    // Clears the answer of an earlier showing, which the opener would otherwise read again after a
    // cancel.
    m_isRevived = false;
    for (auto* lights : FindAll<SequentialLightEffect>()) lights->PlayEffect();
}

void PopupReviveUI::PopupAboutToHide() {
    PopupUIBase::PopupAboutToHide();
    for (auto* lights : FindAll<SequentialLightEffect>()) lights->StopEffect();
}

void PopupReviveUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    // Read once, so the price that is checked is also the one that is charged.
    const int price = Global::GameData->REVIVE_PRICE;
    if (!m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, price)) return;
    // A relative change: with 50 gems and a price of 10, adding -10 leaves 40.
    ParseManager::Instance().SetGem(-price, /*relative=*/true);
    SaveThen([this] {
        GameSession::Instance().AddReviveCount();
        // Set before `Close`, because the opener reads it once the popup has closed.
        m_isRevived = true;
        Close();
    });
}

void PopupReviveUI::CancelButtonClicked() {
    m_manager->AskYesNo(*this, Language::Get("msg_no_revive_title", "Message"),
                        Language::Get("msg_no_revive", "Message"), [this] { Close(); });
}

}  // namespace mv
