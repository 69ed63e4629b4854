#pragma once

#include <memory>
#include <vector>

#include "data/units/ConditionBase.h"
#include "engine/core/Math.h"

namespace mv {

// The values that a passive can roll: from m_min to m_max in steps of m_increment.
struct CardPassiveValue {
    int m_min = 0;
    int m_max = 0;
    int m_increment = 0;
};

// A passive of legendary cards: an entry of the table, or one card's working copy of it.
struct CardPassive {
    struct Total {
        int m_value = 0;
        bool m_isPercentage = false;
    };
    static Total CalculateTotalValues(const std::vector<std::shared_ptr<CardPassive>>& passives);

    int GetRandomPassiveValue(int levelIndex) const;
    bool IsRepeatable() const { return m_condition && m_condition->IsRepeatable(); }

    int GetPassiveValue() const { return m_passiveValue; }
    void SetPassiveValue(int value) { m_passiveValue = value; }
    int GetAddedValue() const { return m_addedValue; }
    void SetAddedValue(int value) { m_addedValue = value; }
    bool GetIsTriggered() const { return m_isTriggered; }
    void SetIsTriggered(bool isTriggered) { m_isTriggered = isTriggered; }
    void ResetTurns() { m_currentTurn = 0; }
    // True on call m_turns + 1 after a reset.
    bool IncreaseTurns() { return m_currentTurn++ == m_turns; }

    int m_passiveIndex = 0;
    CARD_PASSIVE_TYPE m_passiveType = CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT;
    UNIT_STAT_TYPE m_statType = UNIT_STAT_TYPE::HP;
    TILE_TYPE m_tileType = TILE_TYPE::TILE;
    int m_turns = 0;
    std::vector<CardPassiveValue> m_values;  // by level band
    bool m_hasCondition = false;
    bool m_isPercentage = false;
    OwnedCondition m_condition;

    // Run-time state.
    int m_passiveValue = 0;
    int m_addedValue = 0;
    int m_currentTurn = 0;
    bool m_isTriggered = false;
};

// The table "card_passive".
struct CardPassiveData {
    // The band that holds the player level.
    int GetLevelIndex(int playerLevel) const;
    int GetRandomPassiveIndex() const;

    std::vector<CardPassive> m_passiveList;
    // Player levels from x to y, both included.
    std::vector<Vec2> m_levelRange;
};

}  // namespace mv
