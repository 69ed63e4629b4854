// What the board's edge does to a mover: an open border turns it back, a wall bounces it or takes it through a portal.
#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "units/alien/Alien.h"

namespace mv {
namespace {

constexpr float EXIT_THORN_DELAY = 0.15f;

void TurnBackAtOpenBorder(MovingTile& mover) {
    mover.m_isEnd = SlideEnd::AtFreeCell;
    mover.m_bounceSteps = 0;
    mover.m_touchBoundary = true;
    mover.RevertFromHover(true);
    mover.Turn(-mover.m_move);
    mover.AimAtOwnCell();
}

void Bounce(MovingTile& mover, WallBounce& wall) {
    mover.m_justBounced = true;
    mover.m_target->SetGrid(wall.GetGrid());
    // The cell in front of the wall is not counted against its strength.
    mover.m_bounceSteps = wall.BounceCount() + 1;
    mover.Turn(-mover.m_move);
    wall.SetIsBounceBoost(false);
    wall.PlayBounceAnimation();
    PlaySound(Audio::TILE_BOUNCE);
}

}  // namespace

void BoardManager::MeetBorder(MovingTile& mover) {
    WallBase* wall = WallAt(WallSlot::Facing(mover.m_target->Grid(), GameUtils::GetMoveDirection(mover.m_move)));
    auto* portal = dynamic_cast<WallPortal*>(wall);
    if (wall == nullptr || (portal != nullptr && portal->IsPortalUsed())) return TurnBackAtOpenBorder(mover);

    m_hitMonsterList.clear();
    if (portal != nullptr) {
        PassWallPortal(mover, *portal);
    } else {
        Bounce(mover, static_cast<WallBounce&>(*wall));
    }
    if (!mover.IsPlayerAlien()) return;
    TriggerWallPassives(*wall);
    PrickAlien(*wall, 0);
}

void BoardManager::PassWallPortal(MovingTile& mover, WallPortal& entrance) {
    WallPortal& exit = *entrance.LinkedWallPortal();
    RemoveTile(*mover.m_target);
    mover.m_target->SetGrid(exit.GetGrid());
    mover.Turn(exit.GetPortalOutDirection());
    mover.EmergeAt(exit.Position());
    mover.m_portalUsed = &entrance;
    entrance.SetIsPortalUsed(true);
    exit.SetIsPortalUsed(true);
    if (mover.IsPlayerAlien()) PrickAlien(exit, EXIT_THORN_DELAY);
    PlaySound(Audio::TILE_PORTAL);
}

// Blocked in front of the exit, the mover comes back out of the portal that it went into.
void BoardManager::TurnBackThroughPortal(MovingTile& mover) {
    WallPortal& entrance = *std::exchange(mover.m_portalUsed, nullptr);
    mover.m_target->SetGrid(entrance.GetFrontGrid());
    mover.Turn(entrance.GetPortalOutDirection());
    mover.EmergeAt(entrance.Position());
    mover.AimAtOwnCell();
    mover.m_state = MOVING_OBJECT_STATE::LAST_STATE;
    DestroyWallPortal(entrance);
}

void BoardManager::PrickAlien(WallBase& wall, float hitDelay) {
    if (!wall.HasThorn()) return;
    m_alien->TakeDamage(wall.ThornDamage(), nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE, hitDelay);
    wall.SetThornVisible(false, 0);
}

}  // namespace mv
