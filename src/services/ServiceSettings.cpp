/*
 * Turns the JSON files of the service settings into structs, each loaded by the first call of its
 * Get and then held for the rest of the run. Changes made through the returned reference are seen
 * by later callers, but nothing here writes them back to the file.
 */
#include "services/ServiceSettings.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"

namespace mv {

// The field names are also the keys in the files, so renaming a field here and in its struct makes
// the old key go unread and the default apply without a word. The animation types are read as
// numbers: 2 is FromLeft.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GServiceSetting, isLoggingEnabled, isUseAutoLogin, isUseCloudSave,
                                                isUseCloudSaveEncrypted, isUseGPGLogin, isEnableAuthData,
                                                isAuthDataOfflineAccess, isAutoRetrieveAchv, webClientId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SSSettings, isLoggingEnabled, liveAndroidKey, devAndroidKey,
                                                bannerAdsEnabled, enableServer2Server, isUsingLiveSet)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InterstitialData, Location, LocationKey)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrossPromoSetting, isLoggingEnabled, gameId, isAutoCacheMoreGame,
                                                isCacheMoreGameOnStartOnly, isAutoCacheInterstitial,
                                                moreGameAnimationType, interstitialAnimationType, Interstitials)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NotificationSettings, isLoggingEnabled, isPushEnabled)

namespace {

// A missing file gives the defaults silently. Text that is not JSON, or one field of the wrong
// type, throws, and then the whole struct falls back to its defaults, including fields that were
// readable.
template <class Settings>
Settings Load(const std::string& name) {
    const auto text = Resources::ReadText("Settings/" + name + ".json");
    if (!text) return {};
    try {
        return nlohmann::json::parse(*text).template get<Settings>();
    } catch (const nlohmann::json::exception& failure) {
        spdlog::error("Settings/{}.json cannot be read: {}", name, failure.what());
        return {};
    }
}

}  // namespace

GServiceSetting& GServiceSetting::Get() {
    static auto settings = Load<GServiceSetting>(settingAssetsName);
    return settings;
}

SSSettings& SSSettings::Get() {
    static auto settings = Load<SSSettings>("SSSettings");
    return settings;
}

CrossPromoSetting& CrossPromoSetting::Get() {
    static auto settings = Load<CrossPromoSetting>("crossPromoSettings");
    return settings;
}

NotificationSettings& NotificationSettings::Get() {
    static auto settings = Load<NotificationSettings>("NotificationData");
    return settings;
}

// Keeps the order of the file, and duplicates too.
std::vector<std::string> CrossPromoSetting::InterstitialsLocationList() const {
    std::vector<std::string> keys;
    keys.reserve(Interstitials.size());
    for (const auto& entry : Interstitials) keys.push_back(entry.LocationKey);
    return keys;
}

std::string CrossPromoSetting::getLocationKeyFromName(const std::string& name) const {
    for (const auto& entry : Interstitials) {
        // The comparison is exact, case included, and the first of several entries with the same
        // name wins.
        if (entry.Location == name) return entry.LocationKey;
    }
    spdlog::warn("Location Name is not define: {}", name);
    return {};
}

}  // namespace mv
