// Whole files, read and written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mv::Files {

// The player's private folder: $MIRTHVANE_HOME, or else "mirthvane" in the XDG data folder.
std::filesystem::path Home();
void SetHome(std::filesystem::path folder);
std::filesystem::path ExecutableFolder();

std::optional<std::string> Read(const std::filesystem::path& file);
// Makes the folders it needs. Only the owner can read the file, and a kill in mid-write leaves the old one.
bool WriteAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace mv::Files
