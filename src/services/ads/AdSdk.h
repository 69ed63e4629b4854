// The ad-mediation SDK, as far as the game uses it. The platform supplies the implementation.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mv {

enum class AdUnit { REWARDED_VIDEO, INTERSTITIAL, BANNER };
enum class BannerSize { BANNER, LARGE, RECTANGLE, SMART };
enum class BannerPosition { TOP, BOTTOM };

enum class AdEvent {
    INITIALIZED,
    VIDEO_AVAILABLE,
    VIDEO_UNAVAILABLE,
    VIDEO_OPENED,
    VIDEO_CLICKED,
    VIDEO_REWARDED,
    VIDEO_CLOSED,
    VIDEO_SHOW_FAILED,
    INTERSTITIAL_READY,
    INTERSTITIAL_LOAD_FAILED,
    INTERSTITIAL_OPENED,
    INTERSTITIAL_CLICKED,
    INTERSTITIAL_SHOW_SUCCEEDED,
    INTERSTITIAL_SHOW_FAILED,
    INTERSTITIAL_CLOSED,
};

// By itself it has no adverts; an SDK overrides what it offers.
// An empty placement means the SDK's default one. Events arrive on the main thread.
class AdSdk {
public:
    using Listener = std::function<void(AdEvent event, const std::string& description)>;

    virtual ~AdSdk() = default;

    virtual void Init(const std::string& /*appKey*/, const std::vector<AdUnit>& /*units*/,
                      const Listener& /*listener*/) {}

    virtual bool IsRewardedVideoAvailable() { return false; }
    virtual void ShowRewardedVideo(const std::string& /*placement*/) {}

    virtual void LoadInterstitial() {}
    virtual bool IsInterstitialReady() { return false; }
    virtual void ShowInterstitial(const std::string& /*placement*/) {}

    virtual bool IsPlacementCapped(AdUnit /*unit*/, const std::string& /*placement*/) { return false; }
    virtual void LoadBanner(BannerSize /*size*/, BannerPosition /*position*/, const std::string& /*placement*/) {}
    virtual void DestroyBanner() {}
    virtual void SetRewardedVideoServerParams(const std::map<std::string, std::string>& /*params*/) {}
    virtual void ClearRewardedVideoServerParams() {}
    virtual void SetConsent(bool /*consent*/) {}
    virtual void SetUserId(const std::string& /*userId*/) {}
    virtual void SetAdaptersDebug(bool /*enabled*/) {}
    virtual void TrackNetworkState(bool /*enabled*/) {}
    virtual void ValidateIntegration() {}
    virtual void LaunchTestSuite() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace mv
