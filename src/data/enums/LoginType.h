// The ways to sign in. The numbers are stored.
#pragma once

namespace mv {

enum class LOGIN_TYPE { GUEST, FACEBOOK, GAME_CENTER, GOOGLE_PLAY, APPLE };

}  // namespace mv
