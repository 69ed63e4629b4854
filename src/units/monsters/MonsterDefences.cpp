// Hits on robots, with the passive powers that answer them.
#include "board/BoardManager.h"
#include "data/powers/MonsterPower.h"
#include "foundation/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

using enum PASSIVE_MONSTER_POWER_TYPE;

constexpr int WEAKENED_WEAPON_PERCENT = 50;
constexpr int BOSS_REFLECT_PERCENT = 150;
constexpr int SHIELD_TURNS = 2;
constexpr int LIFE_CORE_COOLDOWN = 2;
constexpr float REVIVAL_SECONDS = 0.9f;

}  // namespace

bool MonsterManager::ResolveMonsterBeingAttacked(TileMonster& monster, Alien& alien, DAMAGE_TYPE type,
                                                 DAMAGE_EFFECT_TYPE eftType, bool triggerPower, float delay) {
    // The bonus is worked out from the plain damage and added before the critical roll, so a
    // critical hit enlarges the bonus as well.
    int damage = alien.Damage() + alien.GetBonusMeleeDamage(alien.Damage(), &monster);
    if (GameUtils::IsCriticalHit(alien.GetCriticalRate(&monster))) {
        damage = GameUtils::GetCriticalDamage(damage);
        EffectManager::Instance().ShowCriticalLabel(monster.Position());
    }
    return ResolveMonsterBeingAttacked(monster, damage, &alien, type, eftType, triggerPower, delay);
}

bool MonsterManager::ResolveMonsterBeingAttacked(TileMonster& monster, int damage, TileUnit* attacker, DAMAGE_TYPE type,
                                                 DAMAGE_EFFECT_TYPE eftType, bool triggerPower, float delay) {
    // Only running into a fallen core ends it.
    if (monster.IsLifeCore()) return type == DAMAGE_TYPE::MELEE;

    // Decided before the damage lands, so a hit that kills, stuns or freezes the robot does not
    // suppress its answer to that same hit.
    const bool reacts =
        triggerPower && monster.PassivePower() && monster.IsHit() && !monster.IsStunned() && !monster.IsFrozen();
    // Weapon reactions come before the damage because they may change its amount; melee reactions
    // come after it and leave it as it was.
    if (reacts && type == DAMAGE_TYPE::WEAPON) damage = ReactToWeapon(monster, damage, delay);
    monster.TakeDamage(damage, attacker, type, eftType, delay);
    if (reacts && type == DAMAGE_TYPE::MELEE) ReactToMelee(monster, eftType);

    if (!monster.IsDied()) return false;
    if (!monster.HasPassivePower(LIFE_CORE)) return true;
    // The robot changes lists at once, so the rest of the turn sees it as fallen. Its look waits
    // for `delay`, when the hit shows, hence no sprite update here.
    AddLifecoreMonster(monster, /*updateSprite=*/false);
    monster.After(delay, [&monster] {
        monster.PlayDeadAnimation(DESTROYED_EFFECT_TYPE::DESTROY);
        monster.UpdateSprite();
        PlaySound(Audio::ROBOT_LIFECORE);
    });
    // A robot that turns into a core is not finished: it may still revive, and it keeps
    // `IsAllMonstersDestroyed` false.
    return false;
}

// Answers the damage that goes on to the robot.
int MonsterManager::ReactToWeapon(TileMonster& monster, int damage, float delay) {
    switch (monster.PassivePower()->m_passiveType) {
        // The damage is passed on unchanged here, as it is for `ABSORB_WEAPON`; of these reactions
        // only `WEAKEN_WEAPON` lowers the number.
        case BLOCK_WEAPON: monster.SpendWeaponBlocker(delay); break;
        case WEAKEN_WEAPON: damage = GameUtils::GetStatPercentage(damage, WEAKENED_WEAPON_PERCENT); break;
        case ABSORB_WEAPON:
            // Bonuses add up over hits: absorbing 20 and then 30 raises the bonus by 50.
            monster.SetBonusDamage(monster.BonusDamage() + damage);
            PlaySound(Audio::ROBOT_AMPLIFY_WEAPON);
            break;
        // Leaves before `ActivatingPassivePower`, so a passive that does not answer weapons is not
        // shown as triggered. `ReactToMelee` does the same.
        default: return damage;
    }
    monster.ActivatingPassivePower();
    return damage;
}

void MonsterManager::ReactToMelee(TileMonster& monster, DAMAGE_EFFECT_TYPE eftType) {
    Alien& alien = *m_boardManager->m_alien;
    switch (monster.PassivePower()->m_passiveType) {
        case REFLECT_ATTACK: {
            const int share = monster.IsBoss() ? BOSS_REFLECT_PERCENT : 100;
            // The share is of the alien's base damage, not of the hit just dealt. With a base of
            // 40 a boss returns 60 and any other robot 40.
            alien.TakeDamage(GameUtils::GetStatPercentage(alien.BaseDamage(), share), nullptr, DAMAGE_TYPE::EFFECT,
                             eftType);
            break;
        }
        case STEAL_ENERGY:
            EffectManager::Instance().FlyCollectibleToUI(m_boardManager->GetUITargetPos(COLLECTIBLE_TYPE::CRYSTAL),
                                                         monster.Position(), COLLECTIBLE_TYPE::CRYSTAL, 0, 1);
            // The drain equals the robot's damage, whatever the flying crystal shows.
            alien.ConsumeMana(monster.Damage());
            break;
        case INVINCIBLE_SHIELD:
            monster.AddStatusEffect({STATUS_EFFECT_TYPE::INVINCIBLE, SHIELD_TURNS}, /*stackable=*/false);
            break;
        default: return;
    }
    monster.ActivatingPassivePower();
}

// Moves the robot from the living to the fallen. `RemoveMonster` also drops it as weapon target,
// so a core does not stay marked.
void MonsterManager::AddLifecoreMonster(TileMonster& monster, bool updateSprite) {
    monster.ClearStatusEffects();
    monster.SetIsLifeCore(true, LIFE_CORE_COOLDOWN);
    if (updateSprite) monster.UpdateSprite();
    RemoveMonster(monster);
    m_lifecoreMonsterList.push_back(&monster);
}

float MonsterManager::UpdateLifecoreMonsters() {
    float wait = 0;
    // Walks a copy, because reviving erases from the list during the loop.
    for (TileMonster* core : Monsters(m_lifecoreMonsterList)) {
        if (!core->StepLifeCore()) continue;
        PlaySound(Audio::RESURRECTION);
        EffectManager::Instance().ShowFX(FX::REVIVE_ALIEN, core->Position());
        m_boardManager->Start(m_boardManager->ResetMonsterCoroutine(core, REVIVAL_SECONDS));
        RemoveLifecoreMonster(*core);
        // A revived robot joins the end of the living list and so loses its earlier place in the
        // order of arrival.
        AddMonster(*core);
        // Set rather than added, since revivals run side by side: one or three of them take 0.9
        // seconds, none takes 0.
        wait = REVIVAL_SECONDS;
    }
    return wait;
}

void MonsterManager::UpdateMimicMonsters(int mana) {
    for (TileMonster* monster : m_monsterList) UpdateMimicMonster(*monster, mana);
}

void MonsterManager::UpdateMimicMonster(TileMonster& monster, int mana) {
    // The damage is replaced by the mana, not raised by it, so it falls again when the mana does.
    if (monster.HasPassivePower(MIMIC_ENERGY)) monster.SetDamage(mana);
}

void MonsterManager::UpdateCrystalStealer(int value) {
    for (TileMonster* monster : m_monsterList) {
        // The value is healed as plain points, not as a percentage of the maximum.
        if (monster->HasPassivePower(STEAL_CRYSTAL)) monster->Heal(value, /*animated=*/true);
    }
}

}  // namespace mv
