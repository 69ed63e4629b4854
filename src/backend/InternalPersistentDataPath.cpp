#include "backend/InternalPersistentDataPath.h"

#include <spdlog/spdlog.h>

#include <fstream>

#include "engine/platform/Files.h"
#include "parse/Value.h"

namespace mv {

namespace fs = std::filesystem;

fs::path InternalPersistentDataPath::persistentDataPathInternal() {
    const fs::path home = fs::absolute(Files::Home());
    std::error_code ignored;
    fs::create_directories(home, ignored);
    const fs::path belowRoot = home.relative_path();
    return GetPersistentDataPath({belowRoot.begin(), belowRoot.end()}).value_or(fs::path());
}

std::optional<fs::path> InternalPersistentDataPath::GetPersistentDataPath(const std::vector<std::string>& components) {
    fs::path folder = "/";
    for (const std::string& component : components) folder /= component;
    std::error_code error;
    if (!fs::is_directory(folder.parent_path(), error)) return std::nullopt;
    fs::create_directory(folder, error);
    if (error) {
        spdlog::warn("[ParseDLL] Get Persistent Data Path Exception Error: {}", error.message());
        return std::nullopt;
    }
    if (IsDirectoryWritable(folder)) return folder;
    spdlog::warn("[ParseDLL]persistent data path not writable: {}", folder.string());
    return std::nullopt;
}

bool InternalPersistentDataPath::IsDirectoryWritable(const fs::path& folder) {
    const fs::path probe = folder / parse::NewGuid();
    if (!std::ofstream(probe)) return false;
    std::error_code error;
    return fs::remove(probe, error);
}

}  // namespace mv
