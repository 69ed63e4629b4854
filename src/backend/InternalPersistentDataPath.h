// The folder in which the backend client keeps its private files: the logged-in user and the installation.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mv {

class InternalPersistentDataPath {
public:
    // Empty when the folder cannot be written.
    static std::filesystem::path persistentDataPathInternal();
    // The absolute folder made of `components`, created if its parent exists; nothing unless it is writable.
    static std::optional<std::filesystem::path> GetPersistentDataPath(const std::vector<std::string>& components);
    // Tries with a file of its own, and leaves none behind.
    static bool IsDirectoryWritable(const std::filesystem::path& folder);
};

}  // namespace mv
