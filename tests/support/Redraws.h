// What the window draws again while nobody touches the game.
#pragma once

#include "driver/Hands.h"

namespace mv {

struct Redraws {
    // The frames that draw anything at all.
    int frames = 0;
    // The area that they draw, in screens.
    float screens = 0;
};

// Over `seconds` of frames after 3 s untouched.
Redraws RedrawsAtRest(Hands& hands, float seconds);

}  // namespace mv
