/*
 * Fetches monster power rows by table position, builds the text key of a power's description, and
 * draws the charge time of active powers. A charge begins with Reset, which zeroes the turn count
 * and draws a delay; StepActivePower then counts against that delay.
 */
#include "data/powers/MonsterPower.h"

#include <spdlog/spdlog.h>

#include "data/GameTables.h"
#include "data/TableEntry.h"
#include "engine/core/Random.h"
#include "foundation/Language.h"

namespace mv {

std::string MonsterPowerBase::GetDescription(bool isBoss) const {
    return Language::Get((isBoss ? "robot_b_pow_" : "robot_pow_") + m_id, "Robot");
}

const MonsterActivePower* MonsterActivePower::Find(int index) {
    return dynamic_cast<const MonsterActivePower*>(TableEntry(GameTables::MonsterActivePowerList, index).get());
}

void MonsterActivePower::Reset() {
    m_currentTurn = 0;
    GenerateActiveTurnDelay();
}

// Needs the turn range to be set first. With a drawn delay of 2, StepActivePower answers false,
// false, then true on its third call.
void MonsterActivePower::GenerateActiveTurnDelay() {
    const Vec2i turns(m_activeTurnRange);
    m_activeTurnDelay = Random::Range(turns.x, turns.y + 1);
    spdlog::info("ACTIVE POWER TURN: {} | {}", m_id, m_activeTurnDelay);
}

const MonsterPassivePower* MonsterPassivePower::Find(int index) {
    return dynamic_cast<const MonsterPassivePower*>(TableEntry(GameTables::MonsterPassivePowerList, index).get());
}

// A passive type that is not listed here gets no red eyes, so a new reacting type must be added by
// hand.
bool MonsterPassivePower::HasRedEyes() const {
    switch (m_passiveType) {
        case PASSIVE_MONSTER_POWER_TYPE::REFLECT_ATTACK:
        case PASSIVE_MONSTER_POWER_TYPE::PUSH_ALIEN:
        case PASSIVE_MONSTER_POWER_TYPE::STEAL_ENERGY:
        case PASSIVE_MONSTER_POWER_TYPE::ABSORB_WEAPON:
        case PASSIVE_MONSTER_POWER_TYPE::WEAKEN_WEAPON: return true;
        default: return false;
    }
}

}  // namespace mv
