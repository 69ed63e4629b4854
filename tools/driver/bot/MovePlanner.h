// Picks the bot's next move by playing every possible slide through in its head.
#pragma once

#include <vector>

#include "data/enums/BoardEnums.h"
#include "engine/core/Math.h"

namespace mv {

class BoardManager;

struct PlannedMove {
    struct ArrowTurn {
        Vec2i cell;
        int taps;
    };

    std::vector<ArrowTurn> arrowTurns;
    DIRECTION swipe = DIRECTION::UP;
    float worth = 0;
};

// It knows arrows, walls, portals, strikes and pick-ups, and nothing of powers or of what the robots will do.
PlannedMove PlanMove(const BoardManager& board);

}  // namespace mv
