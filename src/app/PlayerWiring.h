#pragma once

namespace mv {

// Lets the game-data records ask about the signed-in player and the running event.
void WirePlayerQueries();

}  // namespace mv
