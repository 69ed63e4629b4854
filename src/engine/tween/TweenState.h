// What a `Tween` refers to: either one value under way, or a sequence of others.
#pragma once

#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace mv {

struct TweenState {
    using Value = glm::vec4;
    struct Part {
        float at;
        std::shared_ptr<TweenState> tween;
    };

    // Adds a new tween to those that run.
    static std::shared_ptr<TweenState> Launch(const Tracked& target, float duration);

    bool IsAlive() const { return !isKilled && lifetime.IsAlive(); }
    // Of all loops; infinite when it is endless.
    double TotalDuration() const;
    void Advance(float seconds);
    // Shows the state at that time after the delay. Callbacks run only when not `quiet`.
    void GoTo(double time, bool quiet);
    void Rewind();
    void Adopt(float at, const std::shared_ptr<TweenState>& part);

    const Tracked* target = nullptr;
    Lifetime lifetime;
    std::function<Value()> get;
    std::function<void(Value)> set;
    // Added to the value, by the eased fraction: the arc of a jump, or a shake.
    std::function<Value(float)> detour;
    Value end{0};
    std::vector<Part> parts;
    float lastAppendedAt = 0;

    float duration = 0;
    float delay = 0;
    int loops = 1;
    Loop loop = Loop::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = DEFAULT_OVERSHOOT;
    float period = 0;
    bool isRelative = false;
    bool isSpeedBased = false;
    bool isRealTime = false;
    bool isKept = false;
    Time::Pace pace;
    std::function<void()> onStart, onUpdate, onStep, onComplete;

    // Counts the delay too.
    double elapsed = 0;
    std::int64_t launchFrame = 0;
    bool isPaused = false;
    bool isComplete = false;
    bool isKilled = false;
    bool isPart = false;

private:
    void Begin(bool quiet);
    void EndCycle(bool quiet);
    void Show(float fraction, bool quiet);
    void ShowParts(float time, bool quiet);
    void Notify(const std::function<void()>& callback, bool quiet) const;

    Value m_start{0};
    Value m_finish{0};
    std::int64_t m_cycle = 0;
    float m_partTime = 0;
    bool m_hasBegun = false;
};

}  // namespace mv
