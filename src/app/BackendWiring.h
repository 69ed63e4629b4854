// Lets saving and logging in show their boxes on the popup stack.
#pragma once

namespace mv {

void WireBackendBoxes();

}  // namespace mv
