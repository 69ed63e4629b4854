// Tells the popup stack where each kind of popup has its layout.
#pragma once

namespace mv {

void FillPopupTable();

}  // namespace mv
