// What every game service shares: the sign-in state, the screen to open after it, and the achievement cache.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "foundation/ISec.h"
#include "services/ServiceSettings.h"
#include "services/gameservice/GSCode.h"

namespace mv {

struct OnlineAchievement {
    std::string id;
    double percentCompleted = 0;
    bool completed = false;
    DateTime lastReportedDate;
};

// A group of the plugin's list that could not be read leaves its slot empty.
using OnlineAchievementList = std::vector<std::optional<OnlineAchievement>>;

// Failures are never thrown: each outcome is a code for the callback, and every callback may be empty.
class GServiceBase {
public:
    static constexpr const char* LOGIN_ID = "gservice_id";

    explicit GServiceBase(const GServiceSetting& settings);
    virtual ~GServiceBase() = default;
    GServiceBase(const GServiceBase&) = delete;
    GServiceBase& operator=(const GServiceBase&) = delete;

    virtual void setupClient() = 0;
    void connect(GSCallback callback = {});
    virtual void logout(const GSCallback& callback = {}) = 0;
    virtual bool isLogined() const = 0;
    bool isLoggingIn() const { return m_isLoggingIn; }
    bool isSameAccount() const { return m_isSameAccount; }

    // The callback hears the answer of the next sign-in. The ticket takes it back.
    int addExtraLoginCallback(GSCallback callback);
    void removeExtraLoginCallback(int ticket) { m_loginCallbacks.erase(ticket); }

    virtual std::string getAccountId() const = 0;
    virtual std::string getGoogleId() const = 0;
    virtual std::string getAccountName() const = 0;
    virtual std::string getOldGameCenterId() const { return {}; }
    virtual void getAuthData(GSTextCallback callback, bool isGPGames) = 0;

    virtual void showDefaultLeaderBoardUI() = 0;
    virtual void showLeaderBoardUI(const std::string& id) = 0;
    virtual void showAchievementUI() = 0;

    virtual void submitScore(const std::string& id, std::int64_t score, const GSScoreCallback& callback = {}) = 0;
    // `percent` is a fraction: 1 completes the achievement.
    virtual void reportAchievement(const std::string& id, double percent, const GSTextCallback& callback = {}) = 0;
    // True when the list was asked for; it arrives through m_onAchievementLoaded.
    virtual bool getAchievements() = 0;
    virtual void resetAchievement(const GSCallback& callback = {});
    void setAchievementsFromNative(const std::string& content);
    void setAchievementProgress(const std::string& id, double percent) { m_achievementList[id] = percent; }
    const std::map<std::string, double>& AchievementProgress() const { return m_achievementList; }

    virtual void saveCloudData(const std::string& slotKey, const std::string& data, GSCallback callback = {}) = 0;
    virtual void loadCloudData(const std::string& key, GSTextCallback callback) = 0;
    virtual void deleteAllCloudData(const GSCallback& callback = {});

    // Enciphers what the game service keeps on the device and in the cloud. The app gives it the deployment's password.
    ISec Sec{""};
    Event<const OnlineAchievementList&> m_onAchievementLoaded;

protected:
    enum class LoginAction { NONE = -1, DEFAULT_LEADERBOARD = 1, LEADERBOARD = 2, ACHIEVEMENTS = 3 };

    virtual void startSignIn() = 0;
    virtual void onLoginResult(bool success);
    void connectThen(LoginAction action);
    void answerLoginCallbacks(GSCode code);
    void resetLogin();
    // Compares the account stored on the device with `id` and the player id, then stores `id`.
    void checkSameAccount(const std::string& id);

    const GServiceSetting& m_settings;
    bool m_isLoggingIn = false;
    std::string m_leaderboardId;

private:
    LoginAction m_loginAction = LoginAction::NONE;
    bool m_isSameAccount = false;
    std::map<std::string, double> m_achievementList;
    std::map<int, GSCallback> m_loginCallbacks;
    int m_lastTicket = 0;
};

}  // namespace mv
