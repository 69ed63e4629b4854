// Reads layout and particle files, once each. What is wrong in one is reported, and gives empty props.
#pragma once

#include <optional>
#include <string_view>

#include "engine/layout/Props.h"

namespace mv::Layouts {

// The entry "<folder>/<reference>" with every "use", "set", "repeat" and "style" worked in.
Props Get(std::string_view folder, std::string_view reference);
std::optional<Color> FindColor(std::string_view nameOrHex);

}  // namespace mv::Layouts
