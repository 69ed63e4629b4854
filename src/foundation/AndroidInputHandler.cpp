#include "foundation/AndroidInputHandler.h"

#include "engine/input/Input.h"

namespace mv {

void AndroidInputHandler::Update() {
    if (Input::BackPressed()) AndroidBackButtonClicked.Raise();
}

}  // namespace mv
