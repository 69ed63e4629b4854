// Lays what one copy of a row changed over another copy that moved on from the same base, column by column.
#pragma once

#include <optional>

#include "parse/Value.h"

namespace parse {

// The column that keeps `local`'s change from `base` on top of `newer`'s, or nothing where the two changed it in ways
// that do not add up. A null value stands for a missing column. Where both changed it: a counter adds the two
// differences, a date is the later one, and a dictionary merges entry by entry, its numbers as counters.
std::optional<Json> MergeColumn(const Json& base, const Json& local, const Json& newer, bool isCounter);

}  // namespace parse
