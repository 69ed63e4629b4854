/*
 * Checks that a rewarded video stops the game while it shows, that the game resumes afterwards,
 * and that the caller hears once whether the reward counts. The scripted SDK keeps the listener it
 * is given, so the tests play the SDK's events by hand and let time pass between them.
 */
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "services/ads/SSAgent.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

struct ScriptedAdSdk : AdSdk {
    void Init(const std::string& /*appKey*/, const std::vector<AdUnit>& /*units*/, const Listener& events) override {
        listener = events;
    }
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(const std::string& placement) override {
        if (placement == "broken") throw std::runtime_error("no network");
    }

    Listener listener;
};

class AdsTest : public EngineTest {
protected:
    AdsTest() {
        agent.init(sdk);
        // A scale other than 1 shows that the agent puts back the scale it found and does not just
        // set the normal one.
        Time::SetScale(0.5f);
    }

    bool Show(const std::string& placement = {}) {
        return agent.showVideoAds(placement, [this](bool rewarded) { results.push_back(rewarded); });
    }

    static bool IsGameRunning() { return Time::Scale() == 0.5f && !Mixer::IsPaused(); }

    std::shared_ptr<ScriptedAdSdk> sdk = std::make_shared<ScriptedAdSdk>();
    SSAgent agent;
    std::vector<bool> results;
};

TEST_F(AdsTest, ARewardJustAfterTheCloseCountsAndALaterOneDoesNot) {
    // A reward 0.2 seconds after the close still counts and one after 0.4 does not. Three rounds
    // on one agent also show that a late reward does not leak into the next video.
    for (const float rewardDelay : {0.2f, 0.4f, 0.4f}) {
        ASSERT_TRUE(Show());
        EXPECT_FALSE(IsGameRunning());
        sdk->listener(AdEvent::VIDEO_CLOSED, "");
        hands.Wait(rewardDelay);
        sdk->listener(AdEvent::VIDEO_REWARDED, "");
        hands.Wait(0.2f);
        EXPECT_TRUE(IsGameRunning());
    }
    EXPECT_EQ(results, (std::vector{true, false, false}));
}

TEST_F(AdsTest, NeitherASecondVideoNorAThrowingSdkFreezesTheGame) {
    EXPECT_FALSE(Show("broken"));
    EXPECT_TRUE(IsGameRunning());

    EXPECT_TRUE(Show());
    EXPECT_FALSE(Show());
    sdk->listener(AdEvent::VIDEO_SHOW_FAILED, "");
    hands.Wait(0.5f);
    EXPECT_TRUE(IsGameRunning());
    // Just the accepted video answers through its callback; the throwing one and the refused
    // second one are told by the return value alone.
    EXPECT_EQ(results, std::vector{false});
}

}  // namespace
}  // namespace mv
