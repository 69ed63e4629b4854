// Gives the start-up, the player record and the game scene their access to the guild.
#pragma once

namespace mv {

void WireGuild();

}  // namespace mv
