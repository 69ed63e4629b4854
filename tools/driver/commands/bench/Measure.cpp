/*
 * Times work, counts heap allocations, reads memory and CPU figures from /proc, and sets figures
 * against goals. FrameCosts::Measure puts the timer around one frame and compares the allocation
 * counter on either side of it. Report keeps two tallies, figures and goals met, and Print raises
 * both as it writes a line. InProcessOfItsOwn runs work in a forked child, which sends its two
 * tallies back through a pipe for the parent to add.
 */
#include "driver/commands/bench/Measure.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/render/Painter.h"

namespace {
// Each thread has its own count, so the increment needs no lock, and a difference taken on one
// thread shows nothing of what the others allocated.
thread_local std::int64_t g_allocations = 0;
}

#if !__has_feature(address_sanitizer)
// The default array form calls this one, so `new T[n]` is counted too. The memory comes from
// malloc, so the operator delete below has to be replaced along with it.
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

// Sorts its own copy and takes the element at the rank rounded down, without interpolating: ten
// values at 0.95 give 0.95 * 9 = 8.55, so index 8, the ninth smallest. Needs at least one value
// and a fraction from 0 to 1.
double Percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1)));
}

std::int64_t AllocationCount() { return g_allocations; }

double ResidentMegabytes() {
    double total = 0;
    double resident = 0;
    // Both numbers are in pages and the first is the whole address space, read only to get past
    // it. 25600 resident pages of 4096 bytes make 100 MB.
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double HighestResidentMegabytes() {
    double kilobytes = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The label is six characters long; stod skips the blanks after it and stops at the unit.
        if (line.starts_with("VmHWM:")) kilobytes = std::stod(line.substr(6));
    }
    // From here on, the most counts from what is resident now.
    std::ofstream("/proc/self/clear_refs") << 5;
    return kilobytes / 1024;
}

double CpuSeconds() {
    // The name may itself hold blanks and brackets, so the search is for the last closing one.
    const std::string stat = Files::Read("/proc/self/stat").value();
    // After the name in brackets come the state and ten more fields, then the user and system ticks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string skipped;
    for (int i = 0; i < 11; ++i) fields >> skipped;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void FrameCosts::Measure(Engine& engine) {
    const std::int64_t before = AllocationCount();
    const double cost = MillisecondsOf([&] {
        engine.Step();
        mostDrawCalls = std::max(mostDrawCalls, engine.Paint().Batches().size());
    });
    // Counts frames, not allocations: a frame that allocates 500 times adds one.
    if (AllocationCount() != before) ++allocatingFrames;
    // Stored after the counts are compared, so that growth of this vector is not charged to the
    // frame.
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
    // Both tallies move here together, so IsMet can compare them; a report without figures is met.
    m_met += isMet ? 1 : 0;
    fmt::print("{:<62}{:>9.2f} {:<3} goal: {} {}{}\n", what, figure, unit, bound, goal, isMet ? "" : "   MISSED");
}

void Report::InProcessOfItsOwn(const std::string& what, const std::function<void(Report&)>& work) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) throw std::runtime_error("No pipe for a process of its own");
    std::array<int, 2> counts{};
    // The child inherits a copy of the unwritten buffer, and would print it a second time when it
    // flushes.
    std::fflush(stdout);
    if (const pid_t child = fork(); child != 0) {
        // While the parent held this end open, its read would not end if the child died without
        // writing.
        close(ends[1]);
        const bool isWhole = read(ends[0], counts.data(), sizeof(counts)) == sizeof(counts);
        close(ends[0]);
        waitpid(child, nullptr, 0);
        // Goes to Print directly, since AtMost would count a figure of 0 against a goal of 0 as
        // met.
        if (!isWhole) return Print(what + ": ended before its figures", 0, "at most", 0, "", false);
        m_figures += counts[0];
        m_met += counts[1];
        return;
    }
    close(ends[0]);
    // Starts from zero, so the parent's earlier tallies are not sent back and added twice.
    Report own;
    try {
        work(own);
    } catch (const std::exception& error) {
        own.Print(fmt::format("{}: {}", what, error.what()), 0, "at most", 0, "", false);
    }
    counts = {own.m_figures, own.m_met};
    std::fflush(stdout);
    [[maybe_unused]] const auto written = write(ends[1], counts.data(), sizeof(counts));
    // Leaves without the exit handlers and static destructors inherited from the parent. It does
    // not flush stdio either, hence the fflush above.
    _exit(0);
}

std::string Report::Summary() const { return fmt::format("{} of {} goals met", m_met, m_figures); }

}  // namespace mv
