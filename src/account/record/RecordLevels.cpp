// The record's level progress, and the daily and colour planets.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/record/PlayerRecord.h"
#include "backend/ParseUtils.h"
#include "backend/RecordColumns.h"
#include "data/GameData.h"
#include "data/levels/ZoneLevels.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "parse/Value.h"

namespace mv {

namespace {

// Reads and writes level statuses, daily event values, the colour planet's state and the win
// reports in the player's record. Level queries all go through GetLevelProgresses, which gives
// back at least one status, so callers may take the first or last without a check. Changes go
// through SetLevelProgress, which replaces the whole list of a zone and difficulty. The colour
// planet is opened by a win in ZONE_3, and the date of its own last win names the next paid
// opening. Win reports are kept as a short list, from which the event wins not yet saved can be
// told.
constexpr int SECOND_WORLD_LEVEL_COUNT = 20;
constexpr int COLOR_PLANET_UNLOCK_LEVEL_INDEX = 4;

// Relies on the order of the enumeration: LOCKED, then UNLOCKED, then the completed statuses. A
// new status for an unfinished level has to be placed before UNLOCKED.
bool IsCompleted(LEVEL_STATUS status) { return status > LEVEL_STATUS::UNLOCKED; }

}  // namespace

// Anything stored that is not an array reads as a single LOCKED level, and nothing is written
// then. A list that is too short is filled up with LOCKED and stored at once, so this getter can
// change the record.
std::vector<LEVEL_STATUS> PlayerRecord::GetLevelProgresses(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type) {
    const Json& stored = Data(ParseUtils::LEVEL_STATUSES, ParseUtils::GetZoneKey(zone, type));
    if (!stored.is_array()) return {LEVEL_STATUS::LOCKED};
    std::vector<LEVEL_STATUS> progress;
    for (const Json& status : stored) progress.push_back(static_cast<LEVEL_STATUS>(parse::ToInt(status)));

    // The lower bound of 1 keeps the list from being empty even for a zone without levels. With 3
    // statuses stored and 20 levels defined, 17 LOCKED ones are added; a longer stored list is not
    // cut.
    const int length = std::max(1, ZoneLevels::Count(zone, type));
    if (std::ssize(progress) < length) {
        progress.resize(length, LEVEL_STATUS::LOCKED);
        SetLevelProgress(zone, type, progress);
    }
    return progress;
}

void PlayerRecord::SetLevelProgress(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type,
                                    const std::vector<LEVEL_STATUS>& progress) {
    EditData(ParseUtils::LEVEL_STATUSES, ParseUtils::GetZoneKey(zone, type)) = progress;
}

// Changes one level by reading the whole list, replacing the entry and writing the list back. An
// index outside the list is logged and changes nothing; for a zone with nothing stored only index
// 0 is inside.
void PlayerRecord::SetLevelProgress(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type, int levelIndex, LEVEL_STATUS status) {
    std::vector<LEVEL_STATUS> progress = GetLevelProgresses(zone, type);
    if (levelIndex < 0 || levelIndex >= std::ssize(progress)) return spdlog::warn("ERROR! LevelIndex out of boundary!");
    progress[levelIndex] = status;
    SetLevelProgress(zone, type, progress);
}

// An index outside the list answers LOCKED after a warning, so IsLevelCompleted is false for it.
LEVEL_STATUS PlayerRecord::GetLevelStatus(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type, int levelIndex) {
    const std::vector<LEVEL_STATUS> progress = GetLevelProgresses(zone, type);
    if (levelIndex >= 0 && levelIndex < std::ssize(progress)) return progress[levelIndex];
    spdlog::warn("ERROR! LevelIndex out of boundary!");
    return LEVEL_STATUS::LOCKED;
}

bool PlayerRecord::IsLevelCompleted(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type, int levelIndex) {
    return IsCompleted(GetLevelStatus(zone, type, levelIndex));
}

// A zone counts as unlocked as soon as its first level is, whatever the others say.
bool PlayerRecord::IsZoneUnlocked(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type) {
    return GetLevelProgresses(zone, type).front() > LEVEL_STATUS::LOCKED;
}

// Looks at the last level alone, so it relies on levels being completed in order.
bool PlayerRecord::IsZoneCompleted(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type) {
    return IsCompleted(GetLevelProgresses(zone, type).back());
}

// Takes the position of the first UNLOCKED level as the count: COMPLETED, COMPLETED, UNLOCKED,
// LOCKED gives 2. When each level is completed, the search ends at the end of the list and gives
// its length.
int PlayerRecord::GetTotalLevelCompleted(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type) {
    const std::vector<LEVEL_STATUS> progress = GetLevelProgresses(zone, type);
    return static_cast<int>(std::ranges::find(progress, LEVEL_STATUS::UNLOCKED) - progress.begin());
}

// Overwrites whatever progress these three zones had, in each difficulty, so it must not be called
// once the player has begun them.
void PlayerRecord::UnlockSecondWorldLevelProgresses() {
    for (const ZONE_TYPE zone : {ZONE_TYPE::ZONE_4, ZONE_TYPE::ZONE_5, ZONE_TYPE::ZONE_6}) {
        for (const auto type : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            SetLevelProgress(zone, type, std::vector(SECOND_WORLD_LEVEL_COUNT, LEVEL_STATUS::LOCKED));
        }
    }
    // Has to follow the loop, which would lock this level again. It is the one way into the second
    // world.
    SetLevelProgress(ZONE_TYPE::ZONE_4, ZONE_DIFFICULTY_TYPE::NORMAL, 0, LEVEL_STATUS::UNLOCKED);
}

bool PlayerRecord::GetIsPlanetGateUnlocked() const { return parse::ToBool(Data("planet_gate_unlock")); }

void PlayerRecord::SetIsPlanetGateUnlocked(bool unlocked) { EditData("planet_gate_unlock") = unlocked; }

// The value -1 asks for a recount over each zone and difficulty; another value is taken as the
// total without a look at the levels.
void PlayerRecord::UpdateTotalSpeedRewardsCount(int value) {
    m_totalSpeedRewards = value;
    if (value != -1) return;
    m_totalSpeedRewards = 0;
    for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
        for (const auto type : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            m_totalSpeedRewards +=
                static_cast<int>(std::ranges::count(GetLevelProgresses(zone, type), LEVEL_STATUS::BEST_COMPLETED));
        }
    }
}

int PlayerRecord::GetDailyEventLevel() const { return parse::ToInt(Data("daily_event_level")); }

// The fallback of -1 tells a missing seed from a stored seed of 0.
int PlayerRecord::GetDailyEventSeed() const { return parse::ToInt(Data("daily_event_seed"), -1); }

// Starts at 1 when nothing is stored. The cap is applied on reading, so a stored level above the
// maximum stays in the record but is not seen through this getter.
int PlayerRecord::GetDailyPlayerLevel() const {
    return std::min(parse::ToInt(Data("daily_player_level"), 1), Global::GameData->DAILY_MAX_PLAYER_LEVEL);
}

void PlayerRecord::SetDailyEventLevel(int level) { EditData("daily_event_level") = level; }

void PlayerRecord::SetDailyEventSeed(int seed) { EditData("daily_event_seed") = seed; }

void PlayerRecord::SetDailyPlayerLevel(int level) { EditData("daily_player_level") = level; }

bool PlayerRecord::IsColorPlanetUnlocked() {
    return IsLevelCompleted(ZONE_TYPE::ZONE_3, ZONE_DIFFICULTY_TYPE::NORMAL, COLOR_PLANET_UNLOCK_LEVEL_INDEX);
}

bool PlayerRecord::IsColorPlanetCompleted() const { return parse::ToBool(Data("color_map_completed")); }

// The date is written on completion only. A reset leaves the date of the last win in place, which
// ColorPlanetOpeningId needs for its id.
void PlayerRecord::SetIsColorPlanetCompleted(bool completed, DateTime time) {
    EditData("color_map_completed") = completed;
    if (completed) EditTime("last_color_map_timer") = EncodeDate(time);
}

// The time passed here has no effect, since a reset writes no date.
void PlayerRecord::ResetColorPlanetCompletion() { SetIsColorPlanetCompleted(false, DateTime::Now()); }

// The id stays the same until the next win, so a second call before that win neither charges nor
// resets again.
void PlayerRecord::OpenColorPlanetForGems(int gems) {
    BuyStateOnce(ColorPlanetOpeningId(), gems, [this] { ResetColorPlanetCompletion(); });
}

// Named by the win that closed it: a copy that won again since waits from that win.
std::string PlayerRecord::ColorPlanetOpeningId() const { return StateIdAt("color", GetLastCompletedColorPlanetDate()); }

std::optional<DateTime> PlayerRecord::GetLastCompletedColorPlanetDate() const {
    return GetTimeObject("last_color_map_timer");
}

void PlayerRecord::AddWinReport(Json report) {
    Json reports = User().Get(WIN_REPORTS_COLUMN).is_array() ? User().Get(WIN_REPORTS_COLUMN) : Json::array();
    // The id is what UnsavedEventWins later gives back for this report.
    report["Id"] = parse::NewGuid();
    reports.push_back(std::move(report));
    // Drops from the front, so the newest reports stay. If 10 were kept, an eleventh would push
    // out the oldest one.
    if (reports.size() > KEPT_WIN_REPORTS) reports.erase(reports.begin(), reports.end() - KEPT_WIN_REPORTS);
    Record().Set(WIN_REPORTS_COLUMN, std::move(reports));
}

// Compares the current reports with the base that the unsaved changes start from, and gives the
// ids of event wins found only in the current list. A column without changes, or one that is not
// an array, gives an empty list.
std::vector<std::string> PlayerRecord::UnsavedEventWins() const {
    const Json& reports = User().Get(WIN_REPORTS_COLUMN);
    if (!User().IsDirty(WIN_REPORTS_COLUMN) || !reports.is_array()) return {};
    const Json unsaved = User().UnsavedChanges();
    const Json& saved = parse::At(parse::At(parse::At(unsaved, "columns"), WIN_REPORTS_COLUMN), "base");
    std::vector<std::string> ids;
    for (const Json& report : reports) {
        // Whole reports are compared, not ids alone. Without a base array each report counts as
        // unsaved.
        const bool isSaved = saved.is_array() && std::ranges::find(saved, report) != saved.end();
        if (!isSaved && report.contains("EventId")) ids.push_back(parse::ToString(parse::At(report, "Id")));
    }
    return ids;
}

}  // namespace mv
