#include "backend/auth/AuthenticationProviders.h"

#include <nlohmann/json.hpp>

namespace mv {

using parse::Json;

std::string ParseDefinition::convertParseTypeToString(ParseAccountType type) {
    switch (type) {
        case ParseAccountType::GAME_CENTER: return "gcenter";
        case ParseAccountType::GOOGLE_PLAY_GAMES: return "gpgames";
        case ParseAccountType::FACEBOOK: return "facebook";
        case ParseAccountType::XIAO_MI: return "xiaomi";
        case ParseAccountType::SIGNIN_WITH_APPLE: return "siwa";
        case ParseAccountType::GOOGLE: return "google";
        default: return "anonymous";
    }
}

AuthenticationProvider::AuthenticationProvider(ParseAccountType type)
    : m_type(type), m_authData(std::make_unique<Json>()) {}

AuthenticationProvider::~AuthenticationProvider() = default;

void AuthenticationProvider::Deauthenticate() { *m_authData = nullptr; }

bool AuthenticationProvider::RestoreAuthentication(const Json& authData) {
    *m_authData = authData;
    return true;
}

std::string AuthenticationProvider::AuthID() const {
    const Json& id = parse::At(*m_authData, "id");
    return id.is_string() ? id.get<std::string>() : std::string();
}

Json AnonymousAuthenticationProvider::GetAuthData(const std::string& id) { return {{"id", id}}; }

Json GameCenterAuthenticationProvider::GetAuthData(const std::string& id, const std::string& publicKeyUrl,
                                                   const std::string& signature, const std::string& salt,
                                                   const std::string& timeStamp, const std::string& bundleIdentifier) {
    return {{"id", id},     {"pKeyUrl", publicKeyUrl}, {"sig", signature},
            {"salt", salt}, {"timeStamp", timeStamp},  {"bid", bundleIdentifier}};
}

Json GPGamesAuthenticationProvider::GetAuthData(const std::string& id, const std::string& authCode) {
    return {{"id", id}, {"auth_code", authCode}};
}

Json FacebookAuthenticationProvider::GetAuthData(const std::string& facebookId, const std::string& accessToken) {
    return {{"id", facebookId}, {"access_token", accessToken}};
}

Json XiaoMiAuthenticationProvider::GetAuthData(const std::string& id, const std::string& mode,
                                               const std::string& loginToken) {
    return {{"id", id}, {"mode", mode}, {"login_token", loginToken}};
}

Json SignInWithAppleAuthenticationProvider::GetAuthData(const std::string& id, const std::string& idToken) {
    return {{"id", id}, {"idToken", idToken}};
}

Json GoogleAuthenticationProvider::GetAuthData(const std::string& id, const std::string& authCode) {
    return {{"id", id}, {"auth_code", authCode}};
}

}  // namespace mv
