/*
 * Checks tweens by moving one scene node along x and comparing its position with a value worked
 * out by hand. Most of them are linear and last one second, so the elapsed time gives the expected
 * position directly. Waits add up within a test: each reading continues from the previous one.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"

#include "support/EngineTest.h"

namespace mv {
namespace {

class Tweening : public EngineTest {
protected:
    Tween LinearTo(float x, float duration = 1) { return Tweens::MoveX(node, x, duration).SetEase(Ease::Linear); }
    // Rounding to hundredths absorbs the float error that builds up over frames, so the tests can
    // compare with EXPECT_EQ.
    float XAfter(float seconds) {
        hands.Wait(seconds);
        return std::round(node.Position().x * 100) / 100;
    }

    Node& node = scene.Add();
};

TEST_F(Tweening, LoopsRestartSwingBackOrAddUp) {
    // At 1.25 s the second loop is a quarter done: 2.5 when restarted, 10 - 2.5 when swinging
    // back, 10 + 2.5 when adding up. The next reading, at 3.25 s, is past the end.
    for (const auto& [loop, halfway, end] :
         {std::tuple{Loop::Restart, 2.5f, 10.f}, {Loop::Yoyo, 7.5f, 0.f}, {Loop::Incremental, 12.5f, 20.f}}) {
        node.SetX(0);
        LinearTo(10).SetLoops(2, loop);
        EXPECT_EQ(XAfter(1.25f), halfway);
        EXPECT_EQ(XAfter(2), end);
    }
}

// Ambient motion changes nothing between its steps, which come every fourth frame at 60 a second, all together, and
// it loses no time: at each step it is where it would be anyway.
TEST_F(Tweening, AmbientMotionMovesOnlyInItsStepsAndKeepsItsPace) {
    Node& twin = scene.Add();
    auto& drill = scene.Add<Sprite>();
    drill.SetAmbient(true);
    drill.Play("Drill");
    LinearTo(60, 2).SetAmbient();
    Tweens::MoveX(twin, 60, 2).SetEase(Ease::Linear);
    hands.Step();
    std::vector<std::int64_t> steps;
    int drillFrames = 0;
    for (auto [x, picture] = std::pair(node.Position().x, drill.SpriteName()); steps.size() < 6; hands.Step()) {
        if (drill.SpriteName() != picture) {
            ++drillFrames;
            EXPECT_TRUE(Time::IsAmbientFrame()) << "the clip at frame " << Time::Frame();
            picture = drill.SpriteName();
        }
        const bool moved = node.Position().x != x;
        // A fatal assertion, because a tween that stopped moving would never fill steps and the
        // loop would not end.
        ASSERT_EQ(moved, Time::IsAmbientFrame()) << "the tween at frame " << Time::Frame();
        if (!moved) continue;
        steps.push_back(Time::Frame());
        x = node.Position().x;
        EXPECT_FLOAT_EQ(x, twin.Position().x);
    }
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 4);
    EXPECT_GE(drillFrames, 4);
}

// The tween begins at 1 s, after the node was put at 100, so at 1.5 s it is halfway from 100 to
// 110. A start read at creation would give 5.
TEST_F(Tweening, ADelayedTweenReadsItsStartWhenItBegins) {
    LinearTo(10).SetRelative().SetDelay(1);
    hands.Wait(0.5f);
    node.SetX(100);
    EXPECT_EQ(XAfter(1), 105);
}

TEST_F(Tweening, CompletionIsReportedOnceAndNeverByAKill) {
    int completions = 0;
    LinearTo(10).SetDelay(5).OnComplete([&] {
        ++completions;
        Tweens::Kill(node, /*complete=*/true);
    });
    Tweens::Complete(node);
    EXPECT_EQ(XAfter(0), 10);
    LinearTo(50).OnComplete([&] { ++completions; });
    Tweens::Kill(node);
    // Seven seconds outlast the first tween's delay and duration, so it would show here if it were
    // still alive.
    EXPECT_EQ(XAfter(7), 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, ASequenceRunsItsStepsInOrderInEveryLoopAndCanBeRestarted) {
    int calls = 0;
    // One loop takes 3 s: move to 10, hold, call, move to 30. The readings fall at 1.5, 2.5, 3.5
    // and 8.5 s, the third being halfway through the first step of loop two.
    const Tween sequence = Tweens::Sequence(node)
                               .Append(LinearTo(10))
                               .AppendInterval(1)
                               .AppendCallback([&] { ++calls; })
                               .Append(LinearTo(30))
                               .SetLoops(2)
                               .Keep();
    EXPECT_EQ(XAfter(1.5f), 10);
    EXPECT_EQ(XAfter(1), 20);
    EXPECT_EQ(XAfter(1), 5);
    EXPECT_EQ(XAfter(5), 30);
    EXPECT_EQ(calls, 2);
    sequence.Restart();
    EXPECT_EQ(XAfter(0.5f), 5);
    sequence.Pause();
    EXPECT_EQ(XAfter(1), 5);
}

TEST_F(Tweening, ASwingingSequenceReturnsThroughItsSteps) {
    Tweens::Sequence(node).Append(LinearTo(10)).Append(LinearTo(30)).SetLoops(FOREVER, Loop::Yoyo);
    EXPECT_EQ(XAfter(2.5f), 20);
    EXPECT_EQ(XAfter(1), 5);
    EXPECT_EQ(XAfter(2), 20);
}

TEST_F(Tweening, ShakesAndPunchesEndWhereTheyBegan) {
    // Starting at 3 tells a return to the start from a reset to 0.
    node.SetX(3);
    Tweens::Shake(node, {20, 20}, 0.5f);
    EXPECT_NE(XAfter(0.1f), 3);
    EXPECT_EQ(XAfter(1), 3);
    Tweens::Punch(node, {20, 0}, 0.5f);
    EXPECT_GT(XAfter(0.05f), 3);
    EXPECT_EQ(XAfter(1), 3);
}

}  // namespace
}  // namespace mv
