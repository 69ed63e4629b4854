#include "backend/RecordColumns.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/GameTables.h"
#include "data/cards/PowerCardData.h"
#include "data/enums/MissionEnums.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/PlayerExperienceData.h"
#include "foundation/Enum.h"

namespace mv {

namespace {

using enum ColumnType;

using parse::ColumnRule;
using enum parse::MergeRule;

constexpr ColumnRule COUNTED{COUNTER};
constexpr ColumnRule TEXT_COUNTS{COUNTS_AS_TEXT};
constexpr ColumnRule HIGHEST{GREATEST};
constexpr ColumnRule FLAG{ONCE_SET};
constexpr ColumnRule STATUSES{GREATEST_EACH};
constexpr ColumnRule LATER{LATER_DATE};
constexpr ColumnRule ITEMS{ITEMS_BY_ID};
constexpr ColumnRule IDS{SET_OF_IDS};
constexpr ColumnRule CHOSEN{PLAYER_CHOOSES};
constexpr ColumnRule SERVERS{KEPT_BY_SERVER};
constexpr ColumnRule TALLIED{TALLY};

// A tutorial's step is marked once it was read.
std::optional<ColumnRule> TutorialStep(std::string_view) { return FLAG; }
std::optional<ColumnRule> ExpeditionRun(std::string_view) { return ColumnRule{WITH_ITS_DATE, nullptr, "*/end_time"}; }

// Each level-up takes the level's experience off the experience into it, so the two merge as one total.
std::int64_t ExperienceToRise(std::int64_t level) {
    const PlayerExperienceData* levels = GameTables::PlayerExpData.get();
    if (!levels || level >= levels->GetMaxLevel()) return 0;
    return levels->GetRequiredExp(static_cast<int>(level) - 1);
}

constexpr ColumnRule PLAYER_LEVEL{.rule = LEVEL, .partner = "DataDict/exp", .experienceToRise = ExperienceToRise};
constexpr ColumnRule EXPERIENCE_INTO_LEVEL{
    .rule = EXPERIENCE, .partner = "../PlayerLevel", .experienceToRise = ExperienceToRise};

// A quest is worked on, then its goal reached, then its reward claimed, which moves it to the next tier, or marks the
// last one claimed.
std::int64_t PlaceOfQuestStatus(std::int64_t status) {
    switch (static_cast<ACHIEVEMENT_STATUS>(status)) {
        case ACHIEVEMENT_STATUS::NONE: return 0;
        case ACHIEVEMENT_STATUS::COMPLETED: return 1;
        case ACHIEVEMENT_STATUS::CLAIMED: return 2;
        case ACHIEVEMENT_STATUS::READY_TO_REFRESH: break;
    }
    return 0;
}

std::optional<ColumnRule> QuestTier(std::string_view) {
    return ColumnRule{.rule = TIER, .partner = "../DoneQuestDict/*", .placeOfStep = PlaceOfQuestStatus};
}
std::optional<ColumnRule> QuestStatus(std::string_view) {
    return ColumnRule{.rule = STEP, .partner = "../QuestLevelDict/*", .placeOfStep = PlaceOfQuestStatus};
}

// A new day marks a daily mission reached the day before as still to claim; once claimed it runs again, and a mission
// that runs is reached, then claimed.
std::int64_t PlaceOfDailyStatus(std::int64_t status) {
    switch (static_cast<ACHIEVEMENT_STATUS>(status)) {
        case ACHIEVEMENT_STATUS::READY_TO_REFRESH: return 0;
        case ACHIEVEMENT_STATUS::NONE: return 1;
        case ACHIEVEMENT_STATUS::COMPLETED: return 2;
        case ACHIEVEMENT_STATUS::CLAIMED: return 3;
    }
    return 1;
}

std::optional<ColumnRule> DailyStatus(std::string_view) {
    return ColumnRule{.rule = STEP, .placeOfStep = PlaceOfDailyStatus};
}

// The day that the record's daily entries belong to, at whatever depth they are, is the day of the last login, which
// starts them again.
constexpr ColumnRule OfTheDay(const ColumnRule& withinDay) { return parse::BoundToDay("/LastLoginDate", withinDay); }

constexpr ColumnRule DAILY_STATUSES{ENTRIES, DailyStatus};
constexpr ColumnRule DAILY_IDS = OfTheDay(IDS);
constexpr ColumnRule CLAIM_IDS{.rule = SET_OF_IDS, .most = KEPT_DAILY_CLAIMS};

std::optional<std::int64_t> MostOf(const auto& table, const auto& most) {
    if (!table) return std::nullopt;
    return most();
}

// An alien's upgrades stop at the most that its stars allow, and no star allows more than the last.
std::optional<ColumnRule> AlienLevel(std::string_view) {
    return ColumnRule{.rule = COUNTER,
                      .most = MostOf(GameTables::AlienCollectionData, [] { return GameTables::GetMaxAlienUpgrade(); })};
}

std::optional<ColumnRule> AlienStars(std::string_view) {
    return ColumnRule{.rule = COUNTER, .most = MostOf(GameTables::AlienCollectionData, [] {
                                           return GameTables::AlienCollectionData->GetMaxAlienStars();
                                       })};
}

constexpr ColumnRule DAILY_HIGHEST = OfTheDay(HIGHEST);
constexpr ColumnRule DAILY_FLAG = OfTheDay(FLAG);
// The daily planet's stages won today, up to the most that a day allows.
constexpr ColumnRule STAGES_OF_THE_DAY{.rule = COUNTER, .most = DAILY_STAGES_A_DAY};
constexpr ColumnRule DAILY_STAGES = OfTheDay(STAGES_OF_THE_DAY);
constexpr ColumnRule VERSION{HIGHER_VERSION};
// The colour planet is finished, and waits for its refresh, from the date of its last win.
constexpr ColumnRule COLOUR_PLANET_DONE{WITH_ITS_DATE, nullptr, "../TimeDict/last_color_map_timer"};
// The stamina's timer was read at the date beside it, so the two go together.
constexpr ColumnRule STAMINA_TIMER{WITH_ITS_DATE, nullptr, "last_stamina_saved"};

// What each rule that RecordEntries.h names is.
ColumnRule RuleOf(EntryRule rule) {
    switch (rule) {
        case EntryRule::COUNTED: return COUNTED;
        case EntryRule::EXPERIENCE_INTO_LEVEL: return EXPERIENCE_INTO_LEVEL;
        case EntryRule::POWER_PAGES: return {.rule = COUNTER, .most = ParseUtils::STORED_POWER_PAGES};
        case EntryRule::INVENTORY_CAP:
            return {.rule = COUNTER,
                    .most = MostOf(GameTables::GameData, [] { return GameTables::GameData->INVENTORY_CAP_MAX; })};
        case EntryRule::DAILY_STAGES: return DAILY_STAGES;
        case EntryRule::IDS: return IDS;
        case EntryRule::HIGHEST: return HIGHEST;
        case EntryRule::DAILY_HIGHEST: return DAILY_HIGHEST;
        case EntryRule::FLAG: return FLAG;
        case EntryRule::DAILY_FLAG: return DAILY_FLAG;
        case EntryRule::STATUSES: return STATUSES;
        case EntryRule::TALLIED: return TALLIED;
        case EntryRule::LATER: return LATER;
        case EntryRule::VERSION: return VERSION;
        case EntryRule::COLOUR_PLANET_DONE: return COLOUR_PLANET_DONE;
        case EntryRule::STAMINA_TIMER: return STAMINA_TIMER;
        case EntryRule::CHOSEN: return CHOSEN;
    }
    return CHOSEN;
}

std::optional<ColumnRule> DeclaredIn(std::span<const DeclaredEntry> entries, std::string_view key) {
    const DeclaredEntry* declared = FindDeclared(entries, key);
    if (!declared) return std::nullopt;
    return RuleOf(declared->rule);
}

// An entry that neither list declares is none that the game writes, and has no rule.
std::optional<ColumnRule> DataEntry(std::string_view key) { return DeclaredIn(DATA_ENTRIES, key); }
std::optional<ColumnRule> TimeEntry(std::string_view key) { return DeclaredIn(TIME_ENTRIES, key); }

// The statistics, each a tally of what play did or the best of a kind, as it is declared. The day's start again at zero
// each new day.
std::optional<ColumnRule> Statistic(std::string_view key) { return DeclaredIn(STATISTICS, key); }

constexpr ColumnRule DAILY_STATISTICS{ENTRIES, Statistic};

// A card is the one collected at its index; what play paid for in it is all but whether it was seen.
std::optional<parse::ItemParts> PartsOfCard(const parse::Json& line) {
    if (!line.is_string()) return std::nullopt;
    const PowerCardPtr card = PowerCardData::Parse(line.get_ref<const std::string&>());
    if (!card) return std::nullopt;
    card->m_cardState = CARD_STATE::VIEWED;
    return parse::ItemParts{std::to_string(card->m_collectedIndex), card->GetSerializedString()};
}

constexpr ColumnRule CARDS{.rule = ITEMS_BY_ID, .partsOfItem = PartsOfCard};

constexpr RecordColumn COLUMNS[] = {
    {"PlayerName", TEXT, CHOSEN, true},
    {"PlayerLevel", WHOLE_NUMBER, PLAYER_LEVEL, true},
    {"Gold", WHOLE_NUMBER, COUNTED, true, !CREDITED, HELD},
    {"Gem", WHOLE_NUMBER, COUNTED, true, !CREDITED, HELD},
    {"Spirit", WHOLE_NUMBER, COUNTED, true, !CREDITED, HELD},
    // The stamina that time refilled, ever, goes with the stamina, so that two copies open at once refill it once.
    {"Stamina", WHOLE_NUMBER, {REFILLED_COUNTER, nullptr, STAMINA_REFILLED_COLUMN}, true, !CREDITED, HELD},
    {STAMINA_REFILLED_COLUMN, WHOLE_NUMBER, HIGHEST, false},
    {"VIPLevel", WHOLE_NUMBER, COUNTED, true, !CREDITED, HELD},
    {"BoltSpark", WHOLE_NUMBER, COUNTED, false, !CREDITED, HELD},
    {"GuildCoin", WHOLE_NUMBER, COUNTED, false, !CREDITED, HELD},
    // What the player's card packs earned the guild chest: the save that raises it credits the rise. It is raised in
    // the record itself, not held between saves.
    {"GuildChestPoints", WHOLE_NUMBER, COUNTED, false},
    {"TotalPlayTime", REAL_NUMBER, COUNTED, false},
    {"VIPExpiryDate", DATE, LATER, false},
    {"EquippedAlien", TEXT, CHOSEN, true},
    {"AliensLevel", DICTIONARY, {ENTRIES, AlienLevel}, true},
    {"AliensStar", DICTIONARY, {ENTRIES, AlienStars}, true},
    {"CardInventory", LIST, CARDS, true},
    {"EquippedPowers", LIST, CHOSEN, true},
    {"EquippedIndex", WHOLE_NUMBER, CHOSEN, true},
    {"DNA", TEXT, TEXT_COUNTS, true},
    {"SmallSparks", TEXT, TEXT_COUNTS, true},
    {"BigSparks", TEXT, TEXT_COUNTS, true},
    {"SupremeSparks", TEXT, TEXT_COUNTS, true},
    {"Notices", LIST, ITEMS, true, CREDITED},
    // The newest wins' reports, which the save that lists one counts for the event and the guild.
    {WIN_REPORTS_COLUMN, LIST, {.rule = ITEMS_BY_ID, .most = KEPT_WIN_REPORTS}, false, CREDITED},
    {"FriendIds", LIST, IDS, true},
    // The friends given spirit today, and those whose gifts were claimed today.
    {"GiftSentIds", LIST, DAILY_IDS, true},
    {"GiftReceivedIds", LIST, DAILY_IDS, true, CREDITED},
    // What was given or sold once a day (each by its id and the day) or once over every copy (a loot, a state bought
    // for gems: by its id, beside its id and the day it was claimed), over the days a copy may still repeat a claim in.
    {"DailyClaimIds", LIST, OfTheDay(CLAIM_IDS), false, CREDITED},
    {"DataDict", DICTIONARY, {ENTRIES, DataEntry}, true},
    {"TimeDict", DICTIONARY, {ENTRIES, TimeEntry}, true},
    {"TutorialDict", DICTIONARY, {ENTRIES, TutorialStep}, true},
    // A quest's status goes with its tier.
    {"DoneQuestDict", DICTIONARY, {ENTRIES, QuestStatus}, true},
    {"QuestLevelDict", DICTIONARY, {ENTRIES, QuestTier}, true},
    {"DoneDailyDict", DICTIONARY, OfTheDay(DAILY_STATUSES), true},
    {"DailySessionDict", DICTIONARY, OfTheDay(DAILY_STATISTICS), true},
    {"TotalSessionDict", DICTIONARY, {ENTRIES, Statistic}, true},
    // Each expedition's run goes with the date it ends, which a launch and then the claim of its loot move on: the run
    // farther on stands. The loot is claimed once over every copy (PlayerRecord::ClaimExpeditionLoot).
    {"Expedition", DICTIONARY, {ENTRIES, ExpeditionRun}, false},
    {"LastLoginDate", DATE, LATER, true},
    {"UserVersion", TEXT, {HIGHER_VERSION}, true},
    // The login ids are the server's mirror of the account's links, and the version its mark of each write, with the
    // ids of the saves that wrote it (see parse::Object::Save): an account has them before its record.
    {"FBID", TEXT, SERVERS, false},
    {"GCID", TEXT, SERVERS, false},
    {"GPID", TEXT, SERVERS, false},
    {"APPLEID", TEXT, SERVERS, false},
    {"RecordVersion", REAL_NUMBER, SERVERS, false},
    {"RecordSaves", LIST, SERVERS, false},
    // The record as a restore left it, and the mark by which the server tells a restored row.
    {"RecordRestored", DICTIONARY, SERVERS, false},
    {"RecordTable", REAL_NUMBER, SERVERS, false},
};

// The table gives each column that RECORD_COLUMN_NAMES lists its rule, in that order, and none other: a column that the
// game may write has its rule.
constexpr bool ListsEachNamedColumn() {
    if (std::size(COLUMNS) != std::size(RECORD_COLUMN_NAMES)) return false;
    for (std::size_t i = 0; i < std::size(COLUMNS); ++i) {
        if (COLUMNS[i].name != RECORD_COLUMN_NAMES[i]) return false;
    }
    return true;
}
static_assert(ListsEachNamedColumn(), "each column in RECORD_COLUMN_NAMES has its row here, in the same order");

constexpr bool IsApartFromTheAccount() {
    return std::ranges::none_of(ACCOUNT_COLUMNS, [](std::string_view name) { return IsRecordColumnName(name); });
}
static_assert(IsApartFromTheAccount(), "the account's own columns are none of the record's");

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

bool IsCredited(std::string_view name) {
    const auto* column = std::ranges::find(COLUMNS, name, &RecordColumn::name);
    return column != std::end(COLUMNS) && column->isCredited;
}

parse::Json DescribeRecordColumns() {
    parse::Json columns = parse::Json::array();
    for (const RecordColumn& column : COLUMNS) {
        parse::Json described = {{"name", column.name},
                                 {"type", EnumName(column.type)},
                                 {"rule", EnumName(column.merge.rule)},
                                 {"alwaysSaved", column.isAlwaysSaved},
                                 {"credited", column.isCredited}};
        const parse::ColumnRule& within = column.merge.withinDay ? *column.merge.withinDay : column.merge;
        if (column.merge.withinDay) described["withinDay"] = EnumName(within.rule);
        if (within.most) described["most"] = *within.most;
        columns.push_back(std::move(described));
    }
    return {{"keptSaveDays", parse::KEPT_SAVE_DAYS}, {"columns", std::move(columns)}};
}

std::vector<std::string> FindUndeclaredRules(const parse::Json& row) {
    std::vector<std::string> undeclared;
    if (!row.is_object()) return undeclared;
    for (const auto& column : row.items()) {
        const std::string& name = column.key();
        if (std::ranges::find(ACCOUNT_COLUMNS, name) != std::end(ACCOUNT_COLUMNS)) continue;
        if (!MergeRuleOf(name)) {
            undeclared.push_back(name);
            continue;
        }
        const auto* entries = std::ranges::find(DECLARED_ENTRIES, name, [](const auto& list) { return list.first; });
        if (entries == std::end(DECLARED_ENTRIES) || !column.value().is_object()) continue;
        for (const auto& entry : column.value().items()) {
            if (!DeclaredIn(entries->second, entry.key())) undeclared.push_back(name + "/" + entry.key());
        }
    }
    return undeclared;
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
