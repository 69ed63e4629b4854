/*
 * Forwards promotion requests to the native plugin by method name and brings its answers back to
 * the game's callbacks. The constructor registers the listeners, each request that expects an
 * answer stores its callback in a member, and the matching listener later runs it. Settings come
 * from the shared CrossPromoSetting, which also translates interstitial names into location keys.
 * initClient configures and initializes the plugin, while connect is the separate request whose
 * outcome arrives as onInitDone or onInitFailed.
 */
#include "services/crosspromo/CrossPromoAgent.h"

#include <spdlog/spdlog.h>

#include "foundation/native/MainThreadDispatcher.h"
#include "foundation/native/NativeBridge.h"
#include "services/Callbacks.h"

namespace mv {
namespace {

NativeValue CallPlugin(const char* method, const NativeArgs& args = {}) {
    return NativeBridge::Instance().Call(CrossPromoAgent::CROSS_PROMO_PLUGIN, method, args);
}

// The game uses its own names for interstitials and the plugin gets location keys, so each call
// about a single interstitial must convert its name here.
std::string KeyOf(const std::string& name) { return CrossPromoSetting::Get().getLocationKeyFromName(name); }

// Gives one value of an answer as text for the log. A bool needs its own branch because it is not
// held as a string. The size is checked before the value is looked at, since an answer may carry
// fewer values than the log asks for.
std::string TextOf(const NativeArgs& args, std::size_t index) {
    const bool isFlag = index < args.size() && std::holds_alternative<bool>(args[index]);
    if (isFlag) return NativeArg<bool>(args, index) ? "True" : "False";
    return NativeArg<std::string>(args, index);
}

// `line` is for the log, with the answer's texts in its places.
void Listen(const char* method, const char* line, NativeBridge::Listener handler = {}) {
    // Keeps `line` as a bare pointer for as long as the listener exists, so pass string literals
    // only.
    const auto listener = [line, handler = std::move(handler)](const NativeArgs& args) {
        // Read again for each answer, so a change of the setting takes effect without registering
        // anew. Both texts are always passed, and fmt ignores those for which the line has no
        // place.
        if (CrossPromoSetting::Get().isLoggingEnabled)
            spdlog::info(fmt::runtime(line), TextOf(args, 0), TextOf(args, 1));
        CallIfSet(handler, args);
    };
    NativeBridge::Instance().Listen(CrossPromoAgent::CROSS_PROMO_PLUGIN, method, listener);
}

}  // namespace

CrossPromoAgent& CrossPromoAgent::Instance() {
    static CrossPromoAgent agent;
    return agent;
}

// The listeners capture `this`, which holds because the one agent is a static that lives until the
// program exits.
CrossPromoAgent::CrossPromoAgent() {
    // Success and failure share m_initCallback, so whichever answer comes first uses up the
    // callback given to connect.
    Listen("onInitDone", "OnInitDone", [this](const NativeArgs&) { CallOnce(m_initCallback, true); });
    Listen("onInitFailed", "onInitFailed: {}", [this](const NativeArgs&) { CallOnce(m_initCallback, false); });
    Listen("onMoreGamesClosed", "onMoreGamesClosed", [this](const NativeArgs&) { CallOnce(m_moreGameCallback); });
    // The value in the answer is only logged. There is one interstitial callback for all
    // locations, so it is not told which one closed.
    Listen("onInterstitialClosed", "onInterstitialClosed: {}",
           [this](const NativeArgs&) { CallOnce(m_interstitialCallback); });
    Listen("onConsentDialogResult", "onConsentDialogResult=> consentGiven: {}",
           [this](const NativeArgs& args) { CallOnce(m_consentCallback, NativeArg<bool>(args, 0)); });
    // These four have no handler: the answers are logged when logging is on and change nothing in
    // the agent.
    Listen("onMoreGamesCachedReady", "onMoreGamesCachedReady");
    Listen("onMoreGamesCachedError", "onMoreGamesCachedError: {}");
    Listen("onInterstitialCachedReady", "onInterstitialCachedReady: {}");
    Listen("onInterstitialCachedError", "onInterstitialCachedError=> Location: {}, message: {}");
}

// Sends the caching option, the locations and the orientation before "initialize", and the
// animation types after it. Keep this order when adding a setting.
void CrossPromoAgent::initClient() {
    const CrossPromoSetting& settings = CrossPromoSetting::Get();
    CallPlugin("setAutoCacheMoreGameOnStartOnly", {settings.isCacheMoreGameOnStartOnly});

    const auto locations = settings.InterstitialsLocationList();
    // An empty list is logged as an error but does not stop the setup; the plugin then receives a
    // call without arguments.
    if (locations.empty()) spdlog::error("Please set at least 1 location for the interstitials");
    // Each location becomes an argument of its own, not one list argument.
    CallPlugin("setInterstitialLocationList", NativeArgs(locations.begin(), locations.end()));

    CallPlugin("setScreenOrientation", {/*portrait=*/true, /*landscape=*/false});
    CallPlugin("initialize", {settings.gameId, settings.isLoggingEnabled});
    setMoreGameAnimationType(settings.moreGameAnimationType);
    setInterstitialAnimationType(settings.interstitialAnimationType);
}

void CrossPromoAgent::connect(std::function<void(bool)> callback) {
    // Stored before the call, so an answer finds its callback however soon it comes.
    m_initCallback = std::move(callback);
    CallPlugin("connect");
}

void CrossPromoAgent::setCustomUserId(const std::string& id) { CallPlugin("setCustomId", {id}); }

void CrossPromoAgent::setCustomLanguage(const std::string& lang) { CallPlugin("setCustomLang", {lang}); }

void CrossPromoAgent::setStagingServer() { CallPlugin("setStagingServer"); }

void CrossPromoAgent::updatePushToken(const std::string& token) { CallPlugin("updatePushToken", {token}); }

// Updates the shared setting together with the plugin, so that code reading the setting sees the
// same value. The interstitial version does the same.
void CrossPromoAgent::setAutoCacheMoreGame(bool enabled) {
    CrossPromoSetting::Get().isAutoCacheMoreGame = enabled;
    CallPlugin("setAutoCacheMoreGame", {enabled});
}

void CrossPromoAgent::setMoreGameAnimationType(AnimationType type) {
    CallPlugin("setMoreGameAnimationType", {static_cast<int>(type)});
}

bool CrossPromoAgent::isMoreGameReady() { return NativeAs<bool>(CallPlugin("isMoreGameReady")); }

void CrossPromoAgent::cacheMoreGame() { CallPlugin("cacheMoreGames"); }

bool CrossPromoAgent::showMoreGame(std::function<void()> callback) {
    const bool shown = NativeAs<bool>(CallPlugin("showMoreGames"));
    // A page that did not show will send no closing answer, so its callback is not kept and one
    // from an earlier request stays in place.
    if (shown) m_moreGameCallback = std::move(callback);
    return shown;
}

void CrossPromoAgent::setAutoCacheInterstitial(bool enabled) {
    CrossPromoSetting::Get().isAutoCacheInterstitial = enabled;
    CallPlugin("setAutoCacheInterstitial", {enabled});
}

void CrossPromoAgent::setInterstitialAnimationType(AnimationType type) {
    CallPlugin("setInterstitialAnimationType", {static_cast<int>(type)});
}

bool CrossPromoAgent::isInterstitialReady(const std::string& name) {
    return NativeAs<bool>(CallPlugin("isInterstitialReady", {KeyOf(name)}));
}

void CrossPromoAgent::cacheInterstitial(const std::string& name) { CallPlugin("cacheInterstitial", {KeyOf(name)}); }

void CrossPromoAgent::cacheAllInterstitials() { CallPlugin("cacheAllInterstitials"); }

// Works like showMoreGame: the callback is kept only if the interstitial shows, and a false return
// means it will not run.
bool CrossPromoAgent::showInterstitial(const std::string& name, std::function<void()> callback) {
    const bool shown = NativeAs<bool>(CallPlugin("showInterstitial", {KeyOf(name)}));
    if (shown) m_interstitialCallback = std::move(callback);
    return shown;
}

std::string CrossPromoAgent::getDeepLinkData() { return NativeAs<std::string>(CallPlugin("getDeepLinkData")); }

void CrossPromoAgent::removeDeepLinkData() { CallPlugin("removeDeepLinkData"); }

bool CrossPromoAgent::isConsentGiven() { return NativeAs<bool>(CallPlugin("isConsentGiven")); }

void CrossPromoAgent::setConsent(bool consent) { CallPlugin("setConsent", {consent}); }

// The dialog's answer carries the player's choice, which the listener passes on as the bool. The
// callback is stored first, so it is in place before the dialog can answer.
void CrossPromoAgent::showConsent(const std::string& privacyPolicyUrl, std::function<void(bool)> callback) {
    m_consentCallback = std::move(callback);
    CallPlugin("showConsentDialog", {privacyPolicyUrl});
}

// Shows no dialog and reports the fixed status from getATTPermissionStatus. The answer goes
// through the main thread's queue, so the callback runs later and not inside this call, as with a
// real dialog.
void CrossPromoAgent::showATTPermission(bool /*showDialog*/, std::function<void(CrossPromoATTStatus)> callback) {
    m_attStatusCallback = std::move(callback);
    MainThreadDispatcher::enqueue([this] { CallOnce(m_attStatusCallback, getATTPermissionStatus()); });
}

}  // namespace mv
