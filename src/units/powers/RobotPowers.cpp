// The powers that hurt and hinder robots.
#include "board/BoardManager.h"
#include "data/powers/PowerAtt.h"
#include "foundation/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "game/effects/LightningController.h"
#include "game/effects/RobotLinkController.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

using Monsters = MonsterManager::Monsters;

// Half of this height is also the line in DropStunners that divides long drops from short ones, so
// changing it moves that line as well.
constexpr float STUNNER_HEIGHT = 650;
constexpr float SHORT_DROP_SECONDS = 0.3f;
constexpr float LONG_DROP_SECONDS = 0.6f;
constexpr float STUN_RESIST_DELAY = 0.2f;
constexpr float AIM_SECONDS = 0.38f;
constexpr float CONFUSE_SECONDS = 1;
constexpr float MARK_SECONDS = 0.2f;
constexpr float SHOCK_SECONDS = 0.3f;
constexpr int SHOCK_COLOR = 1;

// This goes around Hinder and its boss check, so DEAD_SHOCK and ROBOT_LINKED land on bosses too.
void AddToAll(const Monsters& monsters, const StatusEffect& status) {
    for (TileMonster* monster : monsters) monster->AddStatusEffect(status, /*stackable=*/false);
}

void Enfeeble(TileMonster& monster, const RobotPowerAtt& att) {
    // The division drops the fraction: a base damage of 7 at 30 percent gives 210 / 100 = 2, and a
    // base of 3 gives 0, which leaves the damage as it was.
    const int loss = monster.BaseDamage() * att.m_percentage / 100;
    monster.AddStatusEffect({STATUS_EFFECT_TYPE::DAMAGE_MODIFIER, PowerManager::EFFECT_DURATION, -loss, &att}, false);
    EffectManager::Instance().ShowFX(FX::REDUCE_DAMAGE, monster.Position() + Vec2(0, 50));
}

void ShowShock(const TileMonster& from, const TileMonster& to) {
    auto& effects = EffectManager::Instance();
    LightningController& lightning = effects.GetLightningController();
    // The first start point is overwritten in place, so the list must already hold one.
    lightning.m_startPosList.front() = effects.TileRoot().ToWorld(from.GridPosition());
    lightning.SetTarget(to.WorldPosition());
    lightning.SetLightningColor(SHOCK_COLOR);
    lightning.ShowLightningTimed(SHOCK_SECONDS);
}

}  // namespace

// Bosses resist: they get a label in place of the status. labelDelay affects that label alone, and
// for other monsters the status is added at once.
void PowerManager::Hinder(TileMonster& monster, const StatusEffect& status, float labelDelay) {
    if (monster.IsBoss()) {
        EffectManager::Instance().ShowResistLabel(monster.Position(), labelDelay);
    } else {
        monster.AddStatusEffect(status, /*stackable=*/false);
    }
}

// Cells are turned into monsters first and the rest of the routine works on those. att must
// outlive more than this routine, because the statuses keep it as their owner and
// ActivateDeadShock reads it back later.
Routine PowerManager::PlayRobotPower(const RobotPowerAtt* att, Cells cells) {
    Monsters monsters;
    for (const Vec2i& cell : cells) {
        if (TileMonster* monster = AsMonster(m_boardManager->TileAt(cell))) monsters.push_back(monster);
    }
    // With no monster in the cells nothing is played, waited for or cleaned up.
    if (monsters.empty()) co_return;

    auto& effects = EffectManager::Instance();
    switch (att->m_robotType) {
        case ROBOT_POWER_TYPE::STUN: co_await DropStunners(att, monsters); break;
        case ROBOT_POWER_TYPE::FREEZE:
            for (TileMonster* monster : monsters) {
                effects.ShowFX(FX::ICE_FROST, monster->Position());
                Hinder(*monster, {STATUS_EFFECT_TYPE::FREEZE, EFFECT_DURATION, 0, att});
            }
            PlaySound(Audio::POWER_FROST);
            break;
        // Weapons can have one target only, so the first monster is taken and the others are
        // ignored.
        case ROBOT_POWER_TYPE::TARGET_BY_WEAPON: co_await AimWeaponsAt(monsters.front()); break;
        case ROBOT_POWER_TYPE::CONFUSE: co_await Confuse(att, monsters); break;
        case ROBOT_POWER_TYPE::DEAD_SHOCK:
            // The status has no end of its own, and its owner is what later tells
            // ActivateDeadShock which percentage to use.
            AddToAll(monsters, {STATUS_EFFECT_TYPE::DEAD_SHOCK, StatusEffect::ENDLESS, 0, att});
            PlaySound(Audio::POWER_QUANTUM);
            co_await WaitSeconds(MARK_SECONDS);
            break;
        case ROBOT_POWER_TYPE::ROBOT_LINKED:
            RobotLinkController::Instance().LinkRobots(monsters);
            AddToAll(monsters, {STATUS_EFFECT_TYPE::ROBOT_LINKED, EFFECT_DURATION, 0, att});
            PlaySound(Audio::POWER_SYNC);
            break;
        case ROBOT_POWER_TYPE::DEAL_DAMAGE: StrikeMonsters(*att, monsters); break;
        case ROBOT_POWER_TYPE::DAMAGE_REDUCTION:
            for (TileMonster* monster : monsters) Enfeeble(*monster, *att);
            PlaySound(Audio::POWER_ENFEEBLE);
            break;
    }
    // Deaths from any case are settled here, once, after its effects are over. The board is
    // refilled only if a monster was really removed.
    if (m_monsterManager->CleanDeadMonsters()) co_await RefillAndSettle();
}

Routine PowerManager::DropStunners(const RobotPowerAtt* att, Monsters monsters) {
    auto& effects = EffectManager::Instance();
    float longestDrop = 0;
    for (const TileMonster* monster : monsters) {
        // Monsters low on the board get the longer fall. With a height of 650 the line is at 325,
        // so a monster at y 100 waits 0.6 seconds for its stunner and one at y 400 only 0.3.
        const float drop = monster->Position().y < STUNNER_HEIGHT / 2 ? LONG_DROP_SECONDS : SHORT_DROP_SECONDS;
        effects.DropStunnerObject(STUNNER_HEIGHT, monster->Position(), drop);
        longestDrop = std::max(longestDrop, drop);
    }
    // Waiting for the slowest stunner lets all the monsters be hit at the same moment. If none
    // stands below the line, the wait is just the short drop.
    co_await WaitSeconds(longestDrop);
    for (TileMonster* monster : monsters) {
        Hurt(*monster, Amount(att->m_unitStatValue, monster), DAMAGE_EFFECT_TYPE::MELEE);
        // The label delay lets a boss's damage start to show before its resist label does.
        Hinder(*monster, {STATUS_EFFECT_TYPE::STUN, EFFECT_DURATION, 0, att}, STUN_RESIST_DELAY);
    }
    effects.ShakeCamera();
    PlaySound(Audio::POWER_STUN);
}

Routine PowerManager::AimWeaponsAt(TileMonster* monster) {
    auto& effects = EffectManager::Instance();
    effects.LaunchRobotAim(monster->Position(), AIM_SECONDS);
    PlaySound(Audio::POWER_CONCENTRATOR);
    effects.ShowFX(FX::HIT_SHIELD, monster->Position(), 0.1f);
    // The wait equals the length of the aim effect, so the weapons change their target only when
    // the aim has closed in.
    co_await WaitSeconds(AIM_SECONDS);
    m_monsterManager->SetWeaponTargetMonster(monster);
}

Routine PowerManager::Confuse(const RobotPowerAtt* att, Monsters monsters) {
    PlaySound(Audio::POWER_DISTRUPTOR);
    for (const TileMonster* monster : monsters) {
        EffectManager::Instance().RotateInOutSprite(monster->Position(), CONFUSE_SECONDS);
    }
    // The statuses come after the spin, so a boss shows its resist label only at the end of it.
    co_await WaitSeconds(CONFUSE_SECONDS);
    for (TileMonster* monster : monsters) Hinder(*monster, {STATUS_EFFECT_TYPE::CONFUSE, EFFECT_DURATION, 0, att});
}

// This is a plain function that starts its effects and does not wait for them. Dead monsters are
// left in place for PlayRobotPower to clean up. The effect type also decides the kind of damage:
// THUNDER_STRIKE is electric, and all others count as melee.
void PowerManager::StrikeMonsters(const RobotPowerAtt& att, const Monsters& monsters) {
    auto& effects = EffectManager::Instance();
    const bool isThunder = att.m_fxType == FX::THUNDER_STRIKE;
    for (TileMonster* monster : monsters) {
        effects.ShowFX(att.m_fxType, monster->Position());
        Hurt(*monster, Amount(att.m_unitStatValue, monster),
             isThunder ? DAMAGE_EFFECT_TYPE::ELECTRIC : DAMAGE_EFFECT_TYPE::MELEE);
    }
    // Sound and camera shake belong to thunder alone; other strikes add neither here.
    if (!isThunder) return;
    PlaySound(Audio::POWER_THUNDER);
    effects.ShakeCamera();
}

// The shock goes straight through the robots' defences, so it kills a life core outright.
void PowerManager::ActivateDeadShock(const TileMonster& target) {
    const StatusEffect* status = target.GetStatusEffect(STATUS_EFFECT_TYPE::DEAD_SHOCK);
    // The percentage lives in the power that set the status, so the owner is cast back to it. A
    // target without the status, or with an owner of another type, ends the method quietly below.
    const auto* att = status ? dynamic_cast<const RobotPowerAtt*>(status->m_owner) : nullptr;
    const Monsters others = m_monsterManager->GetSelectableMonsters();
    if (!att || others.empty()) return;

    // The damage is worked out once from the marked robot's own damage, so each robot struck is
    // dealt the same amount.
    const int damage = GameUtils::GetValueByPercentage(target.Damage(), att->m_percentage);
    for (TileMonster* monster : others) {
        monster->TakeDamage(damage, nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
        ShowShock(target, *monster);
    }
    PlaySound(Audio::POWER_QUANTUM_HIT);
    // The answer is not used: unlike PlayRobotPower, this method cannot wait for a refill and does
    // not start one.
    m_monsterManager->CleanDeadMonsters();
}

}  // namespace mv
