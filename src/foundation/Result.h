// The record through which a routine tells its starter how an operation ended, and the waits that go with it. The
// backend's results build on it, and so do those of the services that have nothing to do with the backend.
#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "parse/Task.h"

namespace mv {

struct ResultBase {
    virtual ~ResultBase() = default;

    void Finish(bool success);
    virtual void Cancel() { Finish(false); }
    // Clears the record for another operation.
    virtual void Reset();

    bool Success = false;
    bool IsCompleted = false;
};

Wait WaitFor(const parse::Task& task);
Wait WaitFor(std::shared_ptr<const ResultBase> result);

}  // namespace mv
