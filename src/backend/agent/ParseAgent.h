// The backend behind callbacks, for programs other than the game. Every operation reports exactly once: a failed
// precondition before the call returns, the request's outcome later, from the main-thread queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/RecordColumns.h"
#include "backend/agent/PFCode.h"
#include "backend/auth/AuthenticationProviders.h"

namespace mv {

struct PFReport {
    PFCode code = PFCode::SUCCESS;
    parse::ErrorCode parseErrorCode = parse::ErrorCode::OtherCause;
    std::string text;
};

using onPFDelegate = std::function<void(const PFReport&)>;
template <class T>
using onPFCloudDelegate = std::function<void(const PFReport&, const T& content)>;

class ParseAgent {
    using Json = parse::Json;
    using Type = ParseAccountType;
    using Done = onPFDelegate;
    using Text = const std::string&;

public:
    // The first use connects to the current server set of ParseSetting.
    static ParseAgent& Instance();
    static void createInstanceIfNeed() { Instance(); }
    ParseAgent(const ParseAgent&) = delete;
    ParseAgent& operator=(const ParseAgent&) = delete;

    void init(const std::string& applicationId, const std::string& dotNetKey, const std::string& serverUrl);
    // Replaces the device's own answer to whether there is a network; an empty function restores it.
    void SetReachabilityProbe(std::function<bool()> probe) { m_reachabilityProbe = std::move(probe); }

    bool IsConnectionReachable() const;
    static bool IsCurrentUserAvailable();
    static bool IsUserDataAuthenticated();
    static bool IsUserDataAvailable();
    static bool isUserLinked(Type type);
    static std::string getLinkedID(Type type);
    static PFReport checkTaskComplete(const parse::Task& task);

    // Accounts
    void signUp(const std::string& user, const std::string& password, const std::string& email, const Done& done = {});
    void signIn(const std::string& user, const std::string& password, const Done& done = {});
    void signIn(Type type, const Json& data, const Done& done = {});
    void signInWithSessionToken(const std::string& sessionToken, const Done& done = {});
    void signUpAnonymous(const Done& done = {});
    void signUpAnonymous(const std::string& id, const Done& done = {});
    void signInAnonymous(const std::string& id, const Done& done = {});
    void linkUser(Type type, const Json& data, const Done& done = {});
    void unlinkUser(Type type, const Done& done = {});
    // Reports LOGIN_CREDENTIAL_USED when a user holds the id.
    void checkAccountIsNull(Type type, const std::string& id, const Done& done = {});
    void logoutCurrentUser(const Done& done = {});

    // Login services. `data` is what the service's provider builds with GetAuthData; no part of it may be empty.
    void signUpService(Type type, const Json& data, const Done& done = {});
    void signInService(Type type, const Json& data, const Done& done = {});
    void linkService(Type type, const Json& data, const Done& done = {});
    void unlinkService(Type type, const Done& done = {});
    // Fresh credentials for the id that is already linked.
    void updateServiceAuthData(Type type, const Json& data, const Done& done = {});

    void signUpFacebook(Text id, Text accessToken, const Done& done = {});
    void signInFacebook(Text id, Text accessToken, const Done& done = {});
    void linkUserFacebook(Text id, Text accessToken, const Done& done = {});
    void updateFacebookAuthData(Text id, Text accessToken, const Done& done = {});
    void unlinkUserFacebook(const Done& done = {}) { unlinkService(Type::FACEBOOK, done); }

    void signUpGameCenter(Text id, Text publicKeyUrl, Text signature, Text salt, Text timeStamp, Text bundleIdentifier,
                          const Done& done = {});
    void signInGameCenter(Text id, Text publicKeyUrl, Text signature, Text salt, Text timeStamp, Text bundleIdentifier,
                          const Done& done = {});
    void linkUserGameCenter(Text id, Text publicKeyUrl, Text signature, Text salt, Text timeStamp,
                            Text bundleIdentifier, const Done& done = {});
    void updateGameCenterAuthData(Text id, Text publicKeyUrl, Text signature, Text salt, Text timeStamp,
                                  Text bundleIdentifier, const Done& done = {});
    void unlinkUserGameCenter(const Done& done = {}) { unlinkService(Type::GAME_CENTER, done); }

    void signUpGoogle(Text id, Text authCode, const Done& done = {});
    void signInGoogle(Text id, Text authCode, const Done& done = {});
    void linkUserGoogle(Text id, Text authCode, const Done& done = {});
    void updateGoogleAuthData(Text id, Text authCode, const Done& done = {});
    void unlinkUserGoogle(const Done& done = {}) { unlinkService(Type::GOOGLE, done); }

    void signUpGPGames(Text id, Text authCode, const Done& done = {});
    void signInGPGames(Text id, Text authCode, const Done& done = {});
    void linkUserGPGames(Text id, Text authCode, const Done& done = {});
    void updateGPGamesAuthData(Text id, Text authCode, const Done& done = {});
    void unlinkUserGPGames(const Done& done = {}) { unlinkService(Type::GOOGLE_PLAY_GAMES, done); }

    void signUpSignInWithApple(Text id, Text idToken, const Done& done = {});
    void signInSignInWithApple(Text id, Text idToken, const Done& done = {});
    void linkUserSignInWithApple(Text id, Text idToken, const Done& done = {});
    void updateSignInWithAppleAuthData(Text id, Text idToken, const Done& done = {});
    void unlinkUserSignInWithApple(const Done& done = {}) { unlinkService(Type::SIGNIN_WITH_APPLE, done); }

    void signUpXiaoMi(Text id, bool isDebug, Text loginToken, const Done& done = {});
    void signInXiaoMi(Text id, bool isDebug, Text loginToken, const Done& done = {});
    void linkUserXiaoMi(Text id, bool isDebug, Text loginToken, const Done& done = {});
    void updateXiaoMiAuthData(Text id, bool isDebug, Text loginToken, const Done& done = {});
    void unlinkUserXiaoMi(const Done& done = {}) { unlinkService(Type::XIAO_MI, done); }

    // Cloud functions
    void callCloudFunction(const std::string& name, const Json& parameters, const onPFCloudDelegate<Json>& done = {});
    void extendSessionToken(const Done& done = {});
    void checkAccountLinkage(const std::string& objectId, const onPFCloudDelegate<std::vector<std::string>>& done = {});
    void checkMergeAccount(const std::string& objectId, const std::string& facebookId,
                           const std::vector<std::string>& dataColumns, const onPFCloudDelegate<Json>& done = {});
    void mergeAccount(const std::string& primaryId, const std::string& secondaryId, const Json& newData,
                      const Done& done = {});

    // Configuration and the current user's row
    void syncConfigFile(const Done& done = {});
    static const Json& currentParseConfig();
    void syncCurrentUser(const Done& done = {});
    void saveUserData(const Done& done = {});
    // Null, or false, without a network or a logged-in user.
    Json getUserData(const std::string& key) const;
    // A column of the record, by a name that declares its merge rule.
    bool setUserData(ColumnName key, const Json& data) const;
    // Saves the installation without reporting. `extraData` overrides the other columns.
    static void setDeviceToken(const std::string& deviceToken, const Json& extraData);

private:
    ParseAgent();

    // Each reports through `done` when it fails.
    static bool Check(bool holds, PFCode code, std::string text, const Done& done);
    bool checkHasInternet(const Done& done) const;
    static bool checkIsNoUser(const Done& done);
    static bool checkIsUserLogin(const Done& done);
    static bool checkIsUserAuthenticated(const Done& done);
    static bool checkIsUserLinked(Type type, const Done& done);
    static bool checkIsUserUnlinked(Type type, const Done& done);
    bool CanLogIn(const Done& done) const { return checkHasInternet(done) && checkIsNoUser(done); }
    static bool HasCredentials(Type type, const Json& data, const Done& done);

    static void ReportWhenDone(const parse::Task& task, Done done);
    static void CallCloud(const std::string& name, const Json& parameters, onPFCloudDelegate<Json> done);
    // For the functions that answer with a "status" and a "message".
    static void CallAccountFunction(const std::string& name, const Json& parameters,
                                    std::function<void(PFReport, int status, const Json& message)> done);

    std::function<bool()> m_reachabilityProbe;
};

}  // namespace mv
