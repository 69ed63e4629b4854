// The entries of the key-value store on which the player's login depends.
#pragma once

namespace mv::LoginKeys {

// The only proof that a guest account is this device's.
inline constexpr const char* GUEST_SESSION_TOKEN = "SessionToken";
// The application of the backend that made it: the device may know several, and another's token is no use here.
inline constexpr const char* GUEST_SESSION_APPLICATION = "SessionTokenApplication";
inline constexpr const char* LOGOUT_REQUIRED = "logout_current_user";
// Whom that flag means. The device may hold another backend's user too, who must not be logged out in their place.
inline constexpr const char* LOGOUT_USER_ID = "logout_user_id";

}  // namespace mv::LoginKeys
