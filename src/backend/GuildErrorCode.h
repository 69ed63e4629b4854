// Why the server refused a guild call. A code's name is the key of its text in the sheet "Message".
#pragma once

namespace mv {

enum class GUILD_ERROR_CODE {
    ERR_UNKNOWN = 0,
    ERR_INVALID_GUILD_NAME = 1,
    ERR_NO_USER_FOUND = 2,
    ERR_NO_GUILD_FOUND = 3,
    ERR_GUILD_LEADER_LEAVE = 4,
    ERR_YOU_HAVE_GUILD = 5,
    ERR_USER_HAS_OTHER_GUILD = 6,
    ERR_MAX_MEMBER_COUNT = 7,
    ERR_MAX_WARRIOR_COUNT = 8,
    ERR_MAX_SUBLEAD_COUNT = 9,
    ERR_NO_REQUEST_FOUND = 10,
    ERR_INVALID_GAME_TOKEN = 11,
    ERR_INVALID_PERMISSION = 12,
    ERR_MAX_JOIN_REQUEST = 13,
    ERR_NO_REWARDS = 14,
    ERR_BLOCK_JOIN_GUILD = 15,
    ERR_CHEST_CLAIMED = 16,
    ERR_NO_CHEST_TO_CLAIM = 17,
    ERR_LAST_RANKING_NOT_FOUND = 18,
    UpdateRequired = 19,
    // A text for the other members that the server's rule of shared texts refuses.
    ERR_INVALID_TEXT = 20,
    // A founder whose record, as the server holds it, cannot pay the guild's price.
    ERR_NO_GEMS = 21,
};

}  // namespace mv
