/*
 * Pins down when nodes, routines, events, tweens and timed waits run, and when they end. Recording
 * nodes and small lambdas write to a trace or a counter while the tests step frames by hand, and
 * the checks compare what was written. Several tests destroy a node, an owner or an event midway,
 * to see that what depends on it stops.
 */
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using testing::ElementsAre;
using Trace = std::vector<std::string>;
using LifeCycle = EngineTest;

// Writes each life cycle call to a trace that it only refers to, so the trace must outlive the
// node, its last OnDestroy included.
class Recorder : public Node {
public:
    Recorder(Trace& trace, std::string name) : m_trace(trace) { SetName(std::move(name)); }

    // Runs up to its first wait without a frame passing; with upTo at 0 it never waits at all.
    Routine Count(int upTo) {
        for (int i = 0; i < upTo; ++i) {
            Note(std::to_string(i));
            co_await NextFrame();
        }
    }

    Routine EndSelf(bool destroy) {
        co_await NextFrame();
        // Either way the routine loses its node here but goes on to the next wait, so "ran on" is
        // noted and "never" is not.
        destroy ? Destroy() : SetActive(false);
        Note("ran on");
        co_await NextFrame();
        Note("never");
    }

private:
    void Note(const std::string& step) { m_trace.push_back(Name() + " " + step); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    Trace& m_trace;
};

// Sets the flag only if the inner routine runs to its end; the flag must outlive the routine.
Routine AwaitThenSet(Routine inner, bool* done) {
    co_await std::move(inner);
    *done = true;
}

// Counts the ends of ambient waits of that length, and those that were not in a step of ambient motion.
Routine Pulse(float seconds, int* pulses, int* offSteps) {
    while (true) {
        co_await WaitRealSeconds(seconds).SetAmbient();
        ++*pulses;
        *offSteps += Time::IsAmbientFrame() ? 0 : 1;
    }
}

TEST_F(LifeCycle, ASubtreeIsCreatedWholeBeforeItIsEnabledAndEndsWithTheFrame) {
    Trace trace;
    auto parent = std::make_unique<Recorder>(trace, "parent");
    // Inactive from the start, it is created and destroyed with the rest but never enabled,
    // started or disabled.
    parent->Add<Recorder>(trace, "hidden").SetActive(false);
    const Handle<Node> child = parent->Add<Recorder>(trace, "child");
    Node& attached = scene.Attach(std::move(parent));
    hands.Step();
    // Children are created before their parent, while enabling and starting go from the parent
    // down.
    EXPECT_THAT(std::exchange(trace, {}), ElementsAre("hidden create", "child create", "parent create", "parent enable",
                                                      "child enable", "parent start", "child start"));
    attached.Destroy();
    // Destroy only takes full effect with the step, so the handle still finds the child until
    // then.
    EXPECT_TRUE(child);
    hands.Step();
    EXPECT_FALSE(child);
    EXPECT_THAT(trace,
                ElementsAre("parent disable", "child disable", "parent destroy", "hidden destroy", "child destroy"));
}

TEST_F(LifeCycle, ARoutineThatEndsItsOwnNodeRunsOnlyToItsNextWait) {
    for (const bool destroy : {true, false}) {
        Trace trace;
        auto& node = scene.Add<Recorder>(trace, "n");
        const RoutineHandle routine = node.Start(node.EndSelf(destroy));
        hands.Step(3);
        EXPECT_FALSE(routine.IsRunning());
        EXPECT_THAT(trace, testing::Contains("n ran on"));
        EXPECT_THAT(trace, testing::Not(testing::Contains("n never")));
        // The nodes must be gone before this round's trace is, as their last notes go into it.
        scene.DestroyChildren();
        hands.Step();
    }
}

TEST_F(LifeCycle, AnAwaitedRoutineRunsAtOnceAndEndsItsCallerWhenItsNodeGoes) {
    Trace trace;
    auto& worker = scene.Add<Recorder>(trace, "w");
    bool isDone = false;
    // Count(0) ends without waiting, so the flag is set before Start returns and no step is
    // needed.
    scene.Start(AwaitThenSet(worker.Count(0), &isDone));
    EXPECT_TRUE(std::exchange(isDone, false));

    const RoutineHandle caller = scene.Start(AwaitThenSet(worker.Count(100), &isDone));
    EXPECT_EQ(trace.back(), "w 0");
    worker.Destroy();
    // 200 steps are more than the 100 the count would take, so a routine that had survived would
    // have set the flag. The caller runs on the scene, which lives on, and still ends with the
    // worker.
    hands.Step(200);
    EXPECT_FALSE(caller.IsRunning() || isDone);
}

TEST_F(LifeCycle, HandlersMayChangeTheEventWhileItIsRaised) {
    Event<int> event;
    Node& first = scene.Add();
    Node& second = scene.Add();
    Trace calls;
    event.Subscribe(&first, [&](int depth) {
        calls.push_back("first " + std::to_string(depth));
        event.Unsubscribe(&first);
        event.Subscribe(&scene, [&] { calls.emplace_back("late"); });
        // The inner raise reaches second and the new late handler, but no longer first. Back in
        // the outer raise, second has been unsubscribed and late came after it began, so neither
        // is called again.
        event.Raise(depth + 1);
        event.Unsubscribe(&second);
    });
    event.Subscribe(&second, [&](int depth) { calls.push_back("second " + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_THAT(calls, ElementsAre("first 0", "second 1", "late"));
}

TEST_F(LifeCycle, AHandlerMayDestroyTheEventOrALaterOwner) {
    auto event = std::make_unique<Event<>>();
    auto owner = std::make_unique<Node>();
    int calls = 0;
    // The first handler ends the owner of the second, and the third destroys the event before the
    // fourth, so neither counter may run, though the raise is still under way.
    event->Subscribe(&scene, [&] { owner.reset(); });
    event->Subscribe(owner.get(), [&] { ++calls; });
    event->Subscribe(&scene, [&] { event.reset(); });
    event->Subscribe(&scene, [&] { ++calls; });
    event->Raise();
    EXPECT_EQ(calls, 0);
}

TEST_F(LifeCycle, TweensAndDelayedCallsDieWithTheirNode) {
    Node& node = scene.Add();
    int calls = 0;
    const Tween tween = Tweens::Move(node, {10, 0}, 0.5f).OnComplete([&] { ++calls; });
    // The sequence belongs to the scene, which stays, but the tween in it turns the node and must
    // not complete once that is gone.
    Tweens::Sequence(scene).Append(Tweens::Rotate(node, 90, 0.5f).OnComplete([&] { ++calls; }));
    node.After(0.5f, [&] { ++calls; });
    hands.Step(5);
    node.Destroy();
    hands.Wait(1);
    // Completing a tween whose node has gone must not call its handler either.
    tween.Complete();
    EXPECT_EQ(calls, 0);
}

TEST_F(LifeCycle, GameTimeFollowsTheScaleAndATweenBeatsAWaitOfTheSameLength) {
    Time::SetScale(0.5f);
    Node& node = scene.Add();
    std::optional<float> xWhenResumed;
    // The wait is set up before the tween, yet must find x at 7 already: the order of the two
    // calls does not decide which goes first.
    node.After(1, [&] { xWhenResumed = node.Position().x; });
    Tweens::MoveX(node, 7, 1);
    // At half speed each step of 1/60 second adds 1/120 of game time, so 119 steps fall just short
    // of 1 and the next one reaches it.
    hands.Step(119);
    EXPECT_FALSE(xWhenResumed);
    hands.Step();
    EXPECT_EQ(xWhenResumed, 7);
}

// An ambient wait ends in a step of ambient motion, with all else that moves in it, and a loop of such waits keeps its
// pace although no step comes exactly when one is due.
TEST_F(LifeCycle, AnAmbientWaitEndsInAStepOfAmbientMotionAndALoopOfThemKeepsItsPace) {
    constexpr float SECONDS = 3;
    for (const float seconds : {0.1f, 0.5f, 0.f}) {
        int pulses = 0;
        int offSteps = 0;
        Node& node = scene.Add();
        node.Start(Pulse(seconds, &pulses, &offSteps));
        hands.Wait(SECONDS);
        EXPECT_EQ(offSteps, 0) << seconds;
        // Waits of 0.5 give 3 / 0.5 = 6 pulses, one more or less. A wait of 0 still takes an
        // ambient step, and the larger of the two also keeps the division from being by zero.
        EXPECT_NEAR(pulses, SECONDS / std::max(seconds, Time::AMBIENT_STEP), 1) << seconds;
        node.Destroy();
    }
}

}  // namespace
}  // namespace mv
