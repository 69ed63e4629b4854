// The states of the board, of its pieces and of whatever slides across it.
#pragma once

namespace mv {

// One turn is one cycle from UPKEEP back to UPKEEP.
enum class BOARD_STATE {
    UPKEEP,
    PLAYER,
    MOVING,
    WALL_POWER,
    POST_PLAYER,
    TILE_FILLING,
    MONSTER_ATTACK,
    MONSTER_ACTIVATE_POWER,
    GAME_END,
};

enum class TILE_STATE { REST, ACTIVE, DESTROYED, TO_BE_DESTROYED };

// How a piece leaves the board. With NONE and EFFECT the caller shows its own effect, or none.
enum class DESTROYED_EFFECT_TYPE { NONE, COLLECT, DESTROY, EFFECT };

// The phase of a mover's step.
enum class MOVING_OBJECT_STATE {
    // Before the next cell is resolved.
    FIRST_STATE,
    // After it.
    LAST_STATE,
    // Blocked outside the board, about to turn back through a wall portal.
    SPECIAL_STATE,
    // Frozen while a jump carries the piece.
    STOP_STATE,
};

enum class MOVING_OBJECT_STATUS { NORMAL, ON_PUSH, DASH, ON_HULK_CHAIN, ON_JUMP, ON_HOVER };

// Drawing orders on the board. Units, with their badges and the marks of what a power aims at, lie between WALL and
// MISSILE, by row.
namespace BoardOrder {
inline constexpr int TILE = 1;
inline constexpr int COLLECTIBLE = 2;
inline constexpr int FORCE_FIELD = 5;
inline constexpr int CELL_MARK = 8;
inline constexpr int WALL = 10;
inline constexpr int MISSILE = 100;
inline constexpr int HOVERING = 170;
}  // namespace BoardOrder

}  // namespace mv
