/*
 * Drives the native Google Play Games plugin on behalf of the shared game service. Requests go out
 * through CallPlugin, while results come back through the listeners registered in the constructor,
 * which pick up the callbacks that sign-in, auth code and cloud requests left in members. A
 * sign-in result goes through the base class first, then to the account check, the waiting
 * callbacks and the stored sign-in state. Score and achievement submissions don't wait for a
 * result: their callbacks hear at once whether the request was handed over.
 */
#include "services/gameservice/GServiceAndroid.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "foundation/BrevolantUtils.h"
#include "services/Callbacks.h"

namespace mv {
namespace {

NativeValue CallPlugin(const char* method, const NativeArgs& args = {}) {
    return NativeBridge::Instance().Call(GServiceAndroid::GPG_PLUGIN, method, args);
}

std::string AskPlugin(const char* method) { return NativeAs<std::string>(CallPlugin(method)); }

}  // namespace

GServiceAndroid::GServiceAndroid(const GServiceSetting& settings) : GServiceBase(settings) {
    listen("onSignInResult", /*logsText=*/true, [this](bool result, const std::string&) { onLoginResult(result); });
    // The handler is empty because logout has already cleared the local state and answered its
    // caller; the listener is there for the log line.
    listen("onSignOutResult", /*logsText=*/false, [](bool, const std::string&) {});
    // An auth code and the player's saved data stay out of the log.
    listen("onRequestAuthCodeResult", /*logsText=*/false,
           [this](bool result, const std::string& code) { onRequestAuthCode(result, code); });
    listen("onReadDataResult", /*logsText=*/false,
           [this](bool result, const std::string& data) { onLoadGameDone(result, data); });
    listen("onWriteDataResult", /*logsText=*/false,
           [this](bool result, const std::string&) { onSaveGameDone(result); });
    // This answer carries the list as its first argument, without the leading success flag that
    // listen expects, so it is registered directly.
    NativeBridge::Instance().Listen(GPG_PLUGIN, "onGetAchievementResult", [this](const NativeArgs& args) {
        const auto data = NativeArg<std::string>(args, 0);
        if (m_settings.isLoggingEnabled) spdlog::info("onGetAchievementResult: {}", data);
        setAchievementsFromNative(data);
    });
}

void GServiceAndroid::listen(const char* method, bool logsText, std::function<void(bool, const std::string&)> handler) {
    // Copies the handler and the method pointer, since the listener runs long after listen has
    // returned. The pointer must therefore refer to text that lives as long, as the string
    // literals passed above do.
    const auto listener = [=, this](const NativeArgs& args) {
        const bool result = NativeArg<bool>(args, 0);
        const auto text = NativeArg<std::string>(args, 1);
        if (m_settings.isLoggingEnabled) {
            spdlog::info("{} : {}{}", method, result ? "True" : "False", logsText ? " - " + text : "");
        }
        handler(result, text);
    };
    NativeBridge::Instance().Listen(GPG_PLUGIN, method, listener);
}

// Sends the options to the plugin before asking it to sign in. The silent call is made in either
// case and is told by its argument whether a sign-in is wanted.
void GServiceAndroid::setupClient() {
    CallPlugin("buildLibrary", {m_settings.isUseGPGLogin});
    if (m_settings.isAuthDataOfflineAccess) CallPlugin("setAccessTypeOffline");
    CallPlugin("configure", {m_settings.isLoggingEnabled, m_settings.isUseCloudSave, m_settings.isEnableAuthData,
                             BrevolantUtils::get64(m_settings.webClientId).value_or("")});
    if (m_settings.isEnableAuthData) CallPlugin("setRequestServerAuthCode");

    // Set before the call, so that a connect arriving meanwhile is answered with LOGGING_IN
    // instead of starting a second sign-in. With auto login on, a stored 0 gives true and a stored
    // 1, left by a failed sign-in, gives false.
    m_isLoggingIn = m_settings.isUseAutoLogin && KeyValueStore::GetInt(SIGN_IN_STATE, 0) == 0;
    CallPlugin("signInSilently", {m_isLoggingIn});
}

void GServiceAndroid::startSignIn() { CallPlugin("signIn"); }

void GServiceAndroid::onLoginResult(bool success) {
    // Must come first: it ends the signing-in state, without which a callback that calls connect
    // or logout would be turned away with LOGGING_IN.
    GServiceBase::onLoginResult(success);
    // Done before the callbacks are answered, so that they can already read isSameAccount for this
    // sign-in.
    if (success) checkSameAccount(m_settings.isEnableAuthData ? getGoogleId() : getAccountId());
    answerLoginCallbacks(success ? GSCode::SUCCESS : GSCode::FAIL);
    KeyValueStore::SetInt(SIGN_IN_STATE, success ? 0 : 1);
}

// Refused while a sign-in is running, because its result would arrive after the state had been
// cleared. Otherwise pending cloud callbacks are dropped without an answer.
void GServiceAndroid::logout(const GSCallback& callback) {
    if (m_isLoggingIn) {
        CallIfSet(callback, GSCode::LOGGING_IN);
        return;
    }
    CallPlugin("signOut");
    resetLogin();
    KeyValueStore::SetInt(SIGN_IN_STATE, 0);
    m_onCloudSavedReturn.reset();
    m_onCloudDataReturn = nullptr;
    CallIfSet(callback, GSCode::SUCCESS);
}

// Asks the plugin on each call rather than keeping a copy, so the answer can change between two
// calls.
bool GServiceAndroid::isLogined() const { return NativeAs<bool>(CallPlugin("isSignedIn")); }

std::string GServiceAndroid::getAccountId() const { return isLogined() ? AskPlugin("getPlayerId") : ""; }

std::string GServiceAndroid::getGoogleId() const { return isLogined() ? AskPlugin("getGoogleId") : ""; }

std::string GServiceAndroid::getIdToken() const { return AskPlugin("getIdToken"); }

std::string GServiceAndroid::getAccountName() const {
    return m_settings.isUseGPGLogin ? AskPlugin("getPlayerName") : "";
}

void GServiceAndroid::getAuthData(GSTextCallback callback, bool isGPGames) {
    if (!callback) return;
    // The sign-in check comes before the settings check, so a signed-out caller hears NOT_LOGINED
    // even where auth data is disabled.
    if (!isLogined()) {
        callback(GSCode::NOT_LOGINED, "Not Logged In");
    } else if (!m_settings.isEnableAuthData) {
        callback(GSCode::AUTH_DISABLED, "Auth Data Retrieval Disabled");
    } else {
        m_onRequestAuthCodeReturn = std::move(callback);
        // Kept for onRequestAuthCode, as the plugin's answer holds the code but not which kind of
        // id was asked for.
        m_isGPGames = isGPGames;
        CallPlugin("getServerAuthCode");
    }
}

void GServiceAndroid::onRequestAuthCode(bool result, const std::string& code) {
    if (!result) {
        CallOnce(m_onRequestAuthCodeReturn, GSCode::FAIL, "Request server auth code failed.");
        return;
    }
    // Both ids are empty if the player has signed out since the request.
    const std::string id = m_isGPGames ? getAccountId() : getGoogleId();
    // dump() adds the quotes and escapes special characters, so the placeholders stand without
    // quotes. Id g1 and code c1 give {"id": "g1","auth_code": "c1"}.
    CallOnce(m_onRequestAuthCodeReturn, GSCode::SUCCESS,
             fmt::format(R"({{"id": {},"auth_code": {}}})", nlohmann::json(id).dump(), nlohmann::json(code).dump()));
}

void GServiceAndroid::showDefaultLeaderBoardUI() {
    showScreen("showLeaderboard", {}, LoginAction::DEFAULT_LEADERBOARD);
}

void GServiceAndroid::showLeaderBoardUI(const std::string& id) {
    // showScreen passes on just the action when it has to sign in first, so the id is remembered
    // here for the base class to reopen this leaderboard.
    if (!isLogined()) m_leaderboardId = id;
    showScreen("showLeaderboard", {id}, LoginAction::LEADERBOARD);
}

void GServiceAndroid::showAchievementUI() { showScreen("showAchievement", {}, LoginAction::ACHIEVEMENTS); }

void GServiceAndroid::showScreen(const char* method, const NativeArgs& args, LoginAction afterSignIn) {
    if (!m_settings.isUseGPGLogin) return;
    if (isLogined()) {
        CallPlugin(method, args);
    } else {
        connectThen(afterSignIn);
    }
}

void GServiceAndroid::submitScore(const std::string& id, std::int64_t score, const GSScoreCallback& callback) {
    // SUCCESS means that the plugin was called, not that the score was accepted.
    CallIfSet(callback, submit("submitScore", {id, score}), id, score);
}

void GServiceAndroid::reportAchievement(const std::string& id, double percent, const GSTextCallback& callback) {
    // Turns the fraction into the percentage passed to the plugin: 0.25 is sent as 25.
    CallIfSet(callback, submit("submitAchievement", {id, percent * 100}), id);
}

GSCode GServiceAndroid::submit(const char* method, const NativeArgs& args) const {
    if (!m_settings.isUseGPGLogin) return GSCode::GOOGLE_DEFAULT_LOGIN;
    if (!isLogined()) return GSCode::NOT_LOGINED;
    CallPlugin(method, args);
    return GSCode::SUCCESS;
}

bool GServiceAndroid::getAchievements() {
    const GSCode code = submit("getAchievements", {});
    if (code == GSCode::GOOGLE_DEFAULT_LOGIN) spdlog::warn("Current sign in is default! getAchievements denied!");
    if (code == GSCode::NOT_LOGINED) spdlog::warn("getAchievements during Not Logined Account!");
    return code == GSCode::SUCCESS;
}

void GServiceAndroid::saveCloudData(const std::string& slotKey, const std::string& data, GSCallback callback) {
    if (data.empty()) {
        CallIfSet(callback, GSCode::BAD_INPUT);
        return;
    }
    // One write at a time, as there is a single slot for the callback. A save made while another
    // is pending is neither written nor answered.
    if (m_onCloudSavedReturn) return;
    m_onCloudSavedReturn = std::move(callback);
    CallPlugin("writeData", {slotKey, m_settings.isUseCloudSaveEncrypted ? Sec.EncryptS(data) : data});
}

void GServiceAndroid::onSaveGameDone(bool status) {
    if (m_settings.isLoggingEnabled) spdlog::info("OnSaveGameSaved: {}", status ? "True" : "False");
    if (!m_onCloudSavedReturn) return;
    // Empties the slot before calling, so the callback can start the next save itself.
    CallIfSet(*std::exchange(m_onCloudSavedReturn, std::nullopt), status ? GSCode::SUCCESS : GSCode::FAIL);
}

void GServiceAndroid::loadCloudData(const std::string& key, GSTextCallback callback) {
    // A load without a callback is pointless and does nothing; one made while another is pending
    // is ignored, and its callback is not called.
    if (!callback || m_onCloudDataReturn) return;
    m_onCloudDataReturn = std::move(callback);
    CallPlugin("readData", {key});
}

void GServiceAndroid::onLoadGameDone(bool status, const std::string& data) {
    // Failed reads, unencrypted saves and empty data have nothing to decrypt and are passed on as
    // they came.
    if (!status || !m_settings.isUseCloudSaveEncrypted || data.empty()) {
        CallOnce(m_onCloudDataReturn, status ? GSCode::SUCCESS : GSCode::FAIL, data);
        return;
    }
    // Data that can't be decrypted is reported as ENCRYPTION_ERROR with an empty text, which tells
    // it apart from a failed read.
    const auto plain = Sec.TryDecryptS(data);
    CallOnce(m_onCloudDataReturn, plain ? GSCode::SUCCESS : GSCode::ENCRYPTION_ERROR, plain.value_or(""));
}

}  // namespace mv
