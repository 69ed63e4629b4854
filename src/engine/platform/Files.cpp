/*
 * Finds the player's and the program's folders, and moves whole files between disk and memory.
 * Failures to read or write come back as an empty optional or false. A write goes to a draft
 * beside the file, is forced to disk, and only then takes the file's name.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mv::Files {
namespace {

std::filesystem::path g_home;

// A variable that is not set gives an empty path, so callers treat it like one set to nothing.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// One write may take only part of the content: if 4 of 10 bytes went, the next round offers the
// other 6.
bool WriteAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written < 0) return false;
        content.remove_prefix(written);
    }
    return fsync(descriptor) == 0;
}

}  // namespace

std::filesystem::path Home() {
    if (!g_home.empty()) return g_home;
    if (auto chosen = FromEnvironment("MIRTHVANE_HOME"); !chosen.empty()) return chosen;
    if (const auto data = FromEnvironment("XDG_DATA_HOME"); !data.empty()) return data / "mirthvane";
    return FromEnvironment("HOME") / ".local/share/mirthvane";
}

void SetHome(std::filesystem::path folder) { g_home = std::move(folder); }

std::filesystem::path ExecutableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

std::optional<std::string> Read(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    // An empty file gives an empty string, which callers can tell from the nullopt of a missing
    // one.
    std::ostringstream content;
    content << stream.rdbuf();
    return std::move(content).str();
}

bool WriteAtomically(const std::filesystem::path& file, std::string_view content) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::string draft = file.string() + ".new";
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    const bool isWritten = WriteAll(descriptor, content);
    // Closing comes first in the condition, so the descriptor is released even when the writing
    // failed.
    if (close(descriptor) != 0 || !isWritten) return false;
    std::filesystem::rename(draft, file, error);
    return !error;
}

}  // namespace mv::Files
