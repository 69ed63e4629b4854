#pragma once

#include <string>

#include "data/enums/UnitEnums.h"

namespace mv {

// One kind of robot: a row of the table "monster". Its powers are positions in the two monster-power tables.
struct MonsterData {
    int m_monsterIndex = -1;
    std::string m_name = "Robot";
    std::string m_spriteName = "robot";
    MONSTER_TYPE m_monsterType = MONSTER_TYPE::BASIC;
    MONSTER_POWER_SHOOT_TYPE m_eftType = MONSTER_POWER_SHOOT_TYPE::NONE;
    int m_activePowerIndex = 0;
    int m_passivePowerIndex = 0;
    int m_goldModifier = 1;
    bool m_hasActivePower = false;
    bool m_hasPassivePower = false;
};

}  // namespace mv
