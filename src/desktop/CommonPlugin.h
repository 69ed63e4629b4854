// The desktop's side of the common plugin: dialogs and toasts in the window, and sharing through the clipboard.
#pragma once

#include "foundation/native/NativeBridge.h"

namespace mv {

class CommonPlugin : public NativePlugin {
public:
    CommonPlugin();

private:
    void ShowDialog(const NativeArgs& args) const;
};

}  // namespace mv
