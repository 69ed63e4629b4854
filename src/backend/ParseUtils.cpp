// The schema of a player's row, and its typed reads.
#include "backend/ParseUtils.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "data/GameData.h"
#include "data/levels/ZoneLevels.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/PlayerExperienceData.h"
#include "foundation/Enum.h"
#include "foundation/FileUtils.h"
#include "foundation/Global.h"

namespace mv {

namespace {

using parse::At;
using parse::Json;

// A new player owns four pages, while InitDefaultUserData stores slots for all STORED_POWER_PAGES,
// which is six.
constexpr int START_POWER_PAGES = 4;
// Both the defaults of a new row and the typed reads take their lengths from here, so they grow
// together with the enums. Rows stored with fewer counts are filled up with zeros by ReadCounts.
constexpr int COLOR_COUNT = ToInt(POWER_CARD_COLOR::TOTAL);
constexpr int SUPREME_COUNT = ToInt(SUPREME_SPARK_TYPE::TOTAL);

// Entries by keys that RecordEntries.h declares.
template <class Key>
struct Entry {
    Key key;
    Json value;
};

// The key type is named at the call, so that one helper serves both the DataKey and the TimeKey
// entries.
template <class Key>
void EditEach(RecordRow& user, std::initializer_list<Entry<Key>> entries) {
    for (const auto& [key, value] : entries) user.Edit(key) = value;
}

void SetDefaultDataDict(RecordRow& user, const std::string& version) {
    // Emptying comes first: the edits below touch only the listed keys, and entries such as bought
    // packs and bundles would otherwise outlive the reset.
    user.Empty("DataDict");
    EditEach<DataKey>(user, {{"power_pages", START_POWER_PAGES},
                             {"card_status", Json::array()},
                             {"card_legend_status", Json::array()},
                             {"inventory_cap", Global::GameData->DEFAULT_INVENTORY_CAP},
                             {"exp", 0},
                             {"collected_index", 0},
                             {"vip_rewarded", false},
                             {"daily_event_level", 0},
                             {"daily_event_seed", -1},
                             {"daily_player_level", 1},
                             {"color_map_completed", 0},
                             {"player_rated_state", 0},
                             {"rate_us_status", 0},
                             {"last_rate_us_version", version},
                             {"npc_gift_received", false},
                             {"ads_removed", false},
                             {"new_monster_info", Json::array()}});
    // A new player can enter only the first level of ZONE_0 on normal. A list begins with a single
    // status, that of the zone's first level.
    user.Edit(ParseUtils::GetLevelKey(ZONE_TYPE::ZONE_0, ZONE_DIFFICULTY_TYPE::NORMAL)) =
        Json::array({LEVEL_STATUS::UNLOCKED});
    for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
        // Skipped so that the unlocked entry above is not overwritten. ZONE_0 thereby gets no
        // entry for other difficulties, and the completed count reads those as 0.
        if (zone == ZONE_TYPE::ZONE_0) continue;
        for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            user.Edit(ParseUtils::GetLevelKey(zone, difficulty)) = Json::array({LEVEL_STATUS::LOCKED});
        }
    }
}

// A null stands for something that has not happened yet; only the stamina timer starts with a
// value.
void SetDefaultTimeDict(RecordRow& user) {
    user.Empty("TimeDict");
    EditEach<TimeKey>(user, {{"last_stamina_saved", nullptr},
                             {"last_stamina_timer", TimeManager::Instance().GetStaminaTimer()},
                             {"last_planet_ads_time", nullptr},
                             {"last_map_ads_time", nullptr},
                             {"guild_deck_refresh_time", nullptr}});
}

// Gives every alien of the roster an entry, as GetUserAlienLevelInfo reports a missing one as not
// found. With A as the default of A, B and C, both columns become A 1, B 0, C 0.
void InitAliens(RecordRow& user) {
    const std::string first = Global::AlienCollectionData->GetDefaultAlienName();
    Json hatched = Json::object();
    for (const AlienData& alien : Global::AlienCollectionData->m_alienList) {
        hatched[alien.m_alienId] = alien.m_alienId == first ? 1 : 0;
    }
    user.Set("EquippedAlien", first);
    user.Set("AliensLevel", hatched);
    user.Set("AliensStar", hatched);
}

void InitMaterials(RecordRow& user) {
    const GameData& defaults = *Global::GameData;
    const std::array dna{defaults.DEFAULT_DNA_X, defaults.DEFAULT_DNA_Y, defaults.DEFAULT_DNA_Z};
    // DNA and sparks are stored as text, which ReadCounts later splits at the commas, so the two
    // sides must keep the same format and order.
    user.Set("DNA", FileUtils::CreateDefaultArrayData(dna));
    user.Set("SmallSparks", FileUtils::CreateDefaultArrayData(COLOR_COUNT, defaults.DEFAULT_SMALL_SPARKS));
    user.Set("BigSparks", FileUtils::CreateDefaultArrayData(COLOR_COUNT, defaults.DEFAULT_BIG_SPARKS));
    user.Set("SupremeSparks", FileUtils::CreateDefaultArrayData(SUPREME_COUNT, defaults.DEFAULT_SUPREME_SPARKS));
    user.Set("BoltSpark", 0);
    user.Set("GuildCoin", 0);
}

// Always returns exactly `length` counts. With a length of 4, "5,3" gives 5, 3, 0, 0, an empty
// column gives four zeros, and a fifth number is cut off.
std::vector<int> ReadCounts(const parse::Object& user, const char* column, int length) {
    std::vector<int> counts = ParseUtils::ConvertToIntArray(user.GetString(column), ',');
    counts.resize(length);
    return counts;
}

}  // namespace

void ParseUtils::InitDefaultUserData(RecordRow user, const std::string& version, const std::string& playerName) {
    if (!playerName.empty()) user.Set("PlayerName", playerName);
    InitAliens(user);
    InitMaterials(user);
    user.Set("VIPExpiryDate", nullptr);
    SetDefaultDataDict(user, version);
    SetDefaultTimeDict(user);
    static constexpr ColumnName DICTIONARIES[] = {"DoneQuestDict", "QuestLevelDict", "DoneDailyDict", "TutorialDict",
                                                  "Expedition"};
    for (const ColumnName column : DICTIONARIES) user.Set(column, Json::object());
    // These columns hold declared entries, which is why they are emptied through their own type
    // and not set to an object like the ones above.
    static constexpr EntriesColumn STATISTICS_DICTIONARIES[] = {"DailySessionDict", "TotalSessionDict"};
    for (const EntriesColumn column : STATISTICS_DICTIONARIES) user.Empty(column);
    static constexpr ColumnName LISTS[] = {"CardInventory", "Notices", "FriendIds", "GiftSentIds", "GiftReceivedIds"};
    for (const ColumnName column : LISTS) user.Set(column, Json::array());
    // One empty string for each of the six stored pages, including those that the player does not
    // own yet.
    user.Set("EquippedPowers", std::vector<std::string>(STORED_POWER_PAGES));
    user.Set("EquippedIndex", 1);
    user.Set("LastLoginDate", EncodeDate(TimeManager::Instance().CreateNextDate(0)));
    user.Set("UserVersion", version);
}

// Zone 3 with difficulty 1 gives "31". The key stays unambiguous only while difficulties have a
// single digit. Stored progress hangs on these numbers, so renumbering either enum would attach it
// to other zones.
std::string ParseUtils::GetZoneKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    return fmt::format("{}{}", ToInt(zone), ToInt(difficulty));
}

// Zone 5 yields the key of zone 4. The caller must pass a zone that has one before it, since the
// subtraction is not checked.
DataEntryKey ParseUtils::GetOldLevelKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    return GetLevelKey(static_cast<ZONE_TYPE>(ToInt(zone) - 1), difficulty);
}

std::optional<ColumnName> ParseUtils::GetLoginColumn(LOGIN_TYPE type) {
    switch (type) {
        case LOGIN_TYPE::FACEBOOK: return ColumnName("FBID");
        case LOGIN_TYPE::GAME_CENTER: return ColumnName("GCID");
        case LOGIN_TYPE::GOOGLE_PLAY: return ColumnName("GPID");
        case LOGIN_TYPE::APPLE: return ColumnName("APPLEID");
        default: return std::nullopt;
    }
}

// Turns the missing column into an empty string, so a caller that needs a real column has to rule
// out guests first.
std::string ParseUtils::GetLoginKey(LOGIN_TYPE type) {
    const std::optional<ColumnName> column = GetLoginColumn(type);
    return column ? std::string(column->name) : std::string();
}

// Only the exact stored text bans a player. Unknown text such as "Ban" is logged and counts as
// normal, and an empty column counts as normal without a warning.
USER_STATUS ParseUtils::GetUserStatus(const std::string& text) {
    if (text == GetUserStatusString(USER_STATUS::BANNED)) return USER_STATUS::BANNED;
    if (!text.empty() && text != GetUserStatusString(USER_STATUS::NORMAL))
        spdlog::warn("{} user status not found!", text);
    return USER_STATUS::NORMAL;
}

std::string ParseUtils::GetUserStatusString(USER_STATUS status) {
    // These texts are what rows hold and what GetUserStatus compares with, so changing one would
    // make existing rows read differently.
    switch (status) {
        case USER_STATUS::NORMAL: return "safe";
        case USER_STATUS::BANNED: return "ban";
    }
    spdlog::warn("UserStatus {} not implemented yet!", ToInt(status));
    return {};
}

// Empty when the column holds no date, as in a new row, where InitDefaultUserData stores null.
std::optional<DateTime> ParseUtils::GetUserVIPExpiryDate(const Row& user) {
    return DecodeDate(user.Get("VIPExpiryDate"));
}

std::vector<int> ParseUtils::GetUserDNA(const Row& user) { return ReadCounts(user, "DNA", ToInt(ALIEN_DNA::TOTAL)); }

std::vector<int> ParseUtils::GetUserSmallSparks(const Row& user) {
    return ReadCounts(user, "SmallSparks", COLOR_COUNT);
}

std::vector<int> ParseUtils::GetUserBigSparks(const Row& user) { return ReadCounts(user, "BigSparks", COLOR_COUNT); }

std::vector<int> ParseUtils::GetUserSupremeSparks(const Row& user) {
    return ReadCounts(user, "SupremeSparks", SUPREME_COUNT);
}

std::vector<std::string> ParseUtils::GetUserInventoryDataList(const Row& user) {
    return parse::ToStringList(user.Get("CardInventory"));
}

std::vector<std::string> ParseUtils::GetUserFriendIdList(const Row& user) {
    return parse::ToStringList(user.Get("FriendIds"));
}

// Reads a single counter out of the session totals; the getters below differ only in the key they
// pass.
int ParseUtils::GetUserTotalSessionValue(const Row& user, std::string_view key) {
    return parse::ToInt(At(GetUserTotalSessionDict(user), key));
}

int ParseUtils::GetUserTotalMonsterKills(const Row& user) {
    return GetUserTotalSessionValue(user, "total_monster_kill");
}

int ParseUtils::GetUserTopMeleeDamage(const Row& user) { return GetUserTotalSessionValue(user, "top_melee_damage"); }

int ParseUtils::GetUserTotalCoinCollected(const Row& user) {
    return GetUserTotalSessionValue(user, "total_coin_collected");
}

int ParseUtils::GetUserTotalAlienHatched(const Row& user) {
    return GetUserTotalSessionValue(user, "total_alien_hatch");
}

bool ParseUtils::GetUserIsAdsRemoved(const Row& user) {
    return parse::ToBool(At(GetUserDataDict(user), DataKey("ads_removed").key));
}

int ParseUtils::GetUserPowerPageCount(const Row& user) {
    return parse::ToInt(At(GetUserDataDict(user), DataKey("power_pages").key));
}

int ParseUtils::GetUserInventoryCap(const Row& user) {
    return parse::ToInt(At(GetUserDataDict(user), DataKey("inventory_cap").key));
}

// The key is built by GetIAPKey, so whatever records a purchase has to use the same function for
// this read to find it.
bool ParseUtils::GetUserIsUniqueIAPPurchased(const Row& user, const std::string& bundleId) {
    return parse::ToBool(At(GetUserDataDict(user), GetIAPKey(bundleId)));
}

// A missing level reads as 0 and so becomes 1. The clamp requires a top level of at least 1.
int ParseUtils::GetUserLevel(const Row& user) {
    // Another player's row may hold what the game never makes, written before the server bounded it.
    return std::clamp(user.GetInt("PlayerLevel"), 1, Global::PlayerExpData->GetMaxLevel());
}

AlienLevelInfo ParseUtils::GetUserAlienLevelInfo(const Row& user, const std::string& alienId) {
    // A missing entry differs from level 0: it returns the default info, while 0 is what
    // InitAliens writes for each alien but the default one.
    const Json& level = At(GetUserAliensLevelDict(user), alienId);
    if (level.is_null()) {
        spdlog::info("{} Alien not found!", alienId);
        return {};
    }
    // Another player's row may hold what the game never makes, written before the server bounded it.
    const int stars = parse::ToInt(At(GetUserAliensStarDict(user), alienId));
    // The lower bound is 0 here, unlike the player level's 1, so that an alien at level 0 keeps
    // its value.
    return {std::clamp(parse::ToInt(level), 0, Global::GetMaxAlienUpgrade()),
            std::clamp(stars, 0, Global::AlienCollectionData->GetMaxAlienStars())};
}

std::string ParseUtils::GetUserAlienSpriteName(const Row& user) {
    const AlienCollectionData& roster = *Global::AlienCollectionData;
    // A row without the column skips the roster search, and an id that the roster does not know
    // yields null. Both end at the picture of index 0.
    const AlienData* alien = user.Has("EquippedAlien") ? roster.FindAlienData(GetUserEquippedAlien(user)) : nullptr;
    return alien ? alien->GetBigAlienSpriteName() : roster.GetBigAlienSpriteName(0);
}

AlienLevelInfo ParseUtils::GetUserAlienLevelInfo(const Row& user) {
    return GetUserAlienLevelInfo(user, GetUserEquippedAlien(user));
}

// Of the zone's levels alone: a record of another player's may list more.
int ParseUtils::GetUserTotalLevelCompleted(const Row& user, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    // The statuses are a copy, so cutting them to the zone's length leaves the row as it was.
    std::vector<int> statuses = CastToIntArray(At(GetUserDataDict(user), GetLevelKey(zone, difficulty)));
    const int levels = ZoneLevels::Count(zone, difficulty);
    // With 12 statuses and a zone of 10 levels, only the first ten count. The signed size and the
    // max keep a negative count from turning into a huge length.
    if (std::ssize(statuses) > levels) statuses.resize(std::max(0, levels));
    return static_cast<int>(std::ranges::count_if(statuses, [](int status) {
        return status == ToInt(LEVEL_STATUS::COMPLETED) || status == ToInt(LEVEL_STATUS::BEST_COMPLETED);
    }));
}

// Adds up all pairs of zone and difficulty; one without an entry in the record contributes 0.
int ParseUtils::GetUserTotalLevelCompleted(const Row& user) {
    int total = 0;
    for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
        for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            total += GetUserTotalLevelCompleted(user, zone, difficulty);
        }
    }
    return total;
}

std::vector<int> ParseUtils::ConvertToIntArray(std::string_view text, char separator) {
    std::vector<int> numbers;
    // The `<=` lets the piece after the last separator count even when it is empty: "" gives a
    // single 0, and "1,2," gives 1, 2, 0.
    for (size_t start = 0; start <= text.size();) {
        // Without a further separator, find answers npos and the min turns that into the end of
        // the text.
        const size_t end = std::min(text.find(separator, start), text.size());
        // The new element starts at 0, and from_chars leaves it so on failure or overflow: "3,x,5"
        // gives 3, 0, 5. It skips no leading space, so " 5" counts as 0, while "7x" gives 7.
        std::from_chars(text.data() + start, text.data() + end, numbers.emplace_back());
        start = end + 1;
    }
    return numbers;
}

}  // namespace mv
