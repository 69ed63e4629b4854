// The files that ship with the game: "resources" and the built "assets", both beside the executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv::Resources {

// Names are like "GameData/monster.json".
std::optional<std::filesystem::path> Find(std::string_view name);
std::optional<std::string> ReadText(std::string_view name);
// The names of all files below a folder, sorted.
std::vector<std::string> List(std::string_view folder);

}  // namespace mv::Resources
