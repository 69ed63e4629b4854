#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/units/ConditionBase.h"
#include "data/units/PlayerUnitStat.h"

namespace mv {

// One effect of an alien's passive, with its value at each star level.
struct AlienPassiveValue {
    int GetValue() const;
    std::string GetString(int levelIndex) const;
    void SetStarLevel(int level) { m_starLevel = level; }
    int GetStarLevel() const { return m_starLevel; }
    bool IsApplyAfterFinalStat() const { return m_passiveType == ALIEN_PASSIVE_TYPE::ALIEN_STAT; }

    ALIEN_PASSIVE_TYPE m_passiveType = ALIEN_PASSIVE_TYPE::ALIEN_STAT;
    UNIT_STAT_TYPE m_statType = UNIT_STAT_TYPE::HP;
    bool m_targetAll = false;
    // Without m_targetAll: BOSS acts against bosses only, any other value against the rest.
    MONSTER_TYPE m_targetType = MONSTER_TYPE::BASIC;
    std::vector<int> m_valueList;
    int m_starLevel = 0;  // run-time; 0 for one star
};

// An alien's passive ability.
struct AlienPassive {
    void SetStarLevel(int level);
    const std::vector<AlienPassiveValue>& GetAlienPassiveValues() const { return m_valueList; }

    std::vector<AlienPassiveValue> m_valueList;
    bool m_hasCondition = false;
    OwnedCondition m_condition;
};

// The rates, in percent, that the alien's passive gives the player.
struct AlienPassiveBonusStat {
    void Reset() { *this = {}; }

    int CriticalRate = 0;
    int ArmorRate = 0;
    int DodgeRate = 0;
    int WeaponDamageRate = 0;
    int MeleeDamageRate = 0;
    int RobotSkillFailRate = 0;
    int CoinRate = 0;
    int BossCriticalRate = 0;
    int BossDodgeRate = 0;
    int BossArmorRate = 0;
    int BossWeaponDamageRate = 0;
    int BossMeleeDamageRate = 0;
    int BossRobotSkillFailRate = 0;
    int BossCoinRate = 0;
    int SameColorCardBonus = 0;
};

// An entry of the alien roster, or the copy of one made for an alien that the player owns.
struct AlienData {
    std::string GetAlienName() const;
    // With the passive's values at the current star level filled in.
    std::string GetDescription() const;
    const std::string& GetAlienSpriteName() const { return m_spriteName; }
    std::string GetBigAlienSpriteName() const { return "big_" + m_spriteName; }
    void SetPassiveLevel(int level);

    std::string m_alienId = "alien_1";
    std::string m_spriteName;
    bool m_hasPassive = false;
    AlienPassive m_alienPassive;
    PlayerUnitStat m_baseStat;
};

}  // namespace mv
