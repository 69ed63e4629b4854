// The columns of a player's record and the type each is stored as. A row that the server sends for the player's own
// record is taken only when it keeps to them, so that a bad answer is never read, and so never saved back.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/RecordEntries.h"
#include "parse/Object.h"

namespace mv {

enum class ColumnType { WHOLE_NUMBER, REAL_NUMBER, TEXT, DATE, LIST, DICTIONARY };

// A list whose entries each credit the record once: the server refuses a save that adds one that the row holds.
inline constexpr bool CREDITED = true;
// A counter that the game holds in memory between saves, and writes to the record as each save begins
// (PlayerRecord::Counters).
inline constexpr bool HELD = true;

struct RecordColumn {
    // Each column says how two copies' changes to it add up, so none can be listed without.
    constexpr RecordColumn(std::string_view name, ColumnType type, parse::ColumnRule merge, bool isAlwaysSaved,
                           bool isCredited = false, bool isHeld = false)
        : name(name), type(type), merge(merge), isAlwaysSaved(isAlwaysSaved), isCredited(isCredited), isHeld(isHeld) {}

    std::string_view name;
    ColumnType type;
    // How this device's changes are laid over a newer copy of the record that another copy of the game saved.
    parse::ColumnRule merge;
    // Every saved record has it. The others are added by the migration of an older layout, or stay empty for long.
    bool isAlwaysSaved;
    // A list of claims (CREDITED).
    bool isCredited;
    // A counter held in memory between saves (HELD).
    bool isHeld;
};

// The names of the record's columns, in the order in which RecordColumns() gives each its type and merge rule, which
// is checked against this list as the game builds: a name here without its rule does not build. The game writes a
// column only by a name here (ColumnName), so a column that declares no rule cannot be written.
inline constexpr std::string_view RECORD_COLUMN_NAMES[] = {
    "PlayerName",
    "PlayerLevel",
    "Gold",
    "Gem",
    "Spirit",
    "Stamina",
    "StaminaRefilled",
    "VIPLevel",
    "BoltSpark",
    "GuildCoin",
    "GuildChestPoints",
    "TotalPlayTime",
    "VIPExpiryDate",
    "EquippedAlien",
    "AliensLevel",
    "AliensStar",
    "CardInventory",
    "EquippedPowers",
    "EquippedIndex",
    "DNA",
    "SmallSparks",
    "BigSparks",
    "SupremeSparks",
    "Notices",
    "WinReports",
    "FriendIds",
    "GiftSentIds",
    "GiftReceivedIds",
    "DailyClaimIds",
    "DataDict",
    "TimeDict",
    "TutorialDict",
    "DoneQuestDict",
    "QuestLevelDict",
    "DoneDailyDict",
    "DailySessionDict",
    "TotalSessionDict",
    "Expedition",
    "LastLoginDate",
    "UserVersion",
    "FBID",
    "GCID",
    "GPID",
    "APPLEID",
    "RecordVersion",
    "RecordSaves",
    "RecordRestored",
    "RecordTable",
};

// The account's own columns, which are no record's: the login writes them on its own road (parse::Users), and they
// merge as parse::Object says of a column without a rule.
inline constexpr std::string_view ACCOUNT_COLUMNS[] = {"objectId",     "createdAt",    "updatedAt", "ACL",
                                                       "username",     "password",     "email",     "authData",
                                                       "sessionToken", "emailVerified"};

// The dictionaries whose entries are each declared in RecordEntries.h, by their lists. They are written entry by
// entry, each by its declared key, never whole.
inline constexpr std::pair<std::string_view, std::span<const DeclaredEntry>> DECLARED_ENTRIES[] = {
    {"DataDict", DATA_ENTRIES},
    {"TimeDict", TIME_ENTRIES},
    {"DailySessionDict", STATISTICS},
    {"TotalSessionDict", STATISTICS}};

constexpr bool IsRecordColumnName(std::string_view name) {
    return std::ranges::find(RECORD_COLUMN_NAMES, name) != std::end(RECORD_COLUMN_NAMES);
}

constexpr bool HoldsDeclaredEntries(std::string_view name) {
    return std::ranges::find(DECLARED_ENTRIES, name, [](const auto& list) { return list.first; }) !=
           std::end(DECLARED_ENTRIES);
}

// Named where a column is written by a name that the record's columns do not list, which stops the build there; and
// where a dictionary whose entries are each declared is written whole.
void NoMergeRuleIsDeclaredForThisColumnInRecordColumns();
void ThisDictionaryIsWrittenOnlyEntryByEntryByDeclaredKeys();

// A column of the record that is written whole: one that RECORD_COLUMN_NAMES lists, but a dictionary of declared
// entries.
struct ColumnName {
    consteval ColumnName(const char* name) : name(name) {
        if (!IsRecordColumnName(this->name)) NoMergeRuleIsDeclaredForThisColumnInRecordColumns();
        if (HoldsDeclaredEntries(this->name)) ThisDictionaryIsWrittenOnlyEntryByEntryByDeclaredKeys();
    }
    constexpr operator std::string_view() const { return name; }
    std::string_view name;
};

// A dictionary of the record whose entries are each declared.
struct EntriesColumn {
    consteval EntriesColumn(const char* name) : name(name) {
        if (!HoldsDeclaredEntries(this->name)) NoMergeRuleIsDeclaredForThisColumnInRecordColumns();
    }
    constexpr operator std::string_view() const { return name; }
    std::string_view name;
};

// The stamina that time refilled, ever, which goes with the stamina, and in "DataDict" the fills bought for gems:
// both are counters.
inline constexpr ColumnName STAMINA_REFILLED_COLUMN{"StaminaRefilled"};
inline constexpr DataKey STAMINA_FILLS_ENTRY{"stamina_fills"};
// The newest wins' reports that the record keeps.
inline constexpr ColumnName WIN_REPORTS_COLUMN{"WinReports"};
inline constexpr std::size_t KEPT_WIN_REPORTS = 8;
// The claims made once a day or once over every copy that the record keeps listed: those of the days for which a save
// is recognised as a repeat, up to this many, with room for a day's new ones above what a new day keeps.
inline constexpr std::size_t KEPT_DAILY_CLAIMS = 2000;
inline constexpr std::size_t DAILY_CLAIMS_ROOM_OF_A_DAY = 500;

std::span<const RecordColumn> RecordColumns();
// The merge rule of a column of the record; nothing for a column that is not the record's.
std::optional<parse::ColumnRule> MergeRuleOf(std::string_view name);
// Whether a column of the record lists claims, each credited once.
bool IsCredited(std::string_view name);
// The columns as the server reads them, from server/database/recordColumns.json, which must hold just this: each
// column's name, type and rule, whether it is always saved and whether its entries are credited, and the most it holds
// where its rule has one; and the days for which the server keeps the ids of a device's saves.
parse::Json DescribeRecordColumns();
// The columns of `row`, and the entries of its dictionaries whose entries are each declared ("DataDict/key"), that are
// neither the record's nor the account's: none of them has a merge rule declared, which every one that the game writes
// must have. None for a row that the game wrote.
std::vector<std::string> FindUndeclaredRules(const parse::Json& row);
// What keeps `row` from reading as a player's whole record; nothing when it reads. A column that may be missing must
// still be of its type when it is there.
std::optional<std::string> FindRecordFault(const parse::Json& row);
// Whether `row` holds any column of a record: an account that has none has not been given one yet. Of a row held on the
// device, only the columns as the server last sent them count, not the changes still to be saved.
bool HoldsRecord(const parse::Json& row);
bool HoldsRecord(const parse::Object& row);

}  // namespace mv
