// Turns the device's back key into an event.
#pragma once

#include "foundation/Singleton.h"

namespace mv {

class AndroidInputHandler : public PersistentManager<AndroidInputHandler> {
public:
    Event<> AndroidBackButtonClicked;
    // While a system dialog listens here, the game does not get the key.
    Event<> SystemBackButtonClicked;

    void ClearAllListeners() { AndroidBackButtonClicked.Clear(); }

protected:
    void Update() override;
};

}  // namespace mv
