#include "desktop/DesktopSignIns.h"

#include <nlohmann/json.hpp>

#include "desktop/StandInIdentity.h"
#include "engine/platform/KeyValueStore.h"
#include "services/gameservice/SiwaAgent.h"

namespace mv {
namespace {

constexpr const char* kFacebookIdentityKey = "StandInFacebookIdentity";

}  // namespace

void DesktopFacebookSdk::LogIn(const std::vector<std::string>& /*readPermissions*/,
                               std::function<void(FacebookAnswer)> done) {
    StandInIdentity::Ask("sys_stand_in_facebook_title", [done = std::move(done)](int identity) {
        KeyValueStore::SetInt(kFacebookIdentityKey, identity);
        done({.cancelled = identity == StandInIdentity::NOBODY});
    });
}

void DesktopFacebookSdk::LogOut() { KeyValueStore::Remove(kFacebookIdentityKey); }

std::optional<FacebookAccessToken> DesktopFacebookSdk::CurrentAccessToken() const {
    const std::string id = StandInIdentity::Id("fb", KeyValueStore::GetInt(kFacebookIdentityKey));
    if (id.empty()) return std::nullopt;
    return FacebookAccessToken{id, StandInIdentity::Credential(id)};
}

void SignInWithAppleStandIn(SiwaAgent& agent) {
    StandInIdentity::Ask("sys_stand_in_apple_title", [&agent](int identity) {
        const std::string id = StandInIdentity::Id("apple", identity);
        const nlohmann::json user{{"userId", id},
                                  {"displayName", StandInIdentity::Name(identity)},
                                  {"idToken", StandInIdentity::Credential(id)}};
        agent.LoginCompletedCallback(identity != StandInIdentity::NOBODY, user.dump());
    });
}

}  // namespace mv
