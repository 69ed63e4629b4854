// The blade that a bounce wall shoots across the board: it flies out, holds, and flies home. It is never in the grid.
#pragma once

#include <vector>

#include "board/tiles/TileBase.h"

namespace mv {

class TileMonster;
class WallBounce;

class Dagger : public TileBase {
public:
    enum class State { FlyingOut, Holding, FlyingBack };

    Dagger();
    void UpdateSprite() override;
    void Reset() override;
    // Puts it on the wall, pointing into the board, with the wall's reach and boost.
    void Launch(const WallBounce& wall, int damage);

    int Damage() const { return m_damage; }
    bool IsBoosted() const { return m_isBoosted; }
    DIRECTION MoveDirection() const { return m_moveDir; }
    Vec2 DefaultPosition() const { return m_defaultPos; }
    int TotalSteps() const { return m_totalSteps; }
    State DaggerState() const { return m_state; }
    void SetDaggerState(State state) { m_state = state; }
    void Step() { ++m_steps; }
    bool IsStepEnded() const { return m_steps >= m_totalSteps; }
    bool IsMonsterInHitList(const TileMonster& monster) const;
    void AddMonsterToHitList(const TileMonster& monster) { m_hitList.push_back(&monster); }

private:
    DIRECTION m_moveDir = DIRECTION::UP;
    int m_totalSteps = 0;
    Vec2 m_defaultPos{0, 0};
    int m_damage = 0;
    int m_steps = 0;
    bool m_isBoosted = false;
    State m_state = State::FlyingOut;
    std::vector<const TileMonster*> m_hitList;
};

}  // namespace mv
