#pragma once

#include <vector>

namespace mv {

// The table "exp_data": experience, stamina and rewards by player level. A level index is the level minus 1.
struct PlayerExperienceData {
    int GetRequiredExp(int levelIndex) const;
    int GetMaxStamina(int levelIndex) const;
    // For the index of the level just reached.
    int GetLevelUpGold(int levelIndex) const { return m_baseGold + m_goldIncrementPerLevel * (levelIndex - 1); }
    int GetLevelUpGem() const { return m_baseGem; }
    int GetMaxLevel() const { return m_maxLevel; }

    int m_maxLevel = 0;
    std::vector<int> m_nextExpList;
    std::vector<int> m_staminaList;
    int m_baseGold = 0;
    int m_goldIncrementPerLevel = 0;
    int m_baseGem = 0;
};

}  // namespace mv
