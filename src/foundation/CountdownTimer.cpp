/*
 * Gathers real frame time and takes it off the remaining span in steps of one second, raising the
 * callback after each step, until InitTimer or Reset sets the state anew or the span runs out.
 */
#include "foundation/CountdownTimer.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Time.h"

namespace mv {
namespace {
constexpr TimeSpan ONE_SECOND = TimeSpan::FromMilliseconds(1000);
}

MV_NODE_TYPE(CountdownTimer);

TimeSpan CountdownTimer::InitTimer(DateTime current, DateTime target) {
    m_time = 0;
    m_isStopped = target - current <= ONE_SECOND;
    m_timeSpan = m_isStopped ? TimeSpan() : target - current;
    spdlog::info("Initialized countdown timer");
    return m_timeSpan;
}

void CountdownTimer::Reset(bool resetCallback) {
    m_isStopped = true;
    m_time = 0;
    m_timeSpan = {};
    if (resetCallback) CountdownTimerCallback.Clear();
}

std::string CountdownTimer::ToStringTimeSpan(TimeSpan span) {
    return fmt::format("{:02}:{:02}:{:02}", static_cast<int>(span.TotalHours()), span.Minutes(), span.Seconds());
}

void CountdownTimer::Update() {
    if (m_isStopped) return;
    m_time += Time::RealDelta();
    // The fraction stays for later frames: 0.7 and 0.5 make one step and leave 0.2.
    while (m_time >= 1) {
        // Before the callback, which may start the timer anew.
        m_time -= 1;
        m_timeSpan = m_timeSpan - ONE_SECOND;
        // 2.4 seconds step to 1.4, then to 0.4, which becomes zero.
        if (m_timeSpan < ONE_SECOND) {
            m_isStopped = true;
            m_timeSpan = {};
        }
        CountdownTimerCallback.Raise(*this);
    }
}

}  // namespace mv
