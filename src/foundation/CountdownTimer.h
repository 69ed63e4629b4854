// Counts a remaining time down in whole seconds of real time.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Node.h"

namespace mv {

class CountdownTimer : public Node {
public:
    // After every second. The last one already sees `IsTimerEnded`.
    Event<CountdownTimer&> CountdownTimerCallback;

    // With one second or less to go it ends at once, without a callback. Returns the remaining time.
    TimeSpan InitTimer(DateTime current, DateTime target);
    void Reset(bool resetCallback);
    bool IsTimerEnded() const { return m_isStopped; }
    TimeSpan Remaining() const { return m_timeSpan; }

    // Like "26:05:07".
    std::string ToString() const { return ToStringTimeSpan(m_timeSpan); }
    static std::string ToStringTimeSpan(TimeSpan span);

protected:
    void Update() override;

private:
    TimeSpan m_timeSpan;
    float m_time = 0;
    bool m_isStopped = true;
};

}  // namespace mv
