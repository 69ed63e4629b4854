// The settings of the platform services. Each is read from `resources/Settings/` on first use; a missing file or
// field keeps its default.
#pragma once

#include <string>
#include <vector>

namespace mv {

struct GServiceSetting {
    static constexpr const char* settingAssetsName = "gserviceSetting";
    static GServiceSetting& Get();

    bool isLoggingEnabled = false;
    bool isUseAutoLogin = false;
    bool isUseCloudSave = false;
    bool isUseCloudSaveEncrypted = false;
    bool isUseGPGLogin = false;
    bool isEnableAuthData = false;
    bool isAuthDataOfflineAccess = false;
    bool isAutoRetrieveAchv = false;
    std::string webClientId;  // base64-wrapped
};

struct SSSettings {
    static SSSettings& Get();
    const std::string& AppKey() const {
        return enableServer2Server && !isUsingLiveSet ? devAndroidKey : liveAndroidKey;
    }

    bool isLoggingEnabled = false;
    std::string liveAndroidKey;
    std::string devAndroidKey;
    bool bannerAdsEnabled = false;
    bool enableServer2Server = false;
    bool isUsingLiveSet = true;
};

enum class AnimationType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

struct InterstitialData {
    std::string Location;     // what the game calls it
    std::string LocationKey;  // what the plugin calls it
};

struct CrossPromoSetting {
    static CrossPromoSetting& Get();
    std::vector<std::string> InterstitialsLocationList() const;
    // Warns and gives "" for an unknown name.
    std::string getLocationKeyFromName(const std::string& name) const;

    bool isLoggingEnabled = false;
    std::string gameId;
    bool isAutoCacheMoreGame = true;
    bool isCacheMoreGameOnStartOnly = true;
    bool isAutoCacheInterstitial = true;
    AnimationType moreGameAnimationType = AnimationType::FromBottom;
    AnimationType interstitialAnimationType = AnimationType::FromBottom;
    std::vector<InterstitialData> Interstitials;
};

struct NotificationSettings {
    static NotificationSettings& Get();

    bool isLoggingEnabled = false;
    bool isPushEnabled = false;
};

}  // namespace mv
