// What reaches the player from outside the game: notifications and promotions.
#include "RecordingPlugin.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "services/notification/NotificationAgent.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using MessagesTest = EngineTest;

// Both results are read from what the plugin recorded and from the agent's own answers, so nothing
// is really scheduled.
TEST_F(MessagesTest, ANotificationIsScheduledInWholeSecondsAndCountsAsDeliveredOnce) {
    const auto plugin = RecordingPlugin::Install(NotificationAgent::LOCAL_PLUGIN, {"scheduleLocalNotification"});
    NotificationAgent& agent = NotificationAgent::Instance();
    // A delay loses its fraction toward zero: 90.7 seconds ahead goes out as 90, and 2.5 seconds
    // ago as -2, where rounding down would give -3. The fractions also leave room for the moment
    // that may pass between two readings of the clock.
    agent.scheduleLocalNotification("T", "M", DateTime::Now() + TimeSpan::FromSeconds(90.7), std::nullopt, 1, "i", "");
    agent.scheduleLocalNotification("T", "M", DateTime::Now() - TimeSpan::FromSeconds(2.5), {{{"k", "v"}}}, 2, "i", "");
    EXPECT_EQ(plugin->calls["scheduleLocalNotification"],
              (std::vector<NativeArgs>{{"T", "M", std::int64_t{90}, "null", 1, "i", ""},
                                       {"T", "M", std::int64_t{-2}, R"({"k":"v"})", 2, "i", ""}}));
    EXPECT_FALSE(agent.isNotificationSupposedDelivered(1));
    // Asking uses up the answer: the same question gives true and then false, so the order of
    // these two lines matters.
    EXPECT_TRUE(agent.isNotificationSupposedDelivered(2));
    EXPECT_FALSE(agent.isNotificationSupposedDelivered(2));
}

TEST_F(MessagesTest, OnlyWellFormedPushMessagesGetThrough) {
    const auto plugin = RecordingPlugin::Install(NotificationAgent::LOCAL_PLUGIN, {});
    std::vector<NotificationData> received;
    const Node listener;
    NotificationAgent::Instance().OnMessageReturn.Subscribe(&listener,
                                                            [&](const auto& data) { received.push_back(data); });
    // In turn: broken JSON, an array, a value that is not a string, and an object with no entries.
    // The good message comes last, which also shows that the bad ones do not stop those after
    // them.
    for (const char* text : {"{", "[1]", R"({"n":1})", "{}", R"({"gift":"yes"})"})
        plugin->Report("onMessageReceived", {text});
    EXPECT_EQ(received, (std::vector<NotificationData>{{{"gift", "yes"}}}));
}

TEST_F(MessagesTest, APromotionThatDoesNotShowLeavesTheEarlierCallbackToRunOnce) {
    const auto plugin = RecordingPlugin::Install(CrossPromoAgent::CROSS_PROMO_PLUGIN, {"showInterstitial"});
    std::string closed;
    plugin->results["showInterstitial"] = true;
    EXPECT_TRUE(CrossPromoAgent::Instance().showInterstitial("mainMenu", [&] { closed += "first"; }));
    // The plugin reads its result at the time of the call, so this must be set before the second
    // promotion is asked for.
    plugin->results["showInterstitial"] = false;
    EXPECT_FALSE(CrossPromoAgent::Instance().showInterstitial("nowhere", [&] { closed += "second"; }));
    plugin->Report("onInterstitialClosed");
    // The second report must find no callback left, or closed would read "firstfirst".
    plugin->Report("onInterstitialClosed");
    EXPECT_EQ(closed, "first");
    EXPECT_EQ(plugin->calls["showInterstitial"], (std::vector<NativeArgs>{{"main_menu"}, {""}}));
}

}  // namespace
}  // namespace mv
