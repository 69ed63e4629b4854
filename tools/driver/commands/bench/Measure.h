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
// The most that was resident since the last call, as /proc keeps it; the first call counts from the process's start.
double HighestResidentMegabytes();
// Seconds of CPU that every thread of this process has used so far, as /proc counts them.
double CpuSeconds();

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
    bool IsMet() const { return m_met == m_figures; }
    // Runs the work in a process of its own, whose figures count here: nothing loaded in this one reaches them, and
    // an end before the work is done is a missed goal.
    void InProcessOfItsOwn(const std::string& what, const std::function<void(Report&)>& work);

private:
    void Print(const std::string& what, double figure, const char* bound, double goal, const char* unit, bool isMet);

    int m_figures = 0;
    int m_met = 0;
};

}  // namespace mv
