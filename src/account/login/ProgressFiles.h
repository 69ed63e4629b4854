// The files in the player's folder on which the login depends: the saved login, the installation and the device's
// settings.
#pragma once

#include <filesystem>
#include <optional>

namespace mv::ProgressFiles {

// The first of them, or their folder, that the game cannot both read and write. A file not yet made is fine.
std::optional<std::filesystem::path> FindUnusable();

}  // namespace mv::ProgressFiles
