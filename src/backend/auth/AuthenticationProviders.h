// One provider per login service: it builds that service's credentials and remembers those of the current user.
#pragma once

#include <memory>
#include <string>

#include "parse/Users.h"

namespace mv {

enum class ParseAccountType { ANONYMOUS, GAME_CENTER, GOOGLE_PLAY_GAMES, FACEBOOK, XIAO_MI, SIGNIN_WITH_APPLE, GOOGLE };

struct ParseDefinition {
    // The service's key under "authData"; "anonymous" for an unknown value.
    static std::string convertParseTypeToString(ParseAccountType type);
};

class AuthenticationProvider : public parse::IParseAuthenticationProvider {
public:
    explicit AuthenticationProvider(ParseAccountType type);
    ~AuthenticationProvider() override;

    void Deauthenticate() override;
    bool RestoreAuthentication(const parse::Json& authData) override;
    std::string AuthType() const override { return ParseDefinition::convertParseTypeToString(m_type); }
    // Empty when there are no credentials or their id is not a text.
    std::string AuthID() const override;
    const parse::Json& AuthData() const override { return *m_authData; }

private:
    ParseAccountType m_type;
    std::unique_ptr<parse::Json> m_authData;
};

template <ParseAccountType Type>
struct ProviderOf : AuthenticationProvider {
    static constexpr ParseAccountType TYPE = Type;
    ProviderOf() : AuthenticationProvider(Type) {}
};

struct AnonymousAuthenticationProvider : ProviderOf<ParseAccountType::ANONYMOUS> {
    static parse::Json GetAuthData(const std::string& id);
};

struct GameCenterAuthenticationProvider : ProviderOf<ParseAccountType::GAME_CENTER> {
    static parse::Json GetAuthData(const std::string& id, const std::string& publicKeyUrl, const std::string& signature,
                                   const std::string& salt, const std::string& timeStamp,
                                   const std::string& bundleIdentifier);
};

struct GPGamesAuthenticationProvider : ProviderOf<ParseAccountType::GOOGLE_PLAY_GAMES> {
    static parse::Json GetAuthData(const std::string& id, const std::string& authCode);
};

struct FacebookAuthenticationProvider : ProviderOf<ParseAccountType::FACEBOOK> {
    static parse::Json GetAuthData(const std::string& facebookId, const std::string& accessToken);
};

struct XiaoMiAuthenticationProvider : ProviderOf<ParseAccountType::XIAO_MI> {
    static parse::Json GetAuthData(const std::string& id, const std::string& mode, const std::string& loginToken);
};

struct SignInWithAppleAuthenticationProvider : ProviderOf<ParseAccountType::SIGNIN_WITH_APPLE> {
    static parse::Json GetAuthData(const std::string& id, const std::string& idToken);
};

struct GoogleAuthenticationProvider : ProviderOf<ParseAccountType::GOOGLE> {
    static parse::Json GetAuthData(const std::string& id, const std::string& authCode);
};

}  // namespace mv
