/*
 * Tells whether the login's files can be used, first by looking at the folder and each file, then
 * by writing again what is still held in memory. The answer is the path at fault, or nothing.
 */
#include "account/login/ProgressFiles.h"

#include <unistd.h>

#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/BrevolantUtils.h"
#include "parse/Client.h"

namespace mv::ProgressFiles {
namespace {

namespace fs = std::filesystem;

bool IsUsable(const fs::path& file) {
    std::error_code error;
    // The error code keeps status from throwing.
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) return true;
    // A folder in the file's place is refused, even one that can be read and written.
    return fs::is_regular_file(status) && access(file.c_str(), R_OK | W_OK) == 0;
}

}  // namespace

std::optional<fs::path> FindUnusable() {
    const fs::path folder = Files::Home();
    if (!BrevolantUtils::IsDirectoryWritable(folder)) return folder;
    std::vector<fs::path> files = parse::Client::Instance().StateFiles();
    files.push_back(KeyValueStore::FilePath());
    for (const fs::path& file : files) {
        if (!IsUsable(file)) return file;
    }
    return RetryUnwritten();
}

std::optional<fs::path> RetryUnwritten() {
    KeyValueStore::Flush();
    // The states stand on the left of the ||, so they are written even when the store's flush has
    // failed.
    const bool isLeft = parse::Client::Instance().WriteUnwrittenStates() || !KeyValueStore::IsWritten();
    return isLeft ? std::optional(Files::Home()) : std::nullopt;
}

}  // namespace mv::ProgressFiles
