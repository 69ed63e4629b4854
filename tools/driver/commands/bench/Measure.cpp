#include "driver/commands/bench/Measure.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/render/Painter.h"

namespace {
thread_local std::int64_t g_allocations = 0;
}

#if !__has_feature(address_sanitizer)
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
#endif

namespace mv {

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1)));
}

std::int64_t AllocationCount() { return g_allocations; }

double ResidentMegabytes() {
    double total = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void FrameCosts::Measure(Engine& engine) {
    const std::int64_t before = AllocationCount();
    const double cost = MillisecondsOf([&] {
        engine.Step();
        mostDrawCalls = std::max(mostDrawCalls, engine.Paint().Batches().size());
    });
    if (AllocationCount() != before) ++allocatingFrames;
    milliseconds.push_back(cost);
}

void Report::AtMost(const std::string& what, double figure, double goal, const char* unit) {
    Print(what, figure, "at most", goal, unit, figure <= goal);
}

void Report::AtLeast(const std::string& what, double figure, double goal, const char* unit) {
    Print(what, figure, "at least", goal, unit, figure >= goal);
}

void Report::Print(const std::string& what, double figure, const char* bound, double goal, const char* unit,
                   bool isMet) {
    ++m_figures;
    m_met += isMet ? 1 : 0;
    fmt::print("{:<62}{:>9.2f} {:<3} goal: {} {}{}\n", what, figure, unit, bound, goal, isMet ? "" : "   MISSED");
}

std::string Report::Summary() const { return fmt::format("{} of {} goals met", m_met, m_figures); }

}  // namespace mv
