#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// Each folder's height in the layout, the engine and the Parse client at the bottom; an include may only look down or
// sideways. A longer prefix decides: the account's scenes and popups are screens, above the popup stack.
const std::vector<std::pair<std::string, int>> HEIGHTS = {
    {"engine/", 0},  {"parse/", 0}, {"data/", 1},           {"foundation/", 1},     {"services/", 2}, {"account/", 3},
    {"backend/", 3}, {"ui/", 4},    {"account/scenes/", 5}, {"account/popups/", 5}, {"desktop/", 5},  {"board/", 6},
    {"units/", 6},   {"game/", 6},  {"world/", 7},          {"collection/", 7},     {"social/", 7},   {"guild/", 7},
    {"app/", 8},
};
// The parts that know nothing of the game, each a library of its own.
const std::set<std::string> ALONE = {"engine", "parse"};
// The includes that still look up, each waiting for a hook of its own.
const std::set<std::pair<std::string, std::string>> CROSSINGS = {
    // The game scene holds the menus' tutorial for the steps after a level.
    {"game/GameManager.cpp", "world/tutorial/TutorialMenuManager.h"},
    {"game/GameEnding.cpp", "world/tutorial/TutorialMenuManager.h"},
};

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

int Height(const std::string& path) {
    size_t longest = 0;
    int height = -1;
    for (const auto& [prefix, level] : HEIGHTS) {
        if (path.starts_with(prefix) && prefix.size() > longest) {
            longest = prefix.size();
            height = level;
        }
    }
    return height;
}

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
    std::set<std::pair<std::string, std::string>> crossed;

    for (const auto& [file, target] : includes) {
        const bool isService = file.find("/service/") != std::string::npos;
        EXPECT_FALSE(isService && IsScreen(target)) << "The rules in " << file << " include the screen " << target;

        ASSERT_GE(Height(file), 0) << file << " lies in no folder of the layout";
        ASSERT_GE(Height(target), 0) << file << " includes " << target << ", in no folder of the layout";
        if (Height(target) > Height(file)) {
            EXPECT_TRUE(CROSSINGS.contains({file, target})) << file << " looks up to " << target;
            crossed.insert({file, target});
        }
        const std::string from = TopFolder(file);
        EXPECT_TRUE(!ALONE.contains(from) || from == TopFolder(target))
            << file << " reaches out of its library to " << target;
    }
    EXPECT_EQ(crossed, CROSSINGS) << "A crossing that is mended leaves the list";
}

}  // namespace
}  // namespace mv
