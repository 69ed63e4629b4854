#include "backend/RecordColumns.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace mv {

namespace {

using enum ColumnType;

constexpr RecordColumn COLUMNS[] = {
    {"PlayerName", TEXT, true},
    {"PlayerLevel", WHOLE_NUMBER, true},
    {"Gold", WHOLE_NUMBER, true},
    {"Gem", WHOLE_NUMBER, true},
    {"Spirit", WHOLE_NUMBER, true},
    {"Stamina", WHOLE_NUMBER, true},
    {"VIPLevel", WHOLE_NUMBER, true},
    {"BoltSpark", WHOLE_NUMBER, false},
    {"GuildCoin", WHOLE_NUMBER, false},
    {"GuildChestPoints", WHOLE_NUMBER, false},
    {"TotalPlayTime", REAL_NUMBER, false},
    {"VIPExpiryDate", DATE, false},
    {"EquippedAlien", TEXT, true},
    {"AliensLevel", DICTIONARY, true},
    {"AliensStar", DICTIONARY, true},
    {"CardInventory", LIST, true},
    {"EquippedPowers", LIST, true},
    {"EquippedIndex", WHOLE_NUMBER, true},
    {"DNA", TEXT, true},
    {"SmallSparks", TEXT, true},
    {"BigSparks", TEXT, true},
    {"SupremeSparks", TEXT, true},
    {"Notices", LIST, true},
    {"FriendIds", LIST, true},
    {"GiftSentIds", LIST, true},
    {"GiftReceivedIds", LIST, true},
    {"DataDict", DICTIONARY, true},
    {"TimeDict", DICTIONARY, true},
    {"TutorialDict", DICTIONARY, true},
    {"DoneQuestDict", DICTIONARY, true},
    {"QuestLevelDict", DICTIONARY, true},
    {"DoneDailyDict", DICTIONARY, true},
    {"DailySessionDict", DICTIONARY, true},
    {"TotalSessionDict", DICTIONARY, true},
    {"Expedition", DICTIONARY, false},
    {"LastLoginDate", DATE, true},
    {"UserVersion", TEXT, true},
    {"FBID", TEXT, false},
    {"GCID", TEXT, false},
    {"GPID", TEXT, false},
    {"APPLEID", TEXT, false},
    // The server's version of the record, and the ids of the saves that wrote it (see parse::Object::Save).
    {"RecordVersion", REAL_NUMBER, false},
    {"RecordSaves", LIST, false},
};

// The login ids are the server's mirror of the account's links, and the version its mark of each write: an account has
// them before its record.
bool IsKeptByServer(std::string_view column) {
    return column == "FBID" || column == "GCID" || column == "GPID" || column == "APPLEID" ||
           column == "RecordVersion" || column == "RecordSaves";
}

bool AnyRecordColumn(const auto& isThere) {
    return std::ranges::any_of(COLUMNS, [&isThere](const RecordColumn& column) {
        return !IsKeptByServer(column.name) && isThere(column.name);
    });
}

bool IsOfType(const parse::Json& value, ColumnType type) {
    switch (type) {
        case WHOLE_NUMBER:
            return value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max();
        case REAL_NUMBER: return value.is_number();
        case TEXT: return value.is_string();
        case DATE:
            return parse::At(value, "__type") == "Date" && parse::At(value, "iso").is_string() &&
                   parse::ParseIsoDate(parse::At(value, "iso").get<std::string>()).has_value();
        case LIST: return value.is_array();
        case DICTIONARY: return value.is_object() && !value.contains("__type");
    }
    return false;
}

}  // namespace

std::span<const RecordColumn> RecordColumns() { return COLUMNS; }

std::vector<std::string> CounterColumns() {
    return {"Gold",      "Gem",       "Spirit",           "Stamina",      "VIPLevel",
            "BoltSpark", "GuildCoin", "GuildChestPoints", "TotalPlayTime"};
}

std::optional<std::string> FindRecordFault(const parse::Json& row) {
    if (!row.is_object()) return "the answer is no row";
    for (const RecordColumn& column : COLUMNS) {
        const parse::Json& value = parse::At(row, column.name);
        if (value.is_null()) {
            if (column.isAlwaysSaved) return fmt::format("the column {} is missing", column.name);
        } else if (!IsOfType(value, column.type)) {
            return fmt::format("the column {} is of the wrong type", column.name);
        }
    }
    return std::nullopt;
}

bool HoldsRecord(const parse::Json& row) {
    return AnyRecordColumn([&row](std::string_view column) { return !parse::At(row, column).is_null(); });
}

bool HoldsRecord(const parse::Object& row) {
    return AnyRecordColumn(
        [&row](std::string_view column) { return !row.Get(column).is_null() && !row.IsDirty(column); });
}

}  // namespace mv
