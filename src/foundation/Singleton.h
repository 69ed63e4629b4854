// The two forms of single instance: plain data, and a node that outlasts the scenes.
#pragma once

#include "engine/scene/Scenes.h"

namespace mv {

// Made on first use and kept to the end of the process. Only `Reset` clears it.
template <class T>
class Singleton : public Tracked {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
    virtual ~Singleton() = default;
    virtual void Reset() = 0;
};

// A node made on first use. It has updates and routines, survives scene changes and ends with the engine.
template <class T>
class PersistentManager : public Node {
public:
    static T& Instance() { return m_instance ? static_cast<T&>(*m_instance) : Scenes::Persistent().Add<T>(); }
    static bool Exists() { return static_cast<bool>(m_instance); }

protected:
    // Registers at once, so that the creation step can already reach the instance.
    PersistentManager() {
        if (!m_instance) m_instance = this;
    }

private:
    static inline Handle<Node> m_instance;
};

}  // namespace mv
