/*
 * Runs each started coroutine as a fiber: a stack of frames whose innermost is resumed until it
 * leaves a wait, or the stack empties or fails. Awaiting a routine pushes its frame; awaiting a
 * wait stores it in the fiber, and a later step resumes the fiber once that wait is due. Stopped
 * fibers stay listed until the end-of-frame step or a full stop removes them. Nothing here locks,
 * so all of it belongs on one thread.
 */
#include "engine/core/Routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace mv {

// A started routine together with the routines that it is awaiting, innermost last.
class Fiber {
public:
    Fiber(const Tracked& owner, Routine root) : m_owner(&owner), m_ownerLife(owner.GetLifetime()) {
        // Moving a routine hands over only its handle, so the frame pushed here stays valid after
        // the move below.
        Descend(root.m_frame);
        m_root = std::move(root);
    }

    bool IsStopped() const { return m_isStopped; }
    bool BelongsTo(const Tracked& owner) const { return m_owner == &owner; }

    // A member routine is tied to its own node as well as to the fiber's owner, so one dead node
    // anywhere in the chain of awaits ends the whole fiber.
    bool IsOrphaned() const {
        if (!m_ownerLife.IsAlive()) return true;
        for (const Routine::Frame frame : m_frames) {
            if (frame.promise().hasSelf && !frame.promise().self.IsAlive()) return true;
        }
        return false;
    }

    void Descend(Routine::Frame frame) {
        frame.promise().fiber = this;
        m_frames.push_back(frame);
    }

    void Suspend(Wait wait) {
        // What the last of a run of ambient waits waited past its time, this one waits less, so that the run keeps
        // its pace.
        if (wait.m_isAmbient) {
            // If the last wait of 0.10 seconds ended at 0.13, the next one of 0.10 counts down
            // from 0.07.
            wait.m_seconds -= m_ambientOverrun;
        } else {
            m_ambientOverrun = 0;
        }
        m_wait = std::move(wait);
        m_waitingSince = Time::Frame();
    }

    void Fail() { m_hasFailed = true; }

    void Run() {
        m_wait.reset();
        m_isRunning = true;
        // When an inner routine finishes, the loop goes straight on with the one awaiting it. A
        // failure leaves the loop instead, so the outer routines are not resumed.
        while (!m_frames.empty() && !m_wait && !m_hasFailed) {
            // Copied, because resuming may push a nested frame and reallocate the vector. A frame
            // that pushed one is suspended, not done, so the pop below removes the right frame.
            const Routine::Frame frame = m_frames.back();
            frame.resume();
            if (frame.done()) m_frames.pop_back();
        }
        m_isRunning = false;
        // Without a wait the routine has finished or failed. A stop requested while it ran also
        // takes effect here.
        if (m_isStopped || !m_wait) Stop();
    }

    void Stop() {
        m_isStopped = true;
        // A coroutine must be suspended when it is destroyed, so the stop is left for `Run` to
        // complete.
        if (m_isRunning) return;
        m_wait.reset();
        m_frames.clear();
        // Moved out first, since the destructors of its locals may stop this fiber again.
        const std::optional<Routine> ending = std::exchange(m_root, std::nullopt);
    }

    void Step(bool isEndOfFrame) {
        if (m_isStopped || !m_wait || (m_wait->m_kind == Wait::Kind::EndOfFrame) != isEndOfFrame) return;
        // Comes before the wait is examined, since its condition may use the object that died.
        if (IsOrphaned()) return Stop();
        if (!IsDue(*m_wait) || m_isStopped) return;
        // The countdown has gone below zero by as much as the wait overran. The cap keeps one long
        // frame from shortening the next wait by more than a step.
        if (m_wait->m_isAmbient) m_ambientOverrun = std::min(-m_wait->m_seconds, double{Time::AMBIENT_STEP});
        Run();
    }

private:
    // Sums of frame times fall a hair short of round durations.
    static constexpr double TOLERANCE = 1e-5;

    // An ambient wait waits on for the next step of ambient motion.
    bool IsDue(Wait& wait) const {
        if (wait.m_kind == Wait::Kind::EndOfFrame) return true;
        // A wait begun in this frame does not count down yet, so even 0 seconds last until the
        // next one.
        if (m_waitingSince == Time::Frame()) return false;
        if (wait.m_kind == Wait::Kind::Condition) return wait.m_condition();
        // Each call takes a frame's time off the wait, so there must be just one call a frame.
        wait.m_seconds -= wait.m_kind == Wait::Kind::GameTime ? Time::Delta() : Time::RealDelta();
        return wait.m_seconds <= TOLERANCE && (!wait.m_isAmbient || Time::IsAmbientFrame());
    }

    const Tracked* m_owner;
    Lifetime m_ownerLife;
    std::optional<Routine> m_root;
    std::vector<Routine::Frame> m_frames;
    std::optional<Wait> m_wait;
    std::int64_t m_waitingSince = 0;
    double m_ambientOverrun = 0;
    bool m_isRunning = false;
    bool m_isStopped = false;
    bool m_hasFailed = false;
};

namespace {

// Running a fiber can start others, so the list is walked by index and swept only between walks.
std::vector<std::shared_ptr<Fiber>> g_fibers;

template <class Visit>
void ForEachFiber(Visit visit) {
    // The size is read anew each time, so fibers started during the walk are visited too. The
    // vector may reallocate, but the fibers themselves stay where they are.
    for (std::size_t i = 0; i < g_fibers.size(); ++i) visit(*g_fibers[i]);  // NOLINT(modernize-loop-convert)
}

}  // namespace

Routine Routine::promise_type::get_return_object() { return Routine(Frame::from_promise(*this)); }

void Routine::promise_type::unhandled_exception() const {
    // Only marks the fiber, whose frame is still running; `Run` stops it once the frame has
    // suspended.
    fiber->Fail();
    try {
        throw;
    } catch (const std::exception& error) {
        spdlog::error("A routine failed: {}", error.what());
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // The frame held until now passes to `other` and is destroyed with it.
    std::swap(m_frame, other.m_frame);
    return *this;
}

Routine::~Routine() {
    if (m_frame) m_frame.destroy();
}

// Only pushes the frame; the loop in `Run` resumes it, so long chains of awaits do not nest calls
// on the thread's stack.
void Routine::await_suspend(Frame caller) const { caller.promise().fiber->Descend(m_frame); }

Wait::Wait(Kind kind, double seconds, std::function<bool()> condition)
    : m_kind(kind), m_seconds(seconds), m_condition(std::move(condition)) {}
Wait::Wait(Wait&&) noexcept = default;
Wait& Wait::operator=(Wait&&) noexcept = default;
Wait::~Wait() = default;

Wait Wait::SetAmbient(bool isAmbient) && {
    m_isAmbient = isAmbient;
    return std::move(*this);
}

bool Wait::await_ready() const { return m_kind == Kind::Condition && m_condition(); }
void Wait::await_suspend(Routine::Frame caller) { caller.promise().fiber->Suspend(std::move(*this)); }

Wait WaitSeconds(float seconds) { return {Wait::Kind::GameTime, seconds}; }
Wait WaitRealSeconds(float seconds) { return {Wait::Kind::RealTime, seconds}; }
Wait NextFrame() { return WaitRealSeconds(0); }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0}; }
Wait WaitUntil(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<Fiber> fiber = m_fiber.lock();
    return fiber && !fiber->IsStopped();
}

void RoutineHandle::Stop() const {
    if (const std::shared_ptr<Fiber> fiber = m_fiber.lock()) fiber->Stop();
}

Wait RoutineHandle::operator co_await() const {
    // The copied handle is weak, so waiting does not keep the fiber alive. An empty handle counts
    // as not running and is not waited for.
    return WaitUntil([handle = *this] { return !handle.IsRunning(); });
}

RoutineHandle Routines::Start(const Tracked& owner, Routine routine) {
    const auto fiber = std::make_shared<Fiber>(owner, std::move(routine));
    // Listed before its first run, so that a `StopAll` made during that run reaches it. The local
    // pointer keeps it alive even if the list is cleared meanwhile.
    g_fibers.push_back(fiber);
    fiber->Run();
    return RoutineHandle(fiber);
}

void Routines::StopAll(const Tracked& owner) {
    ForEachFiber([&](Fiber& fiber) {
        // The orphan check also catches fibers of other owners that are inside a member routine of
        // an object whose lifetime has ended.
        if (fiber.BelongsTo(owner) || fiber.IsOrphaned()) fiber.Stop();
    });
}

void Routines::StopAll() {
    ForEachFiber([](Fiber& fiber) { fiber.Stop(); });
    g_fibers.clear();
}

void Routines::Step() {
    ForEachFiber([](Fiber& fiber) { fiber.Step(/*isEndOfFrame=*/false); });
}

void Routines::StepEndOfFrame() {
    ForEachFiber([](Fiber& fiber) { fiber.Step(/*isEndOfFrame=*/true); });
    std::erase_if(g_fibers, [](const std::shared_ptr<Fiber>& fiber) { return fiber->IsStopped(); });
}

}  // namespace mv
