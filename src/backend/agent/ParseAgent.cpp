// Start-up, state and preconditions of the agent, and the operations on the configuration and the user's row.
#include "backend/agent/ParseAgent.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "backend/RecordRow.h"
#include "backend/agent/ParseSetting.h"
#include "backend/auth/ParseAuthUtils.h"
#include "foundation/Enum.h"
#include "foundation/native/MainThreadDispatcher.h"
#include "parse/Client.h"

namespace mv {

using parse::Client;
using parse::Users;

// The function-local static is built once, on the first call, even if several threads arrive
// together; that call also runs the constructor, which connects.
ParseAgent& ParseAgent::Instance() {
    static ParseAgent agent;
    return agent;
}

ParseAgent::ParseAgent() {
    const ParseServerSet set = ParseSetting::Instance().CurrentServerSet();
    if (ParseSetting::Instance().isLogging()) spdlog::info("Use Set Name: {}", set.name);
    init(set.appId, set.dotNetKey, set.server);
}

void ParseAgent::init(const std::string& applicationId, const std::string& dotNetKey, const std::string& serverUrl) {
    ParseAuthUtils::Initialize(serverUrl, applicationId, dotNetKey);
}

// A probe that is set decides alone, and the server's address is not tried.
bool ParseAgent::IsConnectionReachable() const {
    return m_reachabilityProbe ? m_reachabilityProbe()
                               : parse::Http::IsNetworkReachable(Client::Instance().ServerUrl());
}

bool ParseAgent::IsCurrentUserAvailable() { return Users::Current() != nullptr; }

// Stricter than having a user: a user whose session token is empty counts as logged in but not as
// authenticated.
bool ParseAgent::IsUserDataAuthenticated() { return IsCurrentUserAvailable() && !Users::SessionToken().empty(); }

// The first test must stay first, since it keeps Current() from being dereferenced when it is
// null.
bool ParseAgent::IsUserDataAvailable() { return IsCurrentUserAvailable() && Users::Current()->IsDataAvailable(); }

bool ParseAgent::isUserLinked(Type type) { return ParseAuthUtils::IsCurrentUserLinked(type); }

std::string ParseAgent::getLinkedID(Type type) { return ParseAuthUtils::GetLinkedID(type); }

// A task without a failure gives the default report, whose code is SUCCESS although its
// parseErrorCode is OtherCause, so callers must judge by code. Cancellation is tested before the
// general failure, or it would be reported as PF_ERRORCODE.
PFReport ParseAgent::checkTaskComplete(const parse::Task& task) {
    const auto& failure = task.Failure();
    if (!failure) return {};
    if (task.IsCancelled()) return {PFCode::PF_CANCELLED, parse::ErrorCode::OtherCause, "Task Cancelled."};
    if (ParseSetting::Instance().isLogging()) spdlog::info("InnerExceptions: {}", failure->Describe());
    return {PFCode::PF_ERRORCODE, failure->code, failure->message};
}

// Without a callback nothing is attached, and the request, already started by the caller, goes on
// unreported. The task is captured by value so that its outcome can still be read when the
// main-thread queue runs the inner function, after this call has returned.
void ParseAgent::ReportWhenDone(const parse::Task& task, Done done) {
    if (!done) return;
    task.Then([task, done = std::move(done)] {
        MainThreadDispatcher::enqueue([task, done] { done(checkTaskComplete(task)); });
    });
}

// Returns the condition itself so that callers can chain checks with && or ||. The chain stops at
// the first check that fails, so just one failure is reported. An empty callback is allowed: the
// check then fails silently, with the same return value.
bool ParseAgent::Check(bool holds, PFCode code, std::string text, const Done& done) {
    if (!holds && done) done({code, parse::ErrorCode::OtherCause, std::move(text)});
    return holds;
}

// Not static like its neighbours, because the answer may come from this agent's own probe.
bool ParseAgent::checkHasInternet(const Done& done) const {
    return Check(IsConnectionReachable(), PFCode::NO_CONNECTION, "No Internet Connection", done);
}

bool ParseAgent::checkIsNoUser(const Done& done) {
    return Check(!IsCurrentUserAvailable(), PFCode::USER_ALREADY_LOGIN, "User already Login", done);
}

bool ParseAgent::checkIsUserLogin(const Done& done) {
    return Check(IsCurrentUserAvailable(), PFCode::USER_NO_LOGIN, "User no Login", done);
}

bool ParseAgent::checkIsUserAuthenticated(const Done& done) {
    return Check(IsUserDataAuthenticated(), PFCode::USER_DATA_NOT_AUTHENTICATED, "User Data Not Authenticated", done);
}

bool ParseAgent::checkIsUserLinked(Type type, const Done& done) {
    return Check(isUserLinked(type), PFCode::USER_NOT_LINKED, fmt::format("User Not Linked to {}", EnumName(type)),
                 done);
}

bool ParseAgent::checkIsUserUnlinked(Type type, const Done& done) {
    return Check(!isUserLinked(type), PFCode::USER_ALREADY_LINKED,
                 fmt::format("User already Linked to {}", EnumName(type)), done);
}

// When the check fails it has already called the callback, so nothing more may be reported here.
void ParseAgent::syncConfigFile(const Done& done) {
    if (checkHasInternet(done)) ReportWhenDone(Client::Instance().FetchConfig(), done);
}

const parse::Json& ParseAgent::currentParseConfig() { return Client::Instance().CurrentConfig(); }

void ParseAgent::syncCurrentUser(const Done& done) {
    if (checkHasInternet(done) && checkIsUserLogin(done)) ReportWhenDone(Users::FetchCurrent(), done);
}

// The order of checks decides the code reported: with no user it is USER_NO_LOGIN, and
// USER_DATA_NOT_AUTHENTICATED is left for a user with an empty session token. Swapping the last
// two would hide the first case.
void ParseAgent::saveUserData(const Done& done) {
    if (!checkHasInternet(done) || !checkIsUserLogin(done) || !checkIsUserAuthenticated(done)) return;
    ReportWhenDone(Users::SaveCurrent(), done);
}

parse::Json ParseAgent::getUserData(const std::string& key) const {
    return IsConnectionReachable() && IsUserDataAuthenticated() ? Users::Current()->Get(key) : Json();
}

// Sets the column through RecordRow, like the game's own writes, and does not itself call a save;
// saveUserData does that.
bool ParseAgent::setUserData(ColumnName key, const Json& data) const {
    if (!IsConnectionReachable() || !IsUserDataAuthenticated()) return false;
    std::optional<RecordRow> record = RecordRow::OfCurrentUser();
    // The row to write is looked up separately from the checks above and may still be missing, so
    // the return value follows the row and not the checks.
    if (record) record->Set(key, data);
    return record.has_value();
}

void ParseAgent::setDeviceToken(const std::string& deviceToken, const Json& extraData) {
    parse::Object& installation = *Client::Instance().CurrentInstallation();
    installation.Set("deviceToken", deviceToken);
    installation.Set("parseVersion", ParseSetting::Instance().version);
    // The server refuses a new installation without a device type.
    installation.Set("deviceType", "linux");
    // Runs last so that the caller's columns win: an extraData of {"deviceType": "android"}
    // replaces the "linux" set above. It must also stay before the save, or these columns would
    // miss it.
    for (const auto& entry : extraData.items()) installation.Set(entry.key(), entry.value());
    Client::Instance().SaveInstallation();
}

}  // namespace mv
