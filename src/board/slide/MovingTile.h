// The records of what moves across the board step by step: flying daggers and sliding tiles.
#pragma once

#include <memory>

#include "board/BoardTypes.h"
#include "engine/particles/Particles.h"
#include "engine/tween/Tween.h"

namespace mv {

class Alien;
class Dagger;
class Tile;
class WallPortal;

// The seconds per cell of everything that glides, the alien excepted.
inline constexpr float TILE_MOVE_DURATION = 0.12f;
// The alien's, at the start of a slide.
inline constexpr float ALIEN_START_DURATION = 0.16f;
// The fraction of a step at which the next cell is resolved.
inline constexpr float COLLISION_CHECKING_AT = 0.38f;

struct MovingObject {
    Vec2 CurrentPosition() const { return Lerp(m_startPos, m_targetPos, m_time); }

    // The progress of the current step, 0 to 1.
    float m_time = 0;
    MOVING_OBJECT_STATE m_state = MOVING_OBJECT_STATE::FIRST_STATE;
    Vec2i m_move{0, 0};
    Vec2 m_startPos{0, 0};
    Vec2 m_targetPos{0, 0};
    float m_moveDuration = TILE_MOVE_DURATION;
};

struct MovingDagger : MovingObject {
    Dagger* m_dagger = nullptr;
};

// How near a slide is to its end.
enum class SlideEnd {
    NotYet,
    // In the first cell where the piece does not stand on another.
    AtFreeCell,
    AfterThisStep,
};

struct MovingTile : MovingObject, std::enable_shared_from_this<MovingTile> {
    // The alien or one of its clones; null for any other piece.
    Alien* AsAlien() const;
    bool IsAlienClone() const;
    bool IsPlayerAlien() const { return AsAlien() != nullptr && !IsAlienClone(); }
    bool IsInvisibleAlien() const;
    bool IsHovering() const { return m_status == MOVING_OBJECT_STATUS::ON_HOVER; }

    // Sets the direction of travel, and the piece's facing with it.
    void Turn(Vec2i move);
    // Reverses off something that blocked the piece, and keeps it sliding.
    void Rebound();
    // The rest of the step leads from where the piece is back into its own cell.
    void AimAtOwnCell();
    void AimAtNextCell();
    // The rest of the step shows the piece coming out of a portal at `exit`.
    void EmergeAt(Vec2 exit);
    // Each component of the direction, or its last one that was not 0.
    Vec2i GetLastMove() const;
    void StopMovingObject();
    void SetAsHover();
    void RevertFromHover(bool justRecover);

    // Null once the mover has finished.
    Tile* m_target = nullptr;
    MOVING_OBJECT_STATUS m_status = MOVING_OBJECT_STATUS::NORMAL;
    SlideEnd m_isEnd = SlideEnd::NotYet;
    // The cells left after a bounce; 0 is no limit.
    int m_bounceSteps = 0;
    int m_stepsTaken = 0;
    // It turned back at an open border.
    bool m_touchBoundary = false;
    // A board portal has already moved the piece in this cell check.
    bool m_positionSet = false;
    WallPortal* m_portalUsed = nullptr;
    // A change of speed: the step times that it runs between, and its progress.
    float m_startDuration = TILE_MOVE_DURATION;
    float m_targetDuration = TILE_MOVE_DURATION;
    float m_moveIncrementTime = 0;
    bool m_justBounced = false;
    // It skips its first frame.
    bool m_justStarted = false;
    // Being blocked does not end the slide this once.
    bool m_dontStop = false;
    // Nothing blocks it until it has found a free cell.
    bool m_justRecoveredFromHover = false;

private:
    Vec2i m_lastMove{0, 0};
    MOVING_OBJECT_STATUS m_prevStatus = MOVING_OBJECT_STATUS::NORMAL;
    Tween m_hoverTweener;
    Handle<Particles> m_hoverParticle;
    int m_defaultSortingOrder = 0;
};

}  // namespace mv
