// Carries answers of plugins and other threads over to the next frame of the main thread.
#pragma once

#include <functional>

namespace mv {

class MainThreadDispatcher {
public:
    // Callable from any thread.
    static void enqueue(std::function<void()> action);
    // Runs the queued actions in order, including those they queue themselves. Called once a frame.
    static void RunQueued();
};

}  // namespace mv
