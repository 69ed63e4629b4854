/*
 * Keeps an event's handlers in a shared list where a removed entry is first marked and only later
 * erased. Adding, unsubscribing and clearing sweep out dead entries, but only while no raise is
 * under way, so the iterator of a raise and the closure that it is executing stay valid.
 */
#include "engine/core/Event.h"

#include <algorithm>
#include <list>

namespace mv {

struct EventBase::Slots {
    struct Slot {
        const Tracked* owner;
        Lifetime lifetime;
        Handler handler;
        bool isRemoved = false;

        bool IsLive() const { return !isRemoved && (!owner || lifetime.IsAlive()); }
    };

    // A running handler must stay where it is, so nothing is erased during a raise.
    void Sweep() {
        if (raises == 0) list.remove_if([](const Slot& slot) { return !slot.IsLive(); });
    }

    std::list<Slot> list;
    // Raises under way, nested ones included; a handler that raises its own event brings this to
    // 2.
    int raises = 0;
};

EventBase::EventBase() = default;

EventBase::~EventBase() { Clear(); }

void EventBase::Add(const Tracked* owner, Handler handler) {
    if (!m_slots) m_slots = std::make_shared<Slots>();
    m_slots->Sweep();
    m_slots->list.push_back({owner, owner ? owner->GetLifetime() : Lifetime(), std::move(handler)});
}

void EventBase::Unsubscribe(const Tracked* owner) {
    if (!m_slots) return;
    for (Slots::Slot& slot : m_slots->list) slot.isRemoved |= slot.owner == owner;
    m_slots->Sweep();
}

void EventBase::Clear() {
    if (!m_slots) return;
    for (Slots::Slot& slot : m_slots->list) slot.isRemoved = true;
    m_slots->Sweep();
}

bool EventBase::HasSubscribers() const { return m_slots && std::ranges::any_of(m_slots->list, &Slots::Slot::IsLive); }

void EventBase::Dispatch(void* arguments) const {
    // The copy keeps the handlers alive should one of them destroy the event.
    const std::shared_ptr<Slots> slots = m_slots;
    if (!slots) return;
    ++slots->raises;
    auto slot = slots->list.begin();
    // The count is fixed before the first handler runs: if the first of two handlers adds a third,
    // the walk still ends after two. Appending leaves list iterators valid.
    for (std::size_t left = slots->list.size(); left > 0; --left, ++slot) {
        if (slot->IsLive()) slot->handler(arguments);
    }
    --slots->raises;
}

}  // namespace mv
