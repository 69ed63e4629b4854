/*
 * Holds the one current user and session token of the process and mirrors them to the stored
 * USER_STATE. Logins end in SetCurrent, which replaces both, stores them and tells the registered
 * providers whether their link exists; LoadStoredUser restores them from storage. Calls that
 * change the row afterwards go through OnRowSynced to renew the stored copy. Unsaved changes are
 * stored apart, under the id of the user they belong to.
 */
#include "parse/Users.h"

#include <map>
#include <nlohmann/json.hpp>

#include "parse/Client.h"

namespace parse {

namespace {

// `user` and `sessionToken` are replaced together. The check and the listeners may be empty: an
// empty `isAcceptable` accepts every row, and an empty listener is skipped.
struct Login {
    ObjectPtr user;
    std::string sessionToken;
    bool isStoredUserDamaged = false;
    std::function<bool(const Json& row)> isAcceptable;
    std::function<void()> stepBackListener;
    std::function<void()> rebaseListener;
    std::function<void(const Task& taken)> answeredRowListener;
    std::map<std::string, std::shared_ptr<IParseAuthenticationProvider>> providers;
};

// The static is built at the first call, so it doesn't depend on the order in which other files'
// globals are initialised.
Login& State() {
    static Login login;
    return login;
}

// Null both when nobody is logged in and when the user lacks this link, so callers needn't tell
// the two apart.
const Json& LinkOf(const std::string& authType) {
    static const Json NOTHING;
    return State().user ? At(State().user->Get("authData"), authType) : NOTHING;
}

// Runs after each sync of the current row, not just after a login, so a provider has to bear being
// told the same thing repeatedly.
void TellProviders() {
    for (const auto& [authType, provider] : State().providers) {
        if (const Json& link = LinkOf(authType); link.is_null()) {
            provider->Deauthenticate();
        } else {
            provider->RestoreAuthentication(link);
        }
    }
}

// Also judges the stored user, which is kept in the same shape as a login answer.
bool IsLoginAnswer(const Json& answer) {
    return At(answer, "objectId").is_string() && At(answer, "sessionToken").is_string();
}

bool IsAcceptableRow(const Json& row) { return !State().isAcceptable || State().isAcceptable(row); }

// Both checks come before SetCurrent, so a refused answer leaves the present login as it was.
void AcceptLogin(const Json& answer, const Task& task) {
    if (!IsLoginAnswer(answer) || !IsAcceptableRow(answer)) return task.Fail(Client::UnexpectedAnswer());
    Users::SetCurrent(Object::Decode(USER_CLASS, answer), ToString(At(answer, "sessionToken")));
    task.Succeed();
}

Error NobodyLoggedIn() { return {ErrorCode::SessionMissing, "Nobody is logged in"}; }

// The empty token keeps the present session out of the request.
TaskOf<Json> PostAsNobody(const std::string& path, const Json& body) {
    return Client::Instance().RequestAs("", "POST", path, body);
}

}  // namespace

std::shared_ptr<const Object> Users::Current() { return State().user; }

const ObjectPtr& Users::CurrentToWrite(CurrentUserWriteKey /*key*/) { return State().user; }

Task Users::SaveCurrent(Effect effect) {
    if (!State().user) return Task::Failed(NobodyLoggedIn());
    return State().user->Save(effect);
}

Task Users::FetchCurrent() {
    if (!State().user) return Task::Failed(NobodyLoggedIn());
    return State().user->Fetch();
}

const std::string& Users::SessionToken() { return State().sessionToken; }

void Users::SetCurrent(ObjectPtr user, std::string sessionToken) {
    State().user = std::move(user);
    State().sessionToken = std::move(sessionToken);
    State().isStoredUserDamaged = false;
    // OnRowSynced stores the token along with the row, so the token must be set by now. It also
    // tells the providers, which is why only the path without a user does so below.
    if (Current()) return OnRowSynced(*Current());
    Client::Instance().WriteState(USER_STATE, Json());
    TellProviders();
}

bool Users::IsStoredUserDamaged() { return State().isStoredUserDamaged; }

void Users::SetRowCheck(std::function<bool(const Json& row)> isAcceptable) {
    State().isAcceptable = std::move(isAcceptable);
}

bool Users::IsAcceptable(const Json& row) { return IsAcceptableRow(row); }

void Users::SetStepBackListener(std::function<void()> listener) { State().stepBackListener = std::move(listener); }

void Users::SetRebaseListener(std::function<void()> listener) { State().rebaseListener = std::move(listener); }

void Users::SetAnsweredRowListener(std::function<void(const Task& taken)> listener) {
    State().answeredRowListener = std::move(listener);
}

void Users::TakeAnsweredRow(Json row) {
    const ObjectPtr& user = State().user;
    // An answer may arrive after a logout or a switch of account; a row with another id is
    // dropped.
    if (!user || At(row, "objectId") != user->ObjectId()) return;
    const Task taken = user->TakeAnsweredRow(std::move(row));
    if (State().answeredRowListener) State().answeredRowListener(taken);
}

void Users::OnSteppedBack() {
    if (State().stepBackListener) State().stepBackListener();
}

void Users::OnRebased() {
    if (State().rebaseListener) State().rebaseListener();
}

void Users::LoadStoredUser() {
    const Json stored = Client::Instance().ReadState(USER_STATE);
    State().user = IsLoginAnswer(stored) ? Object::Decode(USER_CLASS, stored) : nullptr;
    State().sessionToken = State().user ? ToString(At(stored, "sessionToken")) : "";
    // Tells a stored entry without a usable id or token from no entry at all: both leave nobody
    // logged in, but only the first counts as damaged.
    State().isStoredUserDamaged = !State().user && Client::Instance().HasState(USER_STATE);
    TellProviders();
}

void Users::OnRowSynced(const Object& row) {
    // Compares addresses, not ids: another object for the same row doesn't overwrite the stored
    // user.
    if (&row != Current().get()) return;
    Json stored = row.EncodeSaved();
    stored["sessionToken"] = SessionToken();
    Client::Instance().WriteState(USER_STATE, stored);
    TellProviders();
}

Task Users::SignUp(const ObjectPtr& user) {
    Json columns = user->BeginSave();
    const auto request = PostAsNobody("users", columns);
    // The password is needed for the request, so it's removed only afterwards. It has to go before
    // the continuation copies `columns`, which FinishSave receives.
    columns.erase("password");
    user->Remove("password");
    user->Revert("password");
    return request.Continue<Task>([user, columns](const Json& answer, const Task& task) {
        if (!IsLoginAnswer(answer) || !user->FinishSave(columns, answer)) return task.Fail(Client::UnexpectedAnswer());
        SetCurrent(user, ToString(At(answer, "sessionToken")));
        task.Succeed();
    });
}

Task Users::LogIn(const std::string& username, const std::string& password) {
    return PostAsNobody("login", {{"username", username}, {"password", password}}).Continue<Task>(AcceptLogin);
}

Task Users::Become(const std::string& sessionToken) {
    return Client::Instance().RequestAs(sessionToken, "GET", "users/me", Json()).Continue<Task>(AcceptLogin);
}

Task Users::LogInWith(const std::string& authType, const Json& authData) {
    // Puts the link just used into the answer before it is decoded, so that LinkOf finds it and
    // the provider is restored, not deauthenticated. With type "demo" and data {"id": "7"}, a
    // missing "authData" becomes {"demo": {"id": "7"}}; links already in the answer stay.
    return PostAsNobody("users", {{"authData", {{authType, authData}}}})
        .Continue<Task>([authType, authData](Json answer, const Task& task) {
            if (IsLoginAnswer(answer)) {
                if (!answer["authData"].is_object()) answer["authData"] = Json::object();
                answer["authData"][authType] = authData;
            }
            AcceptLogin(answer, task);
        });
}

void Users::KeepUnsavedChanges() {
    const ObjectPtr& user = State().user;
    // With nothing unsaved, changes kept earlier stay in storage.
    if (!user || !user->IsDirty()) return;
    KeepChanges(user->UnsavedChanges());
}

void Users::KeepChanges(const Json& changes) {
    const ObjectPtr& user = State().user;
    if (!user) return;
    // The id lets TakeKeptChanges drop the changes when somebody else is logged in by then.
    Client::Instance().WriteState(KEPT_CHANGES_STATE, {{"objectId", user->ObjectId()}, {"changes", changes}});
}

MergeFault Users::TakeKeptChanges() {
    const Json kept = Client::Instance().ReadState(KEPT_CHANGES_STATE);
    if (kept.is_null()) return MergeFault::NONE;
    // Forgotten before they are applied, so kept changes are taken at most once, and are gone too
    // when they belong to another user. NONE therefore doesn't prove that anything was applied.
    ForgetKeptChanges();
    const ObjectPtr& user = State().user;
    if (!user || At(kept, "objectId") != user->ObjectId()) return MergeFault::NONE;
    const MergeFault fault = user->TakeUnsavedChanges(At(kept, "changes"));
    user->KeepOnDeviceWhileKeptOver();
    return fault;
}

void Users::ForgetKeptChanges() { Client::Instance().WriteState(KEPT_CHANGES_STATE, Json()); }

Task Users::LogOut() {
    Task task;
    // Ending a session changes nothing that the player played or that others read: it completes the logout or the
    // switch of account that asked for it, and a session left open ends at that account's next start, which ends every
    // other.
    const auto request = Client::Instance().Request("POST", "logout", Json::object(), Effect::FollowsUp);
    // Uses Then because Continue would pass on every failure. An invalid token means the session
    // is already gone, so it counts as logged out; after other failures the user stays logged in.
    request.Then([request, task] {
        if (request.Failure() && request.Failure()->code != ErrorCode::InvalidSessionToken) {
            return task.Fail(*request.Failure());
        }
        SetCurrent(nullptr, "");
        task.Succeed();
    });
    return task;
}

Task Users::RequestPasswordReset(const std::string& email) {
    return PostAsNobody("requestPasswordReset", {{"email", email}});
}

TaskOf<ObjectPtr> Users::CurrentSession() {
    return Client::Instance().Get("sessions/me").Continue<TaskOf<ObjectPtr>>([](const Json& answer, const auto& task) {
        if (!At(answer, "objectId").is_string()) return task.Fail(Client::UnexpectedAnswer());
        task.Succeed(Object::Decode(SESSION_CLASS, answer));
    });
}

Task Users::LinkWith(const std::string& authType, const Json& authData) {
    const ObjectPtr user = State().user;
    if (!user) return Task::Failed(NobodyLoggedIn());
    Task task;
    // Copied before the save because only the new link is sent, while the row needs the earlier
    // ones beside it.
    const Json earlierLinks = user->Get("authData");
    const Task save = user->SaveWith({{"authData", {{authType, authData}}}});
    save.Then([user, earlierLinks, authType, authData, save, task] {
        if (save.Succeeded()) {
            Json links = earlierLinks.is_object() ? earlierLinks : Json::object();
            links[authType] = authData;
            user->Merge({{"authData", links}});
            OnRowSynced(*user);
        }
        // Comes last, so whoever waits on `task` finds the links merged and, if the user is still
        // current, stored.
        task.Follow(save);
    });
    return task;
}

TaskOf<Json> Users::CallWritingOwnRow(const std::string& function, Json parameters) {
    const ObjectPtr user = State().user;
    if (!user) return TaskOf<Json>::Failed(NobodyLoggedIn());
    // The version the call builds on is fixed here and used twice: sent along with the parameters,
    // and handed back with the version in the answer.
    const Json base = user->SavedVersion();
    parameters[BASE_COLUMN] = base;
    const TaskOf<Json> call = Client::Instance().CallFunction(function, parameters);
    // Added before the caller gets the task, so the row has its new version by the time the
    // caller's continuations run.
    call.Then([user, base, call] {
        if (!call.Succeeded()) return;
        user->TakeVersionWrittenOn(base, At(call.Result(), VERSION_COLUMN));
        OnRowSynced(*user);
    });
    return call;
}

bool Users::IsLinked(const std::string& authType) { return !LinkOf(authType).is_null(); }

void Users::RegisterProvider(std::shared_ptr<IParseAuthenticationProvider> provider) {
    // Read before `provider` is moved from. A second provider of the same type replaces the first,
    // and the newcomer learns of its link at once.
    const std::string authType = provider->AuthType();
    State().providers[authType] = std::move(provider);
    TellProviders();
}

}  // namespace parse
