/*
 * Holds the requests that need a logged-in player: Graph queries, the app request dialog and the
 * login check in front of them. Most queries go through AskGraph, which waits for the SDK's
 * answer, parses it and lets a small reader copy the wanted fields before the result completes.
 * SendAppRequest follows the same steps by hand, because it takes recipients from the answer
 * instead of a JSON body.
 */
#include <nlohmann/json.hpp>

#include <spdlog/spdlog.h>

#include "services/facebook/FBManager.h"

namespace mv {
namespace {

using parse::Json;
using PendingAnswer = std::shared_ptr<std::optional<FacebookAnswer>>;

constexpr int MAX_APP_REQUEST_RECIPIENTS = 50;

// Makes the SDK callback that fills the slot a routine is waiting on. It shares ownership, so a
// late answer still has somewhere to go.
std::function<void(FacebookAnswer)> Into(const PendingAnswer& answer) {
    return [answer](FacebookAnswer given) { *answer = std::move(given); };
}

// A missing key or a value of another type gives an empty text, so an id sent as the number 42
// reads as "".
std::string TextOf(const Json& object, const char* key) {
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? value->get<std::string>() : "";
}

// Without a "data" list the callers' loops simply run zero times.
Json EntriesOf(const Json& body) { return body.contains("data") ? body["data"] : Json::array(); }

}  // namespace

// On failure the result is already cancelled, so the caller must return without completing it. The
// new login runs on its own, and the refused request is not repeated after it; the game has to ask
// again.
bool FBManager::ValidateLogin(FBRequestResult& result) {
    if (IsLoggedIn()) return true;
    spdlog::info("FB not logged in! Trying to Relog");
    Start(LogInAgain());
    result.ErrorMessage = FBError::NOT_LOGGED_IN;
    result.Cancel();
    return false;
}

Routine FBManager::LogInAgain() {
    // The login gets its own record, so its outcome is only logged and the refused request keeps
    // NOT_LOGGED_IN.
    const auto login = std::make_shared<FBRequestResult>();
    co_await LoginFB(login, /*fetchProfilePic=*/false);
    login->Success ? spdlog::info("Successfully logged in FB")
                   : spdlog::info("Failed to login FB | {}", login->ErrorMessage);
}

Routine FBManager::AskGraph(ResultPtr result, std::string method, std::string path,
                            std::function<void(const Json&)> read) {
    if (!ValidateLogin(*result)) co_return;
    const auto answer = std::make_shared<std::optional<FacebookAnswer>>();
    m_sdk->Graph(method, path, Into(answer));
    co_await WaitUntil([answer] { return answer->has_value(); });
    if (HandleFBError(**answer, *result)) co_return result->Cancel();
    // Malformed JSON throws nothing and becomes a discarded value, from which TextOf and EntriesOf
    // return empty texts and lists.
    read(Json::parse((*answer)->body, nullptr, /*allow_exceptions=*/false));
    result->Finish(true);
}

Routine FBManager::GetMe(ResultPtr result) {
    return AskGraph(std::move(result), "GET", "/me", [this](const Json& me) {
        // Replaces the whole record, so fields absent from the answer become empty. The id comes
        // from the token, not from the answer.
        m_me = {TextOf(me, "name"), TextOf(me, "first_name"), TextOf(me, "last_name"), TextOf(me, "email"),
                UserId(),           TextOf(me, "gender"),     TextOf(me, "locale")};
    });
}

Routine FBManager::IsPermissionGranted(std::string permission, std::shared_ptr<FBPermissionResult> result) {
    // The reader and AskGraph share one record. Do not move `result` into the call: arguments are
    // evaluated in no fixed order, so the capture could end up empty.
    return AskGraph(result, "GET", "/me/permissions/" + permission, [permission, result](const Json& body) {
        for (const Json& entry : EntriesOf(body)) {
            // One matching entry with the status "granted" is enough, and later entries cannot
            // undo it.
            result->Granted |= TextOf(entry, "permission") == permission && TextOf(entry, "status") == "granted";
        }
    });
}

Routine FBManager::RemovePermissions(std::shared_ptr<FBPermissionResult> result) {
    // The answer's body is not needed, so success only means that no error or cancel came back.
    // Granted is left as it was.
    return AskGraph(std::move(result), "DELETE", "/me/permissions", [](const Json&) {});
}

Routine FBManager::GetFriends(std::shared_ptr<FBFriendResult> result) {
    return AskGraph(result, "GET", "/me/friends", [result](const Json& body) {
        for (const Json& entry : EntriesOf(body))
            result->FriendIDList.push_back({TextOf(entry, "name"), TextOf(entry, "id")});
    });
}

Routine FBManager::SendAppRequest(std::shared_ptr<FBAppRequestResult> result, std::string message, std::string title,
                                  std::string data) {
    if (!ValidateLogin(*result)) co_return;
    const auto answer = std::make_shared<std::optional<FacebookAnswer>>();
    m_sdk->AppRequest({message, title, data, MAX_APP_REQUEST_RECIPIENTS}, Into(answer));
    co_await WaitUntil([answer] { return answer->has_value(); });
    // After an error or cancel the list is left alone, so a fresh record finishes as failed. An
    // answer that names no recipients also counts as a failure.
    if (!HandleFBError(**answer, *result)) result->SentIDList = (*answer)->recipients;
    result->Finish(!result->SentIDList.empty());
}

}  // namespace mv
