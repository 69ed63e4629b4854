// The desktop's stand-ins for the advert and analytics SDKs.
#pragma once

#include "services/ads/AdSdk.h"
#include "services/analytics/AnalyticsSdk.h"

namespace mv {

// Always has a placeholder ready. A video that is skipped earns nothing.
class DesktopAdSdk : public AdSdk {
public:
    void Init(const std::string& appKey, const std::vector<AdUnit>& units, const Listener& listener) override;
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(const std::string& placement) override;
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial(const std::string& placement) override;

private:
    Listener m_listener;
};

// Writes the events to the log; nothing leaves the machine.
class DesktopAnalyticsSdk : public AnalyticsSdk {
public:
    void Initialize() override {}
    void SetCustomId(const std::string& userId) override;
    void NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts) override;
    void NewDesignEvent(const std::string& name, std::optional<int> value) override;
    void NewResourceEvent(ResourceFlow flow, const std::string& currency, int amount, const std::string& itemType,
                          const std::string& itemId) override;
};

}  // namespace mv
