// The frame clock, in seconds. Game time follows the time scale; real time does not.
#pragma once

#include <cstdint>

namespace mv::Time {

float Delta();
float RealDelta();
double Elapsed();
double RealElapsed();
std::int64_t Frame();
float Scale();
void SetScale(float scale);

// For the engine's loop.
void Advance(float realDelta);
// Stepped time makes the device clock follow the frames instead of the wall.
void Restart(bool stepped);
// Moves the device clock, as when a test lets a night pass.
void ShiftDeviceClock(double seconds);
std::int64_t DeviceClockMilliseconds();

}  // namespace mv::Time
