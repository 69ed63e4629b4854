// The login scene's screen: its three groups, the login options and the naming.
#include "account/scenes/LoginMenuController.h"

#include <spdlog/spdlog.h>

#include "account/PlayerName.h"
#include "account/popups/AccountPopups.h"
#include "backend/ParseManager.h"
#include "engine/widgets/TextInput.h"
#include "foundation/AudioManager.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/TweenUtils.h"
#include "foundation/UIUtils.h"
#include "services/facebook/FBManager.h"
#include "services/gameservice/GameAgent.h"
#include "services/gameservice/SiwaAgent.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"

namespace mv {

MV_NODE_TYPE(LoginMenuController);

namespace {

constexpr float MUSIC_FADE = 0.6f;
// Clear of an on-screen keyboard.
constexpr float RAISED_NAMING_Y = 250;

// The first linked kind in this order wins: a player linked to both Google Play and Facebook gets
// the Google Play portrait. A player with no link at all counts as a guest.
LOGIN_TYPE PortraitKind(const ParseManager& player) {
    using enum LOGIN_TYPE;
    for (const LOGIN_TYPE type : {GAME_CENTER, GOOGLE_PLAY, APPLE, FACEBOOK}) {
        if (player.IsUserAccountLinked(type)) return type;
    }
    return GUEST;
}

}  // namespace

void LoginMenuController::OnCreate() {
    UIBaseController::OnCreate();
    m_syncLabel = &Child<Label>("Info");
    m_namingRoot = &Child("Naming");
    m_nameInput = &Child<TextInput>("NameInput");
    m_nameInput->SetMaxLength(MAX_PLAYER_NAME_LENGTH);
    Child("AppleLogin").SetActive(SiwaAgent::Instance().isSupported());
    TweenUtils::FlashSpriteLoop(Child<Label>("TouchToStart/Label"), 1, 0.35f, 0.8f);
    // Has to follow the lookups above, because it subscribes to m_nameInput. It also sets
    // m_confirmNameButton, which Update reads without a null check.
    BindButtons();

    Popups().InitPopupManager(SCENE_TYPE::LOGIN_MENU_SCENE);
    Popups().PopupUIUpdateCallback.Subscribe(this, &LoginMenuController::PopupUIUpdateCallback);
    SetInfoLabel("sys_initializing");
    // The label set just before stays visible, since SwitchState hides it only for NAMING.
    SwitchState(LOGIN_MENU_STATE::INTRO);
    AudioManager::Instance().startLoadData(
        [] { AudioManager::Instance().ChangeBGM(Music::MAIN_MENU, MUSIC_FADE, MUSIC_FADE); });
}

void LoginMenuController::BindButtons() {
    BindButton("TouchToStart", [this] { SwitchState(LOGIN_MENU_STATE::LOGIN_OPTION); });
    BindButton("GuestLogin", &LoginMenuController::QuickPlayButtonClicked);
    BindButton("GameServiceLogin", &LoginMenuController::GameServiceButtonClicked);
    BindButton("FacebookLogin", &LoginMenuController::FBButtonClicked);
    BindButton("AppleLogin", &LoginMenuController::SIWAButtonClicked);
    BindButton("EmailLogin", [this] { Popups().ShowPopup(POPUP_TYPE::LOGIN); });
    m_confirmNameButton = &BindButton("ConfirmName", &LoginMenuController::ConfirmNameButtonClicked);
    // The keyboard's submit and the button lead to the same handler, so one name can arrive twice;
    // m_isStarting in StartGame turns the second one away.
    m_nameInput->Submitted.Subscribe(this, &LoginMenuController::ConfirmNameButtonClicked);
}

void LoginMenuController::OnStart() {
    GameAgent::Instance().setupClient();
    // The chain writes to the label and switches groups, so it can start only after OnCreate has
    // looked them up.
    Start(InitGameData());
}

void LoginMenuController::Update() {
    // Pressing the button takes the focus away, and it must not slide from under the finger. Without a keyboard on the
    // screen the card stays put: a jump would move the button from where the player saw it.
    if (!m_confirmNameButton->IsHeld()) m_namingRoot->SetY(m_nameInput->IsUnderScreenKeyboard() ? RAISED_NAMING_Y : 0);
}

// Popups get the key first, and the game quits only when they have no use for it. The key counts
// as handled either way.
bool LoginMenuController::AndroidBackButtonClicked() {
    if (!BackKeyGoesToPopups()) LoadingManager::QuitGame();
    return true;
}

// Shows one of the three groups and hides the other two. The portrait is chosen on entering
// NAMING, because the linked accounts are known only after a login.
void LoginMenuController::SwitchState(LOGIN_MENU_STATE state) {
    Child("Intro").SetActive(state == LOGIN_MENU_STATE::INTRO);
    Child("Options").SetActive(state == LOGIN_MENU_STATE::LOGIN_OPTION);
    m_namingRoot->SetActive(state == LOGIN_MENU_STATE::NAMING);
    if (state != LOGIN_MENU_STATE::NAMING) return;
    m_syncLabel->SetActive(false);
    Child<Sprite>("Portrait").SetSprite(UIUtils::GetUserPortraitSpriteName(PortraitKind(ParseManager::Instance())));
}

void LoginMenuController::SetInfoLabel(std::string_view key, bool isError) {
    m_syncLabel->SetActive(true);
    // The colour is set on each call, so the red of an earlier error does not stay on the next
    // message.
    m_syncLabel->SetColor(Color::Rgb(isError ? 0xff0000 : 0xffffff));
    m_syncLabel->SetText(Language::Get(key, "System"));
}

// Leaving Facebook starts at once, whatever the answer to the question; the guest account is
// created only from the callback.
void LoginMenuController::QuickPlayButtonClicked() {
    Start(LogoutPreviousFBUser());
    Popups().AskYesNo(*this, Language::Get("msg_title_warning", "Message"),
                      Language::Get("msg_guest_play_android", "Message"),
                      [this] { Start(LogIn(&ParseManager::CreateAnonymousUser, "anonymous")); });
}

void LoginMenuController::FBButtonClicked() { Start(LogIn(&ParseManager::LoginWithFB, "FB user")); }

void LoginMenuController::GameServiceButtonClicked() {
    Start(LogoutPreviousFBUser());
    Start(LogIn(&ParseManager::LoginWithGameService, "GameService user"));
}

void LoginMenuController::SIWAButtonClicked() { Start(LogIn(&ParseManager::LoginWithSIWA, "SIWA user")); }

Routine LoginMenuController::LogoutPreviousFBUser() {
    if (!FBManager::Instance().IsLoggedIn()) co_return;
    co_await FBManager::Instance().LogoutFB(std::make_shared<FBRequestResult>());
    spdlog::info("Successfully logout FB");
}

// The shared path of the login kinds: `login` picks the ParseManager method, and a success goes on
// to the game or the naming.
Routine LoginMenuController::LogIn(Routine (ParseManager::*login)(ResultPtr), const char* account) {
    // Lives in the routine's frame, so it lasts across the wait and ends on success and failure
    // alike.
    const BusyScope busy;
    const auto result = std::make_shared<ParseResult>();
    co_await (ParseManager::Instance().*login)(result);
    if (result->Success) co_return ContinueWithUser();
    spdlog::warn("Failed to create {}", account);
    // A credential that the backend turns down is answered with a silent code.
    if (ParseManager::IsSilentError(result->Exception)) Popups().ShowMessage("msg_login_refused");
}

// Popups of other kinds raise this too; for them the cast gives null and nothing happens.
void LoginMenuController::PopupUIUpdateCallback(PopupUIBase& popup) {
    if (auto* form = dynamic_cast<PopupAccountUI*>(&popup)) Start(SubmitAccountForm(form));
}

// The form is a plain pointer that is used again after the wait, so it has to exist until the
// answer is in. On failure it stays open and shows the reason itself.
Routine LoginMenuController::SubmitAccountForm(PopupAccountUI* form) {
    const BusyScope busy;
    const auto result = std::make_shared<ParseResult>();
    co_await form->Send(result);
    if (!result->Success) co_return form->ShowFailure();
    // A password reset ends at the closed form; the other forms go on with the user they logged
    // in.
    if (form->PopupUIType() == POPUP_TYPE::RESET_PASSWORD) {
        form->Close();
    } else {
        Popups().HidePopup();
        ContinueWithUser();
    }
}

// A new account that this device could not keep would be out of reach at the next start.
void LoginMenuController::ContinueWithUser() {
    // The check has already offered the restart when it fails, so leaving is enough.
    if (!AreProgressFilesUsable()) return;
    // A player who logged in earlier but never confirmed a name comes to the naming screen again,
    // not into the game.
    if (ParseManager::Instance().IsPlayerNameCreated()) {
        Start(StartGame(/*newGame=*/false));
    } else {
        SwitchState(LOGIN_MENU_STATE::NAMING);
    }
}

void LoginMenuController::ConfirmNameButtonClicked() {
    m_nameInput->SetFocus(false);
    // A null fault means that the name may be used; otherwise it is the key of the message to
    // show, and the naming screen stays as it is.
    if (const char* fault = FindPlayerNameFault(m_nameInput->Text())) return Popups().ShowMessage(fault);
    Start(StartGame(/*newGame=*/true));
}

}  // namespace mv
