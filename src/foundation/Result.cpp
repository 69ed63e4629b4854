/*
 * Completes and clears operation records, and turns a task or a record into a wait.
 */
#include "foundation/Result.h"

namespace mv {

void ResultBase::Finish(bool success) {
    Success = success;
    IsCompleted = true;
}

// Assigns the base fields only; a derived record has to clear its own in an override.
void ResultBase::Reset() { *this = {}; }

Wait WaitFor(const parse::Task& task) {
    return WaitUntil([task] { return task.IsCompleted(); });
}

Wait WaitFor(std::shared_ptr<const ResultBase> result) {
    return WaitUntil([result = std::move(result)] { return result->IsCompleted; });
}

}  // namespace mv
