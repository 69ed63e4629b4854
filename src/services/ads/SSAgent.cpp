/*
 * Runs one rewarded video at a time and passes interstitials and banners on to the ad SDK.
 * Starting a video stores its state, pauses the sound and stops game time; SDK events then only
 * mark that state. A check at the start of each frame gives the result once the video has been
 * over for a short while. Until init supplies a real SDK, a plain AdSdk without adverts stands in,
 * so calls need no null check.
 */
#include "services/ads/SSAgent.h"

#include <spdlog/spdlog.h>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "foundation/Enum.h"
#include "services/Callbacks.h"
#include "services/ServiceSettings.h"

namespace mv {
namespace {

bool IsLogging() { return SSSettings::Get().isLoggingEnabled; }

spdlog::level::level_enum LogLevelOf(AdEvent event) {
    switch (event) {
        case AdEvent::VIDEO_SHOW_FAILED:
        case AdEvent::INTERSTITIAL_LOAD_FAILED:
        case AdEvent::INTERSTITIAL_SHOW_FAILED: return spdlog::level::err;
        case AdEvent::VIDEO_UNAVAILABLE: return spdlog::level::warn;
        default: return spdlog::level::info;
    }
}

}  // namespace

SSAgent& SSAgent::Instance() {
    static SSAgent agent;
    return agent;
}

SSAgent::SSAgent() {
    Application::FrameStarted().Subscribe(this, &SSAgent::AnswerFinishedVideo);
    // m_sdk is looked up at each pause, so an SDK that init sets later is told as well.
    Application::PauseChanged().Subscribe(this, [this](bool paused) { m_sdk->OnApplicationPause(paused); });
}

void SSAgent::init(std::shared_ptr<AdSdk> sdk) {
    m_sdk = std::move(sdk);
    m_video.reset();
    const SSSettings& settings = SSSettings::Get();
    if (IsLogging()) {
        spdlog::info("SSAgent::init");
        m_sdk->SetAdaptersDebug(true);
    }
    std::vector units{AdUnit::REWARDED_VIDEO, AdUnit::INTERSTITIAL};
    if (settings.bannerAdsEnabled) units.push_back(AdUnit::BANNER);
    m_sdk->Init(settings.AppKey(), units, [this](AdEvent event, const std::string& ad) { OnAdEvent(event, ad); });
    m_sdk->TrackNetworkState(settings.enableServer2Server);
    // Interstitials are loaded ahead: here, after each close, and whenever one is asked for and
    // not ready.
    m_sdk->LoadInterstitial();
}

bool SSAgent::isVideoAdsAvailable(const std::string& placement) {
    const bool isCapped = !placement.empty() && m_sdk->IsPlacementCapped(AdUnit::REWARDED_VIDEO, placement);
    return !isCapped && m_sdk->IsRewardedVideoAvailable();
}

bool SSAgent::showVideoAds(const std::string& placement, std::function<void(bool)> callback) {
    // A second video would remember the first one's stopped clock as the speed to return to.
    if (m_video) return false;
    if (!m_sdk->IsRewardedVideoAvailable()) {
        if (IsLogging()) spdlog::info("Video Ads Not Available");
        return false;
    }
    // The state is stored before the SDK is called, as events without a video are ignored, and
    // before the clock stops, as it holds the speed to return to.
    m_video.emplace(Video{std::move(callback), Time::Scale(), false, std::nullopt});
    Mixer::SetPaused(true);
    Time::SetScale(0);
    try {
        m_sdk->ShowRewardedVideo(placement);
        return true;
    } catch (const std::exception& failure) {
        spdlog::warn("The video could not be started: {}", failure.what());
        // Sound and clock are restored, but the callback is dropped unheard: the false returned is
        // the caller's answer.
        EndVideo();
        return false;
    }
}

// Not a pure query: when nothing is ready it asks for a load, so a later call may succeed.
bool SSAgent::isInterstitialsAvailable(const std::string& /*placement*/) {
    if (m_sdk->IsInterstitialReady()) return true;
    m_sdk->LoadInterstitial();
    return false;
}

bool SSAgent::showInterstitials(const std::string& placement, std::function<void()> callback) {
    if (!isInterstitialsAvailable(placement)) return false;
    m_interstitialCallback = std::move(callback);
    m_sdk->ShowInterstitial(placement);
    return true;
}

void SSAgent::showBanner(BannerSize size, BannerPosition position, const std::string& placement) {
    if (placement.empty() || !m_sdk->IsPlacementCapped(AdUnit::BANNER, placement)) {
        m_sdk->LoadBanner(size, position, placement);
    }
}

void SSAgent::OnAdEvent(AdEvent event, const std::string& description) {
    if (IsLogging()) spdlog::log(LogLevelOf(event), "SSAgent {}: {}", EnumName(event), description);
    switch (event) {
        case AdEvent::INITIALIZED:
            if (IsLogging()) m_sdk->LaunchTestSuite();
            break;
        case AdEvent::VIDEO_REWARDED:
            // Only noted here, because the reward may come before or after the close.
            if (m_video) m_video->rewarded = true;
            break;
        case AdEvent::VIDEO_CLOSED:
        case AdEvent::VIDEO_SHOW_FAILED:
            // Real time is used because game time stands still during the video.
            if (m_video) m_video->doneAt = Time::RealElapsed();
            break;
        case AdEvent::INTERSTITIAL_CLOSED:
            m_sdk->LoadInterstitial();
            // The callback is forgotten before it runs, so it may show another interstitial with
            // its own callback, and a repeated close event does not run it twice.
            CallOnce(m_interstitialCallback);
            break;
        default: break;
    }
}

void SSAgent::AnswerFinishedVideo() {
    // With the video done at 10.0 s, a frame at 10.2 still waits and one at 10.4 answers, so a
    // reward reported at 10.1 counts.
    if (!m_video || !m_video->doneAt || Time::RealElapsed() - *m_video->doneAt <= INTERVAL_TIME) return;
    if (SSSettings::Get().enableServer2Server) m_sdk->ClearRewardedVideoServerParams();
    // The video is ended before the callback runs, so sound and speed are back and the callback
    // can start another one, which showVideoAds would otherwise refuse.
    const Video video = EndVideo();
    CallIfSet(video.callback, video.rewarded);
}

// Needs a video in m_video. It empties m_video, resumes the sound and returns to the speed from
// before, so a game that ran at 2 runs at 2 again.
SSAgent::Video SSAgent::EndVideo() {
    Video video = *std::exchange(m_video, std::nullopt);
    Mixer::SetPaused(false);
    Time::SetScale(video.timeScaleBefore);
    return video;
}

}  // namespace mv
