/*
 * Sets up a blade for one flight and remembers which monsters it has hit. `Launch` copies reach,
 * boost and home position from the wall, so later queries do not go back to it.
 */
#include "board/tiles/Dagger.h"

#include <algorithm>

#include "board/walls/Walls.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"

namespace mv {

Dagger::Dagger() { Dagger::UpdateSprite(); }

void Dagger::UpdateSprite() { SetSprite("wall_dagger"); }

void Dagger::Reset() {
    m_hitList.clear();
    m_state = State::FlyingOut;
    m_steps = 0;
}

void Dagger::Launch(const WallBounce& wall, int damage) {
    // Clears the hit list and step count of the previous flight, which would otherwise cut this
    // one short.
    Reset();
    const DIRECTION side = wall.Slot().side;
    m_moveDir = GameUtils::GetOppositeDirection(side);
    m_defaultPos = wall.Position();
    m_totalSteps = wall.BounceCount();
    m_isBoosted = wall.IsBounceBoost();
    m_damage = damage;

    SetSortingLayer(BoardOrder::MISSILE + ToInt(side));
    SetGrid(wall.GetGrid());
    SetPosition(m_defaultPos);
    SetRotation(GameUtils::GetEulerAngleByDirection(m_moveDir));
}

bool Dagger::IsMonsterInHitList(const TileMonster& monster) const {
    return std::ranges::find(m_hitList, &monster) != m_hitList.end();
}

}  // namespace mv
