// The files in the player's folder on which the login depends: the saved login, the installation and the device's
// settings.
#pragma once

#include <filesystem>
#include <optional>

namespace mv::ProgressFiles {

// The first of them, or their folder, that the game cannot both read and write. A file not yet made is fine. What
// could not be written before (a full disk) is written now, or else the folder is answered.
std::optional<std::filesystem::path> FindUnusable();
// Writes again the changes to them that did not reach the disk (the game keeps those in memory). Answers their folder
// while some are still left.
std::optional<std::filesystem::path> RetryUnwritten();

}  // namespace mv::ProgressFiles
