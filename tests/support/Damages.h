// A saved document spoiled in the ways that a device spoils one.
#pragma once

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

}  // namespace mv
