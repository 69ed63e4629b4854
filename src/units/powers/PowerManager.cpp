// Activation, amounts, and the powers that act on the alien and on the walls.
#include "units/powers/PowerManager.h"

#include <spdlog/spdlog.h>

#include "account/session/UserPlayer.h"
#include "board/BoardManager.h"
#include "data/powers/Power.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "game/effects/EffectManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

// Runs an activated power as a routine and reports when it is done. ActivatePower starts
// PlayPower, which picks the routine for the kind of power, waits for it and then raises
// PowerActivatedCallback. The amounts of powers come from a percentage of a stat of the player or
// of a monster. SetReferences has to come before any activation, because the board, the monsters
// and the caster are reached through the pointers it stores.
constexpr float AURA_SECONDS = 0.6f;

// Health and mana are read live from the alien, the damage values from the player's profile. A
// monster's stat is 0 when no monster is given, and so is a stat that its owner does not have.
int ReferenceValue(const UnitStatValue& stat, const Alien& alien, const TileMonster* monster) {
    const PlayerUnitStat& profile = UserPlayer::Instance().UnitStat();
    const bool ofPlayer = stat.m_referenceUser == USER_TYPE::PLAYER;
    switch (stat.m_referenceType) {
        case UNIT_STAT_TYPE::HP:
            if (ofPlayer) return alien.Health();
            return monster ? monster->Health() : 0;
        case UNIT_STAT_TYPE::MELEE_DAMAGE:
            if (ofPlayer) return profile.m_baseDamage;
            return monster ? monster->Damage() : 0;
        case UNIT_STAT_TYPE::MANA: return ofPlayer ? alien.Mana().m_min : 0;
        case UNIT_STAT_TYPE::WEAPON_DAMAGE: return ofPlayer ? profile.m_weaponDamage : 0;
        // These three come from the profile whichever user the stat names.
        case UNIT_STAT_TYPE::ARROW_DAMAGE:
        case UNIT_STAT_TYPE::POTION:
        case UNIT_STAT_TYPE::CRYSTAL: return profile[stat.m_referenceType];
        default: return 0;
    }
}

// An empty answer means the shell has no status to add; PlayShell then shows only the aura.
std::optional<STATUS_EFFECT_TYPE> StatusOf(POWER_SHELL_TYPE shell) {
    switch (shell) {
        case POWER_SHELL_TYPE::ABSORB_DAMAGE: return STATUS_EFFECT_TYPE::ABSORB_DAMAGE;
        case POWER_SHELL_TYPE::INVINCIBLE: return STATUS_EFFECT_TYPE::INVINCIBLE;
        case POWER_SHELL_TYPE::REFLECT_DAMAGE: return STATUS_EFFECT_TYPE::REFLECT_DAMAGE;
        default: return std::nullopt;
    }
}

}  // namespace

void PowerManager::SetReferences(BoardManager& board, MonsterManager& monsters, WeaponManager& weapons) {
    // Only pointers are kept, so all three objects must outlive their use here.
    m_boardManager = &board;
    m_monsterManager = &monsters;
    m_weaponManager = &weapons;
}

bool PowerManager::IsPowerDejavu(const Power* power) {
    // A null power, a power without attributes and one of another kind all end as null here, and
    // so answer false.
    const auto* att = power ? dynamic_cast<const BoardPowerAtt*>(power->m_powerAtt.get()) : nullptr;
    return att && att->m_boardType == BOARD_POWER_TYPE::DEJAVU;
}

int PowerManager::GetValueByUnitStat(const UnitStatValue& stat, const Alien& alien, const TileMonster* monster) {
    // Multiplying before dividing keeps the precision of whole numbers: 50 percent of 7 is 350 /
    // 100 = 3, while 50 / 100 first would give 0.
    return ReferenceValue(stat, alien, monster) * stat.m_percentage / 100;
}

// Returns while the power may still be playing. The routine holds a pointer to it across its
// waits, so the power must live until the callback has been raised.
void PowerManager::ActivatePower(Power& power) { Start(PlayPower(&power)); }

// Each kind's routine ends when the board has settled.
Routine PowerManager::PlayPower(Power* power) {
    const PowerAttBase* att = power->m_powerAtt.get();
    // A copy, so a change to the stored target during the waits does not reach this run. A power
    // without a target gets an empty one.
    const PowerTarget target = power->GetPowerTarget() ? *power->GetPowerTarget() : PowerTarget();
    using enum POWER_ATT_TYPE;
    // The static casts below rely on m_powerType matching the real class of the attributes; a new
    // kind needs both to agree.
    switch (att->m_powerType) {
        case BOARD_POWER: co_await PlayBoardPower(static_cast<const BoardPowerAtt*>(att), target); break;
        case WALL_POWER: co_await PlayWallPower(static_cast<const WallPowerAtt*>(att)); break;
        case TRANSFORMATION_POWER:
            co_await PlayTransformation(static_cast<const TransformPowerAtt*>(att), target.m_gridList);
            break;
        case ROBOT_POWER: co_await PlayRobotPower(static_cast<const RobotPowerAtt*>(att), target.m_gridList); break;
        case MODIFICATION_POWER:
            co_await PlayModification(static_cast<const ModifyPowerAtt*>(att), target.m_gridList);
            break;
        case ALIEN_POWER: co_await PlayAlienPower(static_cast<const AlienPowerAtt*>(att)); break;
        case ALIEN_SHELL: co_await PlayShell(static_cast<const AlienShellAtt*>(att)); break;
        // Has nothing to wait for, so the callback follows at once.
        case REINFORCEMENT_POWER:
            m_boardManager->SetDropTileType(static_cast<const ReinforcementPowerAtt*>(att)->m_tileType);
            PlaySound(Audio::POWER_REINFORCEMENT);
            break;
        default: spdlog::warn("Unknown kind of power: {}", EnumName(att->m_powerType));
    }
    // Reached for an unknown kind too, so whoever waits for the power to end is still told.
    PowerActivatedCallback.Raise(*power);
}

Routine PowerManager::PlayWallPower(const WallPowerAtt* att) {
    if (att->m_wallType == WALL_POWER_TYPE::DOUBLE_BOUNCE) {
        PlaySound(Audio::POWER_WALL);
        m_boardManager->BoostWallsBounce();
    } else if (att->m_wallType == WALL_POWER_TYPE::WALL_DAGGER) {
        // The sound and the shake come after the wait, when the launch routine has ended.
        co_await m_boardManager->LaunchWallDaggers();
        PlaySound(Audio::POWER_BLADE);
        EffectManager::Instance().ShakeCamera(60, 50);
    } else {
        spdlog::warn("No longer in used!");
    }
}

Routine PowerManager::PlayShell(const AlienShellAtt* att) {
    FlashAt(EffectManager::Instance().GetAlienShellAura(), Caster());
    PlaySound(Audio::POWER_SHELL);
    // The status is added only once the aura has had its time, so the shell does not yet protect
    // during these 0.6 seconds.
    co_await WaitSeconds(AURA_SECONDS);
    if (const auto status = StatusOf(att->m_alienShellType)) {
        Caster().AddStatusEffect({*status, EFFECT_DURATION, att->m_percentage, att}, /*stackable=*/false);
    }
}

Routine PowerManager::PlayAlienPower(const AlienPowerAtt* att) {
    FlashAt(EffectManager::Instance().GetAlienPowerAura(), Caster());
    PlaySound(Audio::POWER_ALIEN);
    co_await WaitSeconds(AURA_SECONDS);
    // Set after the aura, in the same order as a shell.
    Caster().SetAlienPower(att);
}

Routine PowerManager::RefillAndSettle() {
    m_boardManager->RefillAllTiles(BoardManager::REFILL_DELAY);
    // Waits for the same delay that the refill was given, so the two must be changed together.
    co_await WaitSeconds(BoardManager::REFILL_DELAY);
}

// Looked up at each call, and needs the board to have an alien by then.
Alien& PowerManager::Caster() const { return *m_boardManager->m_alien; }

int PowerManager::Amount(const UnitStatValue& stat, const TileMonster* monster) const {
    return GetValueByUnitStat(stat, Caster(), monster);
}

void PowerManager::Hurt(TileMonster& monster, int damage, DAMAGE_EFFECT_TYPE look) {
    // No attacker is named, and the type is EFFECT, which the weapon blocker test in
    // TileMonster::TakeDamage does not match. The look is passed along separately from the type.
    m_monsterManager->ResolveMonsterBeingAttacked(monster, damage, nullptr, DAMAGE_TYPE::EFFECT, look);
}

void PowerManager::FlashAt(Sprite& flash, const Node& piece) {
    // The position is taken once, so the flash does not follow a piece that moves.
    flash.SetPosition(piece.Position());
    EffectManager::Instance().FlashSprite(flash);
}

}  // namespace mv
