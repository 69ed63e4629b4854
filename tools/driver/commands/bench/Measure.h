// The instruments of `tools/drive bench`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "driver/Hands.h"

namespace mv {

double MillisecondsOf(const std::function<void()>& work);
double Percentile(std::vector<double> values, double fraction);
// By `new`, since the process began. Always 0 under the sanitizers, which have their own allocator.
std::int64_t AllocationCount();
double ResidentMegabytes();

// The cost of frames: their update and the building of their draw list.
struct FrameCosts {
    void Measure(Engine& engine);

    std::vector<double> milliseconds;
    std::size_t mostDrawCalls = 0;
    int allocatingFrames = 0;
};

// Prints each figure beside its goal.
class Report {
public:
    void AtMost(const std::string& what, double figure, double goal, const char* unit = "");
    void AtLeast(const std::string& what, double figure, double goal, const char* unit = "");
    std::string Summary() const;

private:
    void Print(const std::string& what, double figure, const char* bound, double goal, const char* unit, bool isMet);

    int m_figures = 0;
    int m_met = 0;
};

}  // namespace mv
