/*
 * Makes repeatable draws by stepping a 64-bit state and scrambling the result. The rules and the
 * cosmetics each have a process-wide stream, and seeding restarts both.
 */
#include "engine/core/Random.h"

namespace mv {

// SplitMix64.
std::uint64_t RandomStream::Next() {
    std::uint64_t mixed = m_state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, as the span from a large negative to a large positive int
    // overflows an int.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

// The top 24 bits fit a float exactly, so the largest draw, 16777215 / 16777216, stays below 1.
float RandomStream::Value() { return static_cast<float>(Next() >> 40) / (1 << 24); }

RandomStream& Random::Shared() {
    static RandomStream stream(1);
    return stream;
}

RandomStream& Random::Cosmetic() {
    static RandomStream stream(2);
    return stream;
}

void Random::Seed(std::uint64_t seed) {
    Shared() = RandomStream(seed);
    Cosmetic() = RandomStream(~seed);
}

}  // namespace mv
