/*
 * Queues actions under a lock and runs them in order of arrival on the thread that calls
 * `RunQueued`.
 */
#include "foundation/native/MainThreadDispatcher.h"

#include <deque>
#include <mutex>

namespace mv {
namespace {

struct EventQueue {
    std::recursive_mutex lock;
    std::deque<std::function<void()>> actions;
};

EventQueue& Queue() {
    static EventQueue queue;
    return queue;
}

}  // namespace

void MainThreadDispatcher::enqueue(std::function<void()> action) {
    auto& queue = Queue();
    const std::scoped_lock held(queue.lock);
    queue.actions.push_back(std::move(action));
}

void MainThreadDispatcher::RunQueued() {
    auto& queue = Queue();
    const std::scoped_lock held(queue.lock);
    // An action leaves the queue before it runs, and the lock is recursive, so it may enqueue
    // another, which this same loop then runs. Other threads wait in `enqueue` until the loop
    // ends.
    while (!queue.actions.empty()) {
        const auto action = std::move(queue.actions.front());
        queue.actions.pop_front();
        action();
    }
}

}  // namespace mv
