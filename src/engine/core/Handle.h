// References that notice when their object is gone.
#pragma once

#include <memory>

namespace mv {

// Says whether an object still lives. It may outlive the object.
class Lifetime {
public:
    Lifetime() = default;
    bool IsAlive() const { return m_alive && *m_alive; }

private:
    friend class Tracked;
    std::shared_ptr<bool> m_alive;
};

// Base of whatever can own a subscription or a tween, or be held by a `Handle`. Every node is one.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    const Lifetime& GetLifetime() const { return m_lifetime; }

protected:
    ~Tracked();
    void EndLifetime() { *m_lifetime.m_alive = false; }

private:
    Lifetime m_lifetime;
};

// A pointer to a tracked object that reads as empty once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : m_object(object), m_lifetime(object ? object->GetLifetime() : Lifetime()) {}  // NOLINT
    Handle(T& object) : Handle(&object) {}                                                            // NOLINT

    T* Get() const { return m_lifetime.IsAlive() ? m_object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* m_object = nullptr;
    Lifetime m_lifetime;
};

}  // namespace mv
