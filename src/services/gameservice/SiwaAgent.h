// Holds the Sign in with Apple credential. Without a plugin that can obtain one, it is at most read back.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/gameservice/GSCode.h"

namespace mv {

enum class UserDetectionStatus { Unsupported = 0, Unknown = 1, LikelyReal = 2 };
enum class UserCredentialState { Revoked = 0, Authorized = 1, NotFound = 2 };

struct SiwaUserInfo {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;
    UserDetectionStatus realUserStatus = UserDetectionStatus::Unsupported;
};

class SiwaAgent {
public:
    static constexpr const char* SIWA_PLUGIN = "SignInWithApple";
    static constexpr const char* USER_CREDENTIAL = "SIWA_CRED";

    static SiwaAgent& Instance();
    SiwaAgent(const SiwaAgent&) = delete;
    SiwaAgent& operator=(const SiwaAgent&) = delete;

    // Reads the credential stored on the device, once `GameAgent` has its cipher.
    void init();

    // Where it is not, neither request below is ever answered.
    bool isSupported() const;
    void Login(GSTextCallback callback);
    void CheckCredential(const std::string& userId, std::function<void(UserCredentialState)> callback);

    // Each is empty without a credential.
    std::string GetUserId() const { return UserInfo().userId; }
    std::string GetIdToken() const { return UserInfo().idToken; }
    std::string GetEmail() const { return UserInfo().email; }
    std::string GetDisplayName() const { return UserInfo().displayName; }
    std::string GetAuthData() const;
    void resetUserInfo();

private:
    SiwaAgent();
    void LoginCompletedCallback(bool result, const std::string& data);
    void CheckCredentialCompletedCallback(const std::string& error, UserCredentialState state);
    SiwaUserInfo UserInfo() const { return m_userInfo.value_or(SiwaUserInfo{}); }

    std::optional<SiwaUserInfo> m_userInfo;
    GSTextCallback m_signInCallback;
    std::function<void(UserCredentialState)> m_credentialCallback;
};

}  // namespace mv
