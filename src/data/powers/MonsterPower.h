#pragma once

#include <optional>
#include <string>

#include "data/enums/UnitEnums.h"
#include "data/powers/RangeExtend.h"
#include "engine/core/Math.h"

namespace mv {

class TileMonster;

// A robot's power: a row of a monster-power table, or the copy that one spawned robot owns.
class MonsterPowerBase {
public:
    virtual ~MonsterPowerBase() = default;

    // Whether the robot shows its red eyes when this power acts.
    virtual bool HasRedEyes() const = 0;
    virtual void Reset() {}

    TileMonster* GetUser() const { return m_user; }
    void SetUser(TileMonster* user) { m_user = user; }
    std::string GetDescription(bool isBoss) const;

    MONSTER_POWER_TYPE m_type;
    std::string m_id;

protected:
    explicit MonsterPowerBase(MONSTER_POWER_TYPE type) : m_type(type) {}

private:
    TileMonster* m_user = nullptr;  // the owner of this copy
};

// A power that charges over some robot turns and then fires.
class MonsterActivePower : public MonsterPowerBase {
public:
    // A row of "monster_power_active", to be copied; null, with a warning, when there is none at that position.
    static const MonsterActivePower* Find(int index);

    MonsterActivePower() : MonsterPowerBase(MONSTER_POWER_TYPE::ACTIVE) {}

    bool HasRedEyes() const override { return true; }
    // Starts a new charge.
    void Reset() override;

    // One charge step; true when the power fires this turn.
    bool StepActivePower() { return m_currentTurn++ >= m_activeTurnDelay; }
    bool IsCharged() const { return m_currentTurn > m_activeTurnDelay; }
    bool IsPrepareToActivate() const { return m_currentTurn == m_activeTurnDelay; }
    void GenerateActiveTurnDelay();
    void SetActivateTurnRange(Vec2 range) { m_activeTurnRange = range; }

    ACTIVE_MONSTER_POWER_TYPE m_activeType = ACTIVE_MONSTER_POWER_TYPE::SPIT_FIRE;
    // Whether it acts among the moving robots, before the other powers.
    bool m_isDynamic = false;
    TILE_TYPE m_fromType = TILE_TYPE::TILE;
    TILE_TYPE m_toType = TILE_TYPE::TILE;
    RangeExtend m_range;
    bool m_hasCombinedRange = false;
    std::optional<RangeExtend> m_range2;
    int m_value1 = 0;
    int m_value2 = 0;
    int m_bulletCount = 1;
    int m_bossBulletCount = 2;

    // Run-time state; the turn range comes from the level's wave.
    Vec2 m_activeTurnRange{0.F, 0.F};
    int m_activeTurnDelay = 0;
    int m_currentTurn = 0;
};

// A power that reacts to hits, or changes how the robot behaves.
class MonsterPassivePower : public MonsterPowerBase {
public:
    // A row of "monster_power", to be copied; null, with a warning, when there is none at that position.
    static const MonsterPassivePower* Find(int index);

    MonsterPassivePower() : MonsterPowerBase(MONSTER_POWER_TYPE::PASSIVE) {}

    bool HasRedEyes() const override;

    PASSIVE_MONSTER_POWER_TYPE m_passiveType = PASSIVE_MONSTER_POWER_TYPE::REFLECT_ATTACK;
    // TRAPPER: the percent of its attack that the shock field deals.
    int m_value1 = 0;
};

}  // namespace mv
