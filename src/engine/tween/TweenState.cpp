/*
 * Moves the running tweens. Step asks a tween's pace for the seconds to move, Advance adds them to
 * its clock, and GoTo turns the time after the delay into a loop and a fraction, which Show writes
 * to the value or hands to a sequence's parts as a time. Callbacks and setters can kill a tween or
 * its target, so life is checked again along the way.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Time.h"

namespace mv {
namespace {

// Sums of frame times fall a hair short of round durations. Routines allow less, so a tween is never the later one.
constexpr double TOLERANCE = 2e-5;

// Callbacks can launch tweens, so the list is walked by index and swept only after a step.
std::vector<std::shared_ptr<TweenState>> g_tweens;

void ForEachOf(const Tracked& target, const std::function<void(const Tween&)>& visit) {
    // Counted first, so tweens launched by a callback during the walk aren't visited. Parts are
    // left to their sequence.
    for (std::size_t i = 0, count = g_tweens.size(); i < count; ++i) {
        if (g_tweens[i]->target == &target && !g_tweens[i]->isPart) visit(Tween(g_tweens[i]));
    }
}

}  // namespace

std::shared_ptr<TweenState> TweenState::Launch(const Tracked& target, float duration) {
    const auto& tween = g_tweens.emplace_back(std::make_shared<TweenState>());
    tween->target = &target;
    tween->lifetime = target.GetLifetime();
    tween->duration = std::max(duration, 0.f);
    // Step skips a tween in this frame, which lets the caller finish its settings.
    tween->launchFrame = Time::Frame();
    return tween;
}

double TweenState::TotalDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : double{duration} * loops;
}

void TweenState::Advance(float seconds) {
    elapsed += seconds;
    if (elapsed + TOLERANCE >= delay) GoTo(std::max(0.0, elapsed - delay), /*quiet=*/false);
}

void TweenState::Notify(const std::function<void()>& callback, bool quiet) const {
    // Asks for the target's life, not IsAlive, as GoTo marks a finished tween killed before it
    // calls back.
    if (quiet || !callback || !lifetime.IsAlive()) return;
    // A copy, because the callback may replace itself.
    const std::function<void()> running = callback;
    running();
}

void TweenState::Begin(bool quiet) {
    m_hasBegun = true;
    // Runs before the start value is read, so the callback can still set it.
    Notify(onStart, quiet);
    if (!get || !IsAlive()) return;
    m_start = get();
    m_finish = isRelative ? m_start + end : end;
    // Speed 200 over a distance of 100 gives 0.5 seconds; the flag is cleared so that a second
    // beginning doesn't divide again.
    if (std::exchange(isSpeedBased, false) && duration > 0) duration = glm::distance(m_start, m_finish) / duration;
}

void TweenState::GoTo(double time, bool quiet) {
    if (!m_hasBegun && IsAlive()) Begin(quiet);
    const bool isAtEnd = time + TOLERANCE >= TotalDuration();
    if (!IsAlive() || (isAtEnd && isComplete)) return;

    const std::int64_t running = duration > 0 && !isAtEnd ? static_cast<std::int64_t>(time / duration) : 0;
    // With a duration of 2 and 3 loops, time 5 is cycle 2 at 0.5. Time 6 stays in cycle 2 at 1,
    // rather than opening a fourth loop.
    const std::int64_t cycle = isAtEnd ? std::max(loops - 1, 0) : running;
    // Going back in time lowers the count without calling back.
    m_cycle = std::min(m_cycle, cycle);
    while (m_cycle < cycle && IsAlive()) EndCycle(quiet);
    if (!IsAlive()) return;
    Show(isAtEnd || duration <= 0 ? 1 : static_cast<float>(time / duration - static_cast<double>(cycle)), quiet);
    if (!quiet && onUpdate) onUpdate();

    const bool wasComplete = std::exchange(isComplete, isAtEnd);
    if (!isAtEnd || wasComplete || !IsAlive()) return;
    isKilled = !isKept && !isPart;
    Notify(onStep, quiet);
    Notify(onComplete, quiet);
}

void TweenState::EndCycle(bool quiet) {
    // Shown before the count goes up, since the direction of a yoyo and the offset of an
    // incremental loop depend on it.
    Show(1, quiet);
    ++m_cycle;
    // -1 lies before a part placed at 0 or later, so those already reached are rewound.
    if (loop == Loop::Restart) ShowParts(-1, /*quiet=*/true);
    if (loop == Loop::Incremental) {
        // The parts begin anew, from wherever the last cycle left their values.
        for (const Part& part : parts) part.tween->m_hasBegun = part.tween->isComplete = false;
        m_partTime = 0;
    }
    Notify(onStep, quiet);
}

void TweenState::Show(float fraction, bool quiet) {
    const bool isGoingBack = loop == Loop::Yoyo && m_cycle % 2 == 1;
    const float eased = Eased(ease, isGoingBack ? 1 - fraction : fraction, overshoot, period);
    if (!set) return ShowParts(eased * duration, quiet);
    // From 10 to 15, at an eased 0.5 in cycle 2, progress is 2.5 and the value 22.5.
    const float progress = loop == Loop::Incremental ? eased + static_cast<float>(m_cycle) : eased;
    const Value value = progress == 1 ? m_finish : m_start + (m_finish - m_start) * progress;
    set(detour && eased > 0 && eased < 1 ? value + detour(eased) : value);
}

// Going backwards takes the parts in reverse, so that the earliest one to touch a value has the last word.
void TweenState::ShowParts(float time, bool quiet) {
    const float previous = std::exchange(m_partTime, time);
    const bool isBackwards = time < previous;
    for (std::size_t i = 0; i < parts.size() && IsAlive(); ++i) {
        // Copied, since a callback may change `parts`.
        const Part part = parts[isBackwards ? parts.size() - 1 - i : i];
        if (time + TOLERANCE >= part.at) {
            // A part that has finished ignores this, and so doesn't overwrite a later one's value.
            part.tween->GoTo(std::max(0.f, time - part.at), quiet);
        } else if (previous + TOLERANCE >= part.at) {
            part.tween->Rewind();
        }
    }
}

void TweenState::Rewind() {
    elapsed = 0;
    m_cycle = 0;
    isComplete = false;
    // Before the beginning there is no start value to go back to. m_hasBegun stays set, so a
    // restart uses the start value read first and doesn't call onStart again.
    if (!m_hasBegun || !IsAlive()) return;
    if (set) return set(m_start);
    ShowParts(-1, /*quiet=*/true);
}

void TweenState::Adopt(float at, const std::shared_ptr<TweenState>& part) {
    part->isPart = true;
    // An endless part would make the sequence's length infinite.
    if (part->loops < 0) part->loops = 1;
    at += std::exchange(part->delay, 0);
    // Sorted by start; parts that start together keep the order in which they were added.
    parts.insert(std::ranges::upper_bound(parts, at, {}, &Part::at), {at, part});
    duration = std::max(duration, at + static_cast<float>(part->TotalDuration()));
}

bool Tweens::IsTweening(const Tracked& target) {
    bool isTweening = false;
    ForEachOf(target, [&](const Tween& tween) { isTweening |= tween.IsPlaying(); });
    return isTweening;
}

void Tweens::Complete(const Tracked& target) { ForEachOf(target, &Tween::Complete); }
void Tweens::Pause(const Tracked& target) { ForEachOf(target, &Tween::Pause); }
void Tweens::Play(const Tracked& target) { ForEachOf(target, &Tween::Play); }

void Tweens::Kill(const Tracked& target, bool complete) {
    ForEachOf(target, [complete](const Tween& tween) { tween.Kill(complete); });
}

void Tweens::KillAll() {
    for (const std::shared_ptr<TweenState>& tween : g_tweens) tween->isKilled = true;
}

void Tweens::Step() {
    for (std::size_t i = 0, count = g_tweens.size(); i < count; ++i) {
        // The state lives on the heap, so this reference holds even if a launch makes the list
        // grow.
        TweenState& tween = *g_tweens[i];
        if (tween.isPart || tween.isPaused || tween.isComplete || tween.launchFrame == Time::Frame()) continue;
        if (!tween.IsAlive()) continue;
        if (const auto seconds = tween.pace.Take(tween.isRealTime ? Time::RealDelta() : Time::Delta())) {
            const Time::AmbientMotion motion(tween.pace.IsAmbient());
            tween.Advance(*seconds);
        }
    }
    // A part leaves the list here but lives on through its sequence's pointer.
    std::erase_if(g_tweens,
                  [](const std::shared_ptr<TweenState>& tween) { return tween->isPart || !tween->IsAlive(); });
}

}  // namespace mv
