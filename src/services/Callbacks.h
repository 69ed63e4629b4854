// Two ways to answer through a callback that the caller may have left empty.
#pragma once

#include <functional>
#include <utility>

namespace mv {

template <class... Params, class... Args>
void CallIfSet(const std::function<void(Params...)>& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

// Forgets the callback before calling it, so that it may store a new one.
template <class... Params, class... Args>
void CallOnce(std::function<void(Params...)>& pending, Args&&... args) {
    CallIfSet(std::exchange(pending, nullptr), std::forward<Args>(args)...);
}

}  // namespace mv
