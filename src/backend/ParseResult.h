// The records through which a routine tells its starter how a backend operation ended:
//   const auto task = parse::Query("Guild").Limit(10).Find();
//   co_await WaitFor(task);
//   result->Complete(task);
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/GuildErrorCode.h"
#include "backend/RecordTypes.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "foundation/Result.h"
#include "parse/Object.h"

namespace mv {

struct LevelData;

struct ParseResult : ResultBase {
    // Takes over the outcome of a finished task, and answers `Success`.
    bool Complete(const parse::Task& task);
    bool FailedWith(parse::ErrorCode code) const { return Exception && Exception->code == code; }
    // A failure after which only a look at the server tells whether the request was carried out.
    bool IsOutcomeUnknown() const { return Exception && Exception->IsOutcomeUnknown(); }
    void Reset() override;

    std::optional<parse::Error> Exception;
};

struct ParseGuildResult : ParseResult {
    std::string GetGuildErrorMessage() const;
    void Reset() override;

    GUILD_ERROR_CODE GuildErrorCode = GUILD_ERROR_CODE::ERR_UNKNOWN;
};

struct ParseGuildDictResult : ParseGuildResult {
    void Reset() override;

    std::shared_ptr<const parse::Json> Result;
};

struct ParseGuildQueryResult : ParseGuildResult {
    void Reset() override;

    parse::ObjectList ResultList;
};

struct ParseUserStatusResult : ParseResult {
    void Reset() override;

    USER_STATUS UserStatus = USER_STATUS::NORMAL;
};

struct ParseRecoveryResult : ParseResult {
    void Reset() override;

    // This device had a guest, and nothing that is left of it leads back.
    bool IsGuestLost = false;
};

struct ParseMaintenanceResult : ParseResult {
    void Reset() override;

    std::string Version;
    bool IsMaintenance = false;
};

struct ParseConfigResult : ParseResult {
    void Reset() override;

    std::string Version;
    // The oldest version whose games may still save.
    std::string OldestVersion;
    bool IsMaintenanceComing = false;
    DateTime MaintenanceDate;
    DateTime EndMaintenanceDate;
    bool IsEventRunning = false;
    std::string EventId;
    DateTime EventStartDate;
    DateTime EventEndDate;
};

struct ParseQueryUserResult : ParseResult {
    void Reset() override;

    parse::ObjectPtr User;
};

// After a refused link, `User` is the account that already holds the identity, and `IsNewUser` says that the current
// account is bound to another identity of that kind.
struct ParseLinkUserResult : ParseQueryUserResult {
    void Reset() override;

    bool IsNewUser = false;
};

struct ParseQueryResult : ParseResult {
    void Reset() override;

    parse::ObjectPtr Result;
};

struct ParseQueryResults : ParseResult {
    void Reset() override;

    parse::ObjectList Results;
};

struct ParseQueryLevelResult : ParseResult {
    void Reset() override;

    std::shared_ptr<mv::LevelData> LevelData;
};

// Dates as rows and queries hold them.
parse::Json EncodeDate(DateTime date);
std::optional<DateTime> DecodeDate(const parse::Json& value);

}  // namespace mv
