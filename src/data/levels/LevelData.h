#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "data/items/ShopItem.h"
#include "data/levels/DropSetData.h"
#include "engine/core/Math.h"

namespace mv {

// One robot of a wave.
struct LevelMonsterData {
    bool GetIsFixedPos() const { return m_startX >= 0 && m_startY >= 0; }
    bool IsMonsterInGroup() const { return m_groupIndex >= 0; }
    // The stats of a daily level's common robot.
    static int GetHP(int scaleValue, int playerLevel);
    int GetATK(int scaleValue, int playerLevel) const { return m_atk + scaleValue * playerLevel; }

    int m_monsterIndex = 0;
    Vec2 m_activePowerTurnRange{0.F, 0.F};
    int m_hp = 100;
    int m_atk = 10;
    std::string m_lootName;  // empty for none
    int m_startX = -1;
    int m_startY = -1;
    int m_tag = -1;
    bool m_isAtkPercentage = false;
    int m_groupIndex = -1;  // -1: always spawned
};

// One playable level: its costs and rewards, waves, drops, walls and board features.
struct LevelData {
    // The robot that daily levels scale from.
    static constexpr int COMMON_MONSTER_INDEX = 21;

    // The level that the text holds, when it reads and is fit to play; else null, and the log says why.
    static std::shared_ptr<LevelData> ReadPlayable(std::string_view json);
    // A "comes first" test for std::stable_sort.
    static bool SortByLevelIndex(const std::shared_ptr<LevelData>& a, const std::shared_ptr<LevelData>& b);

    // The weekday counts from Sunday, 0.
    const ShopItemList& GetDailyRewards(int dailyLevel, int weekday) const;
    int GetMonsterGroupCount(int wave) const;
    std::vector<LevelMonsterData> GetMonsterListByGroup(int wave, int groupIndex) const;
    bool HasFeature(BOARD_FEATURE feature) const {
        return (static_cast<int>(m_boardFeature) & static_cast<int>(feature)) != 0;
    }

    std::string m_name = "Level";
    std::string m_displayName = "Level";
    int m_levelIndex = 0;
    int m_staminaCost = 5;  // of a daily level: percent of the maximum
    int m_exp = 0;
    int m_ticketPoint = 0;
    int m_baseGoldValue = 0;
    int m_maxGoldValue = 0;
    int m_maxLootCount = 10;
    bool m_isFixedBoard = false;
    LEVEL_TYPE m_levelType = LEVEL_TYPE::NORMAL;
    int m_levelTurns = 20;
    ShopItemPtr m_rewardItem;

    // Daily and colour levels.
    float m_hpMultiplier1 = 0.F;
    float m_hpMultiplier2 = 0.F;
    float m_atkMultiplier1 = 0.F;
    int m_fromLevel = 0;
    int m_toLevel = 0;
    std::vector<ShopItemList> m_daily1RewardLists;
    std::vector<ShopItemList> m_daily2RewardLists;

    int m_boardPortalPairs = 0;
    int m_tileJumperPairs = 0;
    int m_wallPortalPairs = 0;
    int m_tileMimicCount = 0;
    int m_stonePortalCount = 0;
    BOARD_FEATURE m_boardFeature = BOARD_FEATURE::NONE;

    bool m_isSpecificDrop = false;
    std::vector<DropTile> m_fixedDropTileList;  // entry y * 7 + x
    DropSetData m_initialDropset;

    // By wave.
    int m_totalWaves = 3;
    std::vector<DropSetData> m_dropsetList;
    std::vector<SpecialDropSetData> m_specialDropsetList;
    std::vector<int> m_monsterCounts;
    std::vector<std::vector<int>> m_groupCountLists;
    std::vector<std::vector<LevelMonsterData>> m_monsterLists;
    std::vector<DropSetData> m_obstacleDropsetList;
    std::vector<SpecialDropSetData> m_specialObstacleDropsetList;

    // Bounce walls: values by [side][position], or else entry i as the number of random walls of value i + 1.
    std::vector<std::vector<int>> m_fixedWallInfoList;
    std::vector<int> m_wallInfoList;
};

}  // namespace mv
