/*
 * Raises one event per back press, preferring the system one while it has subscribers.
 */
#include "foundation/AndroidInputHandler.h"

#include "engine/input/Input.h"

namespace mv {

void AndroidInputHandler::Update() {
    if (!Input::BackPressed()) return;
    (SystemBackButtonClicked.HasSubscribers() ? SystemBackButtonClicked : AndroidBackButtonClicked).Raise();
}

}  // namespace mv
