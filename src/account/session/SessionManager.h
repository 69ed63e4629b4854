// The player's lifetime and daily statistics, by which missions and quests measure progress. The numbers live in the
// player record; `daily` asks for today's.
#pragma once

#include <string>

#include "backend/RecordEntries.h"
#include "data/enums/BoardEnums.h"
#include "data/enums/CardEnums.h"
#include "data/enums/UnitEnums.h"
#include "data/enums/WorldEnums.h"
#include "foundation/Singleton.h"

namespace mv {

class SessionManager : public Singleton<SessionManager> {
public:
    void Reset() override {}

    // Works on the lifetime and the daily number of a count of what play did, by a key that RecordEntries.h declares a
    // tally's, which is checked as it builds.
    void SetTotalSessionValue(TallyKey key, int value, bool relative);
    int GetTotalSessionValue(const std::string& key) const;
    int GetDailySessionValue(const std::string& key) const;

    // Books the level that was just won.
    void UpdateFromGameSession();
    int GetTotalCombo(bool daily) const;
    int GetTopCombo(bool daily) const;
    int GetTotalComboCount(bool daily) const;
    int GetTotalCoinCollected(bool daily) const;
    int GetTopCoinCollected(bool daily) const;
    int GetTopGameTurnSpent(bool daily) const;
    int GetMonsterKills(MONSTER_TYPE type, bool daily) const;
    int GetTotalMonsterKills(bool daily) const;
    int GetTotalPowerUse(bool daily) const;
    int GetTotalPowerUse(int powerIndex, bool daily) const;
    int GetTopPowerUse(bool daily) const;
    int GetTotalTilesDestroyed(TILE_TYPE type, bool daily) const;
    int GetTopTilesDestroyed(TILE_TYPE type, bool daily) const;
    int GetTotalAllTilesDestroyed(bool daily) const;
    int GetTopAllTilesDestroyed(bool daily) const;
    // 1 once a level was won after mana ran out.
    int GetIsManaDepleted(bool daily) const;
    int GetTopMeleeDamage(bool daily) const;
    int GetTotalSpeedRewards(bool daily) const;

    // Levels and missions
    static StatisticEntryKey GetLevelSessionKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    // The key of the zone before.
    static StatisticEntryKey GetOldLevelSessionKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    void SetTotalLevelComplete(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    int GetTotalLevelComplete(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, bool daily) const;
    // MAIN_WORLD counts the normal difficulty, PARALLEL_WORLD the other two.
    int GetTotalLevelComplete(WORLD_TYPE world, bool isAnyPlanet, bool daily) const;
    void AddTotalLevelLost();
    int GetTotalLevelLost(bool daily) const;
    void AddDailyEventCompleted();
    int GetTotalDailyEventCompleted(bool daily) const;
    void AddTotalDailyMissionsCompleted();
    int GetTotalDailyMissionsCompleted() const;

    // Aliens
    void AddNewAlienType();
    int GetNewAlienType(bool daily) const;
    void AddAlienHatch();
    int GetAlienHatch(bool daily) const;
    void SetTopAlienStar(int star);
    int GetTopAlienStar(bool daily) const;
    void AddAlienUpgrade();
    int GetAlienUpgrade(bool daily) const;
    void SetTopAlienLevel(int level);
    int GetTopAlienLevel(bool daily) const;

    // Cards
    void AddCardImbue();
    int GetCardImbue(bool daily) const;
    void SetTopCardImbueLevel(int level);
    int GetTopCardImbueLevel(bool daily) const;
    void AddCardUpgrade();
    int GetCardUpgrade(bool daily) const;
    // Takes the level counted from 0, and stores it counted from 1.
    void SetTopCardLevel(int levelIndex);
    int GetTopCardLevel(bool daily) const;
    void AddCardDisenchant();
    int GetTotalCardDisenchant(bool daily) const;
    void AddTotalInventorySlotUpgrade();
    int GetTotalInventorySlotUpgrade(bool daily) const;

    // Friends. The two spirit setters add.
    void SetTotalSpiritSent(int count);
    int GetTotalSpiritSent(bool daily) const;
    void SetTotalSpiritReceived(int count);
    int GetTotalSpiritReceived(bool daily) const;
    void SetTotalFriendCount(int count);
    int GetTotalFriendCount() const;

    // What the player holds now
    int GetAlienLevel(const std::string& alienId) const;
    int GetAlienStarLevel(const std::string& alienId) const;
    int GetPowerCards() const;
    int GetPowerCardsColor(POWER_CARD_COLOR color) const;
    int GetPowerCardsRarity(POWER_CARD_RARITY rarity) const;
    int GetPowerCardsDifferentColor() const;
    int GetPowerCardsDifferentRarity() const;
    int GetPowerCardsDifferentPower() const;
    int GetInventorySlot() const;
    // `level` counts from 1.
    bool GetIsLevelCompleted(int level, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) const;

private:
    void Add(TallyKey key, int value = 1);
    // The same by the key of an entry of a tally's family, built from its declared start.
    void SetTally(const StatisticEntryKey& key, int value, bool relative);
    // The lifetime and the daily best of a kind, which only go up.
    void SetTopSessionValue(BestKey key, int value);
    void RaiseBest(const StatisticEntryKey& key, int value);
    int Get(const std::string& key, bool daily) const;
};

}  // namespace mv
