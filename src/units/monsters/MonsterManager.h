// The robots of the running level: sets them up, finds them, resolves hits on them and plays their turn.
#pragma once

#include <vector>

#include "data/enums/UnitEnums.h"
#include "engine/scene/Node.h"
#include "units/Damage.h"

namespace mv {

class Alien;
class BoardManager;
class TileMonster;
class TileUnit;
struct LevelMonsterData;
class MonsterActivePower;

class MonsterManager : public Node {
public:
    using Monsters = std::vector<TileMonster*>;

    // Seconds of flight per cell.
    static constexpr float BULLET_SPEED = 0.06f;
    // Seconds between the last bullet of a volley and the robots' powers.
    static constexpr float NEXT_DELAY = 0.5f;

    struct Volley {
        float longestFlight = 0;
        // Asks for `ActivateRemainingMonsterAttack`.
        bool hasConfusedShots = false;
    };

    // A bullet reached the alien. The monster is null when none could shoot; the flag ends the robots' attack.
    Event<TileMonster*, Alien*, bool> MonsterAttackAlienCallback;
    // A confused robot's bullet reached another robot (null when there was none to aim at).
    Event<TileMonster*, TileMonster*, bool> MonsterAttackMonsterCallback;
    Event<const Monsters&> MonstersRemoveCallback;

    void SetReferences(BoardManager& board) { m_boardManager = &board; }

    void AssignMonsterProperties(TileMonster& monster, const LevelMonsterData& levelMonsterData, int monsterHp,
                                 int monsterAtk, bool reset);
    void AddMonster(TileMonster& monster) { m_monsterList.push_back(&monster); }
    // These answer whether the monster was in that list.
    bool RemoveMonster(TileMonster& monster);
    bool RemoveLifecoreMonster(TileMonster& monster);
    // Hands the dead to `MonstersRemoveCallback`; answers whether there were any.
    bool CleanDeadMonsters();

    // The living, in order of arrival. Take a copy before doing anything that can kill.
    const Monsters& MonsterList() const { return m_monsterList; }
    const Monsters& LifecoreMonsterList() const { return m_lifecoreMonsterList; }
    Monsters GetSelectableMonsters() const;
    int MonsterCount() const { return static_cast<int>(m_monsterList.size()); }
    bool IsLiving(const TileMonster* monster) const;
    bool IsAllMonstersDestroyed() const { return m_monsterList.empty() && m_lifecoreMonsterList.empty(); }
    // How many the current wave began with.
    int DefaultTotalMonsters() const { return m_defaultTotalMonsters; }
    void SetDefaultTotalMonsters(int count) { m_defaultTotalMonsters = count; }
    int GetTotalMonstersDamage() const;

    // Look-ups answer null when nothing fits.
    TileMonster* FindMonster(TileMonster* monster, int uniqueObjectId) const;
    TileMonster* FindLifecoreMonster(TileMonster* monster, int uniqueObjectId) const;
    TileMonster* FindMonsterByTag(int tag) const;
    TileMonster* GetNearestMonster(Vec2i from) const;
    TileMonster* GetOtherMonster(const TileMonster* excluded) const;
    TileMonster* WeaponTargetMonster() const { return m_weaponTargetMonster; }
    void SetWeaponTargetMonster(TileMonster* monster);

    void ResetAllMonstersValidatedByDejavuState();
    Monsters GetAllMonstersFailedToValidateByDejavu() const;

    // Steps of the upkeep. Reviving answers the seconds it takes.
    void UpdateMonstersStatusEffectStep();
    float UpdateLifecoreMonsters();

    static float FlightTime(const TileMonster& monster, Vec2i target);
    // Answers the flight time.
    static float ShootMonsterBulletEffect(const TileMonster& monster, const TileUnit& target, bool isBigBullet);
    Volley ActivateMonsterAttack();
    void ActivateRemainingMonsterAttack(float delay);
    // Charges the powers and answers who acts this turn; the board takes them from the back.
    Monsters GetActivePowerMonsters();
    // Answers the seconds to wait; 0 when the power found nothing to act on.
    float TriggerMonsterActivePower(const MonsterActivePower& power);
    // The landing of a jump. Other powers, and null, do nothing.
    void TriggerRemainingActivePower(const MonsterActivePower* power);

    // A hit with the passive power's reaction. Answers whether the monster is finished; `delay` is when it shows.
    bool ResolveMonsterBeingAttacked(TileMonster& monster, int damage, TileUnit* attacker, DAMAGE_TYPE type,
                                     DAMAGE_EFFECT_TYPE eftType, bool triggerPower = false, float delay = 0);
    // The alien's own strike, with its melee bonus and its chance of a critical hit.
    bool ResolveMonsterBeingAttacked(TileMonster& monster, Alien& alien, DAMAGE_TYPE type, DAMAGE_EFFECT_TYPE eftType,
                                     bool triggerPower, float delay = 0);
    void AddLifecoreMonster(TileMonster& monster, bool updateSprite);

    // The passives that follow the alien's mana.
    void UpdateMimicMonsters(int mana);
    static void UpdateMimicMonster(TileMonster& monster, int mana);
    void UpdateCrystalStealer(int value);

private:
    void StartPassivePower(TileMonster& monster);
    Routine ShootAtOtherMonster(TileMonster* attacker, TileMonster* receiver, bool end);
    void ReactToMelee(TileMonster& monster, DAMAGE_EFFECT_TYPE eftType);
    static int ReactToWeapon(TileMonster& monster, int damage, float delay);
    Monsters LivingAndFallen() const;

    BoardManager* m_boardManager = nullptr;
    Monsters m_monsterList;
    Monsters m_lifecoreMonsterList;
    TileMonster* m_weaponTargetMonster = nullptr;
    int m_defaultTotalMonsters = 0;
    int m_monsterSpawnIdCounter = 0;
};

}  // namespace mv
