// The maker's own promotions through the native plugin: the consent dialog, more games, interstitials and deep links.
#pragma once

#include <functional>
#include <string>

#include "services/ServiceSettings.h"

namespace mv {

enum class CrossPromoATTStatus { NotSupported = -2, Denied = -1, NotKnown = 0, Success = 1 };

// One callback is kept per kind of request. It runs once, on the main thread; a later request replaces it.
class CrossPromoAgent {
public:
    static constexpr const char* CROSS_PROMO_PLUGIN = "com.brevolant.crosspromo.CrossPromoPlugin";

    static CrossPromoAgent& Instance();
    CrossPromoAgent(const CrossPromoAgent&) = delete;
    CrossPromoAgent& operator=(const CrossPromoAgent&) = delete;

    void initClient();
    void connect(std::function<void(bool)> callback = {});
    void setCustomUserId(const std::string& id);
    void setCustomLanguage(const std::string& lang);
    void setStagingServer();
    void updatePushToken(const std::string& token);

    void setAutoCacheMoreGame(bool enabled);
    void setMoreGameAnimationType(AnimationType type);
    bool isMoreGameReady();
    void cacheMoreGame();
    // True when the page shows; the callback then runs when it closes.
    bool showMoreGame(std::function<void()> callback = {});

    void setAutoCacheInterstitial(bool enabled);
    void setInterstitialAnimationType(AnimationType type);
    bool isInterstitialReady(const std::string& name);
    void cacheInterstitial(const std::string& name);
    void cacheAllInterstitials();
    bool showInterstitial(const std::string& name, std::function<void()> callback = {});

    // A JSON object or empty. It comes from outside the game and may be malformed.
    std::string getDeepLinkData();
    void removeDeepLinkData();

    bool isConsentGiven();
    void setConsent(bool consent);
    void showConsent(const std::string& privacyPolicyUrl, std::function<void(bool)> callback = {});
    CrossPromoATTStatus getATTPermissionStatus() const { return CrossPromoATTStatus::NotSupported; }
    void showATTPermission(bool showDialog, std::function<void(CrossPromoATTStatus)> callback);

private:
    CrossPromoAgent();

    std::function<void(bool)> m_initCallback;
    std::function<void()> m_moreGameCallback;
    std::function<void()> m_interstitialCallback;
    std::function<void(bool)> m_consentCallback;
    std::function<void(CrossPromoATTStatus)> m_attStatusCallback;
};

}  // namespace mv
