// The login scene's start-up chain, and the start of the game for the player who is logged in.
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "account/FeatureHooks.h"
#include "account/TimeManager.h"
#include "account/login/ProgressFiles.h"
#include "account/scenes/LoginMenuController.h"
#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "backend/BackendBoxes.h"
#include "backend/ParseManager.h"
#include "backend/ParseServerInitializer.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "services/analytics/AnalyticManager.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "services/facebook/FBManager.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/popup/PopupMessageBox.h"

namespace mv {

// The guard after the steps of the chain: a caller that gets false has only to return, because the
// restart is already on offer. Only a ParseResult brings an exception to choose the text by; other
// results get the text for no exception.
bool LoginMenuController::Passed(const ResultBase& step, std::string_view errorLabelKey) {
    if (step.Success) return true;
    if (!errorLabelKey.empty()) SetInfoLabel(errorLabelKey, /*isError=*/true);
    const auto* request = dynamic_cast<const ParseResult*>(&step);
    OfferRestart(
        Language::Get(ParseManager::FailureMessageKey(request ? request->Exception : std::nullopt), "Message"));
    return false;
}

void LoginMenuController::OfferRestart(std::string text) {
    // The first offer wins. Its routine loops without an end of its own, so a later failure
    // neither opens a second box nor changes the text.
    if (!m_restartOffer.IsRunning()) m_restartOffer = Start(KeepOfferingRestart(std::move(text)));
}

// After a failed step the box is the only way on, so one put aside with the back key comes back, saying the same.
Routine LoginMenuController::KeepOfferingRestart(std::string text) {
    // Any popup counts as the box, so one that the failed step has put up itself is not covered by
    // another.
    const auto isBoxUp = [this] { return Popups().GetTopPopup() != nullptr; };
    while (true) {
        // A restart under way takes this scene with it.
        co_await WaitUntil([] { return !LoadingManager::Instance().IsLoading(); });
        // In maintenance, for example, SyncMaintenanceStatus has already shown its own box, so
        // nothing is opened here. Its text is taken over below, and if the player puts that box
        // aside, the next round shows this one with the maintenance text in place of the general
        // one.
        if (!isBoxUp()) BackendBoxes::Instance().ShowQuitBox(text);
        // Covers a box that is not up right after the call. Without this wait the last one would
        // pass at once, and the loop would open another box.
        co_await WaitUntil(isBoxUp);
        if (const auto* box = dynamic_cast<const PopupMessageBox*>(Popups().GetTopPopup())) text = box->Description();
        co_await WaitUntil([&isBoxUp] { return !isBoxUp(); });
    }
}

// Runs the steps strictly one after the other and ends at the first failed one that matters. Steps
// followed by Passed are required; InitFB and SyncGuildData are not checked, so the game starts
// without them too.
Routine LoginMenuController::InitGameData() {
    ParseManager& player = ParseManager::Instance();
    const auto step = std::make_shared<ParseResult>();
    co_await ChooseServer(step);
    // The files are looked at only once the server is ready, and before any user is logged out,
    // recovered or logged in.
    if (!Passed(*step) || !AreProgressFilesUsable()) co_return;
    // Done this early so that the rest of the chain, and RecoverGuest above all, starts from the
    // logged-out state. The layout can force it with a flag that is off by default.
    if (ParseManager::IsLogoutRequired() || Layout().Bool("m_autoLogout", false)) {
        co_await player.LogoutParseUser(step, /*logoutFb=*/true);
        if (!Passed(*step)) co_return;
    }
    co_await SyncMaintenanceStatus(step);
    if (!Passed(*step)) co_return;
    const auto config = std::make_shared<ParseConfigResult>();
    co_await SyncGameConfig(config);
    if (!Passed(*config)) co_return;

    co_await InitFB();
    co_await SyncPublicData(step);
    if (!Passed(*step, "sys_error_update_game")) co_return;
    co_await SyncGuildData();
    co_await TimeManager::Instance().InitTimeManager(step);
    if (!Passed(*step, "sys_error")) co_return;
    // Two conditions have to hold: the config reports a running event, and a hook is set to load
    // it. Otherwise the step is left out and counts as no failure.
    if (const auto& loadEvent = FeatureHooks::Instance().LoadEvent; config->IsEventRunning && loadEvent) {
        // The result still holds the success of the time step; clearing it makes sure that Passed
        // judges the event's own outcome.
        step->Reset();
        co_await loadEvent(config, step);
        if (!Passed(*step, "sys_error_event")) co_return;
    }

    spdlog::info("GameData successfully downloaded");
    const auto recovery = std::make_shared<ParseRecoveryResult>();
    co_await player.RecoverGuest(recovery);
    if (!Passed(*recovery)) co_return;
    // With a user at hand the login options are skipped. Whether a guest was lost matters only
    // when there is none.
    player.HasUser() ? ContinueWithUser() : OfferLogin(recovery->IsGuestLost);
}

// Without them this device would forget its player at the next start, so the start goes no further.
bool LoginMenuController::AreProgressFilesUsable() {
    // An empty result means that all files can be used; otherwise it holds the path that the log
    // and the box name.
    const std::optional<std::filesystem::path> unusable = ProgressFiles::FindUnusable();
    if (!unusable) return true;
    spdlog::warn("{} cannot be read or written", unusable->string());
    // The pattern comes from the language sheet at run time, hence fmt::runtime. It is not checked
    // when compiling, and a malformed one throws fmt::format_error here.
    OfferRestart(fmt::format(fmt::runtime(Language::Get("msg_error_progress_file", "Message")), unusable->string()));
    return false;
}

Routine LoginMenuController::ChooseServer(ResultPtr step) {
    ParseServerInitializer& server = ParseServerInitializer::Instance();
    server.ChooseServer();
    // The status is polled until it leaves INITIALIZING; anything but INITIALIZED then counts as a
    // failure.
    co_await WaitUntil([&server] { return server.GetServerInitStatus() != SERVER_INIT_STATUS::INITIALIZING; });
    // Goes in before Finish, so that whoever sees the step finished also finds the reason, which
    // Passed turns into the text of the box.
    step->Exception = server.GetFailure();
    step->Finish(server.GetServerInitStatus() == SERVER_INIT_STATUS::INITIALIZED);
}

Routine LoginMenuController::SyncMaintenanceStatus(ResultPtr step) {
    SetInfoLabel("sys_check_server");
    const auto status = std::make_shared<ParseMaintenanceResult>();
    co_await ParseManager::Instance().FetchMaintenanceStatus(status);
    // Shown before the step fails, so that the restart offer finds this box and keeps its text.
    if (status->IsMaintenance) ParseManager::Instance().ShowRestartBox("msg_maintenance");
    step->Exception = status->Exception;
    // An answer that reports maintenance is a successful request but a failed step: true && !true
    // gives false, and the chain stops.
    step->Finish(status->Success && !status->IsMaintenance);
}

Routine LoginMenuController::SyncGameConfig(std::shared_ptr<ParseConfigResult> config) {
    SetInfoLabel("sys_fetch_config");
    co_await ParseManager::Instance().SyncParseConfig(config);
    if (!config->Success) co_return;
    // A game older than the oldest that may save would lose all that it played.
    if (!ParseManager::IsNewerVersionOrEqualsTo(config->Version) ||
        !ParseManager::IsNewerVersionOrEqualsTo(config->OldestVersion)) {
        // The version has to pass both tests above; failing either one brings up this box. It
        // comes before Cancel for the same reason as the maintenance box: the restart offer then
        // does not lay its own over it.
        Popups().ShowErrorMessagePopup(Language::Get("msg_update_game", "Message"), {},
                                       MESSAGE_BOX_ACTION::UPDATE_GAME);
        co_return config->Cancel();
    }
    if (!config->IsMaintenanceComing) co_return;
    // Used as a plain signal: the notice's callback finishes it, and the chain waits for that. The
    // callback holds its own share of it. Maintenance that is only announced does not fail the
    // config.
    const auto noticeRead = std::make_shared<ResultBase>();
    Popups().ShowMaintenanceNoticePopup(config->MaintenanceDate, config->EndMaintenanceDate,
                                        [noticeRead] { noticeRead->Finish(true); });
    co_await WaitFor(noticeRead);
}

Routine LoginMenuController::InitFB() {
    FBManager& facebook = FBManager::Instance();
    // FBManager can be initialized already when a restart leads through this scene again. The
    // picture is requested in either case, and the chain does not wait for it.
    if (!facebook.IsInitialized()) {
        co_await facebook.InitFB(std::make_shared<FBRequestResult>());
        spdlog::info(facebook.IsInitialized() ? "Successfully init FB" : "Failed to init FB");
    }
    facebook.FetchUserProfilePicture();
}

Routine LoginMenuController::SyncPublicData(ResultPtr step) {
    SetInfoLabel("sys_update_game");
    const auto tables = std::make_shared<ParseQueryResults>();
    co_await ParseManager::Instance().QueryGlobalData(tables);
    // No box here: the cancelled step makes Passed offer the restart.
    if (!tables->Success) co_return step->Cancel();
    std::vector<Global::Row> rows;
    for (const parse::ObjectPtr& row : tables->Results)
        rows.push_back({row->GetString("FileName"), row->GetString("Data")});
    // The server answered: what it holds is at fault, not the connection.
    const Global::LoadOutcome loaded = Global::LoadTables(rows);
    // This offer comes before the one that Passed makes for the same failure. As the first one
    // wins, the player reads the name of the faulty table and not the general text.
    if (!loaded)
        OfferRestart(fmt::format(fmt::runtime(Language::Get("msg_error_table", "Message")), loaded.m_faultyTable));
    step->Finish(static_cast<bool>(loaded));
    // Only after a success; otherwise Passed writes its red label.
    if (step->Success) SetInfoLabel("sys_updated_game");
}

// The game can be played without them.
Routine LoginMenuController::SyncGuildData() {
    const auto& loadConstants = FeatureHooks::Instance().LoadGuildConstants;
    if (!loadConstants) co_return;
    const auto result = std::make_shared<ParseResult>();
    co_await loadConstants(result);
    // The red label is the only consequence, as the failure is not handed to the caller.
    if (!result->Success) SetInfoLabel("sys_error_update_game", /*isError=*/true);
}

void LoginMenuController::OfferLogin(bool isGuestLost) {
    m_syncLabel->SetActive(false);
    if (isGuestLost) Popups().ShowMessage("msg_guest_lost");
    // Read before the reset below forgets it. The choice thus counts for one start, and a further
    // restart does not repeat the login by itself.
    const LOGIN_TYPE chosen = ParseManager::Instance().NextUserLoginType();
    ParseManager::Instance().ResetNextLoginData();
    // Guest stands for no login to resume: the intro stays, and the player has to touch it to
    // reach the options.
    if (chosen == LOGIN_TYPE::GUEST) return Child("TouchToStart").SetActive(true);

    // The options are the way on if the resumed login fails.
    SwitchState(LOGIN_MENU_STATE::LOGIN_OPTION);
    switch (chosen) {
        case LOGIN_TYPE::FACEBOOK: return FBButtonClicked();
        case LOGIN_TYPE::APPLE: return SIWAButtonClicked();
        // Takes the remaining kinds, Game Center and Google Play among them, which both log in
        // through the game service.
        default: return GameServiceButtonClicked();
    }
}

Routine LoginMenuController::StartGame(bool newGame) {
    // exchange returns the old value: the first call gets false and goes on, a second one gets
    // true and ends. The flag is cleared only for a refused name, since the other failures end in
    // a restart that builds the scene anew.
    if (std::exchange(m_isStarting, true)) co_return;
    const BusyScope busy;
    ParseManager& player = ParseManager::Instance();
    const auto step = std::make_shared<ParseResult>();
    // Comes before the record is created, loaded or saved, so a duplicate login stops the start
    // with the record untouched.
    co_await player.CheckForDuplicateLogin(step);
    if (!Passed(*step)) co_return;

    SetInfoLabel("sys_fetch_level");
    const auto zones = std::make_shared<ParseQueryResults>();
    co_await ZoneManager::Instance().InitZoneManager(zones);
    if (!Passed(*zones)) co_return;
    Child<Label>("UserId").SetText("ID: " + player.GetUserId());

    if (newGame) {
        SetInfoLabel("sys_create_player");
        co_await player.InitFirstTimePlayerData(m_nameInput->Text(), step);
        // Tested before Passed, which would offer a restart. A refused name only needs another
        // try, so the naming screen is opened up again.
        if (ParseManager::IsErrorInvalidPlayerName(step->Exception)) {
            m_isStarting = false;
            m_syncLabel->SetActive(false);
            co_return Popups().ShowMessage("msg_name_error");
        }
    } else {
        SetInfoLabel("sys_sync_player");
        co_await LoadReturningPlayer(step);
    }
    if (!Passed(*step, "sys_sync_player_fail")) co_return;

    AnalyticManager::Instance().SetUserId(player.GetUserId());
    CrossPromoAgent::Instance().setCustomUserId(player.GetUserId());
    // Both branches have filled the player's record by now, and it has to be handed on before the
    // next scene loads.
    InitPlayerData();
    LoadingManager::Instance().LoadScene(SCENE_TYPE::MAIN_MENU_SCENE);
}

Routine LoginMenuController::LoadReturningPlayer(ResultPtr step) {
    ParseManager& player = ParseManager::Instance();
    const auto status = std::make_shared<ParseUserStatusResult>();
    co_await player.FetchUserStatus(status);
    const bool isBanned = status->UserStatus == USER_STATUS::BANNED;
    if (isBanned) player.ShowRestartBox("msg_banned");
    // A ban stops the start even though its request succeeded. Its box is already up, so its text
    // is the one that stays.
    if (isBanned || !status->Success) co_return step->Cancel();

    spdlog::info("User Status: {}", EnumName(status->UserStatus));
    co_await player.FetchCurrentUser(step, /*resetStamina=*/true);
    if (!step->Success) co_return;
    // Saves only when something changed. The outcome goes into the same step, so a failed save
    // fails the start as well.
    if (BringRecordUpToDate()) {
        spdlog::info("Changes was made... Updating new data");
        co_await player.SaveUser(step);
        spdlog::info("Updated to new data");
    }
    if (const auto& startGuild = FeatureHooks::Instance().StartGuild) co_await startGuild();
}

// Brings a loaded record up to the present and reports whether that changed it. Each result is
// kept in a variable of its own: calls chained with || would stop at the first true and leave out
// the rest.
bool LoginMenuController::BringRecordUpToDate() {
    ParseManager& player = ParseManager::Instance();
    const bool migrated = player.VerifySaveVersion();
    const bool bundlesReopened = FeatureHooks::Instance().RefreshEventBundlePurchase();
    // Nothing else reopens an offer whose window has closed.
    const bool offersReopened = player.RefreshIAPExpiryDate();
    const bool coolDownsRestarted = player.RestartCoolDownsOfASetBackClock();
    // Not part of the returned value: a new version number alone does not cause a save.
    player.UpdateCurrentUserVersion();

    const TimeManager& clock = TimeManager::Instance();
    const DateTime today = clock.CreateNextDate(0);
    // The second test is for the day that has 25 hours.
    const bool isNewDay = clock.CalculateDaysPassed(player.GetLastLoginDate()) > 0 && today > player.GetLastLoginDate();
    if (isNewDay) player.StartNewDay(today);
    FeatureHooks::Instance().LoadMissionStates();
    return migrated || bundlesReopened || offersReopened || coolDownsRestarted || isNewDay;
}

// Copies what play needs from the record into UserPlayer. It serves new and returning players
// alike, so it relies only on a filled record.
void LoginMenuController::InitPlayerData() {
    ParseManager& player = ParseManager::Instance();
    player.InitInventoryCardList();
    UserPlayer::Instance().SetAlienData(player.GetAlienData(), /*update=*/false);
    UserPlayer::Instance().SetEquippedPowers(player.GetEquippedPowers());
    spdlog::info("UserPlayer Alien: {}", UserPlayer::Instance().GetAlienData().m_alienId);
}

}  // namespace mv
