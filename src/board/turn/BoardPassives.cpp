// The card passives that the board sets off: by turns passed, tiles travelled, walls hit and the alien's vitals.
#include <spdlog/spdlog.h>

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "board/BoardManager.h"
#include "data/cards/CardPassiveData.h"
#include "foundation/Enum.h"
#include "units/alien/Alien.h"

namespace mv {
namespace {

// A percentage is one of the player's stat as it was before the level.
int PassiveAmount(const CardPassive& passive, UNIT_STAT_TYPE stat) {
    // A flat value is returned as it stands and the stat argument is ignored; only a percentage
    // looks the stat up.
    if (!passive.m_isPercentage) return passive.m_passiveValue;
    return GameUtils::GetStatPercentage(UserPlayer::Instance().UnitStat()[stat], passive.m_passiveValue);
}

// ALL_TILES leaves obstacles out, yet a condition that names OBSTACLE itself still counts them
// through the second branch.
bool Counts(const ConditionTileTravelled& condition, TILE_TYPE type) {
    return condition.m_tileType == TILE_TYPE::ALL_TILES ? type != TILE_TYPE::OBSTACLE : type == condition.m_tileType;
}

}  // namespace

// A new turn: every passive may fire again, and those that regenerate count it.
void BoardManager::UpdateCardPassiveList() {
    // The flag is what keeps a passive that is not repeatable from firing twice in a turn in
    // IncreaseTravelledTiles, so it has to be cleared for the whole list at each upkeep.
    for (const auto& passive : m_alien->CardPassiveList()) passive->m_isTriggered = false;

    for (const auto& passive : m_alien->CardPassiveList()) {
        const bool isHealth = passive->m_passiveType == CARD_PASSIVE_TYPE::REGEN_HP;
        if (!isHealth && passive->m_passiveType != CARD_PASSIVE_TYPE::REGEN_MANA) continue;
        // The call counts the turn as well as testing it, so this method must run once per upkeep.
        // An extra call would bring the next healing forward.
        if (!passive->IncreaseTurns()) continue;
        if (isHealth) {
            m_alien->Heal(passive->m_passiveValue, true);
        } else {
            m_alien->HealMana(passive->m_passiveValue);
        }
        spdlog::info("Healing {} {}", passive->m_passiveValue, isHealth ? "HP" : "Mana");
        // The count starts over only after a healing, which makes the passive work at intervals
        // instead of on each later turn.
        passive->ResetTurns();
    }
}

// The session takes the counters before they are emptied. NewTurn calls this for the turn that has
// just ended, and GameOverCoroutine calls it on a win, since no further upkeep would hand over the
// last turn's tiles. The conditions are reset too, so progress towards a passive does not carry
// over to the next turn.
void BoardManager::ResetTravelledTiles() {
    GameSession& session = GameSession::Instance();
    session.SetTopTravelledTiles(m_travelledTiles);
    session.AddTotalTravelledTiles(m_travelledTiles);
    session.SetTotalTilesDestroyed(m_travelledTiles);
    m_travelledTiles = {};
    for (const auto& passive : m_alien->CardPassiveList()) {
        if (auto* condition = passive->m_condition.As<ConditionTileTravelled>()) condition->Reset();
    }
}

void BoardManager::IncreaseTravelledTiles(TILE_TYPE type) {
    // Units share the tile types but are not travelled tiles, so they touch neither the counters
    // nor the conditions.
    if (type == TILE_TYPE::MONSTER || type == TILE_TYPE::ALIEN) return;
    ++m_travelledTiles.at(ToIndex(type));

    for (const auto& passive : m_alien->CardPassiveList()) {
        auto* condition = passive->m_condition.As<ConditionTileTravelled>();
        if (condition == nullptr) continue;
        // Counting goes on even after the passive has fired. Such leftovers do no harm, because
        // NewTurn resets the conditions right after it has cleared the flags.
        if (Counts(*condition, type)) condition->IncreaseTravelledCount();
        if (passive->m_isTriggered || !condition->IsConditionFulfilled()) continue;
        // A repeatable condition leaves the flag false and starts again from zero, so a long path
        // can fire it several times. Any other stays blocked until the next upkeep.
        passive->m_isTriggered = !condition->IsRepeatable();
        condition->Reset();
        TriggerOneTurnCardPassive(*passive);
    }
}

void BoardManager::TriggerWallPassives(const WallBase& wall) {
    for (const auto& passive : m_alien->CardPassiveList()) {
        auto* condition = passive->m_condition.As<ConditionHitWall>();
        if (condition == nullptr) continue;
        // The condition has to learn the type of the wall just hit before it is tested, or it
        // would be judged by an earlier hit.
        condition->SetHitWallType(wall.WallType());
        if (!condition->IsConditionFulfilled()) continue;
        passive->m_isTriggered = true;
        TriggerOneTurnCardPassive(*passive);
    }
}

// Applies the effect at once or stores it in a board bonus. Types other than the two handled here,
// such as the regenerating ones, pass through without effect.
void BoardManager::TriggerOneTurnCardPassive(CardPassive& passive) {
    if (passive.m_passiveType == CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT) {
        switch (passive.m_statType) {
            case UNIT_STAT_TYPE::WEAPON_DAMAGE:
                // This bonus is collected during the turn and given to the alien by the next full
                // upkeep, so it strengthens the following turn and not the current one. Several
                // passives add up.
                m_endTurnBonusWeaponDamage += PassiveAmount(passive, UNIT_STAT_TYPE::WEAPON_DAMAGE);
                return;
            case UNIT_STAT_TYPE::MELEE_DAMAGE: return m_alien->AddActiveCardPassive(passive, true);
            case UNIT_STAT_TYPE::HP: return m_alien->Heal(PassiveAmount(passive, UNIT_STAT_TYPE::HP), true);
            default: return spdlog::warn("{} not implemented yet!", EnumName(passive.m_statType));
        }
    }
    if (passive.m_passiveType != CARD_PASSIVE_TYPE::BUFF_TILE_PROP) return;
    if (passive.m_tileType == TILE_TYPE::POTION) {
        // Unlike the weapon damage above, the two tile bonuses count from now on and are zeroed in
        // NewTurn.
        m_potionTileBonus += PassiveAmount(passive, UNIT_STAT_TYPE::POTION);
    } else if (passive.m_tileType == TILE_TYPE::WEAPON) {
        m_weaponTileBonusDamage += PassiveAmount(passive, UNIT_STAT_TYPE::WEAPON_DAMAGE);
    } else {
        spdlog::warn("{} not implemented yet!", EnumName(passive.m_tileType));
    }
}

void BoardManager::CheckCardPassiveStatConditions() {
    for (const auto& passive : m_alien->CardPassiveList()) {
        auto* condition = passive->m_condition.As<ConditionStat>();
        if (condition == nullptr) continue;
        condition->SetAlien(m_alien->Health(), m_alien->Mana().m_min);
        const bool isActive = m_alien->IsActiveCardPassiveExist(*passive);
        // Acts only when the wanted and the present state differ: fulfilled but inactive adds the
        // passive, unfulfilled but active removes it. Repeated calls with unchanged vitals
        // therefore never stack the same buff.
        if (condition->IsConditionFulfilled() == isActive) continue;
        if (isActive) {
            m_alien->RemoveActiveCardPassive(*passive);
        } else {
            m_alien->AddActiveCardPassive(*passive, false);
        }
    }
}

}  // namespace mv
