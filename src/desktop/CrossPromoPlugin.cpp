/*
 * Stands in for the cross-promotion service with local dialogs and a timed advert. Calls arrive
 * through the handlers registered in the constructor, and what the player does is reported later
 * through Answer. Two things outlast a call: the consent, kept in the key-value store, and the
 * deep link, kept in memory until the game removes it.
 */
#include "desktop/CrossPromoPlugin.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "desktop/AdvertScreen.h"
#include "desktop/SystemDialog.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/Language.h"
#include "services/crosspromo/CrossPromoAgent.h"

namespace mv {
namespace {

constexpr const char* CONSENT_KEY = "StandInConsent";
constexpr float PROMOTION_SECONDS = 3;

std::string Text(const char* key) { return Language::Get(key, "System"); }

void StoreConsent(bool consent) {
    KeyValueStore::SetInt(CONSENT_KEY, consent ? 1 : 0);
    KeyValueStore::Flush();
}

Routine LogOnceShown(const SystemDialog& dialog) {
    while (!dialog.IsShown()) co_await NextFrame();
    co_await NextFrame();
    spdlog::info(CrossPromoPlugin::CONSENT_SHOWN_LOG);
}

}  // namespace

CrossPromoPlugin::CrossPromoPlugin() : NativePlugin(CrossPromoAgent::CROSS_PROMO_PLUGIN) {
    for (const char* method :
         {"setAutoCacheMoreGameOnStartOnly", "setInterstitialLocationList", "setScreenOrientation", "initialize",
          "setMoreGameAnimationType", "setInterstitialAnimationType", "setCustomId", "setCustomLang",
          "setStagingServer", "setAutoCacheMoreGame", "cacheMoreGames", "setAutoCacheInterstitial", "cacheInterstitial",
          "cacheAllInterstitials", "updatePushToken"}) {
        Offer(method, [](const NativeArgs&) {});
    }
    Offer("connect", [this](const NativeArgs&) { Answer("onInitDone"); });

    OfferQuery("isConsentGiven", [](const NativeArgs&) { return KeyValueStore::GetInt(CONSENT_KEY) != 0; });
    Offer("setConsent", [](const NativeArgs& args) { StoreConsent(NativeArg<bool>(args, 0)); });
    Offer("showConsentDialog", [this](const NativeArgs& args) { AskForConsent(NativeArg<std::string>(args, 0)); });

    OfferQuery("isMoreGameReady", [](const NativeArgs&) { return true; });
    OfferQuery("showMoreGames", [this](const NativeArgs&) {
        // The 0 at the end makes a back press count as the one button, so onMoreGamesClosed
        // follows either way.
        SystemDialog::Show(
            Text("sys_more_games_title"), Text("sys_stand_in_more_games"), {Language::Get("ui_close")},
            [this](int) { Answer("onMoreGamesClosed"); }, 0);
        return true;
    });
    OfferQuery("isInterstitialReady", [](const NativeArgs&) { return true; });
    OfferQuery("showInterstitial",
               [this](const NativeArgs& args) { return ShowInterstitial(NativeArg<std::string>(args, 0)); });
    OfferQuery("getDeepLinkData", [this](const NativeArgs&) { return m_deepLink; });
    Offer("removeDeepLinkData", [this](const NativeArgs&) { m_deepLink.clear(); });
}

// Where no program opens the policy, the dialog comes back with its address, to be read elsewhere.
void CrossPromoPlugin::AskForConsent(const std::string& privacyPolicyUrl, bool showsAddress) {
    // Choices are caption positions, so AGREE and READ_POLICY must keep the order of the captions
    // below. DISMISS is 2, beyond both buttons, and is passed as the back answer.
    enum Choice { AGREE, READ_POLICY, DISMISS };
    const auto onAnswer = [this, privacyPolicyUrl](int choice) {
        // Reading the policy settles nothing: the dialog opens again, with nothing stored or
        // answered. DISMISS goes on to the next line and is stored as a refusal.
        if (choice == READ_POLICY) return AskForConsent(privacyPolicyUrl, !Application::OpenUrl(privacyPolicyUrl));
        StoreConsent(choice == AGREE);
        Answer("onConsentDialogResult", {choice == AGREE});
    };
    // The sentence with the address is looked up at run time, so its format string cannot be
    // checked at compile time; hence fmt::runtime.
    const std::string body =
        showsAddress
            ? Text("sys_consent") + "\n\n" + fmt::format(fmt::runtime(Text("sys_policy_not_opened")), privacyPolicyUrl)
            : Text("sys_consent");
    SystemDialog& dialog = SystemDialog::Show(
        Text("sys_consent_title"), body, {Text("sys_consent_agree"), Text("sys_consent_policy")}, onAnswer, DISMISS);
    // Runs on the dialog itself, since the routine holds a reference to it from frame to frame.
    dialog.Start(LogOnceShown(dialog));
}

// True means that onInterstitialClosed will follow; false means that nothing was shown and no
// answer comes.
bool CrossPromoPlugin::ShowInterstitial(const std::string& location) {
    if (location.empty()) return false;
    if (location == CrossPromoSetting::Get().getLocationKeyFromName("Announcement")) return ShowAnnouncement(location);
    AdvertScreen::Show("sys_stand_in_interstitial", PROMOTION_SECONDS,
                       [this, location](bool) { Answer("onInterstitialClosed", {location}); });
    return true;
}

bool CrossPromoPlugin::ShowAnnouncement(const std::string& location) {
    // Read anew at each call, so the file can come and go while the game runs.
    const auto text = Files::Read(Files::Home() / "announcement.txt");
    if (!text) return false;
    const auto onAnswer = [this, location](int button) {
        // Set before the answer, so the game already finds the link if it asks in response. The
        // other button, which is also the back answer, leaves m_deepLink as it was.
        if (button == 0) m_deepLink = R"({"host":"shop"})";
        Answer("onInterstitialClosed", {location});
    };
    SystemDialog::Show(Text("sys_announcement_title"), *text, {Text("sys_open_shop"), Language::Get("ui_close")},
                       onAnswer, 1);
    return true;
}

}  // namespace mv
