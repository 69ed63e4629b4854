// A last-in first-out stack of resting nodes. It grows by one when it is empty, so taking never fails.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace mv {

template <class T>
class NodePool {
public:
    // Makes `count` nodes under `home`, where resting nodes stay. `prepare` sees each new node once.
    void Fill(Node& home, int count, std::function<void(T&)> prepare = {}) {
        m_home = &home;
        m_prepare = std::move(prepare);
        for (int i = 0; i < count; ++i) Grow();
    }

    T& Take(Node& parent) {
        if (m_resting.empty()) Grow();
        T& node = *m_resting.back();
        m_resting.pop_back();
        node.SetParent(parent);
        node.SetActive(true);
        return node;
    }

    // A node that is already resting stays in the pool once, or two takers would share it.
    void Put(T& node) {
        if (node.Parent() == m_home && std::ranges::find(m_resting, &node) != m_resting.end()) return;
        node.SetActive(false);
        node.SetParent(*m_home);
        m_resting.push_back(&node);
    }

    int RestingCount() const { return static_cast<int>(m_resting.size()); }

private:
    void Grow() {
        T& node = m_home->Add<T>();
        node.SetActive(false);
        if (m_prepare) m_prepare(node);
        m_resting.push_back(&node);
    }

    Node* m_home = nullptr;
    std::function<void(T&)> m_prepare;
    std::vector<T*> m_resting;
};

}  // namespace mv
