// Makes the pieces that fill the level's pools.
#pragma once

#include "board/tiles/Tile.h"

namespace mv {

// A new piece of that kind under `parent`, hidden and at rest.
Tile& MakeTile(Node& parent, TILE_TYPE type);

}  // namespace mv
