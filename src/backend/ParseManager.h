// The game's one gateway to the backend: saving and fetching the player record, queries, accounts, and the box that a
// failure shows. Its operations are routines that fill a result record; await one, or start it on a node.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/record/PlayerRecord.h"
#include "backend/ParseResult.h"
#include "foundation/Singleton.h"

namespace mv {

class ParseManager : public PersistentManager<ParseManager>, public PlayerRecord {
    using ResultPtr = std::shared_ptr<ParseResult>;

public:
    // For a restart of the game. The counters, the session and the next login type stay.
    void Reset();
    static bool GetIsOnline() { return true; }

    // Errors. Codes 101 and 208 are silent; every other failure shows a box that restarts the game.
    void HandleParseError(const std::optional<parse::Error>& error, const std::string& overridenErrorMsg = {});
    static bool IsSilentError(const std::optional<parse::Error>& error);
    // The server, or a proxy before it, answered that it failed: the connection is fine. Its own text says so, in place
    // of one that speaks of the connection.
    static bool IsServersFailure(const std::optional<parse::Error>& error);
    // The key of the text that tells a player of a failure.
    static const char* FailureMessageKey(const std::optional<parse::Error>& error);
    // The box that restarts the game, with a text of the sheet "Message".
    void ShowRestartBox(std::string_view messageKey);
    static bool IsErrorUpdateRequired(std::string_view message) { return message == "UpdateRequired"; }
    // The server's refusal of a name that breaks its rules.
    static bool IsErrorInvalidPlayerName(const std::optional<parse::Error>& error) {
        return error && error->message == "InvalidPlayerName";
    }
    // Dotted versions, compared as far as `ver2` goes.
    static bool IsNewerVersionOrEqualsTo(std::string_view ver1, std::string_view ver2);
    // This client's version against the configuration's.
    static bool IsNewerVersionOrEqualsTo(std::string_view configVersion);

    // Waits for `task` and completes `result` with its outcome.
    Routine Await(parse::Task task, ResultPtr result, bool autoHandleError = true);

    // Ends, and completes `result`, only once the record is safe: a failure offers a retry or restarts the game. The
    // save goes on when its starter dies. A name that the server refuses is put back as it was, and fails `result`
    // with that refusal, for the caller to show.
    Routine SaveUser(ResultPtr result = std::make_shared<ParseResult>(), parse::Effect effect = parse::Effect::Writes);
    // The card of `collectedIndex`, lent to the guild, changed or went: the next save that goes in lends it as the
    // record then holds it, or withdraws it, in its own write.
    void LendWithNextSave(int collectedIndex) { m_lentCardChanged = collectedIndex; }
    // Drops the unsaved changes.
    Routine FetchCurrentUser(ResultPtr result, bool resetStamina);
    // Takes in what the server wrote to the record itself, as it does for the writes that players share, keeping the
    // changes still to be saved.
    Routine FollowServerWrites(ResultPtr result);
    Routine SaveObject(ResultPtr result, parse::ObjectPtr object, bool autoHandleError);
    Routine SaveAllObjects(ResultPtr result, parse::ObjectList objects, bool autoHandleError);
    Routine DeleteObject(ResultPtr result, parse::ObjectPtr object, bool autoHandleError);

    Routine DeleteAllObjects(ResultPtr result, parse::ObjectList objects, bool autoHandleError,
                             parse::Effect effect = parse::Effect::Writes);

    // Changes that are saved at once
    Routine InitFirstTimePlayerData(std::string playerName, ResultPtr result);
    Routine GainPowerCards(PowerCardList newCards, int gemConsumed, bool isSpirit, ResultPtr result);
    Routine RedeemPromoCode(std::string codeId, ResultPtr result);

    // What the operators publish. A level that has no readable row fails, with the restart box.
    Routine FetchMaintenanceStatus(std::shared_ptr<ParseMaintenanceResult> result);
    Routine SyncParseConfig(std::shared_ptr<ParseConfigResult> result);
    static bool IsRateUsEnabled();
    Routine QueryGlobalData(std::shared_ptr<ParseQueryResults> result);
    Routine QueryZoneData(std::shared_ptr<ParseQueryResults> result);
    Routine QueryLevelData(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, int levelIndex,
                           std::shared_ptr<ParseQueryLevelResult> result);
    Routine QueryDailyEvent(int playerLevel, std::shared_ptr<ParseQueryLevelResult> result);
    Routine QueryColorEvent(std::shared_ptr<ParseQueryLevelResult> result);

    // Other players. A look-up that finds nobody succeeds with an empty `User`.
    Routine QueryUserById(std::string id, std::shared_ptr<ParseQueryUserResult> result);
    Routine QueryUserByLoginId(LOGIN_TYPE type, std::string id, std::shared_ptr<ParseQueryUserResult> result);
    Routine SendRequest(ResultPtr result, parse::ObjectPtr request);
    Routine UpdateRequestState(ResultPtr result, parse::ObjectPtr request, REQUEST_STATE state);
    // Reopens an earlier invitation to `receiver` rather than sending a second one. `Result` is the row that was used.
    Routine SendFriendRequest(std::shared_ptr<ParseQueryResult> result, parse::ObjectPtr request,
                              parse::ObjectPtr receiver);

    // Guest and e-mail accounts
    Routine CreateAnonymousUser(ResultPtr result);
    Routine SignInAnonymousUser(std::string token, ResultPtr result);
    Routine LoginParseUser(std::string username, std::string password, ResultPtr result);
    Routine _RegisterParseUser(std::string id, std::string password, ResultPtr result);
    Routine ResetPassword(std::string email, ResultPtr result);

    // Outside identities
    bool IsUserAccountLinked(LOGIN_TYPE type) const;
    bool IsUserAccountLinked() const;
    void SetAccountLinkedId(LOGIN_TYPE type, const std::string& id);
    static std::string GetGameAgentId();
    Routine LoginWithGameService(ResultPtr result);
    Routine LoginWithFB(ResultPtr result);
    Routine LoginWithSIWA(ResultPtr result);
    Routine LinkWithGameService(std::shared_ptr<ParseLinkUserResult> result);
    Routine LinkWithFB(std::shared_ptr<ParseLinkUserResult> result, bool fetchProfilePic);
    Routine LinkWithSIWA(std::shared_ptr<ParseLinkUserResult> result);

    // One account on one device at a time
    Routine FetchUserStatus(std::shared_ptr<ParseUserStatusResult> result);
    // Ends the account's sessions on other devices.
    Routine CheckForDuplicateLogin(ResultPtr result);
    Routine LogoutParseUser(ResultPtr result, bool logoutFb);
    // When nobody is logged in, becomes the guest whose session token the device kept. A token that the server no
    // longer knows, or a damaged saved login without one, is a lost guest.
    Routine RecoverGuest(std::shared_ptr<ParseRecoveryResult> result);
    // Kept on the device: the next start logs out first.
    static bool IsLogoutRequired();
    static void SetIsLogoutRequired(bool required);
    // The login that the next start-up performs by itself; GUEST for none.
    LOGIN_TYPE NextUserLoginType() const { return m_nextUserLoginType; }
    void SetNextLoginData(LOGIN_TYPE type) { m_nextUserLoginType = type; }
    void ResetNextLoginData() { m_nextUserLoginType = LOGIN_TYPE::GUEST; }

protected:
    void OnCreate() override;

private:
    Routine AttemptSave(std::vector<ResultPtr> results, parse::Effect effect = parse::Effect::Writes);
    void RefuseName(const std::vector<ResultPtr>& results, const parse::Task& save);
    static const char* RetryMessageKey(const parse::Error& error);
    Routine OfferRetry();
    void DeclineRetry();
    void PutRetryAside();
    void HandleRetryMessageBoxCallback();
    Routine ShowRestartBoxInNextScene(std::string text);
    void TellOnceOfAFolderThatCannotKeepUp();
    void FaultUndeclaredRules();
    // `eventWins` are the reports that the save listed unconfirmed (UnsavedEventWins).
    void TellOfWinsPastTheirEvent(const std::vector<std::string>& eventWins);
    Routine ShowNoticeInNextScene(std::string text);
    Routine TellOfAKeptRecord();
    // The changes that an ended session kept spend more than the copies can pay together: none of them were taken.
    Routine RefuseKeptChanges(parse::Error refusal);
    // A row that an answer carried, as a credit's does, is being taken in (parse::Users::SetAnsweredRowListener).
    Routine FollowAnsweredRow(parse::Task taken);

    LOGIN_TYPE m_nextUserLoginType = LOGIN_TYPE::GUEST;
    // The records of the failed saves that wait for the player to answer the retry box.
    std::vector<ResultPtr> m_pendingSaves;
    std::optional<int> m_lentCardChanged;
    // The promotion code that the next save uses up.
    std::optional<std::string> m_codeToRedeem;
    // What a save sends beside the record's columns: the lent card that changed, the code that it redeems.
    parse::Json SaveExtras() const;
    // Those of every save not yet answered, on its way or waiting for a retry.
    std::vector<ResultPtr> m_unansweredSaves;
    RoutineHandle m_retryOffer;
    bool m_isUnwrittenFolderTold = false;
    // Of the last failed save.
    const char* m_retryMessageKey = "msg_error_parse_retry";
};

}  // namespace mv
