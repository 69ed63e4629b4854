// A robot's set-up, powers and statuses.
#include "units/monsters/TileMonster.h"

#include <spdlog/spdlog.h>

#include "data/powers/MonsterPower.h"
#include "data/units/MonsterData.h"
#include "engine/core/Random.h"
#include "foundation/AudioManager.h"
#include "foundation/Language.h"
#include "game/effects/EffectManager.h"
#include "game/effects/RobotQuantumEffect.h"

namespace mv {
namespace {

// Sets up a pooled robot for a spawn, keeps its statuses and runs the charge of its powers.
// SetMonsterData comes before the power setters, because they build the red eye picture from the
// sprite name it stores. Each robot holds its own copies of its powers, so charge and user belong
// to one piece. The red eyes are shared by the warning of an active power and the short flash of a
// passive one, and the code here keeps the two from cancelling each other. Statuses arrive through
// SetStatus, which sets a flag and then updates the icon, picture, facing or effect that depends
// on it.
constexpr float RED_EYE_SECONDS = 0.5f;
constexpr std::array BLOCKER_SPRITES{"robot_defusermega_part_left", "robot_defusermega_part_right"};

}  // namespace

TileMonster* AsMonster(Tile* tile) { return dynamic_cast<TileMonster*>(tile); }

TileMonster::TileMonster() : TileUnit(TILE_TYPE::MONSTER) {
    m_redEyeSprite = &Add<Sprite>();
    m_redEyeSprite->SetActive(false);
    m_badges = &Instantiate("game/RobotBadges");
    m_iconSprites = m_badges->NumberedChildren<Sprite>("Icon");
    m_hpBarEmpty = &m_badges->Child<Sprite>("HpBar");
    m_hpBar = &m_badges->Child<Sprite>("Fill");
    m_atkLabel = &m_badges->Child<Label>("Attack");
}

// Defined here because the unique_ptr members need the complete power classes, which the header
// only declares.
TileMonster::~TileMonster() = default;

// The loot set is kept as a pointer, so it has to outlive its use by this robot.
void TileMonster::SetMonsterData(const MonsterData& data, int hp, int attack, const LootSet* loot, int uniqueObjectId) {
    m_monsterId = data.m_monsterIndex;
    m_spriteName = data.m_spriteName;
    m_shootType = data.m_eftType;
    m_loot = loot;
    m_uniqueObjectId = uniqueObjectId;
    // Nothing of the piece's last robot may steer this one.
    m_monsterTag = -1;
    m_moveDirection = DIRECTION::TOTAL;
    SetStat(hp, attack);
    // Goes last, as it redraws the robot and the picture is built from m_spriteName.
    SetMonsterType(data.m_monsterType);
}

std::string TileMonster::MonsterName() const { return Language::Get(m_spriteName, "Robot"); }

DIRECTION TileMonster::TakeMoveDirection() { return std::exchange(m_moveDirection, DIRECTION::TOTAL); }

// Clearing INVINCIBLE also drops the invincibility that SetMonsterType gives a SPAWNER, so that
// type has to be set after a reset, not before it.
void TileMonster::Reset() {
    TileUnit::Reset();
    SetRotation(0);
    m_bonusDamage = 0;
    // The flag has to be down before the loop: its INVINCIBLE entry redraws the robot, which would
    // otherwise still get the life core picture.
    SetIsLifeCore(false, 0);
    using enum STATUS_EFFECT_TYPE;
    for (const auto type : {INVINCIBLE, STUN, CONFUSE, DAMAGE_MODIFIER, DEAD_SHOCK, ROBOT_LINKED, TARGETED_BY_WEAPON}) {
        SetStatus({type}, false);
    }
    StopAnimation();
    SetEquipmentSprite(nullptr);
    // Ending a stun in the loop above can restore the saved facing, so the facing is cleared after
    // it. The shock field is given back first, so there is none left to place.
    SetSpriteFacing(DIRECTION::TOTAL);

    m_redEyeRoutine.Stop();
    m_redEyeSprite->SetActive(false);
    m_blockerCount = 0;
    while (!m_weaponBlockers.empty()) RemoveWeaponBlocker(false);
    if (m_activePower) m_activePower->Reset();
}

void TileMonster::SetActivePower(const MonsterActivePower* power) {
    m_activePower = power ? std::make_unique<MonsterActivePower>(*power) : nullptr;
    // Adopts the copy, not the table's record, so the record stays without a user.
    if (power) AdoptPower(*m_activePower);
}

void TileMonster::SetPassivePower(const MonsterPassivePower* power) {
    m_passivePower = power ? std::make_unique<MonsterPassivePower>(*power) : nullptr;
    if (power) AdoptPower(*m_passivePower);
    if (HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::BLOCK_WEAPON)) InitWeaponBlocker();
}

void TileMonster::AdoptPower(MonsterPowerBase& power) {
    power.SetUser(this);
    if (power.HasRedEyes()) m_redEyeSprite->SetSprite(m_spriteName + "_eye");
}

bool TileMonster::HasActivePower(ACTIVE_MONSTER_POWER_TYPE type) const {
    return m_activePower && m_activePower->m_activeType == type;
}

bool TileMonster::HasPassivePower(PASSIVE_MONSTER_POWER_TYPE type) const {
    return m_passivePower && m_passivePower->m_passiveType == type;
}

bool TileMonster::IsActivePowerCharged() const { return m_activePower && m_activePower->IsCharged(); }

bool TileMonster::ChargeActivePower() {
    if (!m_activePower) return false;
    const bool fires = m_activePower->StepActivePower();
    // The answer is taken before the warning, which only concerns a power that is about to fire.
    // The warning reads m_activePower unchecked, so its callers test for null.
    WarnOfActivePower();
    return fires;
}

void TileMonster::RestartActivePower() {
    if (!m_activePower) return;
    m_activePower->Reset();
    m_redEyeSprite->SetActive(false);
    // The eyes may light again at once, if the power is already about to fire after its reset.
    WarnOfActivePower();
}

void TileMonster::WarnOfActivePower() {
    if (!m_activePower->IsPrepareToActivate()) return;
    PlaySound(Audio::ROBOT_WARNING);
    m_redEyeSprite->SetActive(true);
}

void TileMonster::ActivatingPassivePower() {
    // Ends an earlier flash first, or its timer would cut the new one short.
    m_redEyeRoutine.Stop();
    if (!m_passivePower || !m_passivePower->HasRedEyes()) return;
    m_redEyeSprite->SetActive(true);
    // The flash must not put out the warning of an active power.
    m_redEyeRoutine = After(
        RED_EYE_SECONDS, [this] { m_redEyeSprite->SetActive(m_activePower && m_activePower->IsPrepareToActivate()); });
}

void TileMonster::SetIsLifeCore(bool value, int cooldown) {
    m_isLifeCore = value;
    // StepLifeCore counts this down and answers true when it finds 1: with 3 it sees 3, 2, 1 and
    // the third call is true. The 0 from Reset is already past that point.
    m_cooldown = cooldown;
}

void TileMonster::InitWeaponBlocker() {
    m_blockerCount = static_cast<int>(BLOCKER_SPRITES.size());
    for (const char* name : BLOCKER_SPRITES) {
        Sprite& blocker = EffectManager::Instance().GetRobotWeaponBlocker();
        blocker.SetSprite(name);
        Carry(blocker);
        m_weaponBlockers.emplace_back(blocker);
    }
    // The new parts get their drawing order only through this call.
    SetSortingLayer(SortingOrder());
}

void TileMonster::SpendWeaponBlocker(float delay) {
    // The count drops at once, the part goes when the hit lands. From 2, the first two calls leave
    // 1 and 0 and each schedule a removal; the third leaves -1 and schedules none, and from then
    // on TakeDamage lets weapon damage through.
    if (m_blockerCount-- > 0) After(delay, [this] { RemoveWeaponBlocker(true); });
}

void TileMonster::RemoveWeaponBlocker(bool animated) {
    if (m_weaponBlockers.empty()) return;
    // Shuffling and taking the last part makes the choice random.
    Random::Shuffle(m_weaponBlockers, Random::Cosmetic());
    EffectManager::Instance().AddRobotWeaponBlockerToPool(*m_weaponBlockers.back());
    m_weaponBlockers.pop_back();
    if (animated) ShowEffect(FX::WEAPON_BLOCKER);
}

bool TileMonster::TakeDamage(int damage, TileUnit* attacker, DAMAGE_TYPE type, DAMAGE_EFFECT_TYPE eftType,
                             float hitDelay) {
    // An absorbed hit still goes to the base class, with 0 damage, so the rest of its handling
    // runs.
    const bool isBlocked =
        type == DAMAGE_TYPE::WEAPON && HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::BLOCK_WEAPON) && m_blockerCount >= 0;
    return TileUnit::TakeDamage(isBlocked ? 0 : damage, attacker, type, eftType, hitDelay);
}

void TileMonster::Heal(int value, bool animated) {
    TileUnit::Heal(value, animated);
    if (animated) ShowEffect(FX::ROBOT_HEALING);
}

bool TileMonster::SetStatus(const StatusEffect& effect, bool isOn) {
    switch (effect.m_type) {
        case STATUS_EFFECT_TYPE::INVINCIBLE:
            m_isInvincible = isOn;
            UpdateSprite();
            return true;
        case STATUS_EFFECT_TYPE::STUN:
            SetIconFlag(m_isStunned, isOn, "eft_icon_stunner");
            UpdateStillness();
            return true;
        case STATUS_EFFECT_TYPE::CONFUSE: SetIconFlag(m_isConfused, isOn, "eft_icon_hypnotist"); return true;
        case STATUS_EFFECT_TYPE::TARGETED_BY_WEAPON:
            SetIconFlag(m_isTargetedByWeapon, isOn, "eft_icon_aim");
            return true;
        case STATUS_EFFECT_TYPE::DEAD_SHOCK: SetIsDeadShock(isOn); return true;
        case STATUS_EFFECT_TYPE::ROBOT_LINKED: m_isRobotLinked = isOn; return true;
        case STATUS_EFFECT_TYPE::DAMAGE_MODIFIER:
            // Only the icon is handled here; the fall through hands the modifier itself to the
            // base class.
            SetIconFlag(m_isDamageReduced, isOn, "eft_icon_enfeebler");
            [[fallthrough]];
        default: return TileUnit::SetStatus(effect, isOn);
    }
}

void TileMonster::SetIconFlag(bool& flag, bool value, std::string_view icon) {
    // An unchanged flag ends here, so a repeated status does not take a second slot.
    if (std::exchange(flag, value) == value) return;
    // Turning on takes the first free slot, turning off looks for the slot that shows this icon.
    // When no slot is free the flag is set all the same, and the later search finds nothing and
    // returns quietly.
    const auto slot = std::ranges::find_if(m_iconSprites, [&](const Sprite* sprite) {
        return value ? !sprite->IsActive() : sprite->IsActive() && sprite->SpriteName() == icon;
    });
    if (slot == m_iconSprites.end()) {
        if (value) spdlog::warn("Status Icon not enough!");
        return;
    }
    (*slot)->SetSprite(icon);
    (*slot)->SetActive(value);
}

void TileMonster::SetIsDeadShock(bool value) {
    m_isDeadShock = value;
    auto& effects = EffectManager::Instance();
    // The flag is kept for a spawner too, but without the effect. Testing the handle stops a
    // repeated call from borrowing a second one.
    if (value && !m_effectQuantum && IsSelectable()) {
        m_effectQuantum = effects.GetRobotQuantum();
        Carry(*m_effectQuantum);
        m_effectQuantum->ShowEffect();
    } else if (!value && m_effectQuantum) {
        m_effectQuantum->StopLightAnim();
        effects.AddRobotQuantumToPool(*m_effectQuantum);
        m_effectQuantum = {};
    }
}

void TileMonster::SetIsFrozen(bool value) {
    TileUnit::SetIsFrozen(value);
    UpdateStillness();
}

// A stunned or frozen robot faces nowhere, and turns back when it is neither any more.
void TileMonster::UpdateStillness() {
    if (m_isStunned || m_isFrozen) {
        // TOTAL is not saved, so overlapping statuses keep the real facing. Stunned while facing
        // LEFT, the robot saves LEFT; a freeze on top finds TOTAL and leaves LEFT alone. When the
        // stun ends the freeze still holds it, and when that ends too it turns LEFT again.
        if (m_facing != DIRECTION::TOTAL) m_oldFacing = m_facing;
        SetSpriteFacing(DIRECTION::TOTAL);
    } else if (m_oldFacing != DIRECTION::TOTAL) {
        SetSpriteFacing(std::exchange(m_oldFacing, DIRECTION::TOTAL));
    }
}

}  // namespace mv
