/*
 * Wires the settings buttons to the audio, popup and login services, and runs account linking as
 * coroutines. Link waits for the request and then takes one of three ways: success, another
 * account to offer, or an error message. The offer is put by PopupUserFoundUI; a yes leads through
 * RelogWithNewUser to a restart of the game, a no to UndoLogin. No login state is kept here: the
 * labels are read back from the services on each show and after each link or Facebook logout.
 */
#include "ui/screens/PopupSettingUI.h"

#include <spdlog/spdlog.h>

#include "backend/ParseManager.h"
#include "backend/ParseServerInitializer.h"
#include "backend/ParseUtils.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "services/facebook/FBManager.h"
#include "services/gameservice/GameAgent.h"
#include "services/gameservice/SiwaAgent.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupUserFoundUI.h"

namespace mv {
namespace {

struct LoginTexts {
    const char* logName;
    const char* errorKey;
};

// A type that is neither Facebook nor Apple gets the game service texts, so
// LOGIN_TYPE::GAME_CENTER gives "GS" and "msg_login_gp_error".
LoginTexts TextsOf(LOGIN_TYPE type) {
    if (type == LOGIN_TYPE::FACEBOOK) return {"FB", "msg_login_fb_error"};
    if (type == LOGIN_TYPE::APPLE) return {"SIWA", "msg_login_apple_error"};
    return {"GS", "msg_login_gp_error"};
}

// The request reports through the shared result, which Link reads once the wait is over. The
// profile picture is left out of the Facebook request because Link fetches it itself after a
// success.
Routine LinkRequest(LOGIN_TYPE type, const std::shared_ptr<ParseLinkUserResult>& result) {
    auto& player = ParseManager::Instance();
    if (type == LOGIN_TYPE::FACEBOOK) return player.LinkWithFB(result, /*fetchProfilePic=*/false);
    return type == LOGIN_TYPE::APPLE ? player.LinkWithSIWA(result) : player.LinkWithGameService(result);
}

void ShowSwitch(Label& label, bool isOn) {
    label.SetText(Language::Get(isOn ? "ui_on" : "ui_off"));
    label.SetColor(isOn ? Color::White() : UIUtils::WARNING_COLOR);
}

// A linked login reads as connected and its button is disabled, so it can't be unlinked from here.
// Otherwise the label shows the offer text in the given style.
void ShowLinkState(Button& button, LOGIN_TYPE type, const std::string& offer, BUTTON_STYLE style) {
    const bool isLinked = ParseManager::Instance().IsUserAccountLinked(type);
    button.Child<Label>("Label").SetText(isLinked ? Language::Get("ui_connected") : offer);
    UIUtils::SetButtonEnabled(button, !isLinked, style, BUTTON_STYLE::DARK_GREY);
}

void LogoutGameService() {
    if (GameAgent::Instance().isLogined()) GameAgent::Instance().logout();
}

}  // namespace

MV_NODE_TYPE(PopupSettingUI);

void PopupSettingUI::OnCreate() {
    PopupUIBase::OnCreate();
    BindButton("Music", [this] {
        AudioManager::Instance().ToggleBGM();
        UpdateAudioLabels();
    });
    BindButton("Sound", [this] {
        AudioManager::Instance().ToggleSFX();
        UpdateAudioLabels();
    });
    BindButton("Achievements", [] { GameAgent::Instance().showAchievementUI(); });
    BindButton("Language", [this] { m_manager->ShowPopup(POPUP_TYPE::LANGUAGE); });
    BindButton("Support", Global::OpenSupportPage);
    BindButton("Credits", [this] { m_manager->ShowPopup(POPUP_TYPE::CREDITS); });
    BindButton("ChangeName", [this] { m_manager->ShowPopup(POPUP_TYPE::CHANGE_NAME); });
    BindButton("Facebook", &PopupSettingUI::FacebookButtonClicked);
    BindButton("GameService", [this] { Start(Link(ParseUtils::GetGameServiceType())); });
    // The button is bound on every platform and only hidden where Apple sign-in isn't supported,
    // so UpdateLoginButtons can set its label without a check.
    BindButton("Apple", [this] { Start(Link(LOGIN_TYPE::APPLE)); }).SetActive(SiwaAgent::Instance().isSupported());

    Child<Sprite>("Achievements/Icon").SetSprite(UIUtils::GetAchievementIconName());
    Child<Sprite>("GameService/Icon").SetSprite(UIUtils::GetGameServiceIconName());
    ShowVersionAndId();
}

void PopupSettingUI::ShowVersionAndId() {
    auto& version = Child<Label>("Version");
    // The suffix is added to the text already in the label, so this may run only once for a
    // created popup; a second call would append " IN_PROD" again.
    if (ParseServerInitializer::Instance().GetIsForcedToInternal()) version.SetText(version.Text() + " IN_PROD");
    const auto& player = ParseManager::Instance();
    auto& id = Child<Label>("AccountId");
    id.SetActive(player.HasUser());
    id.SetText("ID: " + player.GetUserId());
}

// Sound and login states can change while the popup is hidden, so both groups of labels are
// refreshed on each show and not just in OnCreate.
void PopupSettingUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    UpdateAudioLabels();
    UpdateLoginButtons();
}

void PopupSettingUI::UpdateAudioLabels() {
    ShowSwitch(Child<Label>("Music/State"), AudioManager::Instance().IsBGMOn());
    ShowSwitch(Child<Label>("Sound/State"), AudioManager::Instance().IsSFXOn());
}

void PopupSettingUI::UpdateLoginButtons() {
    // This label follows the Facebook session, not the account link that ShowLinkState asks for.
    // The button stays usable while logged in, as it then logs out.
    Child<Label>("Facebook/Label")
        .SetText(Language::Get(FBManager::Instance().IsLoggedIn() ? "ui_logout" : "ui_facebook"));
    ShowLinkState(Child<Button>("GameService"), ParseUtils::GetGameServiceType(), UIUtils::GetGameServiceSettingLabel(),
                  BUTTON_STYLE::YELLOW);
    ShowLinkState(Child<Button>("Apple"), LOGIN_TYPE::APPLE, Language::Get("ui_apple_signin"),
                  BUTTON_STYLE::LIGHT_GREY);
}

// Tests the same state as the label in UpdateLoginButtons, but at the moment of the click.
void PopupSettingUI::FacebookButtonClicked() {
    Start(FBManager::Instance().IsLoggedIn() ? LogoutFacebook() : Link(LOGIN_TYPE::FACEBOOK));
}

Routine PopupSettingUI::Link(LOGIN_TYPE type) {
    const auto result = std::make_shared<ParseLinkUserResult>();
    {
        // The inner block ends the busy scope with the request, before a message or question is
        // shown for its result.
        const BusyScope busy;
        co_await LinkRequest(type, result);
    }
    // Done for every outcome, since an attempt that didn't link the account can still have changed
    // the Facebook login.
    UpdateLoginButtons();
    if (result->Success) {
        if (type == LOGIN_TYPE::FACEBOOK) FBManager::Instance().FetchUserProfilePicture();
        // Listeners such as the player toolbar redraw the portrait on this, as a linked account
        // may have a different one.
        m_manager->NotifyPopupUIUpdate(*this);
        spdlog::info("Successfully linked with {}", TextsOf(type).logName);
    } else if (result->User || result->IsNewUser) {
        // A user means that the login belongs to another account. IsNewUser without a user means
        // that it has no account yet, and the popup then gets null. With neither, the attempt
        // counts as failed.
        OfferOtherAccount(type, *result);
    } else {
        m_manager->ShowMessage(TextsOf(type).errorKey);
    }
}

void PopupSettingUI::OfferOtherAccount(LOGIN_TYPE type, const ParseLinkUserResult& result) {
    auto& popup = m_manager->GetPopup<PopupUserFoundUI>(POPUP_TYPE::USER_FOUND);
    popup.SetParseUser(result.User);
    // The handler keeps the type by value and not the result, because Link is finished long before
    // the player answers. It unsubscribes on the first answer, or a later offer through the same
    // popup would be answered twice.
    popup.PopupUIButtonCallback.Subscribe(this, [this, type](PopupUIBase& asked, bool yes) {
        asked.PopupUIButtonCallback.Unsubscribe(this);
        if (yes) {
            Start(RelogWithNewUser(type));
        } else {
            UndoLogin(type);
        }
    });
    m_manager->ShowPopup(popup);
}

// Takes back the login made for a declined offer. Nothing is done for Apple; each type other than
// Facebook and Apple counts as the game service.
void PopupSettingUI::UndoLogin(LOGIN_TYPE type) {
    if (type == LOGIN_TYPE::FACEBOOK) {
        Start(LogoutFacebook());
    } else if (type != LOGIN_TYPE::APPLE) {
        LogoutGameService();
    }
}

Routine PopupSettingUI::LogoutFacebook() {
    // With this check RelogWithNewUser can call the routine without knowing whether Facebook is in
    // use.
    if (!FBManager::Instance().IsLoggedIn()) co_return;
    const BusyScope busy;
    co_await FBManager::Instance().LogoutFB(std::make_shared<FBRequestResult>());
    UpdateLoginButtons();
}

// Only the chosen login may stay signed in, or the start-up would come back to the old account.
Routine PopupSettingUI::RelogWithNewUser(LOGIN_TYPE type) {
    // Held up to the restart. LogoutFacebook opens its own scope inside this one, so busy scopes
    // have to nest.
    const BusyScope busy;
    if (type == LOGIN_TYPE::FACEBOOK) {
        LogoutGameService();
    } else {
        co_await LogoutFacebook();
    }
    auto& player = ParseManager::Instance();
    // Facebook is left alone here because the branch above has settled it: a chosen Facebook login
    // must survive this logout.
    co_await player.LogoutParseUser(std::make_shared<ParseResult>(), /*logoutFb=*/false);
    // Has to come before the restart, which then goes on with the chosen login.
    player.SetNextLoginData(type);
    Global::RestartGame();
}

}  // namespace mv
