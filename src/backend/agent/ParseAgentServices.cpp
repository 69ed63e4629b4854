// The agent's operations by the name of each login service, with that service's credentials as separate values.
#include <nlohmann/json.hpp>

#include "backend/agent/ParseAgent.h"

namespace mv {
namespace {
const char* XiaoMiMode(bool isDebug) { return isDebug ? "Debug" : "Release"; }
}  // namespace

void ParseAgent::signUpFacebook(Text id, Text accessToken, const Done& done) {
    signUpService(Type::FACEBOOK, FacebookAuthenticationProvider::GetAuthData(id, accessToken), done);
}

void ParseAgent::signInFacebook(Text id, Text accessToken, const Done& done) {
    signInService(Type::FACEBOOK, FacebookAuthenticationProvider::GetAuthData(id, accessToken), done);
}

void ParseAgent::linkUserFacebook(Text id, Text accessToken, const Done& done) {
    linkService(Type::FACEBOOK, FacebookAuthenticationProvider::GetAuthData(id, accessToken), done);
}

void ParseAgent::updateFacebookAuthData(Text id, Text accessToken, const Done& done) {
    updateServiceAuthData(Type::FACEBOOK, FacebookAuthenticationProvider::GetAuthData(id, accessToken), done);
}

void ParseAgent::signUpGameCenter(Text id, Text publicKeyUrl, Text signature, Text salt, Text timeStamp,
                                  Text bundleIdentifier, const Done& done) {
    signUpService(
        Type::GAME_CENTER,
        GameCenterAuthenticationProvider::GetAuthData(id, publicKeyUrl, signature, salt, timeStamp, bundleIdentifier),
        done);
}

void ParseAgent::signInGameCenter(Text id, Text publicKeyUrl, Text signature, Text salt, Text timeStamp,
                                  Text bundleIdentifier, const Done& done) {
    signInService(
        Type::GAME_CENTER,
        GameCenterAuthenticationProvider::GetAuthData(id, publicKeyUrl, signature, salt, timeStamp, bundleIdentifier),
        done);
}

void ParseAgent::linkUserGameCenter(Text id, Text publicKeyUrl, Text signature, Text salt, Text timeStamp,
                                    Text bundleIdentifier, const Done& done) {
    linkService(
        Type::GAME_CENTER,
        GameCenterAuthenticationProvider::GetAuthData(id, publicKeyUrl, signature, salt, timeStamp, bundleIdentifier),
        done);
}

void ParseAgent::updateGameCenterAuthData(Text id, Text publicKeyUrl, Text signature, Text salt, Text timeStamp,
                                          Text bundleIdentifier, const Done& done) {
    updateServiceAuthData(
        Type::GAME_CENTER,
        GameCenterAuthenticationProvider::GetAuthData(id, publicKeyUrl, signature, salt, timeStamp, bundleIdentifier),
        done);
}

void ParseAgent::signUpGoogle(Text id, Text authCode, const Done& done) {
    signUpService(Type::GOOGLE, GoogleAuthenticationProvider::GetAuthData(id, authCode), done);
}

void ParseAgent::signInGoogle(Text id, Text authCode, const Done& done) {
    signInService(Type::GOOGLE, GoogleAuthenticationProvider::GetAuthData(id, authCode), done);
}

void ParseAgent::linkUserGoogle(Text id, Text authCode, const Done& done) {
    linkService(Type::GOOGLE, GoogleAuthenticationProvider::GetAuthData(id, authCode), done);
}

void ParseAgent::updateGoogleAuthData(Text id, Text authCode, const Done& done) {
    updateServiceAuthData(Type::GOOGLE, GoogleAuthenticationProvider::GetAuthData(id, authCode), done);
}

void ParseAgent::signUpGPGames(Text id, Text authCode, const Done& done) {
    signUpService(Type::GOOGLE_PLAY_GAMES, GPGamesAuthenticationProvider::GetAuthData(id, authCode), done);
}

void ParseAgent::signInGPGames(Text id, Text authCode, const Done& done) {
    signInService(Type::GOOGLE_PLAY_GAMES, GPGamesAuthenticationProvider::GetAuthData(id, authCode), done);
}

void ParseAgent::linkUserGPGames(Text id, Text authCode, const Done& done) {
    linkService(Type::GOOGLE_PLAY_GAMES, GPGamesAuthenticationProvider::GetAuthData(id, authCode), done);
}

void ParseAgent::updateGPGamesAuthData(Text id, Text authCode, const Done& done) {
    updateServiceAuthData(Type::GOOGLE_PLAY_GAMES, GPGamesAuthenticationProvider::GetAuthData(id, authCode), done);
}

void ParseAgent::signUpSignInWithApple(Text id, Text idToken, const Done& done) {
    signUpService(Type::SIGNIN_WITH_APPLE, SignInWithAppleAuthenticationProvider::GetAuthData(id, idToken), done);
}

void ParseAgent::signInSignInWithApple(Text id, Text idToken, const Done& done) {
    signInService(Type::SIGNIN_WITH_APPLE, SignInWithAppleAuthenticationProvider::GetAuthData(id, idToken), done);
}

void ParseAgent::linkUserSignInWithApple(Text id, Text idToken, const Done& done) {
    linkService(Type::SIGNIN_WITH_APPLE, SignInWithAppleAuthenticationProvider::GetAuthData(id, idToken), done);
}

void ParseAgent::updateSignInWithAppleAuthData(Text id, Text idToken, const Done& done) {
    updateServiceAuthData(Type::SIGNIN_WITH_APPLE, SignInWithAppleAuthenticationProvider::GetAuthData(id, idToken),
                          done);
}

void ParseAgent::signUpXiaoMi(Text id, bool isDebug, Text loginToken, const Done& done) {
    signUpService(Type::XIAO_MI, XiaoMiAuthenticationProvider::GetAuthData(id, XiaoMiMode(isDebug), loginToken), done);
}

void ParseAgent::signInXiaoMi(Text id, bool isDebug, Text loginToken, const Done& done) {
    signInService(Type::XIAO_MI, XiaoMiAuthenticationProvider::GetAuthData(id, XiaoMiMode(isDebug), loginToken), done);
}

void ParseAgent::linkUserXiaoMi(Text id, bool isDebug, Text loginToken, const Done& done) {
    linkService(Type::XIAO_MI, XiaoMiAuthenticationProvider::GetAuthData(id, XiaoMiMode(isDebug), loginToken), done);
}

void ParseAgent::updateXiaoMiAuthData(Text id, bool isDebug, Text loginToken, const Done& done) {
    updateServiceAuthData(Type::XIAO_MI, XiaoMiAuthenticationProvider::GetAuthData(id, XiaoMiMode(isDebug), loginToken),
                          done);
}

}  // namespace mv
