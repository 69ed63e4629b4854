// The outcome of a request that is still under way. Tasks complete inside Http::Poll, on the thread that polls.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "parse/Error.h"

namespace parse {

// A task without a value. Copies share one state, so a task may be dropped or outlive its asker freely.
class Task {
public:
    Task();
    static Task Failed(Error error);

    bool IsCompleted() const { return m_state->completed; }
    bool IsCancelled() const { return m_state->cancelled; }
    bool Succeeded() const { return IsCompleted() && !m_state->error; }
    // Set once the task has failed or was cancelled.
    const std::optional<Error>& Failure() const { return m_state->error; }

    // Runs when the task completes, or at once if it has.
    void Then(std::function<void()> continuation) const;
    // Stops waiting for the answer. The server may still carry the request out.
    void Cancel() const;

    // Only the first completion counts.
    void Succeed() const;
    void Fail(Error error) const;
    // Completes this task the way `other` completes.
    void Follow(const Task& other) const;

private:
    struct State {
        bool completed = false;
        bool cancelled = false;
        std::optional<Error> error;
        std::vector<std::function<void()>> continuations;
    };

    void Complete(std::optional<Error> error) const;

    std::shared_ptr<State> m_state;
};

// A task that yields a value.
template <class T>
class TaskOf : public Task {
public:
    static TaskOf Failed(Error error) {
        TaskOf task;
        task.Fail(std::move(error));
        return task;
    }

    // A default value unless the task has succeeded.
    const T& Result() const { return *m_result; }

    void Succeed(T result) const {
        if (IsCompleted()) return;
        *m_result = std::move(result);
        Task::Succeed();
    }

    // A task of the next step: it fails as this one does, or else `step(result, next)` has to complete it.
    template <class Next, class Step>
    Next Continue(Step step) const {
        Next next;
        Then([self = *this, next, step = std::move(step)] {
            if (next.IsCompleted()) return;
            if (self.Failure()) return next.Fail(*self.Failure());
            step(self.Result(), next);
        });
        return next;
    }

private:
    std::shared_ptr<T> m_result = std::make_shared<T>();
};

}  // namespace parse
