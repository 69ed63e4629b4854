#include "backend/RecordColumns.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace mv {

namespace {

using enum ColumnType;

using parse::ColumnRule;
using enum parse::MergeRule;

constexpr ColumnRule COUNTED{COUNTER};
constexpr ColumnRule TEXT_COUNTS{COUNTS_AS_TEXT};
constexpr ColumnRule HIGHEST{GREATEST};
constexpr ColumnRule LATER{LATER_DATE};
constexpr ColumnRule ITEMS{ITEMS_BY_ID};
constexpr ColumnRule CHOSEN{PLAYER_CHOOSES};
constexpr ColumnRule SERVERS{KEPT_BY_SERVER};

constexpr bool StartsWith(std::string_view key, std::string_view start) { return key.substr(0, start.size()) == start; }

ColumnRule CountedEntry(std::string_view) { return COUNTED; }
ColumnRule HighestEntry(std::string_view) { return HIGHEST; }
ColumnRule ChosenEntry(std::string_view) { return CHOSEN; }

// What play earned, bought and found adds up; the levels won and the flags once set only go up.
ColumnRule DataEntry(std::string_view key) {
    if (key == "exp" || key == "collected_index" || key == "power_pages" || key == "inventory_cap") return COUNTED;
    if (key == "card_status" || key == "card_legend_status" || key == "new_monster_info") return ITEMS;
    if (StartsWith(key, "lvl_") || key == "vip_rewarded" || key == "npc_gift_received" || key == "ads_removed" ||
        key == "planet_gate_unlock" || key == "daily_player_level") {
        return HIGHEST;
    }
    if (StartsWith(key, "iap_date_")) return LATER;
    if (key == "buy_card_packs") return {ENTRIES, CountedEntry};
    return CHOSEN;
}

// The stamina's timer was read at the date beside it, so the two go together.
ColumnRule TimeEntry(std::string_view key) {
    if (key == "last_stamina_timer") return {TIMER_WITH_DATE, nullptr, "last_stamina_saved"};
    return LATER;
}

// A day's tallies start again at zero each new day, on every copy alike: what was counted since adds up, and none
// goes below zero.
ColumnRule TallyEntry(std::string_view key) { return StartsWith(key, "top_") ? HIGHEST : ColumnRule{TALLY}; }

constexpr RecordColumn COLUMNS[] = {
    {"PlayerName", TEXT, CHOSEN, true},
    {"PlayerLevel", WHOLE_NUMBER, HIGHEST, true},
    {"Gold", WHOLE_NUMBER, COUNTED, true},
    {"Gem", WHOLE_NUMBER, COUNTED, true},
    {"Spirit", WHOLE_NUMBER, COUNTED, true},
    // The stamina that time refilled, ever, goes with the stamina, so that two copies open at once refill it once.
    {"Stamina", WHOLE_NUMBER, {REFILLED_COUNTER, nullptr, "StaminaRefilled"}, true},
    {"StaminaRefilled", WHOLE_NUMBER, HIGHEST, false},
    {"VIPLevel", WHOLE_NUMBER, COUNTED, true},
    {"BoltSpark", WHOLE_NUMBER, COUNTED, false},
    {"GuildCoin", WHOLE_NUMBER, COUNTED, false},
    // What the player's card packs earned the guild chest: the save that raises it credits the rise.
    {"GuildChestPoints", WHOLE_NUMBER, COUNTED, false},
    {"TotalPlayTime", REAL_NUMBER, COUNTED, false},
    {"VIPExpiryDate", DATE, LATER, false},
    {"EquippedAlien", TEXT, CHOSEN, true},
    {"AliensLevel", DICTIONARY, {ENTRIES, CountedEntry}, true},
    {"AliensStar", DICTIONARY, {ENTRIES, CountedEntry}, true},
    {"CardInventory", LIST, ITEMS, true},
    {"EquippedPowers", LIST, CHOSEN, true},
    {"EquippedIndex", WHOLE_NUMBER, CHOSEN, true},
    {"DNA", TEXT, TEXT_COUNTS, true},
    {"SmallSparks", TEXT, TEXT_COUNTS, true},
    {"BigSparks", TEXT, TEXT_COUNTS, true},
    {"SupremeSparks", TEXT, TEXT_COUNTS, true},
    {"Notices", LIST, ITEMS, true},
    {"FriendIds", LIST, ITEMS, true},
    {"GiftSentIds", LIST, ITEMS, true},
    {"GiftReceivedIds", LIST, ITEMS, true},
    {"DataDict", DICTIONARY, {ENTRIES, DataEntry}, true},
    {"TimeDict", DICTIONARY, {ENTRIES, TimeEntry}, true},
    {"TutorialDict", DICTIONARY, {ENTRIES, HighestEntry}, true},
    {"DoneQuestDict", DICTIONARY, {ENTRIES, HighestEntry}, true},
    {"QuestLevelDict", DICTIONARY, {ENTRIES, HighestEntry}, true},
    {"DoneDailyDict", DICTIONARY, {ENTRIES, ChosenEntry}, true},
    {"DailySessionDict", DICTIONARY, {ENTRIES, TallyEntry}, true},
    {"TotalSessionDict", DICTIONARY, {ENTRIES, TallyEntry}, true},
    {"Expedition", DICTIONARY, {ENTRIES, ChosenEntry}, false},
    {"LastLoginDate", DATE, LATER, true},
    {"UserVersion", TEXT, CHOSEN, true},
    // The login ids are the server's mirror of the account's links, and the version its mark of each write, with the
    // ids of the saves that wrote it (see parse::Object::Save): an account has them before its record.
    {"FBID", TEXT, SERVERS, false},
    {"GCID", TEXT, SERVERS, false},
    {"GPID", TEXT, SERVERS, false},
    {"APPLEID", TEXT, SERVERS, false},
    {"RecordVersion", REAL_NUMBER, SERVERS, false},
    {"RecordSaves", LIST, SERVERS, false},
};

bool IsKeptByServer(const RecordColumn& column) { return column.merge.rule == KEPT_BY_SERVER; }

bool AnyRecordColumn(const auto& isThere) {
    return std::ranges::any_of(
        COLUMNS, [&isThere](const RecordColumn& column) { return !IsKeptByServer(column) && isThere(column.name); });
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

std::optional<parse::ColumnRule> MergeRuleOf(std::string_view name) {
    const auto* column = std::ranges::find(COLUMNS, name, &RecordColumn::name);
    if (column == std::end(COLUMNS)) return std::nullopt;
    return column->merge;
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
