// Where the game scene stands, from a level's intro to its score screen.
#pragma once

namespace mv {

enum class GAME_STATE {
    // Only ever the initial value: later waves are introduced while the state stays GAMEPLAY.
    INTRO,
    GAMEPLAY,
    PAUSE,
    END_GAME,
    SCORE_MENU,
    // The turns of a time-limited level ran out, and the turn plate opens.
    END_ANIMATION_1,
    // The revive was declined after that, and the rocket flies.
    END_ANIMATION_2,
};

}  // namespace mv
