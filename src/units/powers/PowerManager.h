// Carries out the player's powers: finds what a card would hit, plays it, and runs the triggers of a worn power.
#pragma once

#include <vector>

#include "data/enums/PowerEnums.h"
#include "data/enums/UnitEnums.h"
#include "engine/scene/Node.h"
#include "units/Damage.h"

namespace mv {

class Alien;
class BoardManager;
class MonsterManager;
class TileMonster;
class Sprite;
class WeaponManager;
struct StatusEffect;
class AlienPowerAtt;
class AlienShellAtt;
class BoardPowerAtt;
class ModifyPowerAtt;
class Power;
struct PowerTarget;
class ReinforcementPowerAtt;
class RobotPowerAtt;
class TransformPowerAtt;
struct UnitStatValue;
class WallPowerAtt;

class PowerManager : public Node {
public:
    // The turns of a status that ends at the next upkeep.
    static constexpr int EFFECT_DURATION = 1;

    // Once for every activated power, when the board can be given back.
    Event<Power&> PowerActivatedCallback;

    void SetReferences(BoardManager& board, MonsterManager& monsters, WeaponManager& weapons);

    static bool IsPowerDejavu(const Power* power);
    // For the power's caster and aimed cell.
    PowerTarget GetPowerTarget(const Power& power) const;
    // Acts on the target that is stored in the power.
    void ActivatePower(Power& power);
    // `cell` is where the moment happened: the alien's cell, or that of the monster it struck.
    void TriggerAlienPower(const AlienPowerAtt& att, TRIGGER_STATE state, Vec2i cell);
    // For a dead monster that is already out of the monster list.
    void ActivateDeadShock(const TileMonster& target);
    // Truncated, and from the player's profile: what the level added to the alien does not count.
    static int GetValueByUnitStat(const UnitStatValue& stat, const Alien& alien, const TileMonster* monster = nullptr);

private:
    using Cells = std::vector<Vec2i>;
    using Monsters = std::vector<TileMonster*>;

    Routine PlayPower(Power* power);
    Routine PlayBoardPower(const BoardPowerAtt* att, PowerTarget target);
    Routine PlayDestroyLeadIn(const BoardPowerAtt* att, PowerTarget target);
    void DestroyCells(const BoardPowerAtt& att, const Cells& cells);
    Routine RevealStones(Cells cells);
    Routine RefillAndSettle();
    Routine PlayModification(const ModifyPowerAtt* att, Cells cells);
    Routine PlayTransformation(const TransformPowerAtt* att, Cells cells);
    void TransformAtRandom(const Cells& cells);
    Routine PlayRobotPower(const RobotPowerAtt* att, Cells cells);
    Routine DropStunners(const RobotPowerAtt* att, Monsters monsters);
    Routine AimWeaponsAt(TileMonster* monster);
    Routine Confuse(const RobotPowerAtt* att, Monsters monsters);
    void StrikeMonsters(const RobotPowerAtt& att, const Monsters& monsters);
    Routine PlayWallPower(const WallPowerAtt* att);
    Routine PlayShell(const AlienShellAtt* att);
    Routine PlayAlienPower(const AlienPowerAtt* att);

    void StrikeFromTile(const AlienPowerAtt& att, Vec2i cell);
    void AssaultArea(const AlienPowerAtt& att, const Cells& area);
    void FreezeArea(const AlienPowerAtt& att, const Cells& area);
    void CollectArea(const Cells& area);

    Alien& Caster() const;
    int Amount(const UnitStatValue& stat, const TileMonster* monster = nullptr) const;
    void Hurt(TileMonster& monster, int damage, DAMAGE_EFFECT_TYPE look);
    // Bosses resist, and say so after `labelDelay`.
    static void Hinder(TileMonster& monster, const StatusEffect& status, float labelDelay = 0);
    static void FlashAt(Sprite& flash, const Node& piece);

    BoardManager* m_boardManager = nullptr;
    MonsterManager* m_monsterManager = nullptr;
    WeaponManager* m_weaponManager = nullptr;
};

}  // namespace mv
