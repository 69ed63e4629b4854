#pragma once

// Small helpers that belong to no one subject.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"

namespace mv::CommonUtils {

// One of two values, with equal chance.
template <class T>
T RandomTwo(T first, T second) {
    return Random::Range(0, 2) == 1 ? second : first;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
std::string ReplaceFirst(std::string text, std::string_view from, std::string_view to);
// Keeps empty pieces; the empty text is one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator);
// Nothing unless the whole text is one decimal number.
std::optional<int> ParseInt(std::string_view text);

}  // namespace mv::CommonUtils
