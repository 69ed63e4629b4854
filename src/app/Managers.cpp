#include "app/Managers.h"

#include "app/PopupTable.h"

namespace mv {

void CreateManagers() { FillPopupTable(); }

}  // namespace mv
