/*
 * Builds tweens and changes their settings through light handles. A Tween holds a weak reference
 * to a TweenState, so copies share one animation without keeping it alive, and the setters go
 * through With, which does nothing once the state is dead. The Tweens functions launch a state
 * with a getter, a setter and an end value packed into four floats; jumps and swings add a detour
 * to it. A sequence is a state without a setter that is given parts instead.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Visual.h"
#include "engine/tween/TweenState.h"

namespace mv {
namespace {

using Value = TweenState::Value;
using StatePtr = std::shared_ptr<TweenState>;

// A killed tween, or one whose target is gone, counts as dead even while its state waits to be
// swept. The returned pointer keeps the state in memory during the caller's work.
StatePtr Alive(const std::weak_ptr<TweenState>& reference) {
    StatePtr state = reference.lock();
    return state && state->IsAlive() ? state : nullptr;
}

Value Pack(float value) { return {value, 0, 0, 0}; }
Value Pack(Vec2 value) { return {value, 0, 0}; }
Value Pack(Color value) { return {value.r, value.g, value.b, value.a}; }

template <class T>
T Unpack(Value value) {
    if constexpr (std::is_same_v<T, float>) return value.x;
    if constexpr (std::is_same_v<T, Vec2>) return Vec2(value);
    if constexpr (std::is_same_v<T, Color>) return {value.x, value.y, value.z, value.w};
}

template <class T, class Get, class Set>
StatePtr Animate(const Tracked& target, Get get, Set set, T to, float duration) {
    StatePtr state = TweenState::Launch(target, duration);
    state->get = [get] { return Pack(get()); };
    state->set = [set](Value value) { set(Unpack<T>(value)); };
    state->end = Pack(to);
    return state;
}

template <class Class, class T>
StatePtr AnimateProperty(Class& node, T (Class::*get)() const, void (Class::*set)(T), T to, float duration) {
    // Capturing the node by reference holds because it is also the target, whose lifetime the
    // state checks before it reads or writes the value.
    return Animate(
        node, [&node, get] { return (node.*get)(); }, [&node, set](T value) { (node.*set)(value); }, to, duration);
}

StatePtr AnimatePosition(Node& node, Vec2 to, float duration) {
    return AnimateProperty(node, &Node::Position, &Node::SetPosition, to, duration);
}

StatePtr AnimateScale(Node& node, Vec2 to, float duration) {
    return AnimateProperty<Node, Vec2>(node, &Node::Scale, &Node::SetScale, to, duration);
}

// Leaves the value where it is, apart from a swing that dies away.
Tween Swing(const StatePtr& state, std::function<Vec2(float)> offset) {
    // The factor 1 - t fades the swing out. The callers pass an end of zero, which as a relative
    // end makes the finish equal the start, so the detour alone moves the value.
    state->detour = [offset = std::move(offset)](float t) { return Pack(offset(t) * (1 - t)); };
    return Tween(state).SetRelative().SetEase(Ease::Linear);
}

Tween PunchValue(const StatePtr& state, Vec2 punch, int vibrato, float elasticity) {
    // A whole number of half waves brings the sine back to zero at the end, and at least two give
    // a swing to both sides: vibrato 10 over 0.5 seconds makes 5.
    const float halfWaves = std::max(2.f, std::floor(static_cast<float>(vibrato) * state->duration));
    return Swing(state, [=](float t) {
        const float wave = std::sin(t * halfWaves * PI);
        // Elasticity scales the swing back against the punch; 0 leaves just the swings along it.
        return punch * (wave < 0 ? wave * elasticity : wave);
    });
}

}  // namespace

Tween::Tween() = default;
Tween::Tween(const StatePtr& state) : m_state(state) {}
Tween::Tween(const Tween&) = default;
Tween& Tween::operator=(const Tween&) = default;
Tween::~Tween() = default;

template <class Change>
Tween Tween::With(Change change) const {
    if (const StatePtr state = Alive(m_state)) change(*state);
    return *this;
}

Tween Tween::SetEase(Ease ease, float overshoot, float period) const {
    return With([&](TweenState& state) {
        state.ease = ease;
        state.overshoot = overshoot;
        state.period = period;
    });
}

// A part's delay must be set before it joins a sequence: Adopt moves it into the part's place, and
// the sequence drives parts through GoTo, which doesn't look at the delay.
Tween Tween::SetDelay(float seconds) const {
    return With([&](TweenState& state) { state.delay = seconds; });
}

Tween Tween::SetLoops(int count, Loop loop) const {
    return With([&](TweenState& state) {
        // Zero loops would make the total duration zero; a negative count means endless.
        state.loops = count == 0 ? 1 : count;
        state.loop = loop;
    });
}

// Read when the tween begins, so it doesn't change one already under way.
Tween Tween::SetRelative() const {
    return With([](TweenState& state) { state.isRelative = true; });
}

Tween Tween::SetSpeedBased() const {
    return With([](TweenState& state) { state.isSpeedBased = true; });
}

Tween Tween::SetRealTime() const {
    return With([](TweenState& state) { state.isRealTime = true; });
}

Tween Tween::SetAmbient() const {
    return With([](TweenState& state) { state.pace.SetAmbient(true); });
}

Tween Tween::Keep() const {
    return With([](TweenState& state) { state.isKept = true; });
}

Tween Tween::OnStart(std::function<void()> callback) const {
    return With([&](TweenState& state) { state.onStart = std::move(callback); });
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    return With([&](TweenState& state) { state.onUpdate = std::move(callback); });
}

Tween Tween::OnStep(std::function<void()> callback) const {
    return With([&](TweenState& state) { state.onStep = std::move(callback); });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    return With([&](TweenState& state) { state.onComplete = std::move(callback); });
}

Tween Tween::Append(const Tween& tween) const {
    // A sequence 1 second long takes an appended 0.5 second tween at 1 and grows to 1.5; a Join of
    // 0.8 seconds then also starts at 1 and makes it 1.8.
    return With([&](TweenState& state) { Insert(state.lastAppendedAt = state.duration, tween); });
}

Tween Tween::Join(const Tween& tween) const {
    return With([&](const TweenState& state) { Insert(state.lastAppendedAt, tween); });
}

Tween Tween::Insert(float at, const Tween& tween) const {
    const StatePtr part = Alive(tween.m_state);
    return part ? With([&](TweenState& state) { state.Adopt(at, part); }) : *this;
}

Tween Tween::AppendInterval(float seconds) const {
    // The exchange returns the old duration, so a Join after an interval starts along with the
    // interval, not after it.
    return With(
        [&](TweenState& state) { state.lastAppendedAt = std::exchange(state.duration, state.duration + seconds); });
}

Tween Tween::AppendCallback(std::function<void()> callback) const {
    // An empty sequence has no length, so it completes as soon as the time reaches it, and that
    // runs the callback. A restarting loop rewinds it with the other parts, so it runs again.
    return With(
        [&](const TweenState& state) { Append(Tweens::Sequence(*state.target).OnComplete(std::move(callback))); });
}

Tween Tween::Play() const {
    return With([](TweenState& state) { state.isPaused = false; });
}

Tween Tween::Pause() const {
    return With([](TweenState& state) { state.isPaused = true; });
}

Tween Tween::Restart() const {
    // Rewind pauses the tween and clears its completion, so Play has to come after it. Play alone
    // doesn't move a completed tween.
    Rewind();
    return Play();
}

void Tween::Rewind() const {
    Pause().With([](TweenState& state) { state.Rewind(); });
}

void Tween::Seek(float seconds) const {
    With([&](TweenState& state) {
        // Sets the clock too, so that later steps go on from here: with a delay of 1, Seek(0.5)
        // leaves `elapsed` at 1.5. Callbacks stay silent unless the jump reaches the end.
        state.elapsed = state.delay + seconds;
        state.GoTo(seconds, /*quiet=*/seconds < state.TotalDuration());
    });
}

void Tween::Complete() const {
    With([](TweenState& state) {
        // Pushes the clock far past the end, even when paused; GoTo ignores it if the tween has
        // completed before.
        if (state.loops >= 0) state.Advance(std::numeric_limits<float>::max());
    });
}

void Tween::Kill(bool complete) const {
    // Completing may already kill the tween, and the next change then does nothing; a kept or
    // endless one still needs it.
    if (complete) Complete();
    With([](TweenState& state) { state.isKilled = true; });
}

bool Tween::IsAlive() const { return Alive(m_state) != nullptr; }

bool Tween::IsPlaying() const {
    const StatePtr state = Alive(m_state);
    return state && !state->isPaused && !state->isComplete;
}

float Tween::ElapsedFraction() const {
    // Locked without the check for life, so a tween that was killed by completing still answers 1
    // while its state exists.
    const StatePtr state = m_state.lock();
    if (!state) return 0;
    if (state->isComplete || state->duration <= 0) return 1;
    // With a delay of 1, a duration of 2 and 3 loops, 4 elapsed seconds are 1.5 cycles, a fraction
    // of 0.5.
    const double cycles = std::max(0.0, state->elapsed - state->delay) / state->duration;
    return static_cast<float>(state->loops < 0 ? cycles - std::floor(cycles) : std::min(1.0, cycles / state->loops));
}

Tween Tweens::Move(Node& node, Vec2 to, float duration) { return Tween(AnimatePosition(node, to, duration)); }

Tween Tweens::MoveX(Node& node, float to, float duration) {
    // Inside Tweens, `Value` names the function, which hides the alias above.
    return Value(
        node, [&node] { return node.Position().x; }, to, duration, [&node](float x) { node.SetX(x); });
}

Tween Tweens::MoveY(Node& node, float to, float duration) {
    return Value(
        node, [&node] { return node.Position().y; }, to, duration, [&node](float y) { node.SetY(y); });
}

Tween Tweens::MoveWorld(Node& node, Vec2 to, float duration) {
    return Tween(AnimateProperty(node, &Node::WorldPosition, &Node::SetWorldPosition, to, duration));
}

Tween Tweens::Scale(Node& node, Vec2 to, float duration) { return Tween(AnimateScale(node, to, duration)); }
Tween Tweens::Scale(Node& node, float to, float duration) { return Scale(node, Vec2(to), duration); }

Tween Tweens::Rotate(Node& node, float degrees, float duration) {
    return Tween(AnimateProperty(node, &Node::Rotation, &Node::SetRotation, degrees, duration));
}

Tween Tweens::Resize(Node& node, Vec2 to, float duration) {
    return Tween(AnimateProperty(node, &Node::Size, &Node::SetSize, to, duration));
}

Tween Tweens::FadeTree(Node& node, float to, float duration) {
    return Tween(AnimateProperty(node, &Node::Opacity, &Node::SetOpacity, to, duration));
}

Tween Tweens::Fade(Visual& visual, float to, float duration) {
    return Tween(AnimateProperty(visual, &Visual::Alpha, &Visual::SetAlpha, to, duration));
}

Tween Tweens::Tint(Visual& visual, Color to, float duration) {
    return Tween(AnimateProperty(visual, &Visual::GetColor, &Visual::SetColor, to, duration));
}

Tween Tweens::ScaleContent(Visual& visual, Vec2 to, float duration) {
    return Tween(AnimateProperty<Visual, Vec2>(visual, &Visual::ContentScale, &Visual::SetContentScale, to, duration));
}

Tween Tweens::ScaleContent(Visual& visual, float to, float duration) {
    return ScaleContent(visual, Vec2(to), duration);
}

Tween Tweens::Jump(Node& node, Vec2 to, float height, int jumps, float duration) {
    const StatePtr state = AnimatePosition(node, to, duration);
    state->detour = [=](float t) {
        // An arc peaks at `height` halfway: with 2 jumps, t = 0.25 is 0.5 within the first, and 4
        // * 0.5 * 0.5 is 1. `t` is already eased, so the ease also sets the rhythm of the jumps.
        const float within = glm::fract(t * static_cast<float>(jumps));
        return Pack(Vec2(0, height * 4 * within * (1 - within)));
    };
    return Tween(state);
}

Tween Tweens::Punch(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
    return PunchValue(AnimatePosition(node, {0, 0}, duration), punch, vibrato, elasticity);
}

Tween Tweens::PunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
    return PunchValue(AnimateScale(node, {0, 0}, duration), punch, vibrato, elasticity);
}

Tween Tweens::Shake(Node& node, Vec2 strength, float duration, int vibrato) {
    const int swings = std::max(2, RoundToInt(static_cast<float>(vibrato) * duration));
    std::vector<Vec2> stops{{0, 0}};
    // Fills swings + 2 stops, so that the index plus one below stays in range even if rounding
    // lifts `place` to `swings`. A turn of 110 to 250 degrees throws the next stop roughly to the
    // far side.
    for (float angle = Random::Cosmetic().Range(0.f, 360.f); stops.size() <= swings + 1;) {
        stops.push_back(DirectionAt(angle += Random::Cosmetic().Range(110.f, 250.f)) * strength);
    }
    return Swing(AnimatePosition(node, {0, 0}, duration), [=](float t) {
        const float place = t * static_cast<float>(swings);
        return Lerp(stops[FloorToInt(place)], stops[FloorToInt(place) + 1], glm::fract(place));
    });
}

Tween Tweens::Value(const Tracked& target, float from, float to, float duration, std::function<void(float)> set) {
    return Value(
        target, [from] { return from; }, to, duration, std::move(set));
}

Tween Tweens::Value(const Tracked& target, std::function<float()> get, float to, float duration,
                    std::function<void(float)> set) {
    return Tween(Animate(target, std::move(get), std::move(set), to, duration));
}

// Starts with no length and grows as parts are added. Fill it in the frame that makes it, as an
// empty one completes in its first step unless delayed or paused. With the linear ease, parts keep
// their own pace.
Tween Tweens::Sequence(const Tracked& target) { return Tween(TweenState::Launch(target, 0)).SetEase(Ease::Linear); }

}  // namespace mv
