// Lets the start-up and the player's record reach the missions and the timed event.
#pragma once

namespace mv {

void WireWorld();

}  // namespace mv
