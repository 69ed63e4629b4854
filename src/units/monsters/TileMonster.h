// One robot on the board: its row of the monster table, its own copies of its powers, its statuses and its look.
// Pieces are pooled and serve many spawns.
#pragma once

#include <memory>
#include <vector>

#include "units/TileUnit.h"

namespace mv {

class Label;
class RobotQuantumEffect;
struct LootSet;
class MonsterActivePower;
struct MonsterData;
class MonsterPassivePower;
class MonsterPowerBase;

class TileMonster : public TileUnit {
public:
    TileMonster();
    ~TileMonster() override;

    void SetMonsterData(const MonsterData& data, int hp, int attack, const LootSet* loot, int uniqueObjectId);
    // These copy the table's record; null takes the power away.
    void SetActivePower(const MonsterActivePower* power);
    void SetPassivePower(const MonsterPassivePower* power);
    // The piece keeps its powers, as a revived life core needs them; they start a new cycle.
    void Reset() override;

    int MonsterId() const { return m_monsterId; }
    MONSTER_TYPE MonsterType() const { return m_monsterType; }
    bool IsBoss() const { return m_monsterType == MONSTER_TYPE::BOSS; }
    // Powers, weapons and stray shots never pick a spawner.
    bool IsSelectable() const { return m_monsterType != MONSTER_TYPE::SPAWNER; }
    MONSTER_POWER_SHOOT_TYPE PowerShootType() const { return m_shootType; }
    const std::string& RobotSpriteName() const { return m_spriteName; }
    std::string MonsterName() const;
    // Null when it drops nothing.
    const LootSet* Loot() const { return m_loot; }
    // Tells successive spawns of one pooled piece apart.
    int UniqueObjectId() const { return m_uniqueObjectId; }
    int MonsterTag() const { return m_monsterTag; }
    void SetMonsterTag(int tag) { m_monsterTag = tag; }
    bool IsValidatedByDejavu() const { return m_isValidatedByDejavu; }
    void SetIsValidatedByDejavu(bool value) { m_isValidatedByDejavu = value; }

    int MoveSteps() const { return IsBoss() ? SizeX() : 1; }
    // A forced direction is used once; TOTAL leaves the choice to chance.
    DIRECTION TakeMoveDirection();
    void SetMoveDirection(DIRECTION direction) { m_moveDirection = direction; }

    int Damage() const override { return TileUnit::Damage() + m_bonusDamage; }
    int BonusDamage() const { return m_bonusDamage; }
    void SetBonusDamage(int value) { m_bonusDamage = value; }
    bool IsDied() const override { return !m_isLifeCore && TileUnit::IsDied(); }
    bool IsHit() const override { return !m_isInvincible; }
    // Passive powers react before this, in `MonsterManager::ResolveMonsterBeingAttacked`.
    bool TakeDamage(int damage, TileUnit* attacker, DAMAGE_TYPE type, DAMAGE_EFFECT_TYPE eftType,
                    float hitDelay = 0) override;
    void Heal(int value, bool animated) override;

    // Only a normal monster shoots and charges its power.
    bool IsNormal() const { return !m_isConfused && !m_isFrozen && !m_isStunned; }
    bool IsConfused() const { return m_isConfused; }
    bool IsStunned() const { return m_isStunned; }
    bool IsInvincible() const { return m_isInvincible; }
    bool IsDeadShock() const { return m_isDeadShock; }
    bool IsRobotLinked() const { return m_isRobotLinked; }

    MonsterActivePower* ActivePower() const { return m_activePower.get(); }
    MonsterPassivePower* PassivePower() const { return m_passivePower.get(); }
    bool HasPower() const { return m_activePower || m_passivePower; }
    bool HasActivePower(ACTIVE_MONSTER_POWER_TYPE type) const;
    bool HasPassivePower(PASSIVE_MONSTER_POWER_TYPE type) const;
    bool IsActivePowerCharged() const;
    // One turn of charge; answers whether the power fires now.
    bool ChargeActivePower();
    // Begins the next cycle of charge, after the power has fired or failed.
    void RestartActivePower();
    // Flashes the red eyes.
    void ActivatingPassivePower();

    // A fallen LIFE_CORE monster, waiting `cooldown` upkeeps to get up again.
    bool IsLifeCore() const { return m_isLifeCore; }
    void SetIsLifeCore(bool value, int cooldown);
    // Answers true at the upkeep of its revival.
    bool StepLifeCore() { return m_cooldown-- == 1; }

    // Spends one count on a weapon hit that lands after `delay`.
    void SpendWeaponBlocker(float delay);

    // The shock field of a trapper, borrowed from the effect pool; null gives it back.
    void SetEquipmentSprite(Sprite* sprite);
    void SetMonsterAnim(std::string_view clip);
    void SetDashTrail(bool visible, DIRECTION direction = DIRECTION::TOTAL);
    void UpdateSprite() override;
    void SetSpriteFacing(DIRECTION facing) override;
    void SetSortingLayer(int order) override;
    void PlayDeadAnimation(DESTROYED_EFFECT_TYPE type) override;
    void UpdateHPLabel(bool animated) override;
    void UpdateAttackLabel() override;
    void SetHPBarParent(bool removeParent) override;

protected:
    void PlayTakeDamageAnimation(DAMAGE_EFFECT_TYPE type, bool shake) override;
    bool SetStatus(const StatusEffect& effect, bool isOn) override;
    void SetIsPoisoned(bool value) override;
    void SetIsFrozen(bool value) override;

private:
    void SetMonsterType(MONSTER_TYPE type);
    void AdoptPower(MonsterPowerBase& power);
    void WarnOfActivePower();
    void InitWeaponBlocker();
    void RemoveWeaponBlocker(bool animated);
    void SetIconFlag(bool& flag, bool value, std::string_view icon);
    void SetIsDeadShock(bool value);
    void UpdateStillness();
    void PlaceShockField();
    bool TurnsWithFacing() const;
    std::string PictureName() const;

    Sprite* m_redEyeSprite = nullptr;
    std::vector<Sprite*> m_iconSprites;
    // The bar, the attack and the icons, which are drawn above everything else on the robot.
    Node* m_badges = nullptr;
    Sprite* m_hpBarEmpty = nullptr;
    Sprite* m_hpBar = nullptr;
    Label* m_atkLabel = nullptr;
    Handle<Sprite> m_equipSprite;
    std::vector<Handle<Sprite>> m_weaponBlockers;
    Handle<RobotQuantumEffect> m_effectQuantum;
    Handle<Particles> m_trailParticle;
    RoutineHandle m_redEyeRoutine;

    MONSTER_TYPE m_monsterType = MONSTER_TYPE::BASIC;
    MONSTER_POWER_SHOOT_TYPE m_shootType = MONSTER_POWER_SHOOT_TYPE::NONE;
    int m_monsterId = 0;
    const LootSet* m_loot = nullptr;
    int m_monsterTag = -1;
    int m_uniqueObjectId = 0;
    std::unique_ptr<MonsterActivePower> m_activePower;
    std::unique_ptr<MonsterPassivePower> m_passivePower;

    bool m_isConfused = false;
    bool m_isRobotLinked = false;
    bool m_isDeadShock = false;
    bool m_isTargetedByWeapon = false;
    bool m_isInvincible = false;
    bool m_isStunned = false;
    bool m_isDamageReduced = false;
    bool m_isLifeCore = false;
    bool m_isValidatedByDejavu = false;
    int m_bonusDamage = 0;
    int m_cooldown = 0;
    // Weapon hits are absorbed while this is 0 or more.
    int m_blockerCount = 0;
    DIRECTION m_moveDirection = DIRECTION::TOTAL;
    // The facing to take again when a stun or a freeze ends.
    DIRECTION m_oldFacing = DIRECTION::TOTAL;
};

// Null for an empty cell and for every other kind of tile.
TileMonster* AsMonster(Tile* tile);

}  // namespace mv
