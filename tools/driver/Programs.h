// Other programs of the machine, run to their end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mv {

// Runs a program, found on the path, and waits for its end. Throws when it fails.
void RunProgram(std::vector<std::string> arguments);

// Another game on the device's login, in a process of its own, as a second machine or a copied progress folder runs
// it: it starts from a copy of the device's folder as it is now, through the servers of the settings file, and plays
// the lines of a driver script (docs/testing.md). Throws when a line fails or the game logs an error.
void PlayAnotherCopy(const std::filesystem::path& home, const std::filesystem::path& settingsFile,
                     const std::vector<std::string>& lines);

}  // namespace mv
