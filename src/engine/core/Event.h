// Synchronous events. Handlers run in order of subscription and may subscribe, unsubscribe, raise, or destroy the
// event's holder. One that is added during a raise first runs in the next.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Handle.h"

namespace mv {

// The part of an event that does not depend on its arguments.
class EventBase {
public:
    EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    ~EventBase();

    // Removes every handler of that owner.
    void Unsubscribe(const Tracked* owner);
    void Clear();
    bool HasSubscribers() const;

protected:
    // A handler is given a closure that holds the raise's arguments.
    using Handler = std::function<void(void* arguments)>;
    void Add(const Tracked* owner, Handler handler);
    void Dispatch(void* arguments) const;

private:
    struct Slots;
    std::shared_ptr<Slots> m_slots;
};

template <class... Args>
class Event : public EventBase {
public:
    // The handler takes the event's arguments or none. It is dropped when `owner` dies; a null owner never does.
    template <class F>
    void Subscribe(const Tracked* owner, F handler) {
        Add(owner, [handler](void* arguments) mutable {
            if constexpr (std::is_invocable_v<F&, Args&...>) {
                std::apply(handler, *static_cast<std::tuple<Args&...>*>(arguments));
            } else {
                handler();
            }
        });
    }

    // Subscribes a member function, with the event's arguments or none.
    template <class Owner, class Result, class Class, class... Params>
    void Subscribe(Owner* owner, Result (Class::*method)(Params...)) {
        Subscribe(static_cast<const Tracked*>(owner),
                  [owner, method](Params... params) { (owner->*method)(params...); });
    }

    void Raise(Args... args) const {
        std::tuple<Args&...> arguments(args...);
        Dispatch(&arguments);
    }
};

}  // namespace mv
