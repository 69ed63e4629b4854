// The desktop's side of the notification plugin. What fell due while the game was away shows as a toast on its return.
#pragma once

#include "foundation/native/NativeBridge.h"

namespace mv {

class NotificationPlugin : public NativePlugin {
public:
    NotificationPlugin();
};

}  // namespace mv
