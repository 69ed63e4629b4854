/*
 * Plays adverts as timed screens and writes analytics to the log. Init must come before an advert,
 * as it supplies the listener that gets the events. An advert reports its opening at once and its
 * closing from the callback of AdvertScreen.
 */
#include "desktop/DesktopSdks.h"

#include <spdlog/spdlog.h>

#include "desktop/AdvertScreen.h"
#include "foundation/Enum.h"

namespace mv {
namespace {

constexpr float VIDEO_SECONDS = 5;
constexpr float INTERSTITIAL_SECONDS = 3;

}  // namespace

void DesktopAdSdk::Init(const std::string& /*appKey*/, const std::vector<AdUnit>& /*units*/, const Listener& listener) {
    m_listener = listener;
    m_listener(AdEvent::INITIALIZED, "stand-in");
}

void DesktopAdSdk::ShowRewardedVideo(const std::string& placement) {
    m_listener(AdEvent::VIDEO_OPENED, placement);
    // The callback holds its own copy of the listener, so it does not need this object when the
    // screen ends.
    AdvertScreen::Show("sys_stand_in_video", VIDEO_SECONDS, [listener = m_listener, placement](bool wasWatched) {
        // The reward goes out before the closing: a watched video sends VIDEO_REWARDED and then
        // VIDEO_CLOSED, a skipped one just VIDEO_CLOSED.
        if (wasWatched) listener(AdEvent::VIDEO_REWARDED, placement);
        listener(AdEvent::VIDEO_CLOSED, placement);
    });
}

void DesktopAdSdk::ShowInterstitial(const std::string& placement) {
    m_listener(AdEvent::INTERSTITIAL_OPENED, placement);
    AdvertScreen::Show("sys_stand_in_interstitial", INTERSTITIAL_SECONDS,
                       [listener = m_listener, placement](bool) { listener(AdEvent::INTERSTITIAL_CLOSED, placement); });
}

void DesktopAnalyticsSdk::SetCustomId(const std::string& userId) { spdlog::info("Analytics: user {}", userId); }

void DesktopAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts) {
    spdlog::info("Analytics: {} {}", EnumName(status), fmt::join(parts, ":"));
}

void DesktopAnalyticsSdk::NewDesignEvent(const std::string& name, std::optional<int> value) {
    // With a value of 3 the event a:b is logged as "a:b = 3", without one as "a:b".
    spdlog::info("Analytics: {}{}", name, value ? fmt::format(" = {}", *value) : "");
}

void DesktopAnalyticsSdk::NewResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                           const std::string& itemType, const std::string& itemId) {
    spdlog::info("Analytics: {} {} {} from {}:{}", EnumName(flow), amount, currency, itemType, itemId);
}

}  // namespace mv
