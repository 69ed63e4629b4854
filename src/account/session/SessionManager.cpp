/*
 * Turns what happens in play into named counters in the player record, and answers questions about
 * them. Writers end in one of two helpers: SetTally, which adds to a number or replaces it, and
 * RaiseBest, which keeps the larger one; both treat the lifetime and the daily number side by
 * side. Most readers go through Get, which picks between the two by `daily`, so writer and reader
 * of a counter must spell the same key. No number is held here, and the getters about owned cards,
 * alien levels and inventory size pass the counters by and ask ParseManager directly.
 */
#include "account/session/SessionManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "data/cards/PowerCardData.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"

namespace mv {

namespace {

// Starts of the key families, each completed by a number, so monster type 3 is counted under
// monster_kill_3. The texts name entries in the player record: after changing one, the counts
// booked before would no longer be found.
constexpr TallyFamily MONSTER_KILLS{"monster_kill_"};
constexpr TallyFamily POWER_USES{"total_power_"};
constexpr TallyFamily TILES{"total_tile_"};
constexpr BestFamily TOP_TILES{"top_tile_"};
constexpr TallyFamily LEVELS_WON{"total_level_"};

StatisticEntryKey MonsterKillKey(MONSTER_TYPE type) { return MONSTER_KILLS.KeyOf(std::to_string(ToInt(type))); }

// Power 7 becomes total_power_7_use. The number in the middle keeps it apart from total_power_use,
// the count over all powers together.
StatisticEntryKey PowerUseKey(int powerIndex) { return POWER_USES.KeyOf(fmt::format("{}_use", powerIndex)); }

StatisticEntryKey TotalTileKey(TILE_TYPE type) { return TILES.KeyOf(std::to_string(ToInt(type))); }

// Uses the same tile number as TotalTileKey under another start, since the best of one level and
// the running sum are separate entries.
StatisticEntryKey TopTileKey(TILE_TYPE type) { return TOP_TILES.KeyOf(std::to_string(ToInt(type))); }

// The member pointer serves as the projection of std::ranges::count, which applies it through each
// card pointer, so the list must hold no null. Two copies of a card count as two.
template <class Property>
int CountCardsWith(Property PowerCardData::*property, Property value) {
    return static_cast<int>(std::ranges::count(ParseManager::Instance().GetInventoryCardList(), value, property));
}

// Collects the values in a set, whose size is the answer: five cards in two colours give 2, and an
// empty inventory gives 0.
template <class Property>
int CountDifferent(Property PowerCardData::*property) {
    std::set<Property> seen;
    for (const PowerCardPtr& card : ParseManager::Instance().GetInventoryCardList()) seen.insert((*card).*property);
    return static_cast<int>(seen.size());
}

}  // namespace

void SessionManager::Add(TallyKey key, int value) { SetTotalSessionValue(key, value, /*relative=*/true); }

void SessionManager::SetTotalSessionValue(TallyKey key, int value, bool relative) { SetTally(key, value, relative); }

void SessionManager::SetTopSessionValue(BestKey key, int value) { RaiseBest(key, value); }

// Each number grows from its own old value: with 40 lifetime and 3 daily, a relative 2 leaves 42
// and 5, while a non-relative 2 leaves 2 in both.
void SessionManager::SetTally(const StatisticEntryKey& key, int value, bool relative) {
    ParseManager& player = ParseManager::Instance();
    // Widened before adding, so that a large sum can't overflow an int here. The getters still
    // hand the number back as an int.
    player.EditTotalStatistic(key) = std::int64_t{value} + (relative ? GetTotalSessionValue(key) : 0);
    player.EditDailyStatistic(key) = std::int64_t{value} + (relative ? GetDailySessionValue(key) : 0);
}

// The two comparisons are separate because a value can be today's best without being the lifetime
// best: with 12 and 5 stored, 9 leaves the 12 and raises the daily number to 9. An equal or lower
// value writes nothing.
void SessionManager::RaiseBest(const StatisticEntryKey& key, int value) {
    if (value > GetTotalSessionValue(key)) ParseManager::Instance().EditTotalStatistic(key) = value;
    if (value > GetDailySessionValue(key)) ParseManager::Instance().EditDailyStatistic(key) = value;
}

int SessionManager::GetTotalSessionValue(const std::string& key) const {
    return parse::ToInt(parse::At(ParseManager::Instance().GetTotalSessionDict(), key));
}

int SessionManager::GetDailySessionValue(const std::string& key) const {
    return parse::ToInt(parse::At(ParseManager::Instance().GetDailySessionDict(), key));
}

int SessionManager::Get(const std::string& key, bool daily) const {
    return daily ? GetDailySessionValue(key) : GetTotalSessionValue(key);
}

// Moves the counters of GameSession into the statistics, sums by adding and records of a single
// level by raising. It must run once per won level: a second call would add the sums again, while
// the bests would stay as they are.
void SessionManager::UpdateFromGameSession() {
    const GameSession& level = GameSession::Instance();
    Add("total_combo", level.GetTotalCombo());
    SetTopSessionValue("top_combo", level.GetTopCombo());
    Add("total_combo_count", level.GetTotalComboCount());
    Add("total_coin_collected", level.GetGold());
    // The same gold also competes as the most collected in one level: after levels with 30 and 50,
    // the sum has grown by 80 and the best is at least 50.
    SetTopSessionValue("top_coin_collected", level.GetGold());
    SetTopSessionValue("top_game_turn", level.GetTotalGameTurnSpent());

    for (const auto type : EnumValues<MONSTER_TYPE>())
        SetTally(MonsterKillKey(type), level.GetMonsterKills()[ToIndex(type)], /*relative=*/true);
    Add("total_monster_kill", level.GetTotalMonsterKills());

    SetTopSessionValue("top_power_use", level.GetTotalPowerUseCount());
    Add("total_power_use", level.GetTotalPowerUseCount());
    const PowerPage& cards = UserPlayer::Instance().EquippedPowers();
    // GameSession counts uses by slot and the statistics count them by power, so the slot index
    // joins the two. The equipped page must still be the one the level was played with, or uses
    // would be booked under another power.
    for (size_t slot = 0; slot < cards.size(); ++slot) {
        const int uses = level.GetPowerUseCounts()[slot];
        // An empty slot has no power to book under, and an unused one would only add 0. If two
        // slots hold the same power, used 2 and 3 times, both go to one key, 5 in all.
        if (cards[slot] && uses > 0) SetTally(PowerUseKey(cards[slot]->m_powerIndex), uses, /*relative=*/true);
    }

    for (const auto type : EnumValues<TILE_TYPE>()) {
        RaiseBest(TopTileKey(type), level.GetTopTravelledTiles()[ToIndex(type)]);
        SetTally(TotalTileKey(type), level.GetTotalTravelledTiles()[ToIndex(type)], /*relative=*/true);
    }
    SetTopSessionValue("top_all_tile", level.GetTopTotalTilesDestroyed());
    Add("all_tile", level.GetTotalTilesDestroyed());

    // A yes or no kept as a best: one such level raises it to 1, and a later 0 can't lower it
    // again.
    SetTopSessionValue("end_mana_depleted", level.GetIsManaDepleted() ? 1 : 0);
    SetTopSessionValue("top_melee_damage", level.GetTopMeleeDamage());
    // Adds the default of 1, so this counts levels and not the size of the reward.
    if (level.GetBonusStatus() == BONUS_REWARD_STATUS::AVAILABLE) Add("total_speed_rewards");
    spdlog::info("Updated Session Manager");
}

int SessionManager::GetTotalCombo(bool daily) const { return Get("total_combo", daily); }

int SessionManager::GetTopCombo(bool daily) const { return Get("top_combo", daily); }

int SessionManager::GetTotalComboCount(bool daily) const { return Get("total_combo_count", daily); }

int SessionManager::GetTotalCoinCollected(bool daily) const { return Get("total_coin_collected", daily); }

int SessionManager::GetTopCoinCollected(bool daily) const { return Get("top_coin_collected", daily); }

int SessionManager::GetTopGameTurnSpent(bool daily) const { return Get("top_game_turn", daily); }

int SessionManager::GetTotalMonsterKills(bool daily) const { return Get("total_monster_kill", daily); }

int SessionManager::GetTotalPowerUse(bool daily) const { return Get("total_power_use", daily); }

int SessionManager::GetTopPowerUse(bool daily) const { return Get("top_power_use", daily); }

int SessionManager::GetTotalAllTilesDestroyed(bool daily) const { return Get("all_tile", daily); }

int SessionManager::GetTopAllTilesDestroyed(bool daily) const { return Get("top_all_tile", daily); }

int SessionManager::GetIsManaDepleted(bool daily) const { return Get("end_mana_depleted", daily); }

int SessionManager::GetTopMeleeDamage(bool daily) const { return Get("top_melee_damage", daily); }

int SessionManager::GetTotalSpeedRewards(bool daily) const { return Get("total_speed_rewards", daily); }

int SessionManager::GetMonsterKills(MONSTER_TYPE type, bool daily) const { return Get(MonsterKillKey(type), daily); }

int SessionManager::GetTotalPowerUse(int powerIndex, bool daily) const { return Get(PowerUseKey(powerIndex), daily); }

int SessionManager::GetTotalTilesDestroyed(TILE_TYPE type, bool daily) const { return Get(TotalTileKey(type), daily); }

int SessionManager::GetTopTilesDestroyed(TILE_TYPE type, bool daily) const { return Get(TopTileKey(type), daily); }

// Writes the two numbers side by side: zone 3 with difficulty 1 gives total_level_31. There is no
// separator, so keys stay distinct only while difficulty numbers have one digit.
StatisticEntryKey SessionManager::GetLevelSessionKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    return LEVELS_WON.KeyOf(fmt::format("{}{}", ToInt(zone), ToInt(difficulty)));
}

// Lowers the zone number by one and keeps the difficulty, so zone 3 with difficulty 1 gives
// total_level_21. The lower end isn't checked: the zone passed in must have one before it.
StatisticEntryKey SessionManager::GetOldLevelSessionKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    return GetLevelSessionKey(static_cast<ZONE_TYPE>(ToInt(zone) - 1), difficulty);
}

// Adds one on each call, in spite of its name, so the entry counts wins and not distinct levels.
void SessionManager::SetTotalLevelComplete(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    SetTally(GetLevelSessionKey(zone, difficulty), 1, /*relative=*/true);
}

int SessionManager::GetTotalLevelComplete(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, bool daily) const {
    return Get(GetLevelSessionKey(zone, difficulty), daily);
}

// Sums the wins in all zones over the difficulties that belong to `world`; `isAnyPlanet` lifts
// that filter, and `world` no longer matters. With 7 wins on normal and 2 on the others,
// MAIN_WORLD gives 7, PARALLEL_WORLD 2 and any planet 9. Any other world without the flag matches
// no difficulty and gives 0.
int SessionManager::GetTotalLevelComplete(WORLD_TYPE world, bool isAnyPlanet, bool daily) const {
    int total = 0;
    for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
        const bool isNormal = difficulty == ZONE_DIFFICULTY_TYPE::NORMAL;
        if (!isAnyPlanet && world != (isNormal ? WORLD_TYPE::MAIN_WORLD : WORLD_TYPE::PARALLEL_WORLD)) continue;
        for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) total += GetTotalLevelComplete(zone, difficulty, daily);
    }
    return total;
}

void SessionManager::AddTotalLevelLost() { Add("total_level_lost"); }

int SessionManager::GetTotalLevelLost(bool daily) const { return Get("total_level_lost", daily); }

void SessionManager::AddDailyEventCompleted() { Add("total_daily_event"); }

int SessionManager::GetTotalDailyEventCompleted(bool daily) const { return Get("total_daily_event", daily); }

void SessionManager::AddTotalDailyMissionsCompleted() { Add("total_daily_mission"); }

// Reads the lifetime number only, although Add keeps a daily one under this key as well.
int SessionManager::GetTotalDailyMissionsCompleted() const { return GetTotalSessionValue("total_daily_mission"); }

void SessionManager::AddNewAlienType() { Add("total_alien_type"); }

int SessionManager::GetNewAlienType(bool daily) const { return Get("total_alien_type", daily); }

void SessionManager::AddAlienHatch() { Add("total_alien_hatch"); }

int SessionManager::GetAlienHatch(bool daily) const { return Get("total_alien_hatch", daily); }

void SessionManager::SetTopAlienStar(int star) { SetTopSessionValue("top_alien_star", star); }

int SessionManager::GetTopAlienStar(bool daily) const { return Get("top_alien_star", daily); }

void SessionManager::AddAlienUpgrade() { Add("total_alien_upgrade"); }

int SessionManager::GetAlienUpgrade(bool daily) const { return Get("total_alien_upgrade", daily); }

void SessionManager::SetTopAlienLevel(int level) { SetTopSessionValue("top_alien_level", level); }

int SessionManager::GetTopAlienLevel(bool daily) const { return Get("top_alien_level", daily); }

void SessionManager::AddCardImbue() { Add("total_card_imbue"); }

int SessionManager::GetCardImbue(bool daily) const { return Get("total_card_imbue", daily); }

void SessionManager::SetTopCardImbueLevel(int level) { SetTopSessionValue("top_card_imbue_level", level); }

int SessionManager::GetTopCardImbueLevel(bool daily) const { return Get("top_card_imbue_level", daily); }

void SessionManager::AddCardUpgrade() { Add("total_card_upgrade"); }

int SessionManager::GetCardUpgrade(bool daily) const { return Get("total_card_upgrade", daily); }

// Index 4 is recorded as 5. Being a best, it stays there when a card of a lower level is upgraded
// later.
void SessionManager::SetTopCardLevel(int levelIndex) { SetTopSessionValue("top_card_upgrade_level", levelIndex + 1); }

int SessionManager::GetTopCardLevel(bool daily) const { return Get("top_card_upgrade_level", daily); }

void SessionManager::AddCardDisenchant() { Add("total_card_disenchant"); }

int SessionManager::GetTotalCardDisenchant(bool daily) const { return Get("total_card_disenchant", daily); }

void SessionManager::AddTotalInventorySlotUpgrade() { Add("total_inv_upgrade"); }

int SessionManager::GetTotalInventorySlotUpgrade(bool daily) const { return Get("total_inv_upgrade", daily); }

void SessionManager::SetTotalSpiritSent(int count) { Add("total_spirit_sent", count); }

int SessionManager::GetTotalSpiritSent(bool daily) const { return Get("total_spirit_sent", daily); }

void SessionManager::SetTotalSpiritReceived(int count) { Add("total_spirit_received", count); }

int SessionManager::GetTotalSpiritReceived(bool daily) const { return Get("total_spirit_received", daily); }

// Kept as a best, so it tells the most friends ever reported: going from 12 to 9 leaves 12.
void SessionManager::SetTotalFriendCount(int count) { SetTopSessionValue("total_friends", count); }

int SessionManager::GetTotalFriendCount() const { return GetTotalSessionValue("total_friends"); }

// Asks for the level of this one alien, where GetTopAlienLevel gives the highest level reported
// for any.
int SessionManager::GetAlienLevel(const std::string& alienId) const {
    return ParseManager::Instance().GetAlienLevelInfo(alienId).level;
}

int SessionManager::GetAlienStarLevel(const std::string& alienId) const {
    return ParseManager::Instance().GetAlienLevelInfo(alienId).star;
}

int SessionManager::GetPowerCards() const { return ParseManager::Instance().GetTotalCards(); }

int SessionManager::GetPowerCardsColor(POWER_CARD_COLOR color) const {
    return CountCardsWith(&PowerCardData::m_color, color);
}

int SessionManager::GetPowerCardsRarity(POWER_CARD_RARITY rarity) const {
    return CountCardsWith(&PowerCardData::m_rarity, rarity);
}

int SessionManager::GetPowerCardsDifferentColor() const { return CountDifferent(&PowerCardData::m_color); }

int SessionManager::GetPowerCardsDifferentRarity() const { return CountDifferent(&PowerCardData::m_rarity); }

// Goes by which powers the record marks as found, not by the cards in the inventory. A power
// counts once, whether its plain card, its legend card or both were found.
int SessionManager::GetPowerCardsDifferentPower() const {
    const ParseManager& player = ParseManager::Instance();
    int found = 0;
    for (int power = 0; power < std::ssize(Global::PlayerPowerList); ++power) {
        if (player.GetCardFound(power) || player.GetCardLegendFound(power)) ++found;
    }
    return found;
}

// The capacity of the inventory; GetPowerCards tells how many cards there are.
int SessionManager::GetInventorySlot() const { return ParseManager::Instance().GetInventoryCap(); }

// The record is asked with an index from 0, so level 5 is looked up as 4.
bool SessionManager::GetIsLevelCompleted(int level, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) const {
    return ParseManager::Instance().IsLevelCompleted(zone, difficulty, level - 1);
}

}  // namespace mv
