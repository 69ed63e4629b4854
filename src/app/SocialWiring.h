// Lets the main menu reach the friends.
#pragma once

namespace mv {

void WireSocial();

}  // namespace mv
