// The busy indicator, for as long as a routine waits on the backend.
#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace mv {

struct ParseResult;

// Shows the indicator until the last scope ends, also when its routine dies first.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Saves the player's record and waits, through any retries, for the result. The save itself outlives the caller.
Routine SaveBehindBusy(std::shared_ptr<ParseResult> result);

}  // namespace mv
