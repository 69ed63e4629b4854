// ParseManager's logins with an outside identity, and the linking of one to the current account.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "account/login/Identity.h"
#include "account/login/LoginKeys.h"
#include "backend/BackendBoxes.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "backend/auth/ParseAuthUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "parse/Users.h"
#include "services/gameservice/GameAgent.h"

namespace mv {

namespace {

using ResultPtr = std::shared_ptr<ParseResult>;
using LinkResultPtr = std::shared_ptr<ParseLinkUserResult>;

// Ends a login whose sign-in gave no identity: the waiting caller gets a cancelled result, and the
// player sees the message under this key.
void FailSignIn(ParseResult& result, const char* messageKey) {
    result.Cancel();
    BackendBoxes::Instance().ShowMessage(messageKey);
}

// The login's own write stores the identity's id in its column, as the server does at every write of an identity, so
// the login is the one write: the record has not been fetched yet, and its counters are not this account's.
Routine FinishLogin(parse::Task login, Identity identity, ResultPtr result) {
    ParseManager& manager = ParseManager::Instance();
    co_await WaitFor(login);
    // Only a failed login goes through Await, which carries its outcome into the result. A
    // successful one is finished below, after the linked id has been seen to.
    if (!login.Succeeded()) co_return co_await manager.Await(login, result);
    spdlog::info("{} successfully logged in.", manager.GetUserId());
    // An id that the record already holds for this login type is left as it is; only an empty one
    // is filled. This comes before Finish, so that whoever waits on the result finds the account
    // linked.
    if (!manager.IsUserAccountLinked(identity.loginType)) manager.SetAccountLinkedId(identity.loginType, identity.id);
    result->Finish(true);
}

// Unlike LoginWithGameService, it does not ask first who holds the id: the same call is made
// whether or not an account exists.
Routine LogInOrCreate(Identity identity, const char* signInErrorKey, ResultPtr result) {
    if (!identity.IsSignedIn()) co_return FailSignIn(*result, signInErrorKey);
    co_await FinishLogin(ParseAuthUtils::LogInWithAuthDataAsync(identity.accountType, identity.authData), identity,
                         result);
}

// Completes `result` when the link cannot be made; otherwise it stays open for the link itself.
Routine RefuseImpossibleLink(Identity identity, LinkResultPtr result) {
    ParseManager& manager = ParseManager::Instance();
    if (!manager.HasUser()) spdlog::warn("Current user is NULL");
    // An empty id must not reach the query below, and without a user there is no account to link
    // or to compare the holder with.
    if (!manager.HasUser() || !identity.IsSignedIn()) {
        co_return result->Cancel();
    }
    const auto holder = std::make_shared<ParseQueryUserResult>();
    co_await manager.QueryUserByLoginId(identity.loginType, identity.id, holder);
    // A failed query says nothing about who holds the identity, so it must not pass for "nobody".
    // The error goes along with the cancelled result.
    if (!holder->Success) {
        result->Exception = holder->Exception;
        result->Cancel();
    } else if (holder->User && holder->User->ObjectId() != manager.GetUserId()) {
        spdlog::info("Failed to linked! Existing account found! Load?");
        // The holder is handed over with the cancelled result, which lets the caller tell this
        // refusal from the others and offer that account.
        result->User = holder->User;
        result->Cancel();
    } else if (holder->User) {
        spdlog::info("DONE! Linked back original account");
        // The server already has this identity on the current account, so only the record's own
        // column is brought into line. The result stays open: Link then finds the account linked
        // and finishes at once.
        manager.SetAccountLinkedId(identity.loginType, identity.id);
    } else if (manager.IsUserAccountLinked(identity.loginType)) {
        spdlog::info("This account has previously linked with another account! Start new game!");
        // Nobody holds this identity, but the account carries another of the same type. With "A"
        // linked and a sign-in as "B", the link is refused and IsNewUser set, rather than "A"
        // being replaced.
        result->IsNewUser = true;
        result->Cancel();
    }
}

// A failure is the caller's to show. The two lines are for the log.
Routine Link(Identity identity, const char* startLine, const char* failureLine, LinkResultPtr result) {
    ParseManager& manager = ParseManager::Instance();
    co_await RefuseImpossibleLink(identity, result);
    if (result->IsCompleted) co_return;
    // Past the refusals, an account is linked here only when it was itself the holder, so there is
    // nothing to send.
    if (manager.IsUserAccountLinked(identity.loginType)) co_return result->Finish(true);

    spdlog::info(startLine);
    // The id goes into the record before the request is made, which is why a failed link has to
    // take it back below.
    manager.SetAccountLinkedId(identity.loginType, identity.id);
    const parse::Task link = ParseAuthUtils::LinkWithAuthDataAsync(identity.accountType, identity.authData);
    // Also when the asker is gone by then: the next save would store a link that does not exist.
    link.Then([link, linked = parse::Users::Current(), column = ParseUtils::GetLoginColumn(identity.loginType)] {
        // Nothing needs undoing after a success, without a user at the time of the request, or for
        // a login type that has no column.
        if (link.Succeeded() || !linked || !column) return;
        std::optional<RecordRow> record = RecordRow::OfCurrentUser();
        // Another user may be current by the time the answer comes. The comparison is with the
        // very object that was current at the request, so that nobody else's column is reverted.
        if (record && &record->Read() == linked.get()) record->Revert(*column);
    });
    co_await manager.Await(link, result, /*autoHandleError=*/false);
    if (!result->Success) spdlog::warn(failureLine);
}

// A guest has no outside identity linked, and the session in use is the one whose token the device
// stored for its guest. Setting a linked id ends this, so it must be asked before
// SetAccountLinkedId.
bool IsGuest(const ParseManager& manager) {
    return !manager.IsUserAccountLinked() &&
           KeyValueStore::GetString(LoginKeys::GUEST_SESSION_TOKEN) == parse::Users::SessionToken();
}

// Needs a current user, which RefuseImpossibleLink has made sure of. The outside id becomes the
// username, and the session token goes along with the object id.
parse::Task RegisterGuest(const Identity& identity) {
    return parse::Users::CallWritingOwnRow("registerAnonymous", {{"objectId", parse::Users::Current()->ObjectId()},
                                                                 {"sessionToken", parse::Users::SessionToken()},
                                                                 {"username", identity.id},
                                                                 {"authData", identity.authData}});
}

}  // namespace

// Linked means that the record holds a non-empty id for this type; the server is not asked.
bool ParseManager::IsUserAccountLinked(LOGIN_TYPE type) const {
    return !ParseUtils::GetUserLoginID(User(), type).empty();
}

// GUEST is not among the types asked about, so a guest account counts as unlinked.
bool ParseManager::IsUserAccountLinked() const {
    using enum LOGIN_TYPE;
    return std::ranges::any_of(std::array{FACEBOOK, GAME_CENTER, GOOGLE_PLAY, APPLE},
                               [this](LOGIN_TYPE type) { return IsUserAccountLinked(type); });
}

void ParseManager::SetAccountLinkedId(LOGIN_TYPE type, const std::string& id) {
    // A type without a column is passed over silently. The change is made to the record here;
    // sending it is left to a save.
    if (const std::optional<ColumnName> column = ParseUtils::GetLoginColumn(type)) Record().Set(*column, id);
}

std::string ParseManager::GetGameAgentId() { return GameAgent::Instance().getAccountId(); }

Routine ParseManager::LoginWithGameService(ResultPtr result) {
    Identity identity;
    co_await SignInToGameService(&identity, /*giveUpWhenSlow=*/true);
    if (!identity.IsSignedIn()) co_return FailSignIn(*result, "msg_login_gp_error");

    const auto holder = std::make_shared<ParseQueryUserResult>();
    co_await QueryUserByLoginId(identity.loginType, identity.id, holder);
    // Taking a failed query for "no holder" would sign up a new account for a player who may
    // already have one.
    if (!holder->Success) {
        result->Exception = holder->Exception;
        co_return result->Cancel();
    }
    if (!holder->User) spdlog::info("Registering user: {}", identity.id);
    // The lookup decides between the two calls: a known holder is logged in, an unheld id is
    // signed up.
    const parse::Task login = holder->User ? ParseAuthUtils::LogInGPGamesAsync(identity.authData)
                                           : ParseAuthUtils::SignUpGPGamesAsync(identity.authData);
    co_await FinishLogin(login, identity, result);
    if (!holder->User && result->Success) spdlog::info("{} successfully registered.", identity.id);
}

Routine ParseManager::LoginWithFB(ResultPtr result) {
    Identity identity;
    co_await SignInToFacebook(&identity, /*fetchProfilePic=*/true);
    co_await LogInOrCreate(identity, "msg_login_fb_error", result);
}

Routine ParseManager::LoginWithSIWA(ResultPtr result) {
    Identity identity;
    co_await SignInToApple(&identity, /*reuseStoredCredential=*/true);
    co_await LogInOrCreate(identity, "msg_login_apple_error", result);
}

Routine ParseManager::LinkWithGameService(LinkResultPtr result) {
    Identity identity;
    // Without a user no sign-in is started; the identity stays empty and the refusal below cancels
    // the result.
    if (HasUser()) co_await SignInToGameService(&identity, /*giveUpWhenSlow=*/false);
    if (HasUser() && !identity.IsSignedIn()) spdlog::warn("Failed to connect GameService");
    co_await RefuseImpossibleLink(identity, result);
    if (result->IsCompleted) co_return;

    spdlog::info("Linking current user");
    // After a link back the id is already set by RefuseImpossibleLink, so such an account is no
    // guest here and takes the ordinary link.
    const bool isGuest = IsGuest(*this);
    const parse::Task link = isGuest ? RegisterGuest(identity) : ParseAuthUtils::LinkGPGamesAsync(identity.authData);
    co_await WaitFor(link);
    if (isGuest && !link.Succeeded()) spdlog::warn("Cloud Script RegisterAnonymous failed");
    // Nothing has to be reverted on failure, unlike in Link, because the id is set only after the
    // link succeeded. A guest's failure is not handled automatically.
    if (!link.Succeeded()) co_return co_await Await(link, result, /*autoHandleError=*/!isGuest);
    // The link's write stored the id in its column.
    SetAccountLinkedId(identity.loginType, identity.id);
    result->Finish(true);
}

Routine ParseManager::LinkWithFB(LinkResultPtr result, bool fetchProfilePic) {
    Identity identity;
    co_await SignInToFacebook(&identity, fetchProfilePic);
    // There is no early return: an identity without an id is cancelled by the first check within
    // Link.
    if (!identity.IsSignedIn()) spdlog::warn("Failed to log in FB");
    co_await Link(identity, "Linking current user with FB", "Facebook linking failed", result);
}

Routine ParseManager::LinkWithSIWA(LinkResultPtr result) {
    Identity identity;
    co_await SignInToApple(&identity, /*reuseStoredCredential=*/false);
    co_await Link(identity, "Linking current user with Apple", "SIWA linking failed", result);
}

}  // namespace mv
