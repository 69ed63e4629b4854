// The frame clock, in seconds. Game time follows the time scale; real time does not.
#pragma once

#include <cstdint>
#include <optional>

namespace mv::Time {

float Delta();
float RealDelta();
// The seconds that passed on the device since the last frame began. A frame's real delta is held short after a long
// frame, or a wait that the frames stood still for; this is not. Stepped, it is the real delta.
double PassedDelta();
double Elapsed();
double RealElapsed();
std::int64_t Frame();
float Scale();
void SetScale(float scale);

// Ambient motion only livens a screen that is otherwise at rest: a twinkle, a glow, an idle bob. It moves in steps of
// about this many seconds of real time, all in the same frames, so that the window draws it at that rate and shows
// nothing new in the frames between.
inline constexpr float AMBIENT_STEP = 1.f / 15;
// Whether ambient motion takes its step in this frame.
bool IsAmbientFrame();

// Whether the changes made now are ambient motion, as they are while an ambient tween or ambient motion of a node's
// own runs: the window may then let them wait a little. Each of these says so, or not, for as long as it lives.
class AmbientMotion {
public:
    explicit AmbientMotion(bool isAmbient = true);
    ~AmbientMotion();
    AmbientMotion(const AmbientMotion&) = delete;
    AmbientMotion& operator=(const AmbientMotion&) = delete;

private:
    bool m_wasAmbient;
};
bool IsAmbientMotion();

// The time that passes for one motion: for ambient motion, held back between its steps.
class Pace {
public:
    void SetAmbient(bool isAmbient) { m_isAmbient = isAmbient; }
    bool IsAmbient() const { return m_isAmbient; }
    // The seconds by which the motion moves in this frame, or none while ambient motion waits for its step.
    std::optional<float> Take(float delta);

private:
    float m_held = 0;
    bool m_isAmbient = false;
};

// For the engine's loop.
void Advance(float realDelta);
// Stepped time makes the device clock follow the frames instead of the wall.
void Restart(bool stepped);
// Moves the device clock, as when a test lets a night pass.
void ShiftDeviceClock(double seconds);
std::int64_t DeviceClockMilliseconds();

}  // namespace mv::Time
