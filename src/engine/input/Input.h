// The one pointer and the back key, as they stand in this frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mv {

class Button;

struct InputEvent {
    enum class Kind { Down, Move, Up, Wheel, Back, Text, Composition, Backspace, Return };
    Kind kind;
    // In screen units.
    Vec2 position{0, 0};
    // Positive scrolls towards the start.
    float notches = 0;
    std::string text = {};
    // A press made by a finger on a touch screen, rather than by a mouse.
    bool byFinger = false;
};

namespace Input {

// The pointer as a world point.
Vec2 Pointer();
// These are raw: they ignore blockers and `SetEnabled`.
bool IsDown();
bool WentDown();
bool WentUp();
bool BackPressed();
// Whether the touch under way, or the last one, is a finger's, which hides what lies under it.
bool IsFinger();

// Whether buttons get touches. Switching them off ends a touch under way, without a click.
bool IsEnabled();
void SetEnabled(bool enabled);

// The active, touchable buttons at a world point, frontmost first.
std::vector<Button*> ButtonsAt(Vec2 point);

// Queues an event from the window or from a script. A frame takes at most one press, lift or back key.
void Push(InputEvent event);
bool HasQueuedEvents();

}  // namespace Input
}  // namespace mv
