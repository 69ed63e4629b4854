/*
 * Holds the working state of one sliding piece: its direction, the end points of the current step
 * and its hover look. The aiming methods only set those end points; `CurrentPosition` blends them
 * by `m_time`, so the piece moves when its mover applies the result. `SetAsHover` and
 * `RevertFromHover` form a pair around the saved status and sorting order.
 */
#include "board/slide/MovingTile.h"

#include "board/BoardFeedback.h"
#include "foundation/GameUtils.h"
#include "units/alien/Alien.h"

namespace mv {
namespace {

// As good as unlimited; a count of 0 would let the slide end in the first free cell.
constexpr int REBOUND_STEPS = 99;
constexpr float HOVER_SCALE = 1.4f;
constexpr float HOVER_DURATION = 0.2f;

}  // namespace

Alien* MovingTile::AsAlien() const { return dynamic_cast<Alien*>(m_target); }

bool MovingTile::IsAlienClone() const { return AsAlien() != nullptr && AsAlien()->IsClone(); }

bool MovingTile::IsInvisibleAlien() const { return AsAlien() != nullptr && AsAlien()->IsInvisible(); }

void MovingTile::Turn(Vec2i move) {
    m_move = move;
    m_target->SetSpriteFacing(GameUtils::GetMoveDirection(move));
}

void MovingTile::Rebound() {
    m_bounceSteps = REBOUND_STEPS;
    m_dontStop = true;
    Turn(-m_move);
}

void MovingTile::AimAtOwnCell() {
    m_startPos = m_target->Position();
    m_targetPos = m_target->GridPosition();
}

void MovingTile::AimAtNextCell() {
    m_targetPos = GameUtils::GetTilePosition(m_target->Grid() + m_move, m_target->m_size);
}

void MovingTile::EmergeAt(Vec2 exit) {
    // With a move of (1, 0), x starts 0.38 tile sizes short of the exit and y is unchanged.
    m_startPos = exit - Vec2(m_move) * (COLLISION_CHECKING_AT * GameUtils::TILE_SIZE);
    m_targetPos = exit;
    m_target->SetPosition(m_startPos);
    m_target->EnterPortal();
}

Vec2i MovingTile::GetLastMove() const {
    // A move of (1, 0) after a last move of (0, -1) gives (1, -1).
    return {m_move.x != 0 ? m_move.x : m_lastMove.x, m_move.y != 0 ? m_move.y : m_lastMove.y};
}

void MovingTile::StopMovingObject() {
    // Must come before the clearing below, which would leave nothing to remember.
    m_lastMove = GetLastMove();
    m_move = {0, 0};
}

void MovingTile::SetAsHover() {
    m_justRecoveredFromHover = false;
    // A second hover must not save ON_HOVER as the previous status, or reverting would never leave
    // the hover.
    if (IsHovering()) return;
    m_prevStatus = std::exchange(m_status, MOVING_OBJECT_STATUS::ON_HOVER);

    m_hoverParticle = Effects().GetFXObject(FX::HOVER_EFFECT);
    if (m_hoverParticle) {
        m_hoverParticle->SetParent(*m_target);
        m_hoverParticle->SetPosition({0, 0});
    }
    m_hoverTweener.Kill();
    m_hoverTweener = Tweens::Scale(*m_target, HOVER_SCALE, HOVER_DURATION);
    // Read before the layer changes, since the revert puts this value back.
    m_defaultSortingOrder = m_target->SortingOrder();
    m_target->SetSortingLayer(BoardOrder::HOVERING);
}

// A mover that was not hovering also returns to the status saved at its last hover, NORMAL when there was none.
void MovingTile::RevertFromHover(bool justRecover) {
    if (IsHovering()) {
        if (m_hoverParticle) {
            m_hoverParticle->SetActive(false);
            m_hoverParticle->SetParent(Effects());
            m_hoverParticle = {};
        }
        m_hoverTweener.Kill();
        m_hoverTweener = Tweens::Scale(*m_target, 1.f, HOVER_DURATION);
        m_target->SetSortingLayer(m_defaultSortingOrder);
    }
    m_justRecoveredFromHover = justRecover;
    m_status = m_prevStatus;
}

}  // namespace mv
