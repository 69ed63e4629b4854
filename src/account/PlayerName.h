// The rules for a player's name. A guild's name keeps them too, but may be longer.
#pragma once

#include <string_view>

#include "engine/text/Utf8.h"
#include "foundation/FileUtils.h"

namespace mv {

// In UTF-16 units, as the server counts them.
inline constexpr int MIN_NAME_LENGTH = 3;
// What the player name field holds; the server refuses longer names.
inline constexpr int MAX_PLAYER_NAME_LENGTH = 12;

// The key, in the sheet "Message", of the first rule that a name breaks of those that players' and guilds' names
// share; null when it breaks none.
inline const char* FindNameFault(std::string_view name, std::string_view currentName = {}) {
    if (!FileUtils::IsNameValid(name)) return "msg_name_error";
    if (name == currentName) return "msg_same_name_error";
    return Utf8::Utf16Length(name) < MIN_NAME_LENGTH ? "msg_short_name_error" : nullptr;
}

// The same for a player's name, which also has to fit the name field.
inline const char* FindPlayerNameFault(std::string_view name, std::string_view currentName = {}) {
    if (const char* fault = FindNameFault(name, currentName)) return fault;
    return Utf8::Utf16Length(name) > MAX_PLAYER_NAME_LENGTH ? "msg_name_error" : nullptr;
}

// Whether a record's name keeps the rules. A record without such a name has yet to be named.
inline bool IsPlayerNameValid(std::string_view name) { return !FindPlayerNameFault(name); }

}  // namespace mv
