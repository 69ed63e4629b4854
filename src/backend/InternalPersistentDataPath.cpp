/*
 * Builds an absolute folder path, creates at most its last level and returns it only if a write
 * test passes; the default path and the test itself come from BrevolantUtils.
 */
#include "backend/InternalPersistentDataPath.h"

#include <spdlog/spdlog.h>

#include "foundation/BrevolantUtils.h"

namespace mv {

namespace fs = std::filesystem;

fs::path InternalPersistentDataPath::persistentDataPathInternal() {
    return BrevolantUtils::persistentDataPathInternal();
}

std::optional<fs::path> InternalPersistentDataPath::GetPersistentDataPath(const std::vector<std::string>& components) {
    // Starting at the root, {"data", "user"} gives /data/user; a component with a leading slash
    // would discard those before it.
    fs::path folder = "/";
    for (const std::string& component : components) folder /= component;
    std::error_code error;
    if (!fs::is_directory(folder.parent_path(), error)) return std::nullopt;
    fs::create_directory(folder, error);
    // A folder that already exists sets no error, so it goes on to the write test.
    if (error) {
        spdlog::warn("[ParseDLL] Get Persistent Data Path Exception Error: {}", error.message());
        return std::nullopt;
    }
    if (IsDirectoryWritable(folder)) return folder;
    spdlog::warn("[ParseDLL]persistent data path not writable: {}", folder.string());
    return std::nullopt;
}

bool InternalPersistentDataPath::IsDirectoryWritable(const fs::path& folder) {
    return BrevolantUtils::IsDirectoryWritable(folder);
}

}  // namespace mv
