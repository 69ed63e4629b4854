#include "desktop/DesktopSignIns.h"

#include <nlohmann/json.hpp>

#include "desktop/StandInIdentity.h"
#include "engine/platform/KeyValueStore.h"
#include "services/gameservice/SiwaAgent.h"

namespace mv {
namespace {

constexpr const char* FACEBOOK_IDENTITY_KEY = "StandInFacebookIdentity";

int OwnIdentity() { return KeyValueStore::GetInt(FACEBOOK_IDENTITY_KEY); }
// Identity 1 has friend 2; identity 2, or no login, gives 1.
int FriendIdentity() { return OwnIdentity() == 1 ? 2 : 1; }

std::string AppleId(int identity) { return StandInIdentity::Id("apple", identity); }

nlohmann::json ProfileOf(int identity) {
    return {{"id", StandInIdentity::Id("fb", identity)}, {"name", StandInIdentity::Name(identity)}};
}

}  // namespace

void DesktopFacebookSdk::LogIn(const std::vector<std::string>& /*readPermissions*/,
                               std::function<void(FacebookAnswer)> done) {
    // done moves into the callback, as the answer may come after LogIn has returned.
    StandInIdentity::Ask("sys_stand_in_facebook_title", [done = std::move(done)](int identity) {
        KeyValueStore::SetInt(FACEBOOK_IDENTITY_KEY, identity);
        done({.cancelled = identity == StandInIdentity::NOBODY});
    });
}

void DesktopFacebookSdk::LogOut() { KeyValueStore::Remove(FACEBOOK_IDENTITY_KEY); }

std::optional<FacebookAccessToken> DesktopFacebookSdk::CurrentAccessToken() const {
    const std::string id = StandInIdentity::Id("fb", OwnIdentity());
    // An empty id is how a missing login shows, and it gives no token.
    if (id.empty()) return std::nullopt;
    return FacebookAccessToken{id, StandInIdentity::Credential(id)};
}

// Calls done before it returns, with a JSON object as the body: "{}" for a path it does not know.
// A DELETE logs out whatever its path.
void DesktopFacebookSdk::Graph(const std::string& method, const std::string& path,
                               std::function<void(FacebookAnswer)> done) {
    constexpr std::string_view PERMISSION = "/me/permissions/";
    nlohmann::json body = nlohmann::json::object();
    if (method == "DELETE") LogOut();
    if (path == "/me") body = ProfileOf(OwnIdentity());
    // push_back turns the null that body["data"] creates into an array, so the friend list holds
    // one profile.
    if (path == "/me/friends") body["data"].push_back(ProfileOf(FriendIdentity()));
    if (path.starts_with(PERMISSION)) {
        // The name is cut from the path: "/me/permissions/email" answers that "email" is granted.
        body["data"].push_back({{"permission", path.substr(PERMISSION.size())}, {"status", "granted"}});
    }
    done({.body = body.dump()});
}

void DesktopFacebookSdk::AppRequest(const FacebookAppRequest& /*request*/, std::function<void(FacebookAnswer)> done) {
    StandInIdentity::Ask("sys_stand_in_facebook_title", [done = std::move(done)](int identity) {
        // Without a choice there are no recipients, just the cancelled flag.
        if (identity == StandInIdentity::NOBODY) return done({.cancelled = true});
        done({.recipients = {StandInIdentity::Id("fb", identity)}});
    });
}

AppleSignInPlugin::AppleSignInPlugin() : NativePlugin(SiwaAgent::SIWA_PLUGIN) {
    Offer("Login", [this](const NativeArgs&) {
        StandInIdentity::Ask("sys_stand_in_apple_title", [this](int identity) { FinishSignIn(identity); });
    });
    Offer("CheckCredential", [this](const NativeArgs& args) {
        const auto id = NativeArg<std::string>(args, 0);
        const bool isKnown = id == AppleId(1) || id == AppleId(2);
        const auto state = isKnown ? UserCredentialState::Authorized : UserCredentialState::NotFound;
        Answer("CheckCredentialCompletedCallback", {"", static_cast<int>(state)});
    });
}

void AppleSignInPlugin::FinishSignIn(int identity) const {
    const std::string id = AppleId(identity);
    const nlohmann::json user{
        {"userId", id}, {"displayName", StandInIdentity::Name(identity)}, {"idToken", StandInIdentity::Credential(id)}};
    // For NOBODY the first value is false, though the JSON still goes along.
    Answer("LoginCompletedCallback", {identity != StandInIdentity::NOBODY, user.dump()});
}

}  // namespace mv
