/*
 * Starts a program and blocks until it ends, and uses this to run the driver itself on a script
 * written for the occasion.
 */
#include "driver/Programs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>
#include <stdexcept>

#include "driver/TempFolder.h"
#include "engine/platform/Files.h"

namespace mv {

void RunProgram(std::vector<std::string> arguments) {
    // The extra entry stays null and ends the argument list, as posix_spawnp requires.
    std::vector<char*> pointers(arguments.size() + 1);
    std::ranges::transform(arguments, pointers.begin(), [](std::string& argument) { return argument.data(); });
    pid_t process = 0;
    int status = 0;
    // The wait happens only after a successful start. A status other than 0 covers both an error
    // exit and an end by a signal.
    if (posix_spawnp(&process, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0 ||
        waitpid(process, &status, 0) != process || status != 0) {
        throw std::runtime_error(arguments.front() + " failed");
    }
}

void PlayAnotherCopy(const std::filesystem::path& home, const std::filesystem::path& settingsFile,
                     const std::vector<std::string>& lines) {
    // Has to live until RunProgram returns, as the script inside is deleted with it.
    const TempFolder folder;
    const std::filesystem::path script = folder.Path() / "copy.txt";
    const std::string start = fmt::format("copy-of {} {}\n", home.string(), settingsFile.string());
    if (!Files::WriteAtomically(script, start + fmt::format("{}\n", fmt::join(lines, "\n")))) {
        throw std::runtime_error("The other copy's script cannot be written");
    }
    RunProgram({Files::ExecutableFolder() / "drive", "script", script});
}

}  // namespace mv
