// The numbers that tell pairs of portals or jumpers apart; each is free or taken.
#pragma once

#include <algorithm>
#include <vector>

namespace mv {

class PairSlots {
public:
    explicit PairSlots(int count) : m_isFree(count, true) {}

    int Count() const { return static_cast<int>(m_isFree.size()); }
    bool IsFree(int pair) const { return m_isFree.at(pair); }
    bool HasFree() const { return std::ranges::find(m_isFree, true) != m_isFree.end(); }

    // The lowest free number, now taken; -1 when there is none.
    int Take() {
        const auto free = std::ranges::find(m_isFree, true);
        if (free == m_isFree.end()) return -1;
        *free = false;
        return static_cast<int>(free - m_isFree.begin());
    }

    // Does nothing for -1.
    void SetFree(int pair, bool isFree) {
        if (pair >= 0) m_isFree.at(pair) = isFree;
    }

private:
    std::vector<bool> m_isFree;
};

}  // namespace mv
