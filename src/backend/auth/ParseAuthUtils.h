// Logs in, creates, links and unlinks the current user with the credentials of a login service. `data` is what the
// service's provider builds with GetAuthData. Every task can be cancelled.
#pragma once

#include <string>

#include "backend/auth/AuthenticationProviders.h"

namespace mv {

// Seven generic calls take the kind of service as a Type, and Initialize connects the client they
// work through, so it comes first. The named calls below hold no logic: they forward to a generic
// call with the Type filled in. Everything is static and the class has no fields, so the user
// acted on is the client's current one, not something kept here.
class ParseAuthUtils {
    using Json = parse::Json;
    using Task = parse::Task;
    using Type = ParseAccountType;

public:
    // Connects the client to a backend and registers the providers with it.
    static void Initialize(const std::string& serverUrl, const std::string& applicationId,
                           const std::string& clientKey);

    // Creates the user when nobody holds these credentials.
    static Task LogInWithAuthDataAsync(Type type, const Json& data);
    // Fails with AccountAlreadyLinked when somebody holds them.
    static Task SignUpWithAuthDataAsync(Type type, const Json& data);
    // True when no user holds the id.
    static parse::TaskOf<bool> CheckAccountIsNull(Type type, const std::string& id);
    // Adds the credentials to the user who is already logged in, where LogInWithAuthDataAsync lets
    // the credentials decide which user it is.
    static Task LinkWithAuthDataAsync(Type type, const Json& data);
    // Needs no data, because the kind alone says which of the current user's links goes.
    static Task UnlinkWithAuthProviderAsync(Type type);
    // Answers for one kind only: a user linked to Facebook still gives false for GAME_CENTER
    // unless that is linked too.
    static bool IsCurrentUserLinked(Type type);
    // The current user's id with that service; empty when it is not linked.
    static std::string GetLinkedID(Type type);

    // With a new random id.
    static Task SignUpAnonymousAsync();
    // Takes the caller's id instead of a random one, so it can fail with AccountAlreadyLinked. For
    // an id that may have been used before, call LogInAnonymousAsync.
    static Task SignUpAnonymousAsync(const Json& data) { return SignUpWithAuthDataAsync(Type::ANONYMOUS, data); }
    // Ends with a user either way: the holder of the id, or a new one when nobody holds it.
    static Task LogInAnonymousAsync(const Json& data) { return LogInWithAuthDataAsync(Type::ANONYMOUS, data); }
    // Empty when the current user has no anonymous link, for example after logging in as a user
    // who has only a Facebook one.
    static std::string GetAnonymousID() { return GetLinkedID(Type::ANONYMOUS); }

    // The data is passed on unchanged, so it must come from the provider of the same service as
    // the Type. This holds for the other services' calls too.
    static Task SignUpFacebookAsync(const Json& data) { return SignUpWithAuthDataAsync(Type::FACEBOOK, data); }
    static Task LogInFacebookAsync(const Json& data) { return LogInWithAuthDataAsync(Type::FACEBOOK, data); }
    static Task LinkFacebookAsync(const Json& data) { return LinkWithAuthDataAsync(Type::FACEBOOK, data); }
    static Task UnlinkFacebookAsync() { return UnlinkWithAuthProviderAsync(Type::FACEBOOK); }
    static bool IsCurrentUserLinkedFacebook() { return IsCurrentUserLinked(Type::FACEBOOK); }
    static std::string GetFacebookID() { return GetLinkedID(Type::FACEBOOK); }

    // The same six calls as for Facebook, bound to GAME_CENTER.
    static Task SignUpGameCenterAsync(const Json& data) { return SignUpWithAuthDataAsync(Type::GAME_CENTER, data); }
    // Spelled Login here and for Google and SIWA, but LogIn for the others, so a search by name
    // needs both.
    static Task LoginGameCenterAsync(const Json& data) { return LogInWithAuthDataAsync(Type::GAME_CENTER, data); }
    static Task LinkGameCenterAsync(const Json& data) { return LinkWithAuthDataAsync(Type::GAME_CENTER, data); }
    static Task UnlinkGameCenterAsync() { return UnlinkWithAuthProviderAsync(Type::GAME_CENTER); }
    static bool IsCurrentUserLinkedGameCenter() { return IsCurrentUserLinked(Type::GAME_CENTER); }
    static std::string GetGameCenterID() { return GetLinkedID(Type::GAME_CENTER); }

    // GOOGLE and GOOGLE_PLAY_GAMES are separate kinds. A link made with these calls is queried and
    // removed with these, not with the GPGames ones.
    static Task SignUpGoogleAsync(const Json& data) { return SignUpWithAuthDataAsync(Type::GOOGLE, data); }
    static Task LoginGoogleAsync(const Json& data) { return LogInWithAuthDataAsync(Type::GOOGLE, data); }
    static Task LinkGoogleAsync(const Json& data) { return LinkWithAuthDataAsync(Type::GOOGLE, data); }
    static Task UnlinkGoogleAsync() { return UnlinkWithAuthProviderAsync(Type::GOOGLE); }
    static bool IsCurrentUserLinkedGoogle() { return IsCurrentUserLinked(Type::GOOGLE); }
    static std::string GetGoogleID() { return GetLinkedID(Type::GOOGLE); }

    static Task SignUpGPGamesAsync(const Json& data) { return SignUpWithAuthDataAsync(Type::GOOGLE_PLAY_GAMES, data); }
    static Task LogInGPGamesAsync(const Json& data) { return LogInWithAuthDataAsync(Type::GOOGLE_PLAY_GAMES, data); }
    static Task LinkGPGamesAsync(const Json& data) { return LinkWithAuthDataAsync(Type::GOOGLE_PLAY_GAMES, data); }
    static Task UnlinkGPGamesAsync() { return UnlinkWithAuthProviderAsync(Type::GOOGLE_PLAY_GAMES); }
    static bool IsCurrentUserLinkedGPGames() { return IsCurrentUserLinked(Type::GOOGLE_PLAY_GAMES); }
    static std::string GetGPGamesID() { return GetLinkedID(Type::GOOGLE_PLAY_GAMES); }

    // SIWA in these names is the kind SIGNIN_WITH_APPLE.
    static Task SignUpSIWAAsync(const Json& data) { return SignUpWithAuthDataAsync(Type::SIGNIN_WITH_APPLE, data); }
    static Task LoginSIWAAsync(const Json& data) { return LogInWithAuthDataAsync(Type::SIGNIN_WITH_APPLE, data); }
    static Task LinkSIWAAsync(const Json& data) { return LinkWithAuthDataAsync(Type::SIGNIN_WITH_APPLE, data); }
    static Task UnlinkSIWAAsync() { return UnlinkWithAuthProviderAsync(Type::SIGNIN_WITH_APPLE); }
    static bool IsCurrentUserLinkedSIWA() { return IsCurrentUserLinked(Type::SIGNIN_WITH_APPLE); }
    static std::string GetSIWAID() { return GetLinkedID(Type::SIGNIN_WITH_APPLE); }

    // Another service would follow this pattern: six calls that differ only in their Type, with
    // the work left to the generic ones.
    static Task SignUpXiaoMiAsync(const Json& data) { return SignUpWithAuthDataAsync(Type::XIAO_MI, data); }
    static Task LogInXiaoMiAsync(const Json& data) { return LogInWithAuthDataAsync(Type::XIAO_MI, data); }
    static Task LinkXiaoMiAsync(const Json& data) { return LinkWithAuthDataAsync(Type::XIAO_MI, data); }
    static Task UnlinkXiaoMiAsync() { return UnlinkWithAuthProviderAsync(Type::XIAO_MI); }
    static bool IsCurrentUserLinkedXiaoMi() { return IsCurrentUserLinked(Type::XIAO_MI); }
    static std::string GetXiaoMiID() { return GetLinkedID(Type::XIAO_MI); }
};

}  // namespace mv
