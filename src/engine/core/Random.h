// Chance. The rules draw from `Random`, so that one seed repeats a whole run.
#pragma once

#include <cstdint>
#include <utility>

namespace mv {

// A generator whose draws are the same on every machine.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) : m_state(seed) {}

    // From `min` up to but not including `max`; `min` when the range is empty.
    int Range(int min, int max);
    float Range(float min, float max);
    // From 0 up to but not including 1.
    float Value();

private:
    std::uint64_t Next();

    std::uint64_t m_state;
};

namespace Random {

void Seed(std::uint64_t seed);
RandomStream& Shared();
// For what is only seen or heard: drawing from it leaves the rules' sequence alone.
RandomStream& Cosmetic();

inline int Range(int min, int max) { return Shared().Range(min, max); }
inline float Range(float min, float max) { return Shared().Range(min, max); }
inline float Value() { return Shared().Value(); }

template <class List>
void Shuffle(List& list, RandomStream& stream = Shared()) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[stream.Range(0, i + 1)]);
}

}  // namespace Random
}  // namespace mv
