// Animations of a value over time. A tween starts by itself in the next frame, reads its start value when its delay is
// over, runs on while its target is inactive, and dies with its target.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace mv {

class Node;
class Visual;
struct TweenState;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;
// `overshoot` is also the amplitude of the elastic eases.
float Eased(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT, float period = 0);

enum class Loop { Restart, Yoyo, Incremental };
inline constexpr int FOREVER = -1;

// A reference to a tween or a sequence. Every operation on an empty or dead one does nothing.
class Tween {
public:
    Tween();
    explicit Tween(const std::shared_ptr<TweenState>& state);
    Tween(const Tween&);
    Tween& operator=(const Tween&);
    ~Tween();

    // A tween's default is `OutQuad`, a sequence's `Linear`.
    Tween SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT, float period = 0) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, Loop loop = Loop::Restart) const;
    // The end value is added to the start value.
    Tween SetRelative() const;
    // The duration given is a speed, in units a second.
    Tween SetSpeedBased() const;
    Tween SetRealTime() const;
    // Moves only in the steps of ambient motion (`Time::AMBIENT_STEP`): for loops that merely liven a still screen.
    Tween SetAmbient() const;
    // Stays alive after completing, so that it can be restarted.
    Tween Keep() const;
    // Each replaces the earlier callback of its kind.
    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    // At the end of every loop.
    Tween OnStep(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;

    // For sequences, which take over the tweens they are given. `Join` runs beside the last one appended.
    Tween Append(const Tween& tween) const;
    Tween Join(const Tween& tween) const;
    Tween Insert(float at, const Tween& tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(std::function<void()> callback) const;

    Tween Play() const;
    Tween Pause() const;
    Tween Restart() const;
    // Back to the start value, paused.
    void Rewind() const;
    // Jumps to that many seconds after the delay.
    void Seek(float seconds) const;
    // Jumps to the end and calls the completion callback, once. An endless tween is left alone.
    void Complete() const;
    void Kill(bool complete = false) const;

    bool IsAlive() const;
    bool IsPlaying() const;
    // Of all its loops; of the current one when it is endless.
    float ElapsedFraction() const;

private:
    template <class Change>
    Tween With(Change change) const;

    std::weak_ptr<TweenState> m_state;
};

namespace Tweens {

Tween Move(Node& node, Vec2 to, float duration);
Tween MoveX(Node& node, float to, float duration);
Tween MoveY(Node& node, float to, float duration);
Tween MoveWorld(Node& node, Vec2 to, float duration);
Tween Scale(Node& node, Vec2 to, float duration);
Tween Scale(Node& node, float to, float duration);
Tween Rotate(Node& node, float degrees, float duration);
Tween Resize(Node& node, Vec2 to, float duration);
// The opacity of a whole subtree.
Tween FadeTree(Node& node, float to, float duration);
// The alpha, colour and content scale of one sprite or label.
Tween Fade(Visual& visual, float to, float duration);
Tween Tint(Visual& visual, Color to, float duration);
Tween ScaleContent(Visual& visual, Vec2 to, float duration);
Tween ScaleContent(Visual& visual, float to, float duration);
// Moves to `to` in `jumps` arcs of that height.
Tween Jump(Node& node, Vec2 to, float height, int jumps, float duration);
// These swing about the start value, `vibrato` times a second, and end on it.
Tween Punch(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Node& node, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween Shake(Node& node, Vec2 strength, float duration, int vibrato = 10);
// Any number.
Tween Value(const Tracked& target, float from, float to, float duration, std::function<void(float)> set);
Tween Value(const Tracked& target, std::function<float()> get, float to, float duration,
            std::function<void(float)> set);
Tween Sequence(const Tracked& target);

bool IsTweening(const Tracked& target);
void Complete(const Tracked& target);
void Kill(const Tracked& target, bool complete = false);
void Pause(const Tracked& target);
void Play(const Tracked& target);
// Without completing them.
void KillAll();

// For the engine's loop.
void Step();

}  // namespace Tweens
}  // namespace mv
