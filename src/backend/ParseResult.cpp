/*
 * Moves the outcome of a finished task into the record that a routine's starter holds, words guild
 * errors for the player, and converts dates between DateTime and the JSON of rows. Both date
 * functions work in Unix milliseconds, so a date survives the trip to that precision.
 */
#include "backend/ParseResult.h"

#include <nlohmann/json.hpp>

#include "foundation/Enum.h"
#include "foundation/Language.h"

namespace mv {

bool ParseResult::Complete(const parse::Task& task) {
    // The failure is stored before Finish, so the record is complete once it counts as finished.
    Exception = task.Failure();
    Finish(task.Succeeded());
    return Success;
}

// The assignment covers only the members known to the type it is written in, so each derived
// record overrides Reset to clear its own fields too.
void ParseResult::Reset() { *this = {}; }

std::string ParseGuildResult::GetGuildErrorMessage() const {
    // An unknown outcome goes first, because the guild error code says nothing reliable when the
    // request may have been carried out.
    if (IsOutcomeUnknown()) return Language::Get("msg_outcome_unknown", "Message");
    return Language::Get(EnumName(GuildErrorCode), "Message");
}

void ParseGuildResult::Reset() { *this = {}; }

void ParseGuildDictResult::Reset() { *this = {}; }

void ParseGuildQueryResult::Reset() { *this = {}; }

void ParseUserStatusResult::Reset() { *this = {}; }

void ParseRecoveryResult::Reset() { *this = {}; }

void ParseMaintenanceResult::Reset() { *this = {}; }

void ParseConfigResult::Reset() {
    *this = {};
    MaintenanceDate = EndMaintenanceDate = EventStartDate = EventEndDate = DateTime::Now();
}

void ParseQueryUserResult::Reset() { *this = {}; }

void ParseLinkUserResult::Reset() { *this = {}; }

void ParseQueryResult::Reset() { *this = {}; }

void ParseQueryResults::Reset() { *this = {}; }

void ParseQueryLevelResult::Reset() { *this = {}; }

parse::Json EncodeDate(DateTime date) {
    return parse::EncodeDate(parse::Date(std::chrono::milliseconds(date.UnixMilliseconds())));
}

std::optional<DateTime> DecodeDate(const parse::Json& value) {
    const auto date = parse::ToDate(value);
    if (!date) return std::nullopt;
    return DateTime::FromUnixMilliseconds(date->time_since_epoch().count());
}

}  // namespace mv
