/*
 * Keeps one Sign in with Apple credential in memory and, encrypted with GameAgent's cipher, in the
 * key-value store. init restores it, a successful login replaces or refreshes it, and a credential
 * check that doesn't return Authorized removes it. Login and CheckCredential each store one
 * callback, which the matching plugin answer then calls.
 */
#include "services/gameservice/SiwaAgent.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "foundation/Enum.h"
#include "foundation/native/NativeBridge.h"
#include "services/Callbacks.h"
#include "services/gameservice/GameAgent.h"

namespace mv {

// Keys missing from the JSON keep the defaults of SiwaUserInfo, so an answer without a name or
// address can still be read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SiwaUserInfo, userId, email, displayName, idToken, realUserStatus)

namespace {

// Malformed JSON and fields of the wrong type both end as an empty result, so callers have no
// exception to handle.
std::optional<SiwaUserInfo> ReadUserInfo(const std::string& text) {
    try {
        return nlohmann::json::parse(text).get<SiwaUserInfo>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

SiwaAgent& SiwaAgent::Instance() {
    static SiwaAgent agent;
    return agent;
}

SiwaAgent::SiwaAgent() {
    NativeBridge& bridge = NativeBridge::Instance();
    bridge.Listen(SIWA_PLUGIN, "LoginCompletedCallback", [this](const NativeArgs& args) {
        LoginCompletedCallback(NativeArg<bool>(args, 0), NativeArg<std::string>(args, 1));
    });
    bridge.Listen(SIWA_PLUGIN, "CheckCredentialCompletedCallback", [this](const NativeArgs& args) {
        CheckCredentialCompletedCallback(NativeArg<std::string>(args, 0),
                                         static_cast<UserCredentialState>(NativeArg<int>(args, 1)));
    });
}

void SiwaAgent::init() {
    const auto text = GameAgent::Instance().Sec.TryDecryptS(KeyValueStore::GetString(USER_CREDENTIAL, ""));
    // Text that can't be decrypted or parsed leaves no credential, the same state as before any
    // login.
    m_userInfo = text ? ReadUserInfo(*text) : std::nullopt;
}

bool SiwaAgent::isSupported() const { return NativeBridge::Instance().HasPlugin(SIWA_PLUGIN); }

void SiwaAgent::Login(GSTextCallback callback) {
    m_signInCallback = std::move(callback);
    if (isSupported()) NativeBridge::Instance().Call(SIWA_PLUGIN, "Login");
}

void SiwaAgent::CheckCredential(const std::string& userId, std::function<void(UserCredentialState)> callback) {
    m_credentialCallback = std::move(callback);
    if (isSupported()) NativeBridge::Instance().Call(SIWA_PLUGIN, "CheckCredential", {userId});
}

std::string SiwaAgent::GetAuthData() const {
    if (!m_userInfo) return {};
    // Each inner list is a pair starting with a string, so nlohmann builds an object:
    // {"id":"u1","idToken":"t1"}.
    return nlohmann::json{{"id", m_userInfo->userId}, {"idToken", m_userInfo->idToken}}.dump();
}

void SiwaAgent::resetUserInfo() {
    m_userInfo.reset();
    KeyValueStore::Remove(USER_CREDENTIAL);
}

void SiwaAgent::LoginCompletedCallback(bool result, const std::string& data) {
    if (GServiceSetting::Get().isLoggingEnabled) spdlog::info("LoginCompletedCallback, result: {}", result);
    // Success needs readable user data as well as the flag; a true result with broken JSON is
    // answered with FAIL.
    const auto received = result ? ReadUserInfo(data) : std::nullopt;
    if (received) {
        // Apple sends the name and address at the first sign-in only.
        if (m_userInfo && m_userInfo->userId == received->userId) {
            m_userInfo->idToken = received->idToken;
        } else {
            m_userInfo = received;
        }
        KeyValueStore::SetString(USER_CREDENTIAL, GameAgent::Instance().Sec.EncryptS(nlohmann::json(*received).dump()));
    }
    CallOnce(m_signInCallback, received ? GSCode::SUCCESS : GSCode::FAIL, data);
}

void SiwaAgent::CheckCredentialCompletedCallback(const std::string& error, UserCredentialState state) {
    if (GServiceSetting::Get().isLoggingEnabled) {
        spdlog::info("CheckCredentialCompletedCallback, error:{}, state: {}", error, EnumName(state));
    }
    // Revoked and NotFound both clear the credential, in memory and on the device, before the
    // callback runs, so the callback already sees the getters empty.
    if (state != UserCredentialState::Authorized) resetUserInfo();
    CallOnce(m_credentialCallback, state);
}

}  // namespace mv
