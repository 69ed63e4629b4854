// Reads of what the operators publish and of other players, and the requests sent to them.
#include <spdlog/spdlog.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "backend/BackendBoxes.h"
#include "backend/DeploymentSettings.h"
#include "backend/ParseManager.h"
#include "backend/ParseServerInitializer.h"
#include "backend/ParseUtils.h"
#include "data/levels/LevelData.h"
#include "foundation/Enum.h"
#include "parse/Client.h"
#include "parse/Query.h"

namespace mv {

namespace {

using parse::At;
using parse::Json;
using parse::Query;

// A document without the "maintenance" entry changes nothing: a fresh result then keeps its empty
// version and its false flag, and the server choice goes to production.
void ReadStatusDocument(const Json& document, ParseMaintenanceResult& result) {
    if (!document.contains("maintenance")) return;
    result.IsMaintenance = parse::ToBool(At(document, "maintenance"));
    // The entry under the version checker's key comes first and the plain "version" entry is its
    // fallback. With "version_android" at 2.12.0 and "version" at 2.11.0 the result holds 2.12.0.
    result.Version = parse::ToString(At(document, ParseServerInitializer::GetVersionCheckerKey()),
                                     parse::ToString(At(document, "version")));
    spdlog::info("Is Maintenance: {} | Version: {}", result.IsMaintenance ? "True" : "False", result.Version);
}

void ReadConfig(const Json& config, ParseConfigResult& result) {
    // The date fields cannot be empty, so a date that does not decode becomes the present moment.
    const auto date = [&](const char* key) { return DecodeDate(At(config, key)).value_or(DateTime::Now()); };
    result.Version = parse::ToString(At(config, "Version"));
    result.OldestVersion = parse::ToString(At(config, "OldestVersion"));
    result.IsMaintenanceComing = parse::ToBool(At(config, "IsMaintenance"));
    // The two dates are read only when the flag is set; without it they keep what the result held
    // before. The event's fields below follow the same rule.
    if (result.IsMaintenanceComing) {
        result.MaintenanceDate = date("MaintenanceDate");
        result.EndMaintenanceDate = date("EndMaintenanceDate");
    }
    result.IsEventRunning = parse::ToBool(At(config, "IsEventRunning"));
    if (result.IsEventRunning) {
        result.EventId = parse::ToString(At(config, "EventId"));
        result.EventStartDate = date("EventStartDate");
        result.EventEndDate = date("EventEndDate");
    }
}

// `operation` and `subject` are for the log.
Routine QueryAllRows(std::string className, const char* operation, const char* subject,
                     std::shared_ptr<ParseQueryResults> result) {
    spdlog::info("Querying {}...", subject);
    // No condition, order or limit is set here, so any cap on the number of rows comes from the
    // query's own defaults.
    const auto rows = Query(std::move(className)).Find();
    co_await ParseManager::Instance().Await(rows, result);
    result->Results = rows.Result();
    if (result->Success) spdlog::info("Successfully Querying {}", subject);
    // This only adds a log line. The result stays failed, and the starter still has to look at
    // `Success`.
    if (result->FailedWith(parse::ErrorCode::ObjectNotFound)) spdlog::warn("{}: ObjectNotFound", operation);
}

// A row without a level fit to play, or with one of another slot, fails the query with a box of its own: the server
// answered, and nothing is wrong with the connection.
Routine QueryLevel(Query query, std::function<bool(const LevelData&)> isOfSlot,
                   std::shared_ptr<ParseQueryLevelResult> result) {
    // Finding no row is no failure of the task: it succeeds with a null row, which the check of
    // `level` below turns into a damaged level.
    const auto row = query.FirstOrNone();
    co_await ParseManager::Instance().Await(row, result);
    // A failed request stops here, so the box about a damaged level appears only after an answer
    // from the server.
    if (!result->Success) co_return;
    auto level = row.Result() ? LevelData::ReadPlayable(row.Result()->GetString("Data")) : nullptr;
    // The level's own data must agree with the slot asked for. If the row found for index 3
    // carries a level that says index 4, it is dropped and handled like unreadable data.
    if (level && !isOfSlot(*level)) {
        spdlog::warn("The level {} belongs to another slot", level->m_name);
        level = nullptr;
    }
    if (!level) {
        spdlog::warn("The server has no level fit to play here");
        BackendBoxes::Instance().ShowMessage("msg_level_damaged");
        // Await has already finished the result as a success, so the outcome has to be taken back
        // once the level proves unfit.
        result->Cancel();
    }
    result->LevelData = std::move(level);
}

// The type is captured by value because the returned function outlives this call and is used after
// the query's wait.
std::function<bool(const LevelData&)> IsOfType(LEVEL_TYPE type) {
    return [type](const LevelData& level) { return level.m_levelType == type; };
}

// The strings come by value so that they live in the coroutine's own frame. An unknown user gives
// a success with a null `User`, so callers need to check both.
Routine QueryUser(std::string column, std::string value, std::shared_ptr<ParseQueryUserResult> result) {
    const auto user = Query(parse::USER_CLASS).WhereEqualTo(column, value).FirstOrNone();
    co_await ParseManager::Instance().Await(user, result);
    result->User = user.Result();
}

}  // namespace

Routine ParseManager::FetchMaintenanceStatus(std::shared_ptr<ParseMaintenanceResult> result) {
    spdlog::info("Fetching maintenance status...");
    // The changing query keeps caches on the way from answering.
    const auto document = parse::Http::Instance().Get(
        fmt::format("{}?{}", DeploymentSettings::Current().statusUrl, DateTime::Now().Ticks()));
    // WaitFor with Complete only records the outcome, where the other reads here go through Await.
    // The failure stays in `Exception`, from which the server initializer copies it.
    co_await WaitFor(document);
    // Complete has to run before either branch, since it fills the `Exception` that the warning
    // reads.
    if (result->Complete(document)) {
        ReadStatusDocument(parse::ParseJson(document.Result()), *result);
    } else {
        spdlog::warn("Fetch Maintenance Error: {}", result->Exception->message);
    }
}

Routine ParseManager::SyncParseConfig(std::shared_ptr<ParseConfigResult> result) {
    spdlog::info("Syncing Parse Config...");
    co_await Await(parse::Client::Instance().FetchConfig(), result);
    // The values below come from the client's current config and not from the task, so a failed
    // fetch must end here or older values would pass as newly synced.
    if (!result->Success) co_return;
    ReadConfig(parse::Client::Instance().CurrentConfig(), *result);
    spdlog::info("ParseConfig successfully updated");
}

// Reads the config that the client holds at the moment of the call and starts no request.
bool ParseManager::IsRateUsEnabled() {
    return parse::ToBool(At(parse::Client::Instance().CurrentConfig(), "IsRateUsEnabled"));
}

Routine ParseManager::QueryGlobalData(std::shared_ptr<ParseQueryResults> result) {
    co_await QueryAllRows("GameData", "QueryGlobalData", "Game Data", result);
}

Routine ParseManager::QueryZoneData(std::shared_ptr<ParseQueryResults> result) {
    co_await QueryAllRows("ZoneData", "QueryZoneData", "Zone Data", result);
}

Routine ParseManager::QueryLevelData(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, int levelIndex,
                                     std::shared_ptr<ParseQueryLevelResult> result) {
    spdlog::info("Querying Level Data: {},{},{}", EnumName(zone), EnumName(difficulty), levelIndex);
    // An ordinary slot takes normal and survival levels alike, as long as the index inside the
    // level matches. Zone and difficulty are matched by the query's conditions alone.
    const auto isOfSlot = [levelIndex](const LevelData& level) {
        return level.m_levelIndex == levelIndex &&
               (level.m_levelType == LEVEL_TYPE::NORMAL || level.m_levelType == LEVEL_TYPE::SURVIVE);
    };
    // The enumerator's name doubles as the class name on the server, so renaming a ZONE_TYPE value
    // changes which class is asked.
    co_await QueryLevel(
        Query(EnumName(zone)).WhereEqualTo("DifficultyIndex", difficulty).WhereEqualTo("LevelIndex", levelIndex),
        isOfSlot, result);
}

Routine ParseManager::QueryDailyEvent(int playerLevel, std::shared_ptr<ParseQueryLevelResult> result) {
    spdlog::info("Querying Daily Event for Player Level: {}", playerLevel);
    // Both bounds are inclusive: a row for levels 10 to 20 matches players of level 10, 15 and 20.
    // No order is set, so rows with overlapping ranges leave open which one comes first.
    co_await QueryLevel(Query("ZONE_DAILY")
                            .WhereLessThanOrEqualTo("MinPlayerLevel", playerLevel)
                            .WhereGreaterThanOrEqualTo("MaxPlayerLevel", playerLevel),
                        IsOfType(LEVEL_TYPE::DAILY), result);
}

Routine ParseManager::QueryColorEvent(std::shared_ptr<ParseQueryLevelResult> result) {
    spdlog::info("Querying Color Event");
    co_await QueryLevel(Query("ZONE_COLOR"), IsOfType(LEVEL_TYPE::COLOR), result);
}

Routine ParseManager::QueryUserById(std::string id, std::shared_ptr<ParseQueryUserResult> result) {
    co_await QueryUser("objectId", id, result);
}

// The type needs a login column; for a guest GetLoginKey answers an empty name, which is no column
// to search by.
Routine ParseManager::QueryUserByLoginId(LOGIN_TYPE type, std::string id,
                                         std::shared_ptr<ParseQueryUserResult> result) {
    co_await QueryUser(ParseUtils::GetLoginKey(type), id, result);
}

Routine ParseManager::SendRequest(ResultPtr result, parse::ObjectPtr request) {
    co_await SaveObject(result, request, /*autoHandleError=*/true);
    if (result->Success) spdlog::info("Request successfully sent");
}

Routine ParseManager::UpdateRequestState(ResultPtr result, parse::ObjectPtr request, REQUEST_STATE state) {
    // The state goes into the row before the save, because the save is what carries it to the
    // server.
    ParseUtils::SetRequestState(*request, state);
    co_await SaveObject(result, request, /*autoHandleError=*/true);
    if (result->Success) spdlog::info("Successfully updated Request State - {}", EnumName(state));
}

// Looks for an earlier request from this user to the same receiver and reuses its row, so that
// sending again does not add a second one.
Routine ParseManager::SendFriendRequest(std::shared_ptr<ParseQueryResult> result, parse::ObjectPtr request,
                                        parse::ObjectPtr receiver) {
    const auto lookUp = Query("FriendRequest")
                            .WhereEqualTo("Sender", User().Pointer())
                            .WhereEqualTo("Receiver", receiver->Pointer())
                            .Include("Receiver")
                            .FirstOrNone();
    // A successful look-up is only the first step, so it must not finish `result`; the save, the
    // state update or the last branch does that.
    co_await WaitFor(lookUp);
    // The task is already over here. Await is used to pass its failure on to `result`, without the
    // automatic error handling.
    if (!lookUp.Succeeded()) co_return co_await Await(lookUp, result, /*autoHandleError=*/false);
    const parse::ObjectPtr& earlier = lookUp.Result();
    // Set before any save, so the starter gets the row that counts, which may be the earlier one
    // and not the `request` it passed in.
    result->Result = earlier ? earlier : request;
    if (!earlier) co_return co_await SaveObject(result, request, /*autoHandleError=*/true);

    const REQUEST_STATE state = ParseUtils::GetRequestState(*earlier);
    // A rejected or closed request is opened again. In any other state, such as a second tap while
    // the row is still NEW, nothing is written and the call counts as a success.
    if (state == REQUEST_STATE::REJECTED || state == REQUEST_STATE::CLOSED) {
        co_await UpdateRequestState(result, earlier, REQUEST_STATE::NEW);
    } else {
        result->Finish(true);
    }
}

}  // namespace mv
