// The manager's life cycle, its reaction to errors, and saving and fetching.
#include "backend/ParseManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "account/login/ProgressFiles.h"
#include "backend/BackendBoxes.h"
#include "backend/DeploymentSettings.h"
#include "backend/ParseUtils.h"
#include "backend/RecordColumns.h"
#include "data/cards/PowerCardData.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "parse/Client.h"
#include "parse/Query.h"
#include "parse/Users.h"
#include "services/notification/NotificationAgent.h"

namespace mv {

namespace {

using parse::ErrorCode;

// A caller's own text for a failure speaks of the connection too, so it stands only where this one would.
constexpr std::string_view CONNECTION_FAILURE_KEY = "msg_error_parse";

constexpr int PROMO_CODE_UNUSED = 0;

// A box shown during a scene change would vanish with the scene.
Wait SceneIsSteady() {
    return WaitUntil([] { return !LoadingManager::Instance().IsLoading(); });
}

Wait LoginIsBehind() {
    return WaitUntil([] {
        const LoadingManager& scenes = LoadingManager::Instance();
        return !scenes.IsLoading() && scenes.CurrentScene() != SCENE_TYPE::LOGIN_MENU_SCENE;
    });
}

// What this device bought is gone from the record, so only a restart shows it as the server holds it.
bool IsPlayRefused(const parse::Error& error) {
    return error.code == ErrorCode::RecordOverspent || error.code == ErrorCode::RecordPastMost ||
           error.code == ErrorCode::RecordItemChangedOnBoth;
}

// An account gets its record with its first save, so a row without one is taken only while none is held for it.
bool IsPlayersOwnRow(const parse::Json& row) {
    if (HoldsRecord(row)) {
        const std::optional<std::string> fault = FindRecordFault(row);
        if (fault) spdlog::warn("The server's answer is no player's record: {}", *fault);
        return !fault;
    }
    const std::shared_ptr<const parse::Object> held = parse::Users::Current();
    const bool isRecordHeld =
        held && held->ObjectId() == parse::ToString(parse::At(row, "objectId")) && HoldsRecord(*held);
    if (isRecordHeld) spdlog::warn("The server's answer lacks the player's record");
    return !isRecordHeld;
}

}  // namespace

void ParseManager::OnCreate() {
    parse::Users::SetRowCheck(IsPlayersOwnRow);
    parse::Object::SetMergeRules(MergeRuleOf);
    parse::Users::SetRebaseListener([this] { FollowRebasedUser(); });
    parse::Users::SetAnsweredRowListener([this](const parse::Task& taken) { Start(FollowAnsweredRow(taken)); });
    parse::Users::SetStepBackListener([this] { Start(TellOfAKeptRecord()); });
    NotificationAgent::Instance().initialize();
    NotificationAgent::Instance().cancelAllScheduledLocalNotifications();
    spdlog::info("ParseManager initialized");
}

void ParseManager::Reset() {
    StopRoutines();
    m_pendingSaves.clear();
    m_lentCardChanged.reset();
    m_codeToRedeem.reset();
    // Those who wait for a save that the restart drops learn that it failed, and let go of what they hold.
    for (const ResultPtr& result : std::exchange(m_unansweredSaves, {})) {
        if (!result->IsCompleted) result->Cancel();
    }
    ResetRunState();
}

bool ParseManager::IsSilentError(const std::optional<parse::Error>& error) {
    return error && (error->code == ErrorCode::ObjectNotFound || error->code == ErrorCode::AccountAlreadyLinked);
}

bool ParseManager::IsServersFailure(const std::optional<parse::Error>& error) {
    return error && error->code == ErrorCode::InternalServerError;
}

const char* ParseManager::FailureMessageKey(const std::optional<parse::Error>& error) {
    if (error && IsErrorUpdateRequired(error->message)) return "msg_update_game";
    if (error && error->code == ErrorCode::RecordOverspent) return "msg_record_overspent";
    if (error && error->code == ErrorCode::RecordPastMost) return "msg_record_past_most";
    if (error && error->code == ErrorCode::RecordItemChangedOnBoth) return "msg_record_card_changed";
    if (IsServersFailure(error)) return "msg_error_server";
    if (error && error->code == ErrorCode::TooManyRequests) return "msg_error_too_many_requests";
    return CONNECTION_FAILURE_KEY.data();
}

void ParseManager::HandleParseError(const std::optional<parse::Error>& error, const std::string& overridenErrorMsg) {
    if (error) spdlog::warn("{}", error->Describe());
    if (IsSilentError(error)) return;
    if (error && error->code == ErrorCode::InvalidSessionToken) {
        // Whichever request found the session ended, the play that waits to be saved stays on the device for the next
        // login, as a save's that found it does.
        if (HasUser() && User().IsDirty()) {
            WriteCountersToUser();
            parse::Users::KeepUnsavedChanges();
        }
        SetIsLogoutRequired(true);
        ShowRestartBox("msg_session_ended");
    } else if (error && error->code == ErrorCode::KeysRefused) {
        const std::string settingsFile = DeploymentSettings::Current().file.string();
        Start(ShowRestartBoxInNextScene(
            fmt::format(fmt::runtime(Language::Get("msg_error_keys_refused", "Message")), settingsFile)));
    } else if (overridenErrorMsg.empty() || FailureMessageKey(error) != CONNECTION_FAILURE_KEY) {
        ShowRestartBox(FailureMessageKey(error));
    } else {
        Start(ShowRestartBoxInNextScene(overridenErrorMsg));
    }
}

void ParseManager::ShowRestartBox(std::string_view messageKey) {
    Start(ShowRestartBoxInNextScene(Language::Get(messageKey, "Message")));
}

Routine ParseManager::ShowRestartBoxInNextScene(std::string text) {
    co_await SceneIsSteady();
    BackendBoxes::Instance().ShowQuitBox(text);
}

bool ParseManager::IsNewerVersionOrEqualsTo(std::string_view ver1, std::string_view ver2) {
    const std::vector<int> reference = ParseUtils::ConvertToIntArray(ver2, '.');
    std::vector<int> version = ParseUtils::ConvertToIntArray(ver1, '.');
    version.resize(reference.size());
    if (version >= reference) return true;
    spdlog::warn("Current Version {} is older than Server {}", ver1, ver2);
    return false;
}

bool ParseManager::IsNewerVersionOrEqualsTo(std::string_view configVersion) {
    return IsNewerVersionOrEqualsTo(ParseUtils::CURRENT_USER_VERSION, configVersion);
}

Routine ParseManager::Await(parse::Task task, ResultPtr result, bool autoHandleError) {
    co_await WaitFor(task);
    if (result->Complete(task)) co_return;
    if (autoHandleError) {
        HandleParseError(result->Exception);
    } else {
        spdlog::warn("{}", result->Exception->Describe());
    }
}

Routine ParseManager::SaveUser(ResultPtr result, parse::Effect effect) {
    if (!HasUser()) {
        spdlog::warn("Current user is NULL!");
        co_return result->Cancel();
    }
    result->IsCompleted = false;
    std::erase_if(m_unansweredSaves, [](const ResultPtr& unanswered) { return unanswered->IsCompleted; });
    m_unansweredSaves.push_back(result);
    // The saves whose retry the player put aside go with this one.
    std::vector<ResultPtr> results;
    if (!m_retryOffer.IsRunning()) results = std::exchange(m_pendingSaves, {});
    results.push_back(result);
    Start(AttemptSave(std::move(results), effect));
    co_await WaitFor(result);
}

Routine ParseManager::AttemptSave(std::vector<ResultPtr> results, parse::Effect effect) {
    TimeManager& clock = TimeManager::Instance();
    WriteCountersToUser();
    SetTotalPlayTime((clock.GetCurrentDate() - clock.GetLastActiveDate()).TotalMinutes(), /*relative=*/true);
    clock.UpdateLastActiveDate();

    const std::vector<std::string> eventWins = UnsavedEventWins();
    FaultUndeclaredRules();
    const std::optional<int> lentCard = m_lentCardChanged;
    const std::optional<std::string> code = m_codeToRedeem;
    const parse::Task save = Record().SaveWith(SaveExtras(), effect);
    co_await WaitFor(save);
    if (save.Succeeded()) {
        spdlog::info("Successfully saved");
        if (m_lentCardChanged == lentCard) m_lentCardChanged.reset();
        if (m_codeToRedeem == code) m_codeToRedeem.reset();
        TellOnceOfAFolderThatCannotKeepUp();
        TellOfWinsPastTheirEvent(eventWins);
        for (const ResultPtr& result : results) result->Complete(save);
        co_return;
    }

    const parse::Error error = *save.Failure();
    if (error.code == ErrorCode::InvalidSessionToken) {
        parse::Users::KeepUnsavedChanges();
        co_return HandleParseError(error);
    }
    if (IsErrorInvalidPlayerName(error)) co_return RefuseName(results, save);
    if (IsPlayRefused(error)) co_return ShowRestartBox(FailureMessageKey(error));
    spdlog::warn("{}", error.Describe());
    const auto status = std::make_shared<ParseMaintenanceResult>();
    const bool isServersFailure = IsServersFailure(error);
    if (error.code == ErrorCode::OtherCause || isServersFailure) co_await FetchMaintenanceStatus(status);
    if (IsErrorUpdateRequired(error.message)) co_return ShowRestartBox(FailureMessageKey(error));
    if (status->IsMaintenance) co_return ShowRestartBox("msg_error_parse");

    m_retryMessageKey = RetryMessageKey(error);
    m_pendingSaves.insert(m_pendingSaves.end(), results.begin(), results.end());
    if (!m_retryOffer.IsRunning()) m_retryOffer = Start(OfferRetry());
}

parse::Json ParseManager::SaveExtras() const {
    parse::Json extras = parse::Json::object();
    if (m_codeToRedeem) extras["RedeemedCode"] = *m_codeToRedeem;
    if (!m_lentCardChanged) return extras;
    extras["LentCard"] = "";
    for (const std::string& line : parse::ToStringList(User().Get("CardInventory"))) {
        const PowerCardPtr card = PowerCardData::Parse(line);
        if (card && card->m_collectedIndex == *m_lentCardChanged) {
            extras["LentCard"] = line;
            break;
        }
    }
    return extras;
}

// A column or entry that the game writes without declaring how two copies' changes to it merge is a fault of the game,
// told as an error at every save that holds it.
void ParseManager::FaultUndeclaredRules() {
    const parse::Json unsaved = User().UnsavedChanges();
    parse::Json written = parse::Json::object();
    for (const auto& column : parse::At(unsaved, "columns").items()) {
        written[column.key()] = parse::At(column.value(), "local");
    }
    for (const std::string& undeclared : FindUndeclaredRules(written)) {
        spdlog::error("{} is saved without a merge rule declared in RecordColumns", undeclared);
    }
}

// The server holds the progress, so the game goes on; the device keeps in memory what it could not write, and tries
// again at each save.
void ParseManager::TellOnceOfAFolderThatCannotKeepUp() {
    const std::optional<std::filesystem::path> folder = ProgressFiles::RetryUnwritten();
    if (!folder) {
        m_isUnwrittenFolderTold = false;
    } else if (!std::exchange(m_isUnwrittenFolderTold, true)) {
        Start(ShowNoticeInNextScene(
            fmt::format(fmt::runtime(Language::Get("msg_error_disk_full", "Message")), folder->string())));
    }
}

// A won event level whose save went in after the event had closed counted for no event, though the rest of the win
// stands: the save's answer names it.
void ParseManager::TellOfWinsPastTheirEvent(const std::vector<std::string>& eventWins) {
    const parse::Json& past = parse::At(User().SaveNotes(), "WinsPastEvent");
    const auto isPast = [&past](const std::string& id) {
        return past.is_array() && std::ranges::find(past, parse::Json(id)) != past.end();
    };
    if (!std::ranges::any_of(eventWins, isPast)) return;
    Start(ShowNoticeInNextScene(Language::Get("msg_event_win_after_end", "Message")));
}

// Found at the start, it is told on the world map, as the login screen goes away, once the save that keeps the record
// has gone in.
Routine ParseManager::TellOfAKeptRecord() {
    co_await LoginIsBehind();
    co_await WaitUntil([this] { return !HasUser() || !User().IsKeptOverOlder(); });
    if (HasUser()) BackendBoxes::Instance().ShowNotice(Language::Get("msg_record_kept", "Message"));
}

Routine ParseManager::RefuseKeptChanges(parse::Error refusal) {
    co_await LoginIsBehind();
    BackendBoxes::Instance().ShowQuitBox(Language::Get(FailureMessageKey(refusal), "Message"));
}

Routine ParseManager::ShowNoticeInNextScene(std::string text) {
    co_await SceneIsSteady();
    BackendBoxes::Instance().ShowNotice(text);
}

// A retry would only be refused again, so the name goes back to the saved one, and the rest waits for the next save.
void ParseManager::RefuseName(const std::vector<ResultPtr>& results, const parse::Task& save) {
    spdlog::warn("The server refused the player name");
    Record().Revert("PlayerName");
    PlayerNameChangedCallback.Raise();
    for (const ResultPtr& result : results) result->Complete(save);
}

// One box stands for all failed saves. It is shown again when its scene goes away unanswered.
Routine ParseManager::OfferRetry() {
    while (true) {
        co_await SceneIsSteady();
        const std::function<bool()> isShown = BackendBoxes::Instance().OfferRetry(
            m_retryMessageKey, [this] { HandleRetryMessageBoxCallback(); }, [this] { DeclineRetry(); },
            [this] { PutRetryAside(); });
        co_await WaitUntil([isShown] { return !isShown(); });
    }
}

// A record changed elsewhere in ways that do not add up with this one's changes is the player's to choose: saving again
// keeps this device's, and the restart that declining brings takes the server's.
const char* ParseManager::RetryMessageKey(const parse::Error& error) {
    if (error.code == ErrorCode::RecordConflict) return "msg_record_conflict";
    return IsServersFailure(error) ? "msg_error_server_retry" : "msg_error_parse_retry";
}

// Declining a choice that the copies made differently takes the other copy's, and keeps the rest of this device's play
// through the restart, which lays it over the record as the next run finds it. Declining another retry restarts with
// what the server holds.
void ParseManager::DeclineRetry() {
    if (std::string_view(m_retryMessageKey) != "msg_record_conflict") {
        // Changes that an ended session kept go with the rest; a record kept over an older one stays to be saved back.
        if (!User().IsKeptOverOlder()) parse::Users::ForgetKeptChanges();
        return;
    }
    WriteCountersToUser();
    Record().TakeOtherCopysChoices();
    parse::Users::KeepUnsavedChanges();
}

// A retry put aside keeps its saves waiting, with their changes: they go with the next save, which offers the box again
// if it fails too.
void ParseManager::PutRetryAside() { m_retryOffer.Stop(); }

void ParseManager::HandleRetryMessageBoxCallback() {
    m_retryOffer.Stop();
    if (m_pendingSaves.empty()) return spdlog::warn("ParseResult is NULL!");
    Start(AttemptSave(std::exchange(m_pendingSaves, {})));
}

// A server that holds an older record than the device leaves the device's in the row, to be saved back at once, as are
// the changes that a save kept when the session had ended.
Routine ParseManager::FetchCurrentUser(ResultPtr result, bool resetStamina) {
    Record().RevertAll();
    co_await Await(Record().Fetch(), result);
    if (!result->Success) co_return;
    // Kept changes that spend more than the record holds are dropped whole, as a save's would be.
    const int levelOfTheRow = GetPlayerLevelIndex();
    const parse::MergeFault fault = parse::Users::TakeKeptChanges();
    if (parse::IsRefusedWhole(fault)) Start(RefuseKeptChanges(parse::Object::RefusalOf(fault)));
    ReadCountersFromUser(resetStamina);
    // Those laid over the row add up with it as a save's over a newer row do.
    if (User().IsDirty()) FollowKeptChanges(levelOfTheRow);
    spdlog::info("Successfully fetched user data");
    // Their save follows up the login or the start that fetched the row: until it goes in, they stay on the device.
    if (User().IsDirty()) co_await SaveUser(result, parse::Effect::FollowsUp);
}

// Play that does not add up with the row is gone from the record, as after a save; a choice that both copies made
// differently stays this device's, which its next save keeps, as after FollowServerWrites.
Routine ParseManager::FollowAnsweredRow(parse::Task taken) {
    co_await WaitFor(taken);
    const std::optional<parse::Error>& failure = taken.Failure();
    if (!failure) co_return;
    spdlog::warn("{}", failure->Describe());
    if (IsPlayRefused(*failure)) ShowRestartBox(FailureMessageKey(*failure));
}

Routine ParseManager::FollowServerWrites(ResultPtr result) {
    co_await Await(Record().Fetch(), result, /*autoHandleError=*/false);
    if (result->Success) FollowRebasedUser();
}

Routine ParseManager::SaveObject(ResultPtr result, parse::ObjectPtr object, bool autoHandleError) {
    co_await Await(object->Save(), result, autoHandleError);
}

Routine ParseManager::SaveAllObjects(ResultPtr result, parse::ObjectList objects, bool autoHandleError) {
    co_await Await(parse::Object::SaveAll(objects), result, autoHandleError);
}

Routine ParseManager::DeleteObject(ResultPtr result, parse::ObjectPtr object, bool autoHandleError) {
    co_await Await(object->Delete(), result, autoHandleError);
}

Routine ParseManager::DeleteAllObjects(ResultPtr result, parse::ObjectList objects, bool autoHandleError,
                                       parse::Effect effect) {
    co_await Await(parse::Object::DeleteAll(objects, effect), result, autoHandleError);
}

// A login's answer without a record may have been a bad one, so the row is asked for once more before a new record
// replaces it. One that holds a record after all is a returning player's, whom the next start takes up.
Routine ParseManager::InitFirstTimePlayerData(std::string playerName, ResultPtr result) {
    co_await Await(Record().Fetch(), result);
    if (!result->Success) co_return;
    if (HoldsRecord(User())) {
        spdlog::warn("The account has a record after all, which a new one must not replace");
        HandleParseError(parse::Client::UnexpectedAnswer());
        co_return result->Cancel();
    }
    result->Reset();
    ResetParseUserPlayerData(playerName);
    co_await SaveUser(result);
    spdlog::info(result->Success ? "Successfully created profile" : "Failed created profile");
    spdlog::info("Init first time player data");
}

Routine ParseManager::GainPowerCards(PowerCardList newCards, int gemConsumed, bool isSpirit, ResultPtr result) {
    spdlog::info("Receiving cards...");
    if (gemConsumed > 0)
        isSpirit ? SetSpirit(-gemConsumed, /*relative=*/true) : SetGem(-gemConsumed, /*relative=*/true);
    AddCardsToInventory(newCards);
    co_await SaveUser(result);
}

Routine ParseManager::RedeemPromoCode(std::string codeId, ResultPtr result) {
    const auto lookUp = parse::Query("PromoCode").WhereEqualTo("CodeId", codeId).FirstOrNone();
    co_await WaitFor(lookUp);
    if (!lookUp.Succeeded()) co_return co_await Await(lookUp, result);
    const parse::ObjectPtr& code = lookUp.Result();
    if (!code || code->GetInt("CodeState") != PROMO_CODE_UNUSED) co_return result->Cancel();

    // The save of the record uses the code up in its own write, so that redeeming it is one write.
    m_codeToRedeem = codeId;
    co_await SaveUser(result);
}

}  // namespace mv
