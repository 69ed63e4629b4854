#pragma once

// Small helpers that belong to no one subject.

#include "engine/core/Random.h"

namespace mv::CommonUtils {

// One of two values, with equal chance.
template <class T>
T RandomTwo(T first, T second) {
    return Random::Range(0, 2) == 1 ? second : first;
}

}  // namespace mv::CommonUtils
