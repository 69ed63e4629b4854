// Gives the platform services their desktop stand-ins and their view of the game.
#pragma once

namespace mv {

void StartPlatformServices();

}  // namespace mv
