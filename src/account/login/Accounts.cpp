// ParseManager's guest and e-mail accounts, the account's status, and its sessions.
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "account/login/LoginKeys.h"
#include "backend/DeploymentSettings.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/ISec.h"
#include "parse/Client.h"
#include "parse/Query.h"
#include "parse/Users.h"
#include "services/facebook/FBManager.h"

namespace mv {

using parse::Client;
using parse::Users;

namespace {

// The token and its application go together, since one says where the other is valid. The removal
// is not flushed here: `RecoverGuest` does so itself, and `LogoutParseUser` through
// `SetIsLogoutRequired`.
void ForgetGuestToken() {
    KeyValueStore::Remove(LoginKeys::GUEST_SESSION_TOKEN);
    KeyValueStore::Remove(LoginKeys::GUEST_SESSION_APPLICATION);
}

// The guest's token, when it is one of this backend's.
std::string GuestTokenHere() {
    const std::string& application = Client::Instance().ApplicationId();
    // A token stored without an application counts as this backend's, because the current id is
    // the default.
    const bool isHere = KeyValueStore::GetString(LoginKeys::GUEST_SESSION_APPLICATION, application) == application;
    return isHere ? KeyValueStore::GetString(LoginKeys::GUEST_SESSION_TOKEN) : std::string();
}

// The player is told once; what is left leads nowhere, so the next start is that of a new device. A token of
// another backend is not this guest's, and stays.
void ForgetLostGuest(ParseRecoveryResult& result) {
    spdlog::warn("This device's guest cannot be recovered");
    Users::SetCurrent(nullptr, "");
    // Told apart from a failure: `RecoverGuest` still finishes with success, so the start goes on
    // while the caller can tell the player.
    result.IsGuestLost = true;
}

}  // namespace

Routine ParseManager::CreateAnonymousUser(ResultPtr result) {
    using TokenTask = parse::TaskOf<std::string>;
    spdlog::info("Creating anonymous login...");
    const auto creation = Client::Instance()
                              .CallFunction("createAnonymous", {{"guid", parse::NewGuid()}})
                              .Continue<TokenTask>([](const parse::Json& reply, const TokenTask& task) {
                                  // The reply is a string that itself holds JSON, so it is parsed
                                  // once more to reach the token. A reply without one fails the
                                  // task.
                                  const parse::Json account = parse::ParseJson(parse::ToString(reply));
                                  const std::string token = parse::ToString(parse::At(account, "sessionToken"));
                                  token.empty() ? task.Fail(Client::UnexpectedAnswer()) : task.Succeed(token);
                              });
    co_await WaitFor(creation);
    // `Await` is given the finished task only to pass its failure on. On success the result stays
    // open, because the sign-in below completes it.
    if (!creation.Succeeded()) co_return co_await Await(creation, result);
    // Stored and flushed before the sign-in. If that fails or the game ends in between,
    // `RecoverGuest` finds the token at the next start; otherwise the new account would be out of
    // reach.
    KeyValueStore::SetString(LoginKeys::GUEST_SESSION_TOKEN, creation.Result());
    KeyValueStore::SetString(LoginKeys::GUEST_SESSION_APPLICATION, Client::Instance().ApplicationId());
    KeyValueStore::Flush();
    co_await SignInAnonymousUser(creation.Result(), result);
}

Routine ParseManager::SignInAnonymousUser(std::string token, ResultPtr result) {
    co_await Await(Users::Become(token), result);
    if (result->Success) spdlog::info("Anonymous successfully logged in.");
}

// The user name is an e-mail address, so the log has the user's id instead.
Routine ParseManager::LoginParseUser(std::string username, std::string password, ResultPtr result) {
    co_await Await(Users::LogIn(username, password), result);
    if (result->Success) spdlog::info("{} successfully logged in.", GetUserId());
}

Routine ParseManager::_RegisterParseUser(std::string id, std::string password, ResultPtr result) {
    co_await Await(Users::SignUp(ParseUtils::CreateNewParseUser(id, password)), result);
    if (result->Success) spdlog::info("New user registered: {}", GetUserId());
}

Routine ParseManager::ResetPassword(std::string email, ResultPtr result) {
    co_await Await(Users::RequestPasswordReset(email), result);
}

Routine ParseManager::FetchUserStatus(std::shared_ptr<ParseUserStatusResult> result) {
    const auto call = Client::Instance().CallFunction("getUserStatus", parse::Effect::Reads);
    co_await Await(call, result);
    if (!result->Success) co_return;
    // Tampering with the reply must not lift a ban.
    const auto status = ISec(DeploymentSettings::Current().accountCipher).TryDecryptS(parse::ToString(call.Result()));
    // A reply that cannot be decrypted counts as a ban, while a readable status other than the
    // banned one counts as normal. A failed call never gets here and leaves `UserStatus` as it
    // was.
    const bool isBanned = !status || *status == ParseUtils::GetUserStatusString(USER_STATUS::BANNED);
    result->UserStatus = isBanned ? USER_STATUS::BANNED : USER_STATUS::NORMAL;
}

Routine ParseManager::CheckForDuplicateLogin(ResultPtr result) {
    if (!HasUser()) {
        spdlog::warn("Current user is NULL!");
        // Without a user there are no sessions to compare, which counts as success.
        co_return result->Finish(true);
    }
    spdlog::info("Get current session");
    const auto session = Users::CurrentSession();
    co_await WaitFor(session);
    // Only a failure is passed on here; after a success the query for the other sessions completes
    // the result.
    if (!session.Succeeded()) co_return co_await Await(session, result);

    spdlog::info("Checking for duplicate login");
    // Finds the sessions of this user apart from the one in use, which must be excluded or the
    // deletion below would log this device out as well.
    const auto others = parse::Query(parse::SESSION_CLASS)
                            .WhereEqualTo("user", User().Pointer())
                            .WhereNotEqualTo("objectId", session.Result()->ObjectId())
                            .Find();
    co_await Await(others, result);
    if (others.Result().empty()) co_return;
    // Ending them completes the login or the start that found them; one lost here ends them at the next start.
    Start(DeleteAllObjects(std::make_shared<ParseResult>(), others.Result(), /*autoHandleError=*/true,
                           parse::Effect::FollowsUp));
}

Routine ParseManager::LogoutParseUser(ResultPtr result, bool logoutFb) {
    // The outcome of the Facebook logout is dropped and does not hold up the game's own logout.
    if (logoutFb) co_await FBManager::Instance().LogoutFB(std::make_shared<FBRequestResult>());
    if (HasUser()) {
        spdlog::info("Logging out user: {}", GetUserId());
        co_await Await(Users::LogOut(), result);
        // After a failed logout the guest's token and the mark for a required logout both stay, so
        // the logout can be tried again.
        if (!result->Success) co_return;
        spdlog::info("User Logged Out");
    }
    // A token left behind would let `RecoverGuest` sign the guest in again at the next start.
    ForgetGuestToken();
    SetIsLogoutRequired(false);
    result->Finish(true);
}

// Finishes with success when a user is present, when there is nothing to recover, when the guest
// is back and when the guest is lost for good. Only a failure that may pass is reported as one.
Routine ParseManager::RecoverGuest(std::shared_ptr<ParseRecoveryResult> result) {
    if (HasUser()) co_return result->Finish(true);
    const std::string token = GuestTokenHere();
    if (token.empty()) {
        // No token and no damage is simply a device without a guest. A damaged stored user means
        // that there was a player, who can no longer be reached.
        if (Users::IsStoredUserDamaged()) ForgetLostGuest(*result);
        co_return result->Finish(true);
    }
    spdlog::info("Recovering the guest from the device's session token");
    const parse::Task become = Users::Become(token);
    co_await WaitFor(become);
    if (become.Succeeded()) {
        spdlog::info("Anonymous successfully logged in.");
        co_return result->Finish(true);
    }
    // Any other failure may pass, and the next start tries again.
    if (become.Failure()->code != parse::ErrorCode::InvalidSessionToken) co_return co_await Await(become, result);
    // Removed and flushed before the loss is reported, so the next start does not try the same
    // dead token again.
    ForgetGuestToken();
    KeyValueStore::Flush();
    ForgetLostGuest(*result);
    result->Finish(true);
}

bool ParseManager::IsLogoutRequired() {
    // The mark holds for the user it was set for: set for A, it does not log out B. Without a
    // current user the stored number alone decides.
    const bool meansAnotherUser =
        Users::Current() && KeyValueStore::GetString(LoginKeys::LOGOUT_USER_ID) != Users::Current()->ObjectId();
    return KeyValueStore::GetInt(LoginKeys::LOGOUT_REQUIRED) != 0 && !meansAnotherUser;
}

void ParseManager::SetIsLogoutRequired(bool required) {
    KeyValueStore::SetInt(LoginKeys::LOGOUT_REQUIRED, required ? 1 : 0);
    // The id lets `IsLogoutRequired` tell whether the mark is meant for the user who is logged in
    // then.
    KeyValueStore::SetString(LoginKeys::LOGOUT_USER_ID, Instance().GetUserId());
    KeyValueStore::Flush();
}

}  // namespace mv
