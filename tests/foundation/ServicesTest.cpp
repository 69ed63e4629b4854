/*
 * Exercises the game's shared services in a running game: scene changes, music and sounds,
 * countdowns, advert pacing, support mail and native plugins. The tests call the service, let the
 * device run where time matters, and compare what callbacks, hooks or the log recorded. The
 * services are reached through singletons and static functions, so some tests put back a hook or
 * query they replaced.
 */
#include "data/PlayerQueries.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Atlas.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "foundation/AndroidInputHandler.h"
#include "foundation/AudioManager.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "foundation/MailClient.h"
#include "foundation/native/CommonAgent.h"
#include "foundation/native/NativeBridge.h"
#include "support/GameTest.h"
#include "support/HeldWorkers.h"

namespace mv {
namespace {

using ServicesTest = GameTest;

TEST_F(ServicesTest, ASceneChangeIgnoresASecondRequestAndEndsSlowMotion) {
    auto& loader = LoadingManager::Instance();
    std::vector<SCENE_TYPE> arrivals;
    loader.OnSceneLoadedCallback.Subscribe(&loader, [&](SCENE_TYPE scene) { arrivals.push_back(scene); });
    Time::SetScale(0.1f);
    loader.LoadScene(SCENE_TYPE::LOADING_SCENE);
    auto& backKey = AndroidInputHandler::Instance().AndroidBackButtonClicked;
    // Subscribed after the first request, so it shows whether the refused second one has side
    // effects: the handler must still be there.
    backKey.Subscribe(&loader, [] {});
    loader.LoadScene(SCENE_TYPE::GAME_SCENE);
    EXPECT_TRUE(backKey.HasSubscribers());

    device.Wait(3);
    EXPECT_THAT(arrivals, testing::ElementsAre(SCENE_TYPE::LOADING_SCENE));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Hands::Find("Overlay"), nullptr);
    EXPECT_EQ(AudioManager::Instance().CurrentMusic(), Music::MAIN_MENU);
}

// The loading screen shows uncovered; the next scene comes together, and its pictures decode, behind the overlay.
TEST_F(ServicesTest, TheNextSceneShowsOnlyOnceItFadesIn) {
    const HeldWorkers held;
    Scenes::Persistent().Add<Sprite>("ui_chip");
    Atlas::Find("ui_chip")->texture->Prefetch();
    // Makes sure a decode is really pending before the scene change begins; without one, the next
    // scene would have nothing to wait for.
    ASSERT_TRUE(Pictures::AreDecoding());

    auto& loader = LoadingManager::Instance();
    loader.LoadScene(SCENE_TYPE::LOGIN_MENU_SCENE);
    bool hasShownTheLoadingScreen = false;
    int waitingFrames = 0;
    int uncoveredFrames = 0;
    // The condition doubles as a probe: it samples the scene name and the overlay's alpha each
    // time it is evaluated, and ends the wait once loading is over. A missing overlay counts as no
    // cover.
    device.WaitUntil(
        [&] {
            const auto* overlay = dynamic_cast<const Sprite*>(Hands::Find("Overlay"));
            const float cover = overlay ? overlay->Alpha() : 0;
            const std::string scene = Scenes::Active().Name();
            if (scene == LoadingManager::SceneName(SCENE_TYPE::LOADING_SCENE) && cover == 0) {
                hasShownTheLoadingScreen = true;
            }
            if (scene == LoadingManager::SceneName(SCENE_TYPE::LOGIN_MENU_SCENE) && loader.IsLoading()) {
                ++waitingFrames;
                if (cover < 1) ++uncoveredFrames;
            }
            return !loader.IsLoading();
        },
        "the scene change");
    EXPECT_TRUE(hasShownTheLoadingScreen);
    // Without this, the zero below would also hold if the scene had never been seen waiting.
    EXPECT_GT(waitingFrames, 0);
    EXPECT_EQ(uncoveredFrames, 0) << "of " << waitingFrames << " frames in which the scene waited for its pictures";
}

TEST_F(ServicesTest, ARestartDuringASceneChangeWaitsForItsArrival) {
    auto& loader = LoadingManager::Instance();
    int resets = 0;
    Global::Hooks.resetManagers = [&] { ++resets; };
    loader.LoadScene(SCENE_TYPE::LOADING_SCENE);
    Global::RestartGame();
    // The restart was asked for while a scene was still loading, so the managers must not be reset
    // yet. The single reset has happened by the time the login menu is current.
    EXPECT_EQ(resets, 0);
    device.WaitUntil([&] { return loader.CurrentScene() == SCENE_TYPE::LOGIN_MENU_SCENE; }, "the restart");
    EXPECT_EQ(resets, 1);
    // The hook is global and captures a local by reference, so it has to be replaced before the
    // test returns.
    Global::Hooks.resetManagers = [] {};
}

TEST_F(ServicesTest, ASupportMailNamesThePlayer) {
    std::string opened;
    Application::UrlOpened().Subscribe(&Scenes::Active(), [&](const std::string& url) { opened = url; });
    MailClient::EmailUs("help@mirthvane.example", "Lost gems", "a1b2");
    EXPECT_THAT(opened, testing::StartsWith("mailto:help@mirthvane.example?subject=Lost%20gems&body=%3D"));
    EXPECT_THAT(opened, testing::HasSubstr("%0AID%3A%20a1b2%0A"));
}

TEST_F(ServicesTest, StoppedMusicStartsAgainWhenItsTrackIsAskedFor) {
    auto& audio = AudioManager::Instance();
    audio.ChangeBGM(Music::MAIN_MENU, 0.6f, 0.6f);
    device.Wait(2);
    audio.StopBGM(/*animate=*/false);
    // Asks for the track that was current before the stop. Treating it as already playing would
    // leave the game silent.
    audio.ChangeBGM(Music::MAIN_MENU, 0.6f, 0.6f);
    device.Wait(1);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.BGMVolume(), 1);

    audio.ToggleBGM();
    // A track asked for while music is off is remembered but not heard; switching music on again
    // starts that one.
    audio.ChangeBGM(Music::GAMEPLAY_1, 0.6f, 0.6f);
    device.Wait(2);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(KeyValueStore::GetInt("MusicSet", 1), 0);
    audio.ToggleBGM();
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), Music::GAMEPLAY_1);
}

TEST_F(ServicesTest, ALoopStoppedWhileSoundIsOffDoesNotComeBack) {
    auto& audio = AudioManager::Instance();
    audio.PlayLoopSound(LoopAudio::ROCKET_LAUNCHING);
    // The second loop is the control: its return shows that switching sound on does resume loops,
    // so the silence of the first comes from its stop.
    audio.PlayLoopSound(LoopAudio::FINAL_WAVE_WARNING);
    audio.ToggleSFX();
    audio.StopLoopSound(LoopAudio::ROCKET_LAUNCHING);
    audio.ToggleSFX();
    EXPECT_FALSE(audio.IsLoopPlaying(LoopAudio::ROCKET_LAUNCHING));
    EXPECT_TRUE(audio.IsLoopPlaying(LoopAudio::FINAL_WAVE_WARNING));
}

TEST_F(ServicesTest, EverySoundIdHasItsFile) {
    // Ids run from 1 up to, but not including, TOTAL. The test passes only if playing them all
    // leaves no error in the log.
    for (int id = 1; id < ToInt(Audio::TOTAL); ++id) PlaySound(static_cast<Audio>(id));
    for (int id = 1; id < ToInt(LoopAudio::TOTAL); ++id)
        AudioManager::Instance().PlayLoopSound(static_cast<LoopAudio>(id));
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(ServicesTest, ACountdownTicksInWholeSeconds) {
    const struct {
        double remaining;
        std::vector<float> frames;
        const char* ticks;
    } cases[] = {{1, {2}, ""}, {3, std::vector(9, 0.4f), "00:00:02 00:00:01 end "}, {1.5, {3.5f}, "end end end "}};
    for (const auto& run : cases) {
        auto& timer = Scenes::Active().Add<CountdownTimer>();
        std::string ticks;
        timer.CountdownTimerCallback.Subscribe(
            &timer, [&] { ticks += timer.IsTimerEnded() ? "end " : timer.ToString() + " "; });
        timer.InitTimer(DateTime(), DateTime() + TimeSpan::FromSeconds(run.remaining));
        for (const float frame : run.frames) device.GetEngine().Step(frame);
        EXPECT_EQ(ticks, run.ticks);
        EXPECT_TRUE(timer.IsTimerEnded());
    }
    // Hours do not roll over into days: 307 s are 5 min 7 s, on top of 100 h.
    EXPECT_EQ(CountdownTimer::ToStringTimeSpan(TimeSpan::FromSeconds(100 * 3600 + 307)), "100:05:07");
}

TEST_F(ServicesTest, InterstitialsArePaced) {
    std::string shown;
    Global::Hooks.showCrossPromotion = [&](const std::string&) { shown += 'P'; };
    Global::Hooks.showAdvert = [&] { shown += 'A'; };
    int levelsWon = 3;
    // Levels with an index below levelsWon count as completed. The lambda captures it by
    // reference, so raising it later takes effect at once; the original query is kept and restored
    // at the end.
    const auto isLevelCompleted = std::exchange(PlayerQueries::Instance().IsLevelCompleted,
                                                [&](auto, auto, int index) { return index < levelsWon; });
    Global::ShowMainMenuInterstitialAd();
    Global::ShowAchievementInterstitialAd();
    Global::ShowAchievementInterstitialAd();
    EXPECT_EQ(std::exchange(shown, ""), "P");

    levelsWon = 10;
    for (int game = 1; game <= 12; ++game) {
        Global::IncreaseTotalGameCount();
        Global::ShowMainMenuInterstitialAd();
        Global::ShowMainMenuInterstitialAd();
        shown += '.';
    }
    // Each dot closes a game. Something shows in games 1, 3, 6, 9 and 12, and the second request
    // in the same game adds nothing. Three adverts lie between two cross promotions.
    EXPECT_EQ(std::exchange(shown, ""), "P..A...A...A...P.");
    // Expedition requests need no games in between: every one of the nine shows something, with a
    // promotion first, fifth and ninth.
    for (int i = 0; i < 9; ++i) Global::ShowExpeditionInterstitialAd();
    EXPECT_EQ(shown, "PAAAPAAAP");
    PlayerQueries::Instance().IsLevelCompleted = isLevelCompleted;
}

TEST_F(ServicesTest, APluginsAnswerArrivesOnceAndOnTheNextFrame) {
    struct Stutterer : NativePlugin {
        Stutterer() : NativePlugin(CommonAgent::COMMON_PLUGIN) {
            Offer("callDialog", [this](const NativeArgs&) {
                // Joining at once fixes the order: the answer true, from another thread, is in
                // before the answer false from the calling one.
                std::jthread([this] { Answer("onDialogReturnResult", {true}); }).join();
                Answer("onDialogReturnResult", {false});
            });
        }
    };
    NativeBridge::Instance().Install(std::make_shared<Stutterer>());
    std::vector<bool> answers;
    CommonAgent::Instance().callDialogBox(
        "", "Sure?", "Yes", "No", [&](bool yes) { answers.push_back(yes); }, true);
    // Both answers have been given by now, yet the callback has not run. The next frame delivers
    // the first and drops the second.
    EXPECT_THAT(answers, testing::IsEmpty());
    device.Step();
    EXPECT_THAT(answers, testing::ElementsAre(true));
}

}  // namespace
}  // namespace mv
