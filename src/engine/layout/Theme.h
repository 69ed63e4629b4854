// The named colours, layers and styles of "Prefabs/theme.json".
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace mv::Theme {

// A colour's name or its hex form. An unknown one is reported and gives white.
Color GetColor(std::string_view name);
// An unknown one is reported and gives 0.
int GetLayer(std::string_view name);

}  // namespace mv::Theme
