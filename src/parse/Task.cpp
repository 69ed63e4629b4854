/*
 * Implements the task without a value, whose copies all point to one state. Succeed, Fail and
 * Cancel meet in Complete, which records the first outcome and then runs the waiting
 * continuations. Nothing here locks, so a task belongs to one thread.
 */
#include "parse/Task.h"

#include <string_view>

namespace parse {

namespace {

// A code outside the list gives an empty name, and Describe then prints its number instead.
std::string_view NameOf(ErrorCode code) {
    switch (code) {
        case ErrorCode::RecordItemChangedOnBoth: return "RecordItemChangedOnBoth";
        case ErrorCode::RecordPastMost: return "RecordPastMost";
        case ErrorCode::RecordOverspent: return "RecordOverspent";
        case ErrorCode::RecordConflict: return "RecordConflict";
        case ErrorCode::TooManyRequests: return "TooManyRequests";
        case ErrorCode::KeysRefused: return "KeysRefused";
        case ErrorCode::OtherCause: return "OtherCause";
        case ErrorCode::InternalServerError: return "InternalServerError";
        case ErrorCode::ConnectionFailed: return "ConnectionFailed";
        case ErrorCode::ObjectNotFound: return "ObjectNotFound";
        case ErrorCode::MissingObjectId: return "MissingObjectId";
        case ErrorCode::IncorrectType: return "IncorrectType";
        case ErrorCode::OperationForbidden: return "OperationForbidden";
        case ErrorCode::ScriptFailed: return "ScriptFailed";
        case ErrorCode::DuplicateRequest: return "DuplicateRequest";
        case ErrorCode::ValidationFailed: return "ValidationFailed";
        case ErrorCode::UsernameTaken: return "UsernameTaken";
        case ErrorCode::SessionMissing: return "SessionMissing";
        case ErrorCode::AccountAlreadyLinked: return "AccountAlreadyLinked";
        case ErrorCode::InvalidSessionToken: return "InvalidSessionToken";
        case ErrorCode::LinkedIdMissing: return "LinkedIdMissing";
        case ErrorCode::UnsupportedService: return "UnsupportedService";
    }
    return {};
}

}  // namespace

std::string Error::Describe() const {
    const std::string_view name = NameOf(code);
    return (name.empty() ? std::to_string(static_cast<int>(code)) : std::string(name)) + " | " + message;
}

Task::Task() : m_state(std::make_shared<State>()) {}

Task Task::Failed(Error error) {
    Task task;
    task.Fail(std::move(error));
    return task;
}

// On a completed task the continuation runs inside this call, so whatever it uses must be ready
// beforehand. Otherwise continuations run in the order they were added.
void Task::Then(std::function<void()> continuation) const {
    if (IsCompleted()) {
        continuation();
    } else {
        m_state->continuations.push_back(std::move(continuation));
    }
}

void Task::Cancel() const {
    if (IsCompleted()) return;
    // Set before Complete, so that continuations already see IsCancelled, and after the check, so
    // that a finished task is never marked cancelled.
    m_state->cancelled = true;
    Complete(Error{ErrorCode::OtherCause, "Task Cancelled."});
}

void Task::Succeed() const { Complete(std::nullopt); }

void Task::Fail(Error error) const { Complete(std::move(error)); }

void Task::Follow(const Task& other) const {
    // `other.Failure()` is empty after a success, which Complete takes as success.
    other.Then([self = *this, other] { self.Complete(other.Failure()); });
}

void Task::Complete(std::optional<Error> error) const {
    if (IsCompleted()) return;
    m_state->completed = true;
    m_state->error = std::move(error);
    // The outcome is recorded before this loop because continuations ask for it. Taking the list
    // out of the state also frees the tasks they captured, which may include this very one, as in
    // Follow.
    for (const auto& continuation : std::exchange(m_state->continuations, {})) continuation();
}

}  // namespace parse
