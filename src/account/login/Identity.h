// A player's identity with an outside service, and the sign-ins that obtain one.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/RecordTypes.h"
#include "backend/auth/AuthenticationProviders.h"
#include "engine/core/Routine.h"

namespace mv {

struct Identity {
    // False when the sign-in failed or was cancelled.
    bool IsSignedIn() const { return !id.empty(); }

    LOGIN_TYPE loginType = LOGIN_TYPE::GUEST;
    ParseAccountType accountType = ParseAccountType::ANONYMOUS;
    std::string id;
    // What proves it to the backend.
    nlohmann::json authData;
};

// Each fills the identity, which lives in the routine that awaits it.
Routine SignInToGameService(Identity* identity, bool giveUpWhenSlow);
Routine SignInToFacebook(Identity* identity, bool fetchProfilePic);
Routine SignInToApple(Identity* identity, bool reuseStoredCredential);

}  // namespace mv
