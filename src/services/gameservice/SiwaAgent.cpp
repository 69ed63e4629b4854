#include "services/gameservice/SiwaAgent.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "services/Callbacks.h"
#include "services/gameservice/GameAgent.h"

namespace mv {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SiwaUserInfo, userId, email, displayName, idToken, realUserStatus)

namespace {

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

SiwaAgent::SiwaAgent(std::function<void(SiwaAgent&)> platformSignIn) : m_platformSignIn(std::move(platformSignIn)) {
    const auto text = GameAgent::Instance().Sec.TryDecryptS(KeyValueStore::GetString(USER_CREDENTIAL, ""));
    if (text) m_userInfo = ReadUserInfo(*text);
}

void SiwaAgent::Login(GSTextCallback callback) {
    m_signInCallback = std::move(callback);
    CallIfSet(m_platformSignIn, *this);
}

void SiwaAgent::CheckCredential(const std::string& /*userId*/, std::function<void(UserCredentialState)> callback) {
    m_credentialCallback = std::move(callback);
}

std::string SiwaAgent::GetAuthData() const {
    if (!m_userInfo) return {};
    return nlohmann::json{{"id", m_userInfo->userId}, {"idToken", m_userInfo->idToken}}.dump();
}

void SiwaAgent::resetUserInfo() {
    m_userInfo.reset();
    KeyValueStore::Remove(USER_CREDENTIAL);
}

void SiwaAgent::LoginCompletedCallback(bool result, const std::string& data) {
    if (GServiceSetting::Get().isLoggingEnabled) spdlog::info("LoginCompletedCallback, result: {}", result);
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
        spdlog::info("CheckCredentialCompletedCallback, error:{}, state: {}", error, static_cast<int>(state));
    }
    if (state != UserCredentialState::Authorized) resetUserInfo();
    CallOnce(m_credentialCallback, state);
}

}  // namespace mv
