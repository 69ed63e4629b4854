// Resolves the shots of weapon pods, and the blast and bolt of the alien's powers.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class BoardManager;
class MonsterManager;
class TileMonster;
class TileWeapon;
struct RangeBasic;

class WeaponManager : public Node {
public:
    // Raised twice for a kill: at once without `destroyNow`, and with it when the shot lands.
    Event<TileMonster*, bool> MonsterDestroyedCallback;

    void SetReferences(BoardManager& board, MonsterManager& monsters);
    void ActivateWeapon(const TileWeapon& weapon);
    void LaunchWeaponAreaEffectAttack(const RangeBasic& range, Vec2i targetGrid, int damage);
    void LaunchWeaponSingleEffectAttack(Vec2i targetGrid, int damage);

private:
    TileMonster* GetFirstTarget(const TileWeapon& weapon) const;
    TileMonster* GetChainTarget(const TileMonster& first) const;
    void FireSingle(const TileWeapon& weapon);
    void FireSplit(const TileWeapon& weapon);
    void AttackMonster(TileMonster& monster, const TileWeapon& weapon, float delay);
    Routine DestroyMonsterCoroutine(TileMonster* monster, float delay);

    MonsterManager* m_monsterManager = nullptr;
    BoardManager* m_boardManager = nullptr;
};

}  // namespace mv
