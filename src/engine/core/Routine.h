// Frame-stepped coroutines. `node.Start(Foo())` runs one to its first wait; `co_await Foo()` runs one inside another.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Handle.h"

namespace mv {

class Fiber;

// The return type of a routine. It does nothing until it is started or awaited. Parameters go by value, and a lambda
// with captures is never itself a routine. A routine that is a member of a node also ends when that node is destroyed,
// whoever started it.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        promise_type() = default;
        template <class... Rest>
        explicit promise_type(const Tracked& self, Rest&...) : self(self.GetLifetime()), hasSelf(true) {}

        Routine get_return_object();
        static std::suspend_always initial_suspend() { return {}; }
        static std::suspend_always final_suspend() noexcept { return {}; }
        static void return_void() {}
        void unhandled_exception() const;

        Fiber* fiber = nullptr;
        Lifetime self;
        bool hasSelf = false;
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    static bool await_ready() { return false; }
    void await_suspend(Frame caller) const;
    static void await_resume() {}

private:
    friend class Fiber;
    explicit Routine(Frame frame) : m_frame(frame) {}
    Frame m_frame;
};

// What a routine can wait for; made by the functions below.
class [[nodiscard]] Wait {
public:
    enum class Kind { GameTime, RealTime, Condition, EndOfFrame };
    Wait(Kind kind, double seconds, std::function<bool()> condition = {});
    Wait(Wait&&) noexcept;
    Wait& operator=(Wait&&) noexcept;
    ~Wait();

    // A wait of time that ends in the first step of ambient motion at or after its time (`Time::AMBIENT_STEP`), for
    // loops that merely liven a still screen. A run of them in one routine keeps its pace.
    Wait SetAmbient(bool isAmbient = true) &&;

    bool await_ready() const;
    void await_suspend(Routine::Frame caller);
    static void await_resume() {}

private:
    friend class Fiber;
    Kind m_kind;
    double m_seconds;
    std::function<bool()> m_condition;
    bool m_isAmbient = false;
};

// Waits of time take at least one frame, also for 0 seconds.
Wait WaitSeconds(float seconds);
Wait WaitRealSeconds(float seconds);
Wait NextFrame();
Wait EndOfFrame();
// Asks now and then once a frame; does not wait at all when the answer is already yes.
Wait WaitUntil(std::function<bool()> condition);

// A started routine. It can be stopped, or awaited from another routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Fiber> fiber) : m_fiber(std::move(fiber)) {}

    bool IsRunning() const;
    // A routine that stops itself runs on to its next wait.
    void Stop() const;
    Wait operator co_await() const;

private:
    std::weak_ptr<Fiber> m_fiber;
};

// The scheduler, for `Node` and the engine's loop.
namespace Routines {
RoutineHandle Start(const Tracked& owner, Routine routine);
void StopAll(const Tracked& owner);
void StopAll();
void Step();
void StepEndOfFrame();
}  // namespace Routines

}  // namespace mv
