// The entries that the game writes in the record's dictionaries "DataDict" and "TimeDict", each with the rule by which
// two copies' changes to it merge (RecordColumns.cpp says what each rule is). The game names an entry by a key that
// these lists declare, which is checked as it builds, so that an entry without a rule does not build.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace mv {

enum class EntryRule {
    // What play adds to and spends from.
    COUNTED,
    // The experience into the level, which goes with the level.
    EXPERIENCE_INTO_LEVEL,
    // Counted up to the power pages that can be stored, or up to the largest inventory.
    POWER_PAGES,
    INVENTORY_CAP,
    // The daily planet's stages won today, up to the most that a day allows.
    DAILY_STAGES,
    // A set of ids.
    IDS,
    // A number that only goes up; and the same for what today holds.
    HIGHEST,
    DAILY_HIGHEST,
    // A flag that stays set once it is; and the same for what today holds.
    FLAG,
    DAILY_FLAG,
    // The statuses of a zone's levels, each of which only goes up.
    STATUSES,
    // A tally of what play did: what was counted adds up, and none goes below zero.
    TALLIED,
    // The later date.
    LATER,
    // The higher version.
    VERSION,
    // The colour planet's completion, beside the date of its last win.
    COLOUR_PLANET_DONE,
    // The stamina's timer, beside the date it was read at.
    STAMINA_TIMER,
    // The player's choice.
    CHOSEN,
};

// The daily planet's stages that a day allows, the most of "daily_event_level".
inline constexpr int DAILY_STAGES_A_DAY = 2;

struct DeclaredEntry {
    std::string_view key;
    EntryRule rule;
    // The key starts the keys of a family of entries, each with the rest of its key of its own, as a pack's count
    // of purchases by the pack's id.
    bool isFamily = false;
};

// What play earned, bought and found adds up, up to the most it may hold; the levels won and the flags once set only
// go up; each day starts the daily entries again; the rating's answers are the player's.
inline constexpr DeclaredEntry DATA_ENTRIES[] = {
    {"exp", EntryRule::EXPERIENCE_INTO_LEVEL},
    {"power_pages", EntryRule::POWER_PAGES},
    {"inventory_cap", EntryRule::INVENTORY_CAP},
    {"collected_index", EntryRule::COUNTED},
    {"stamina_fills", EntryRule::COUNTED},
    {"buy_card_", EntryRule::COUNTED, true},
    {"card_status", EntryRule::IDS},
    {"card_legend_status", EntryRule::IDS},
    {"new_monster_info", EntryRule::IDS},
    {"vip_rewarded", EntryRule::DAILY_FLAG},
    {"npc_gift_received", EntryRule::DAILY_FLAG},
    {"daily_player_level", EntryRule::DAILY_HIGHEST},
    {"daily_event_seed", EntryRule::DAILY_HIGHEST},
    {"daily_event_level", EntryRule::DAILY_STAGES},
    {"lvl_", EntryRule::STATUSES, true},
    {"ads_removed", EntryRule::FLAG},
    {"planet_gate_unlock", EntryRule::FLAG},
    {"follow_", EntryRule::HIGHEST, true},
    {"iap_date_", EntryRule::LATER, true},
    {"iap_", EntryRule::COUNTED, true},
    {"last_rate_us_version", EntryRule::VERSION},
    {"color_map_completed", EntryRule::COLOUR_PLANET_DONE},
    {"rate_us_status", EntryRule::CHOSEN},
    {"player_rated_state", EntryRule::CHOSEN},
};

// The dates of what the record did, and of the offers it took, but the stamina's timer.
inline constexpr DeclaredEntry TIME_ENTRIES[] = {
    {"last_stamina_timer", EntryRule::STAMINA_TIMER},
    {"last_stamina_saved", EntryRule::LATER},
    {"last_planet_ads_time", EntryRule::LATER},
    {"last_map_ads_time", EntryRule::LATER},
    {"guild_deck_refresh_time", EntryRule::LATER},
    {"last_color_map_timer", EntryRule::LATER},
    {"daily_missions_reached", EntryRule::LATER},
    {"expiry_iap_", EntryRule::LATER, true},
    {"refresh_iap_", EntryRule::LATER, true},
    // An event bundle's purchase, by the bundle's id.
    {"event_", EntryRule::LATER, true},
};

// The statistics of the whole game and of the day ("TotalSessionDict", "DailySessionDict"): the counts of what play
// did, and the bests of a kind, which only go up.
inline constexpr DeclaredEntry STATISTICS[] = {
    {"total_combo", EntryRule::TALLIED},
    {"total_combo_count", EntryRule::TALLIED},
    {"total_coin_collected", EntryRule::TALLIED},
    {"total_monster_kill", EntryRule::TALLIED},
    // By the monster's kind.
    {"monster_kill_", EntryRule::TALLIED, true},
    {"total_power_use", EntryRule::TALLIED},
    // By the power's index: "total_power_3_use".
    {"total_power_", EntryRule::TALLIED, true},
    // By the tile's kind.
    {"total_tile_", EntryRule::TALLIED, true},
    {"all_tile", EntryRule::TALLIED},
    {"total_speed_rewards", EntryRule::TALLIED},
    // The levels won, by zone and difficulty: "total_level_10".
    {"total_level_", EntryRule::TALLIED, true},
    {"total_level_lost", EntryRule::TALLIED},
    {"total_daily_event", EntryRule::TALLIED},
    {"total_daily_mission", EntryRule::TALLIED},
    {"total_alien_type", EntryRule::TALLIED},
    {"total_alien_hatch", EntryRule::TALLIED},
    {"total_alien_upgrade", EntryRule::TALLIED},
    {"total_card_imbue", EntryRule::TALLIED},
    {"total_card_upgrade", EntryRule::TALLIED},
    {"total_card_disenchant", EntryRule::TALLIED},
    {"total_inv_upgrade", EntryRule::TALLIED},
    {"total_spirit_sent", EntryRule::TALLIED},
    {"total_spirit_received", EntryRule::TALLIED},
    {"top_combo", EntryRule::HIGHEST},
    {"top_coin_collected", EntryRule::HIGHEST},
    {"top_game_turn", EntryRule::HIGHEST},
    {"top_power_use", EntryRule::HIGHEST},
    // By the tile's kind.
    {"top_tile_", EntryRule::HIGHEST, true},
    {"top_all_tile", EntryRule::HIGHEST},
    {"top_melee_damage", EntryRule::HIGHEST},
    {"top_alien_star", EntryRule::HIGHEST},
    {"top_alien_level", EntryRule::HIGHEST},
    {"top_card_imbue_level", EntryRule::HIGHEST},
    {"top_card_upgrade_level", EntryRule::HIGHEST},
    // 1 once a level was won after the mana ran out.
    {"end_mana_depleted", EntryRule::HIGHEST},
    // The most friends the player has had.
    {"total_friends", EntryRule::HIGHEST},
};

// The entry's own declaration, or else that of the family with the longest start that it belongs to; none for a key
// that neither list declares.
constexpr const DeclaredEntry* FindDeclared(std::span<const DeclaredEntry> entries, std::string_view key) {
    const DeclaredEntry* found = nullptr;
    for (const DeclaredEntry& entry : entries) {
        if (entry.isFamily ? !key.starts_with(entry.key) : key != entry.key) continue;
        if (!entry.isFamily) return &entry;
        if (!found || entry.key.size() > found->key.size()) found = &entry;
    }
    return found;
}

// Named where a key without a declared rule is built, which stops the build there.
void NoMergeRuleIsDeclaredForThisKeyInRecordEntries();

template <const auto& ENTRIES>
struct DeclaredKey;
template <const auto& ENTRIES>
struct DeclaredFamily;
template <EntryRule rule>
struct StatisticKey;
template <EntryRule rule>
struct StatisticFamily;

// The whole key of an entry that ENTRIES declares, as the record's dictionaries are written by: made only from a key
// checked as it builds, or from the start of a family checked so and the rest of the key.
template <const auto& ENTRIES>
class EntryKey {
public:
    const std::string& Text() const { return m_text; }
    operator const std::string&() const { return m_text; }
    operator std::string_view() const { return m_text; }

private:
    explicit EntryKey(std::string text) : m_text(std::move(text)) {}
    template <const auto& OF>
    friend struct DeclaredKey;
    template <const auto& OF>
    friend struct DeclaredFamily;
    template <EntryRule rule>
    friend struct StatisticKey;
    template <EntryRule rule>
    friend struct StatisticFamily;

    std::string m_text;
};

// A key of an entry that ENTRIES declares, whole or as one of a family.
template <const auto& ENTRIES>
struct DeclaredKey {
    consteval DeclaredKey(const char* key) : key(key) {
        if (!FindDeclared(ENTRIES, key)) NoMergeRuleIsDeclaredForThisKeyInRecordEntries();
    }
    operator EntryKey<ENTRIES>() const { return EntryKey<ENTRIES>(std::string(key)); }
    std::string_view key;
};

// The start of the keys of a family of entries that ENTRIES declares.
template <const auto& ENTRIES>
struct DeclaredFamily {
    consteval DeclaredFamily(const char* start) : start(start) {
        const DeclaredEntry* family = FindDeclared(ENTRIES, start);
        if (!family || !family->isFamily || family->key != start) NoMergeRuleIsDeclaredForThisKeyInRecordEntries();
    }
    // The key of the entry of the family whose key goes on with `rest`.
    EntryKey<ENTRIES> KeyOf(std::string_view rest) const { return EntryKey<ENTRIES>(std::string(start).append(rest)); }
    std::string_view start;
};

// A key of a statistic that STATISTICS declares by `rule`, whole or as the start of a family.
template <EntryRule rule>
struct StatisticKey {
    consteval StatisticKey(const char* key) : key(key) {
        const DeclaredEntry* declared = FindDeclared(STATISTICS, key);
        if (!declared || declared->rule != rule) NoMergeRuleIsDeclaredForThisKeyInRecordEntries();
    }
    operator EntryKey<STATISTICS>() const { return EntryKey<STATISTICS>(std::string(key)); }
    std::string_view key;
};

// The start of the keys of a family of statistics that STATISTICS declares by `rule`.
template <EntryRule rule>
struct StatisticFamily {
    consteval StatisticFamily(const char* start) : start(start) {
        const DeclaredEntry* family = FindDeclared(STATISTICS, start);
        if (!family || !family->isFamily || family->key != start || family->rule != rule) {
            NoMergeRuleIsDeclaredForThisKeyInRecordEntries();
        }
    }
    // The key of the entry of the family whose key goes on with `rest`.
    EntryKey<STATISTICS> KeyOf(std::string_view rest) const {
        return EntryKey<STATISTICS>(std::string(start).append(rest));
    }
    std::string_view start;
};

// A count of what play did, and the best of a kind.
using TallyKey = StatisticKey<EntryRule::TALLIED>;
using BestKey = StatisticKey<EntryRule::HIGHEST>;
using TallyFamily = StatisticFamily<EntryRule::TALLIED>;
using BestFamily = StatisticFamily<EntryRule::HIGHEST>;

using DataKey = DeclaredKey<DATA_ENTRIES>;
using DataEntryKey = EntryKey<DATA_ENTRIES>;
using DataFamily = DeclaredFamily<DATA_ENTRIES>;
using TimeKey = DeclaredKey<TIME_ENTRIES>;
using TimeFamily = DeclaredFamily<TIME_ENTRIES>;
using TimeEntryKey = EntryKey<TIME_ENTRIES>;
using StatisticEntryKey = EntryKey<STATISTICS>;

}  // namespace mv
