// The level being played: its waves and turns, the robots' stats, and the supply of tiles for the board.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "data/enums/BoardEnums.h"
#include "data/levels/LevelData.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/level/DropQueues.h"

namespace mv {

class Tile;

class LevelManager : public Node {
public:
    struct MonsterStat {
        int hp = 0;
        int attack = 0;
    };

    // Takes the level from `GameSession`.
    void InitLevelManager();
    // The record itself: walls, board features, the preset board, rewards.
    const LevelData& Level() const { return *m_levelData; }
    LEVEL_TYPE LevelType() const { return m_levelData->m_levelType; }
    int GetBaseGoldValue() const { return m_baseGoldValue; }
    int GetLevelExpReward() const { return m_levelData->m_exp; }

    int CurrentWave() const { return m_currentWave; }
    int TotalWaves() const { return m_levelData->m_totalWaves; }
    bool IsFirstWave() const { return m_currentWave == 0; }
    bool IsLastWave() const;
    void NextWave();
    // For a Dejavu that undoes the start of a wave.
    void PrevWave();

    // Turns started so far.
    int CurrentTurn() const { return m_currentTurn; }
    int MaxTurns() const { return m_maxTurn; }
    // The turn under way counts; below 0 once the limit is behind.
    int TurnsLeft() const { return m_maxTurn - m_currentTurn + 1; }
    void NextTurn() { ++m_currentTurn; }
    void AddMaxTurns(int count) { m_maxTurn += count; }
    // A time-limited daily level has just run out of turns.
    bool IsLevelEnding() const;
    // A survive level has been outlasted.
    bool IsEndOfTurn() const;

    // The tutorial's two switches.
    bool HideWarning() const { return m_hideWarning; }
    void SetHideWarning(bool value) { m_hideWarning = value; }
    bool IsGuaranteeSpeedReward() const { return m_guaranteeSpeedReward; }
    void SetGuaranteeSpeedReward(bool value) { m_guaranteeSpeedReward = value; }

    // The current wave. Every call draws its groups anew.
    std::vector<LevelMonsterData> GetLevelMonsterDataList();
    std::optional<LevelMonsterData> GetLevelMonsterData(int monsterId);
    MonsterStat CalculateMonsterStat(const LevelMonsterData& monster) const;

    // A resting piece; one more is made when its pool is empty.
    Tile& GetTileFromPool(TILE_TYPE type);
    void AddTileToPool(Tile& tile);
    DropTile GetInitialDropTileFromPool() { return m_drops->NextInitial(); }
    DropTile GetDropTileFromDropset() { return m_drops->NextRefill(); }
    // What a broken stone leaves behind.
    DropTile GetItemDropTileFromDropset() { return m_drops->NextItem(); }

private:
    void InitBaseGoldValue();
    void BuildTilePools();

    std::shared_ptr<const LevelData> m_levelData;
    int m_currentWave = 0;
    int m_currentTurn = 0;
    int m_maxTurn = 0;
    bool m_hideWarning = false;
    bool m_guaranteeSpeedReward = false;
    int m_baseGoldValue = 0;
    int m_commonRobotHP = 0;
    // Seeded with the daily seed, so that a retry meets the same robots.
    RandomStream m_sysRandom{0};
    std::array<std::vector<Tile*>, static_cast<int>(TILE_TYPE::TOTAL)> m_tilePools;
    std::optional<DropQueues> m_drops;
};

}  // namespace mv
