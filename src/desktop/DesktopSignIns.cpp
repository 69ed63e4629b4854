#include "desktop/DesktopSignIns.h"

#include <nlohmann/json.hpp>

#include "desktop/StandInIdentity.h"
#include "engine/platform/KeyValueStore.h"
#include "services/gameservice/SiwaAgent.h"

namespace mv {
namespace {

constexpr const char* kFacebookIdentityKey = "StandInFacebookIdentity";

int OwnIdentity() { return KeyValueStore::GetInt(kFacebookIdentityKey); }
int FriendIdentity() { return OwnIdentity() == 1 ? 2 : 1; }

nlohmann::json ProfileOf(int identity) {
    return {{"id", StandInIdentity::Id("fb", identity)}, {"name", StandInIdentity::Name(identity)}};
}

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
    const std::string id = StandInIdentity::Id("fb", OwnIdentity());
    if (id.empty()) return std::nullopt;
    return FacebookAccessToken{id, StandInIdentity::Credential(id)};
}

void DesktopFacebookSdk::Graph(const std::string& method, const std::string& path,
                               std::function<void(FacebookAnswer)> done) {
    constexpr std::string_view kPermission = "/me/permissions/";
    nlohmann::json body = nlohmann::json::object();
    if (method == "DELETE") LogOut();
    if (path == "/me") body = ProfileOf(OwnIdentity());
    if (path == "/me/friends") body["data"].push_back(ProfileOf(FriendIdentity()));
    if (path.starts_with(kPermission)) {
        body["data"].push_back({{"permission", path.substr(kPermission.size())}, {"status", "granted"}});
    }
    done({.body = body.dump()});
}

void DesktopFacebookSdk::AppRequest(const FacebookAppRequest& /*request*/, std::function<void(FacebookAnswer)> done) {
    StandInIdentity::Ask("sys_stand_in_facebook_title", [done = std::move(done)](int identity) {
        if (identity == StandInIdentity::NOBODY) return done({.cancelled = true});
        done({.recipients = {StandInIdentity::Id("fb", identity)}});
    });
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
