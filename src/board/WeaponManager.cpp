/*
 * Turns weapon shots and power blasts into damage on monsters, with effects timed to match.
 * ActivateWeapon fires at one target or at all, and both ways end in AttackMonster, which works
 * out the damage, rolls the critical hit, adds poison and announces a kill. The two Launch methods
 * go round it: they deal a given damage, pass null as the attacker and have the monster manager
 * clear the dead. SetReferences must come first, since the attacks use both managers.
 */
#include "board/WeaponManager.h"

#include <algorithm>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr int POISON_TURNS = 2;
constexpr float BOLT_DURATION = 0.2f;

}  // namespace

void WeaponManager::SetReferences(BoardManager& board, MonsterManager& monsters) {
    m_boardManager = &board;
    m_monsterManager = &monsters;
}

void WeaponManager::ActivateWeapon(const TileWeapon& weapon) {
    if (weapon.WeaponType() == WEAPON_TYPE::SPLIT_ATTACK) {
        FireSplit(weapon);
    } else {
        FireSingle(weapon);
    }
}

// Chain lightning goes on from its first target to a second.
void WeaponManager::FireSingle(const TileWeapon& weapon) {
    TileMonster* first = GetFirstTarget(weapon);
    if (first == nullptr) return;
    std::vector<Vec2> targets{first->Position()};
    AttackMonster(*first, weapon, TileWeapon::DURATION);

    // The second target takes a full hit with its own critical roll, shown one duration after the
    // first.
    if (TileMonster* second = weapon.WeaponType() == WEAPON_TYPE::CHAIN_LIGHTNING ? GetChainTarget(*first) : nullptr) {
        targets.push_back(second->Position());
        AttackMonster(*second, weapon, 2 * TileWeapon::DURATION);
    }
    Effects().ShootWeaponBullet(weapon.WeaponType(), weapon.Position(), targets, TileWeapon::DURATION);
}

void WeaponManager::FireSplit(const TileWeapon& weapon) {
    // The loop walks a copy, so a monster leaving the manager's list during an attack does not
    // upset it.
    for (TileMonster* monster : std::vector(m_monsterManager->MonsterList())) {
        Effects().ShootWeaponBullet(weapon.WeaponType(), weapon.Position(), monster->Position(), TileWeapon::DURATION);
        AttackMonster(*monster, weapon, TileWeapon::DURATION);
    }
}

TileMonster* WeaponManager::GetFirstTarget(const TileWeapon& weapon) const {
    // A marked monster is preferred even when another stands nearer to the weapon.
    TileMonster* marked = m_monsterManager->WeaponTargetMonster();
    return marked != nullptr ? marked : m_monsterManager->GetNearestMonster(weapon.Grid());
}

TileMonster* WeaponManager::GetChainTarget(const TileMonster& first) const {
    std::vector<TileMonster*> others = m_monsterManager->MonsterList();
    std::erase(others, &first);
    // The minimum of an empty range is undefined, so a lone first target has to end the search
    // here.
    if (others.empty()) return nullptr;
    return std::ranges::min(others, {}, [&](const TileMonster* other) {
        return glm::distance(other->GridPosition(), first.GridPosition());
    });
}

// The hit counts at once and shows after `delay`, when the shot arrives.
void WeaponManager::AttackMonster(TileMonster& monster, const TileWeapon& weapon, float delay) {
    Alien& alien = *m_boardManager->m_alien;
    // The critical hit is applied to the sum: a weapon of 10 with a bonus of 3 passes 13 on to
    // GetCriticalDamage.
    int damage = weapon.Damage() + alien.GetBonusWeaponDamage(weapon.Damage(), &monster);
    if (GameUtils::IsCriticalHit(alien.GetCriticalRate(&monster))) {
        damage = GameUtils::GetCriticalDamage(damage);
        Effects().ShowCriticalLabel(monster.Position());
    }

    if (m_monsterManager->ResolveMonsterBeingAttacked(monster, damage, &alien, DAMAGE_TYPE::WEAPON,
                                                      DAMAGE_EFFECT_TYPE::WEAPON, true, delay)) {
        MonsterDestroyedCallback.Raise(&monster, false);
        Start(DestroyMonsterCoroutine(&monster, delay));
    } else if (weapon.WeaponType() == WEAPON_TYPE::POISON && !monster.IsLifeCore()) {
        // Poison is for survivors, and its strength comes from the weapon's plain damage, without
        // bonus or critical: 20 at 25 percent gives 5.
        const int strength = GameUtils::GetValueByPercentage(weapon.Damage(), weapon.SecondValue());
        monster.AddStatusEffect({STATUS_EFFECT_TYPE::POISON, POISON_TURNS, strength}, false);
    }
}

Routine WeaponManager::DestroyMonsterCoroutine(TileMonster* monster, float delay) {
    co_await WaitSeconds(delay);
    // The monster may have left this state during the wait, and then the second raise is dropped.
    if (monster->TileState() == TILE_STATE::TO_BE_DESTROYED) MonsterDestroyedCallback.Raise(monster, true);
}

void WeaponManager::LaunchWeaponAreaEffectAttack(const RangeBasic& range, Vec2i targetGrid, int damage) {
    std::vector<const TileMonster*> hit;
    for (const Vec2i& cell : BoardManager::GetGridList(range, targetGrid, m_boardManager->m_alien->Facing(), false)) {
        Tile* tile = m_boardManager->TileAt(cell);
        if (auto* stone = dynamic_cast<TileObstacle*>(tile)) {
            // Without the trigger even dynamite just breaks and leaves its drop.
            m_boardManager->BreakObstacle(*stone, false, false);
        } else if (TileMonster* monster = AsMonster(tile)) {
            // A large monster lies under several cells of the range but is struck once.
            if (monster->IsLifeCore() || std::ranges::count(hit, monster) > 0) continue;
            hit.push_back(monster);
            m_monsterManager->ResolveMonsterBeingAttacked(*monster, damage, nullptr, DAMAGE_TYPE::EFFECT,
                                                          DAMAGE_EFFECT_TYPE::MELEE);
        } else if (tile != nullptr) {
            tile->SetIsSealed(false, true);
        }
    }
    // The dead are cleared after the loop, because `hit` still compares their pointers while it
    // runs.
    m_monsterManager->CleanDeadMonsters();
}

void WeaponManager::LaunchWeaponSingleEffectAttack(Vec2i targetGrid, int damage) {
    TileMonster* monster = m_monsterManager->GetNearestMonster(targetGrid);
    if (monster == nullptr) return;
    // The nearest monster is measured from the target cell, and a marked one gets no preference.
    // The clean-up comes last, as the bolt still needs the monster's position.
    m_monsterManager->ResolveMonsterBeingAttacked(*monster, damage, nullptr, DAMAGE_TYPE::EFFECT,
                                                  DAMAGE_EFFECT_TYPE::WEAPON, true, BOLT_DURATION);
    Effects().ShootPowerBolt(m_boardManager->m_alien->Position(), monster->Position(), BOLT_DURATION);
    m_monsterManager->CleanDeadMonsters();
}

}  // namespace mv
