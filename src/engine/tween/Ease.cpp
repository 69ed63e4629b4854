/*
 * Maps a tween's elapsed fraction to an eased one. Eased splits the ease into a curve and a
 * direction, and builds the out and in-out forms by mirroring what EaseIn computes.
 */
#include <cmath>

#include "engine/tween/Tween.h"

namespace mv {
namespace {

// After `Linear`, the eases come in threes: in, out, and in-out of one curve.
enum class Curve { Sine, Quad, Cubic, Quart, Expo, Back, Elastic, Bounce };

// Parabolas that meet at 1: 7.5625 is 2.75 squared, so the first climbs from 0 to 1 by t = 1 /
// 2.75, and the second dips to 0.75.
float BounceOut(float t) {
    constexpr float STEEPNESS = 7.5625f;
    const auto arc = [t](float centre, float low) { return STEEPNESS * (t - centre) * (t - centre) + low; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float ElasticIn(float t, float amplitude, float period) {
    if (period <= 0) period = 0.3f;
    // Below 1 the arcsine has no value. The phase makes the curve end on 1.
    amplitude = std::max(amplitude, 1.f);
    const float phase = std::asin(1 / amplitude);
    return -amplitude * std::exp2(10 * (t - 1)) * std::sin((t - 1) * 2 * PI / period - phase);
}

float EaseIn(Curve curve, float t, float overshoot, float period) {
    switch (curve) {
        case Curve::Sine: return 1 - std::cos(t * PI / 2);
        case Curve::Quad: return t * t;
        case Curve::Cubic: return t * t * t;
        case Curve::Quart: return t * t * t * t;
        case Curve::Expo: return std::exp2(10 * (t - 1));
        case Curve::Back: return t * t * ((overshoot + 1) * t - overshoot);
        case Curve::Elastic: return ElasticIn(t, overshoot, period);
        case Curve::Bounce: return 1 - BounceOut(1 - t);
    }
}

}  // namespace

float Eased(Ease ease, float t, float overshoot, float period) {
    // Keeps the ends exact: Expo would give 2^-10 at 0.
    if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
    // OutBack is 17: index 16 gives curve 5, Back, and remainder 1, out.
    const int index = static_cast<int>(ease) - 1;
    const auto in = [&](float at) { return EaseIn(static_cast<Curve>(index / 3), at, overshoot, period); };
    if (index % 3 == 0) return in(t);
    if (index % 3 == 1) return 1 - in(1 - t);
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace mv
