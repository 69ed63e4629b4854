#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// The folders that every feature builds on; none of them may see a feature or the application.
const std::set<std::string> SHARED = {"engine",   "parse",   "desktop", "foundation", "data",
                                      "services", "backend", "account", "ui"};
const std::set<std::string> ABOVE_SHARED = {"board", "units", "game", "world", "collection", "social", "guild", "app"};
// The parts that know nothing of the game, each a library of its own.
const std::set<std::string> ALONE = {"engine", "parse"};

struct Include {
    std::string file;    // relative to src/
    std::string target;  // as written, relative to src/
};

fs::path SourceFolder() {
    for (fs::path folder = Files::ExecutableFolder(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (fs::exists(folder / "src" / "app")) return folder / "src";
    }
    return {};
}

std::vector<Include> ReadIncludes(const fs::path& source) {
    static const std::regex include(R"(^#include "([^"]+)\")");
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path());
        std::smatch match;
        for (std::string line; std::getline(file, line);) {
            if (std::regex_search(line, match, include)) {
                includes.push_back({fs::relative(entry.path(), source).string(), match[1]});
            }
        }
    }
    return includes;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

bool IsScreen(const std::string& path) {
    static const std::regex screen(R"(/(popups|scenes|screens|menu|hud)/|/Popup\w*UI\.h$)");
    return std::regex_search(path, screen);
}

// Each include that breaks a rule of the layout is reported with the file that makes it.
TEST(Includes, PointTheWayTheLayoutSays) {
    const fs::path source = SourceFolder();
    ASSERT_FALSE(source.empty()) << "No src/ above " << Files::ExecutableFolder();
    const std::vector<Include> includes = ReadIncludes(source);
    ASSERT_GT(includes.size(), 1000U);

    for (const auto& [file, target] : includes) {
        const bool isService = file.find("/service/") != std::string::npos;
        EXPECT_FALSE(isService && IsScreen(target)) << "The rules in " << file << " include the screen " << target;

        const std::string from = TopFolder(file);
        const std::string to = TopFolder(target);
        if (from == to) continue;
        EXPECT_FALSE(ALONE.contains(from)) << file << " reaches out of its library to " << target;
        EXPECT_FALSE(SHARED.contains(from) && ABOVE_SHARED.contains(to)) << file << " sees the feature " << target;
        EXPECT_FALSE(from != "app" && to == "app") << file << " includes the application's " << target;
    }
}

}  // namespace
}  // namespace mv
