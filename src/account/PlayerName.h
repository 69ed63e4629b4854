// The rules for a player's name.
#pragma once

#include <string_view>

#include "engine/text/Utf8.h"
#include "foundation/FileUtils.h"
#include "foundation/UIUtils.h"

namespace mv {

// The key, in the sheet "Message", of the first rule that `name` breaks; null when it breaks none.
inline const char* FindPlayerNameFault(std::string_view name, std::string_view currentName = {}) {
    if (!FileUtils::IsNameValid(name)) return "msg_name_error";
    if (name == currentName) return "msg_same_name_error";
    return Utf8::Utf16Length(name) < UIUtils::MIN_NAME_LENGTH ? "msg_short_name_error" : nullptr;
}

// Whether a record's name keeps the rules, and fits the name field. A record without such a name has yet to be named.
inline bool IsPlayerNameValid(std::string_view name) {
    return !FindPlayerNameFault(name) && Utf8::Utf16Length(name) <= UIUtils::MAX_PLAYER_NAME_LENGTH;
}

}  // namespace mv
