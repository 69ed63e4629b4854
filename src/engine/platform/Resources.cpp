/*
 * Looks up shipped files by name in two folders beside the executable, searched in a fixed order.
 * Find settles where a name lies, and ReadText reads what it found.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <array>

#include "engine/platform/Files.h"

namespace mv::Resources {
namespace {

const std::array<std::filesystem::path, 2>& Roots() {
    // Worked out once, on the first call. The order matters: a name present in both is taken from
    // "assets".
    static const std::array roots{Files::ExecutableFolder() / "assets", Files::ExecutableFolder() / "resources"};
    return roots;
}

}  // namespace

std::optional<std::filesystem::path> Find(std::string_view name) {
    for (const std::filesystem::path& root : Roots()) {
        std::error_code error;
        if (std::filesystem::exists(root / name, error)) return root / name;
    }
    return std::nullopt;
}

std::optional<std::string> ReadText(std::string_view name) {
    const std::optional<std::filesystem::path> file = Find(name);
    return file ? Files::Read(*file) : std::nullopt;
}

std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> names;
    for (const std::filesystem::path& root : Roots()) {
        std::error_code error;
        // A root without this folder sets the error and gives an empty walk, so the other root
        // still counts.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, error)) {
            // Names are relative to the root, not to the folder, so each can be passed straight to
            // Find.
            if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(root).string());
        }
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace mv::Resources
