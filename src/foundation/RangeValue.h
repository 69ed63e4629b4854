#pragma once

#include "engine/core/Random.h"

namespace mv {

// A range of whole numbers, both ends included.
struct RangeValue {
    int GetRandomValue() const { return Random::Range(m_min, m_max + 1); }

    int m_min = 0;
    int m_max = 0;
};

}  // namespace mv
