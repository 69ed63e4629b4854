// The two local identities with which the desktop stands in for a sign-in to an outside service.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mv::StandInIdentity {

// The local key of the random text that makes this device's identities its own. Copy it to share them.
inline constexpr const char* DEVICE_KEY = "StandInDevice";
// Identities count from 1.
inline constexpr int NOBODY = 0;

// Lets the player choose one, under a title of the sheet "System".
void Ask(const char* titleKey, std::function<void(int identity)> onChosen);
// Both are empty for NOBODY.
std::string Id(std::string_view servicePrefix, int identity);
std::string Name(int identity);
// What a backend that accepts stand-ins takes as proof of the id.
inline std::string Credential(const std::string& id) { return "stand-in:" + id; }

}  // namespace mv::StandInIdentity
