// A saved document spoiled in the ways that a device spoils one: damaged copies, and a kill in mid-write.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mv {

// Each with its name, made from a good copy.
inline std::vector<std::pair<const char*, std::string>> DamagedCopies(const std::string& saved) {
    return {{"empty", ""},
            {"cut short", saved.substr(0, saved.size() / 2)},
            {"random bytes", "\x93\xff\x01{\x7f"},
            {"an array", "[" + saved + "]"},
            {"wrong types", R"({"objectId": 7, "sessionToken": ["r:1"]})"}};
}

// Runs `write` in a process of its own, which the system kills as a file that it writes grows past 1,000 bytes.
inline void ExpectKillInMidWrite(const std::function<void()>& write) {
    const auto writeUntilKilled = [&] {
        const rlimit sizeLimit{1000, 1000};
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_FSIZE, &sizeLimit);
        setrlimit(RLIMIT_CORE, &noCore);
        write();
    };
    EXPECT_EXIT(writeUntilKilled(), testing::KilledBySignal(SIGXFSZ), "");
}

}  // namespace mv
