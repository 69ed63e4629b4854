#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

namespace mv::Time {
namespace {

// A step a little early is taken all the same, as sums of frame times fall a hair short of it: at 60 frames a second,
// ambient motion then steps in every fourth one.
constexpr float AMBIENT_EARLINESS = 0.004f;

struct Clock {
    float delta = 0;
    float realDelta = 0;
    double passedDelta = 0;
    float scale = 1;
    double elapsed = 0;
    double realElapsed = 0;
    double deviceShift = 0;
    std::int64_t frame = 0;
    float sinceAmbientStep = 0;
    bool isAmbientFrame = false;
    std::optional<std::int64_t> steppedSince;
    // Unstepped, when the last frame began by the device's steady clock.
    std::chrono::steady_clock::time_point frameBegan;
};
Clock g_clock;
bool g_isAmbientMotion = false;

std::int64_t WallMilliseconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace

float Delta() { return g_clock.delta; }
float RealDelta() { return g_clock.realDelta; }
double PassedDelta() { return g_clock.passedDelta; }
double Elapsed() { return g_clock.elapsed; }
double RealElapsed() { return g_clock.realElapsed; }
std::int64_t Frame() { return g_clock.frame; }
float Scale() { return g_clock.scale; }
void SetScale(float scale) { g_clock.scale = scale; }
bool IsAmbientFrame() { return g_clock.isAmbientFrame; }

AmbientMotion::AmbientMotion(bool isAmbient) : m_wasAmbient(std::exchange(g_isAmbientMotion, isAmbient)) {}
AmbientMotion::~AmbientMotion() { g_isAmbientMotion = m_wasAmbient; }
bool IsAmbientMotion() { return g_isAmbientMotion; }

std::optional<float> Pace::Take(float delta) {
    if (!m_isAmbient) return delta;
    m_held += delta;
    if (!IsAmbientFrame()) return std::nullopt;
    return std::exchange(m_held, 0.f);
}

void Advance(float realDelta) {
    g_clock.realDelta = realDelta;
    g_clock.passedDelta = realDelta;
    if (!g_clock.steppedSince) {
        const auto began = std::chrono::steady_clock::now();
        g_clock.passedDelta = std::chrono::duration<double>(began - std::exchange(g_clock.frameBegan, began)).count();
    }
    g_clock.delta = realDelta * g_clock.scale;
    g_clock.realElapsed += realDelta;
    g_clock.elapsed += g_clock.delta;
    ++g_clock.frame;
    // A long frame is not caught up with by steps in the frames that follow.
    float& since = g_clock.sinceAmbientStep;
    since += realDelta;
    g_clock.isAmbientFrame = since + AMBIENT_EARLINESS >= AMBIENT_STEP;
    if (g_clock.isAmbientFrame) since = since >= 2 * AMBIENT_STEP ? 0 : std::max(since - AMBIENT_STEP, 0.f);
}

void Restart(bool stepped) {
    g_clock = {};
    if (stepped) g_clock.steppedSince = WallMilliseconds();
    g_clock.frameBegan = std::chrono::steady_clock::now();
}

void ShiftDeviceClock(double seconds) { g_clock.deviceShift += seconds; }

std::int64_t DeviceClockMilliseconds() {
    if (g_clock.steppedSince) {
        return *g_clock.steppedSince + std::llround((g_clock.realElapsed + g_clock.deviceShift) * 1000);
    }
    return WallMilliseconds() + std::llround(g_clock.deviceShift * 1000);
}

}  // namespace mv::Time
