// Shows rewarded videos and interstitials of the ad SDK. Sound and game time stand still during a video.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "services/ads/AdSdk.h"

namespace mv {

class SSAgent : public Tracked {
public:
    // Seconds of real time from a video's end to its result; the SDK may report the reward after the close.
    static constexpr float INTERVAL_TIME = 0.3f;

    static SSAgent& Instance();
    static void createInstanceIfNeeded() { Instance(); }

    SSAgent();
    // Initialises the platform's SDK. Before this no advert is available.
    void init(std::shared_ptr<AdSdk> sdk);

    bool isVideoAdsAvailable(const std::string& placement = {});
    // True when the video starts; the callback is then told whether the reward was earned.
    bool showVideoAds(const std::string& placement, std::function<void(bool)> callback);

    bool isInterstitialsAvailable(const std::string& placement = {});
    // True when one shows; the callback then runs when it closes.
    bool showInterstitials(const std::string& placement = {}, std::function<void()> callback = {});

    void showBanner(BannerSize size, BannerPosition position, const std::string& placement = {});
    void deleteBanner() { m_sdk->DestroyBanner(); }

    void setConsent(bool consent) { m_sdk->SetConsent(consent); }
    void setUserId(const std::string& userId) { m_sdk->SetUserId(userId); }
    void setServerParams(const std::map<std::string, std::string>& params) {
        m_sdk->SetRewardedVideoServerParams(params);
    }
    void validateIntegration() { m_sdk->ValidateIntegration(); }

private:
    struct Video {
        std::function<void(bool)> callback;
        float timeScaleBefore = 1;
        bool rewarded = false;
        std::optional<double> doneAt;
    };

    void OnAdEvent(AdEvent event, const std::string& description);
    void AnswerFinishedVideo();
    Video EndVideo();

    std::shared_ptr<AdSdk> m_sdk = std::make_shared<AdSdk>();
    std::optional<Video> m_video;
    std::function<void()> m_interstitialCallback;
};

}  // namespace mv
