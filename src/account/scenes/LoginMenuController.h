// The login scene. It takes the game from knowing nothing to a loaded player record: the start-up chain, the login
// options, a new player's name, and the start of the game. Every restart comes through here again.
#pragma once

#include <memory>
#include <string_view>

#include "backend/ParseResult.h"
#include "ui/UIBaseController.h"

namespace mv {

class ParseManager;
class PopupAccountUI;
class PopupUIBase;
class TextInput;

enum class LOGIN_MENU_STATE { INTRO, LOGIN_OPTION, NAMING };

class LoginMenuController : public UIBaseController {
public:
    bool AndroidBackButtonClicked() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    using ResultPtr = std::shared_ptr<ParseResult>;

    // The screen
    void BindButtons();
    void SwitchState(LOGIN_MENU_STATE state);
    // With a key of the sheet "System".
    void SetInfoLabel(std::string_view key, bool isError = false);
    // Whether a step succeeded. If not, it sees to it that the player has a box that restarts the game.
    bool Passed(const ResultBase& step, std::string_view errorLabelKey = {});
    // Shows a box that restarts the game, with that text unless a failed step has shown one of its own.
    void OfferRestart(std::string text);
    Routine KeepOfferingRestart(std::string text);

    // The start-up chain. A step succeeds when the chain may go on.
    Routine InitGameData();
    Routine ChooseServer(ResultPtr step);
    Routine SyncMaintenanceStatus(ResultPtr step);
    Routine SyncGameConfig(std::shared_ptr<ParseConfigResult> config);
    Routine InitFB();
    Routine SyncPublicData(ResultPtr step);
    Routine SyncGuildData();
    bool AreProgressFilesUsable();
    void OfferLogin(bool isGuestLost);

    // Logging in
    void QuickPlayButtonClicked();
    void FBButtonClicked();
    void GameServiceButtonClicked();
    void SIWAButtonClicked();
    void ConfirmNameButtonClicked();
    void PopupUIUpdateCallback(PopupUIBase& popup);
    // `account` names the kind in the log.
    Routine LogIn(Routine (ParseManager::*login)(ResultPtr), const char* account);
    Routine SubmitAccountForm(PopupAccountUI* form);
    static Routine LogoutPreviousFBUser();
    // On to the game, or to the naming screen.
    void ContinueWithUser();

    // Starting the game
    Routine StartGame(bool newGame);
    Routine LoadReturningPlayer(ResultPtr step);
    // True when the record has to be saved.
    static bool BringRecordUpToDate();
    static void InitPlayerData();

    Label* m_syncLabel = nullptr;
    Node* m_namingRoot = nullptr;
    TextInput* m_nameInput = nullptr;
    Button* m_confirmNameButton = nullptr;
    bool m_isStarting = false;
    RoutineHandle m_restartOffer;
};

}  // namespace mv
