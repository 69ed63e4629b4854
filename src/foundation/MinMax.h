#pragma once

#include <algorithm>

namespace mv {

// A current value under a cap: what a hit-point, energy or experience bar shows.
class MinMax {
public:
    MinMax() = default;
    explicit MinMax(int value) : m_min(value), m_max(value) {}
    MinMax(int min, int max) : m_min(min), m_max(max) {}
    // A copy takes the value and the cap; whether it may go below 0 is for its new owner to say.
    MinMax(const MinMax& source) : m_min(source.m_min), m_max(source.m_max) {}
    MinMax& operator=(const MinMax&) = default;

    int GetMin(bool includeNeg = false) const { return includeNeg ? m_min : std::max(m_min, 0); }
    int GetMax() const { return m_max; }
    float GetPercent() const { return m_max == 0 ? 0.F : static_cast<float>(GetMin()) / static_cast<float>(m_max); }
    int GetPercentInt() const { return static_cast<int>(GetPercent() * 100.F); }
    bool IsMax() const { return m_min == m_max; }
    bool IsExceeded() const { return m_min >= m_max; }
    bool IsZero() const { return m_min <= 0; }

    void Set(int value) { Set(value, value); }
    void Set(int min, int max);
    void SetMin(int value) { m_min = std::min(value, m_max); }
    void SetMax(int max) { m_max = max; }
    void Add(int value) { SetMin(m_min + value); }
    // Answers what did not fit (0 or more) when the bar fills, else -1.
    int AddOver(int value);
    void AddMax(int value, bool affectMin);
    void Substract(int value);
    void SubstractMax(int value, bool affectMin);
    void Reset() { m_min = m_max; }

    int m_min = 0;  // the current value
    int m_max = 0;
    bool m_negative = false;  // whether the current value may go below 0
};

}  // namespace mv
