/*
 * Keeps the running totals of a level in one state struct, which Reset puts back with a single
 * assignment. SetLevelData derives the level's rules, first from its type and then from the
 * player's progress in the zone. During play the Collect and Add methods build up the totals;
 * those for gold and sparks also raise an event with the new sum. Counts kept by enum are indexed
 * with at(), so a value out of range throws std::out_of_range and does not write beside the array.
 */
#include "account/session/GameSession.h"

#include <algorithm>
#include <numeric>

#include "account/FeatureHooks.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/levels/LevelData.h"
#include "foundation/Enum.h"

namespace mv {

namespace {

constexpr int FIRST_ALWAYS_REWARDING_LEVEL_INDEX = 999;
constexpr int TIME_LIMITED_DAILY_LEVEL = 1;

// An empty span gives 0.
int Sum(std::span<const int> counts) { return std::reduce(counts.begin(), counts.end()); }

BONUS_REWARD_STATUS BonusOf(LEVEL_STATUS status) {
    // A level that was completed, but not at its best, still has its bonus to earn.
    return status == LEVEL_STATUS::BEST_COMPLETED ? BONUS_REWARD_STATUS::CLAIMED : BONUS_REWARD_STATUS::AVAILABLE;
}

}  // namespace

void GameSession::Reset() {
    // Besides zeroing the counts, this makes the bonus AVAILABLE again.
    m_state = {};
    GoldChangedCallback.Clear();
    SparkChangedCallback.Clear();
}

void GameSession::SetLevelData(std::shared_ptr<LevelData> data) {
    m_state.levelData = std::move(data);
    // Without a level the rules of the last one stay as they were.
    if (!m_state.levelData) return;
    ApplyLevelType(*m_state.levelData);
    // Has to come second: when a zone is selected, its bonus replaces the one set by the level
    // type.
    ApplyZoneProgress(*m_state.levelData);
}

void GameSession::ApplyLevelType(const LevelData& level) {
    m_state.isTimeLimit = false;
    m_state.fixedColorSpark = POWER_CARD_COLOR::TOTAL;
    if (level.m_levelType == LEVEL_TYPE::EVENT) {
        m_state.fixedColorSpark = FeatureHooks::Instance().GetEventDayColor();
        m_state.bonusStatus = BonusOf(FeatureHooks::Instance().GetEventLevelStatus(level.m_levelIndex));
    } else if (level.m_levelType == LEVEL_TYPE::COLOR) {
        m_state.fixedColorSpark = ZoneManager::Instance().GetSelectedColorWorld();
        m_state.bonusStatus = BONUS_REWARD_STATUS::NONE;
    } else if (level.m_levelType == LEVEL_TYPE::DAILY) {
        m_state.isTimeLimit = ParseManager::Instance().GetDailyEventLevel() == TIME_LIMITED_DAILY_LEVEL;
        // A time-limited daily level keeps the bonus status it finds, which is AVAILABLE after a
        // Reset.
        if (!m_state.isTimeLimit) m_state.bonusStatus = BONUS_REWARD_STATUS::NONE;
    }
}

void GameSession::ApplyZoneProgress(const LevelData& level) {
    const ZoneManager& map = ZoneManager::Instance();
    m_state.hasRewards = true;
    // Outside any zone there is no progress to look up: the level rewards in full, and the bonus
    // of its type stands.
    if (map.GetZone() == ZONE_TYPE::TOTAL) return;
    const LEVEL_STATUS status =
        ParseManager::Instance().GetLevelStatus(map.GetZone(), map.GetZoneDifficulty(), level.m_levelIndex);
    // An index of 999 or more rewards each time. Below that only a level still UNLOCKED does:
    // index 12, once completed, gives false.
    m_state.hasRewards = level.m_levelIndex >= FIRST_ALWAYS_REWARDING_LEVEL_INDEX || status == LEVEL_STATUS::UNLOCKED;
    m_state.bonusStatus = level.m_levelTurns <= 0 ? BONUS_REWARD_STATUS::NONE : BonusOf(status);
}

void GameSession::CollectGold(int gold) {
    m_state.gold += gold;
    GoldChangedCallback.Raise(m_state.gold);
}

// Half is rounded up: 25 gives (25 + 1) / 2 = 13, and 1 still gives 1.
int GameSession::GetExpEarned() const { return m_state.hasRewards ? m_state.exp : (m_state.exp + 1) / 2; }

void GameSession::CollectSmallSpark(POWER_CARD_COLOR color, int count) {
    m_state.smallSparks.at(ToIndex(color)) += count;
    // Listeners get the sum over all colours and kinds, not the count of this colour.
    SparkChangedCallback.Raise(GetTotalSparks());
}

void GameSession::CollectBigSpark(POWER_CARD_COLOR color, int count) {
    m_state.bigSparks.at(ToIndex(color)) += count;
    SparkChangedCallback.Raise(GetTotalSparks());
}

void GameSession::CollectSupremeSpark(SUPREME_SPARK_TYPE type, int count) {
    m_state.supremeSparks.at(ToIndex(type)) += count;
    SparkChangedCallback.Raise(GetTotalSparks());
}

std::vector<int> GameSession::GetSmallSparks() const {
    return {m_state.smallSparks.begin(), m_state.smallSparks.end()};
}

std::vector<int> GameSession::GetBigSparks() const { return {m_state.bigSparks.begin(), m_state.bigSparks.end()}; }

std::vector<int> GameSession::GetSupremeSparks() const {
    return {m_state.supremeSparks.begin(), m_state.supremeSparks.end()};
}

int GameSession::GetSmallSparks(POWER_CARD_COLOR color) const { return m_state.smallSparks.at(ToIndex(color)); }

int GameSession::GetBigSparks(POWER_CARD_COLOR color) const { return m_state.bigSparks.at(ToIndex(color)); }

int GameSession::GetSupremeSparks(SUPREME_SPARK_TYPE type) const { return m_state.supremeSparks.at(ToIndex(type)); }

int GameSession::GetTotalSparks() const {
    return Sum(m_state.smallSparks) + Sum(m_state.bigSparks) + Sum(m_state.supremeSparks);
}

void GameSession::CollectPowerCards(const Cards& cards) {
    m_state.cards.insert(m_state.cards.end(), cards.begin(), cards.end());
}

void GameSession::AddCombo(int goldLoot) {
    ++m_state.combo;
    m_state.totalMonsterGoldLoot += goldLoot;
}

// The loot belongs to the running combo and goes with it; the totals of finished combos stay.
void GameSession::ResetCombo() { m_state.combo = m_state.totalMonsterGoldLoot = 0; }

// Lengths of 4, 7 and 5 make a total of 16 and a top of 7.
void GameSession::AddTotalCombo(int length) {
    m_state.totalCombo += length;
    m_state.topCombo = std::max(m_state.topCombo, length);
}

int GameSession::GetTotalPowerUseCount() const { return Sum(m_state.powerUseCounts); }

void GameSession::AddMonsterKill(MONSTER_TYPE type) { ++m_state.monsterKills.at(ToIndex(type)); }

int GameSession::GetTotalMonsterKills() const { return Sum(m_state.monsterKills); }

void GameSession::SetTopMeleeDamage(int damage) { m_state.topMeleeDamage = std::max(m_state.topMeleeDamage, damage); }

// Keeps the best of each tile type on its own: {3, 0} followed by {1, 4} leaves {3, 4}. A shorter
// span leaves the remaining types alone, a longer one throws.
void GameSession::SetTopTravelledTiles(std::span<const int> tiles) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        m_state.topTravelledTiles.at(i) = std::max(m_state.topTravelledTiles.at(i), tiles[i]);
    }
}

void GameSession::AddTotalTravelledTiles(std::span<const int> tiles) {
    for (size_t i = 0; i < tiles.size(); ++i) m_state.totalTravelledTiles.at(i) += tiles[i];
}

// Adds in spite of its name: moves of 5 and 3 tiles make 8.
void GameSession::SetTotalTilesDestroyed(std::span<const int> tiles) { m_state.totalTilesDestroyed += Sum(tiles); }

}  // namespace mv
