// Lays what one copy of a row changed over another copy that moved on from the same base, column by column, each by
// the rule of what the column means.
#pragma once

#include <string_view>

#include "parse/Value.h"

namespace parse {

enum class MergeRule {
    // A number that play adds to and spends from: both copies' differences count.
    COUNTER,
    // A tally of what play did, which each new day sets back to zero on every copy alike: both copies' differences
    // count, and it goes below zero on neither.
    TALLY,
    // Counts kept as one text, "3,0,12": each a counter.
    COUNTS_AS_TEXT,
    // A mark of progress that only goes up (a level, a flag once set, a list of statuses): the higher of the two, a
    // list's element by element.
    GREATEST,
    // The later of the two dates.
    LATER_DATE,
    // A list of items, each its own id: the items each copy added or removed, added or removed once.
    ITEMS_BY_ID,
    // A dictionary's timer, which goes with the date entry beside it that it was read at: both come from the copy
    // whose date is later.
    TIMER_WITH_DATE,
    // A counter that time refills too, beside a column that keeps the running total of what time refilled, which
    // only goes up. Two copies open at once refill over the same hours: what play changed counts on both, and what
    // time refilled once, as far as the copy that refilled the more.
    REFILLED_COUNTER,
    // A dictionary whose entries merge each by a rule of its own.
    ENTRIES,
    // A choice of the player's, such as a name: where both copies chose differently, the player chooses.
    PLAYER_CHOOSES,
    // The server writes it, whatever a save says: the server's value stands.
    KEPT_BY_SERVER,
};

struct ColumnRule {
    MergeRule rule;
    // ENTRIES: the rule of each entry, by its key.
    ColumnRule (*entries)(std::string_view key) = nullptr;
    // The column beside this one that its rule reads: the timer's date, or the total that time refilled.
    std::string_view partner = {};
};

enum class MergeFault {
    NONE,
    // The two copies changed it in ways that do not add up.
    CONFLICT,
    // The two copies spent more together than the record holds.
    OVERSPENT,
};

struct MergedColumn {
    // Null for a missing column. Where the copies' changes do not add up, this copy's value; in a dictionary, only its
    // entries that do not.
    Json value;
    MergeFault fault = MergeFault::NONE;
};

// The column that keeps `local`'s change from `base` on top of `newer`'s. A null value stands for a missing column.
// A rule that reads a partner column, given none here, takes the copies' values alone.
MergedColumn MergeColumn(const Json& base, const Json& local, const Json& newer, const ColumnRule& rule);

// Three copies of a row, or of a dictionary, each with the columns beside the one to merge.
struct Rows {
    const Json& base;
    const Json& local;
    const Json& newer;
};
// The same, for the column `key` of the rows, read beside its partner.
MergedColumn MergeColumnIn(const Rows& rows, const std::string& key, const ColumnRule& rule);

}  // namespace parse
