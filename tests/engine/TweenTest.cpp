#include "engine/tween/Tween.h"

#include "support/EngineTest.h"

namespace mv {
namespace {

class Tweening : public EngineTest {
protected:
    Tween LinearTo(float x, float duration = 1) { return Tweens::MoveX(node, x, duration).SetEase(Ease::Linear); }
    float XAfter(float seconds) {
        hands.Wait(seconds);
        return std::round(node.Position().x * 100) / 100;
    }

    Node& node = scene.Add();
};

TEST_F(Tweening, LoopsRestartSwingBackOrAddUp) {
    for (const auto& [loop, halfway, end] :
         {std::tuple{Loop::Restart, 2.5f, 10.f}, {Loop::Yoyo, 7.5f, 0.f}, {Loop::Incremental, 12.5f, 20.f}}) {
        node.SetX(0);
        LinearTo(10).SetLoops(2, loop);
        EXPECT_EQ(XAfter(1.25f), halfway);
        EXPECT_EQ(XAfter(2), end);
    }
}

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
    EXPECT_EQ(XAfter(7), 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, ASequenceRunsItsStepsInOrderInEveryLoopAndCanBeRestarted) {
    int calls = 0;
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
