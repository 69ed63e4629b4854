// The game service on Android: Google Play Games, reached through the native plugin.
#pragma once

#include <optional>

#include "foundation/native/NativeBridge.h"
#include "services/gameservice/GServiceBase.h"

namespace mv {

// Whether the player is signed in is asked of the plugin, while the flag for a sign-in in progress
// lives in the base class. The listeners capture this object, so it has to stay alive as long as
// the plugin can answer.
class GServiceAndroid : public GServiceBase {
public:
    static constexpr const char* GPG_PLUGIN = "com.brevolant.gpglib.GPGLib";
    // Local key: 0 or absent signs in silently at the next start, 1 does not.
    static constexpr const char* SIGN_IN_STATE = "GplayNowSignIn";

    // The base class keeps a reference to the settings, so they must outlive the service.
    explicit GServiceAndroid(const GServiceSetting& settings);

    void setupClient() override;
    void logout(const GSCallback& callback = {}) override;
    bool isLogined() const override;

    std::string getAccountId() const override;
    std::string getGoogleId() const override;
    std::string getAccountName() const override;
    std::string getIdToken() const;
    void getAuthData(GSTextCallback callback, bool isGPGames) override;

    void showDefaultLeaderBoardUI() override;
    void showLeaderBoardUI(const std::string& id) override;
    void showAchievementUI() override;

    void submitScore(const std::string& id, std::int64_t score, const GSScoreCallback& callback = {}) override;
    void reportAchievement(const std::string& id, double percent, const GSTextCallback& callback = {}) override;
    bool getAchievements() override;

    void saveCloudData(const std::string& slotKey, const std::string& data, GSCallback callback = {}) override;
    void loadCloudData(const std::string& key, GSTextCallback callback) override;

private:
    void startSignIn() override;
    void onLoginResult(bool success) override;

    // Registers a handler for a plugin answer made of a flag and a text; pass false for logsText
    // when the text is private.
    void listen(const char* method, bool logsText, std::function<void(bool result, const std::string& text)> handler);
    void showScreen(const char* method, const NativeArgs& args, LoginAction afterSignIn);
    // Returns the reason a request can't be made, or SUCCESS once it has been passed on.
    GSCode submit(const char* method, const NativeArgs& args) const;
    void onRequestAuthCode(bool result, const std::string& code);
    void onSaveGameDone(bool status);
    void onLoadGameDone(bool status, const std::string& data);

    // Set while a write is pending, even one whose caller wants no answer.
    std::optional<GSCallback> m_onCloudSavedReturn;
    // Set while a read is pending, which blocks further loads.
    GSTextCallback m_onCloudDataReturn;
    GSTextCallback m_onRequestAuthCodeReturn;
    // True pairs the next auth code with the player id, false with the Google id.
    bool m_isGPGames = false;
};

}  // namespace mv
