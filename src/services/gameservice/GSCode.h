// The result codes and callback types of the game service.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mv {

enum class GSCode {
    SUCCESS = 0,
    FAIL = 1,
    NOT_LOGINED = 2,
    LOGGING_IN = 3,
    EXCEED_LOGIN_LIMIT = 4,
    ALREADY_REPORTED = 5,
    BAD_INPUT = 6,
    TIME_OUT = 7,
    ENCRYPTION_ERROR = 8,
    NOT_SUPPORTED = 9,
    ICLOUD_DISABLED = 10,
    AUTH_DISABLED = 11,
    GOOGLE_DEFAULT_LOGIN = 12,
    UNKNOWN = 999,
};

using GSCallback = std::function<void(GSCode)>;
// The text is the data, the failure's message or the achievement id.
using GSTextCallback = std::function<void(GSCode, const std::string&)>;
using GSScoreCallback = std::function<void(GSCode, const std::string& leaderboardId, std::int64_t score)>;

}  // namespace mv
