// Lays what one copy of a row changed over another copy that moved on from the same base, column by column, each by
// the rule of what the column means.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
    // A number that only goes up, as a level reached or the best of a kind: the higher of the two.
    GREATEST,
    // A flag that stays set once it is: set where either copy set it, whether as true or as a number other than 0.
    ONCE_SET,
    // A list of numbers that each only go up, as the statuses of a zone's levels: element by element the higher of the
    // two, and the longer list's rest.
    GREATEST_EACH,
    // The later of the two dates.
    LATER_DATE,
    // A list of items, each its own id or read by its parts: the items each copy added or removed, added or removed
    // once; one item that both copies paid to change or remove is spent twice.
    ITEMS_BY_ID,
    // A set of ids, where an id is there once or not at all: an id that either copy added is there once, and one that
    // either removed is gone.
    SET_OF_IDS,
    // A version of dotted numbers, "2.11.2": the higher of the two.
    HIGHER_VERSION,
    // A level that experience raises, beside the experience gained into it, which drops as the level rises: both
    // copies' experience counts, as one total of all the experience ever gained, from which the level is worked out
    // again. The partner is the experience.
    LEVEL,
    // The experience gained into the level that is its partner: as LEVEL.
    EXPERIENCE,
    // A tier of progress reached, beside the step within it that is its partner, as a quest's tier and its status:
    // the copy farther on, by tier and then by step, stands for both.
    TIER,
    // The step within the tier that is its partner: as TIER. Without a partner, the step farther on.
    STEP,
    // What one day holds, beside the date of the day that is its partner, as a day's tallies and flags: the later
    // day's stands, and where both copies are on one day, the two merge by the rule within the day, from what the day
    // began with.
    DAY_BOUND,
    // A value that goes with the date beside it at which it was set, as a timer read at a date or a mark of what was
    // done then: the value of the copy whose date is later stands, whether or not it changed here; on one date, this
    // copy's change stands over a value that the other copy left as it was.
    WITH_ITS_DATE,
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

// An item of a list that is more than its id, as a card is more than the index at which it was collected: its id, and
// what play paid for in it (a card's level and sparks, not whether it was seen).
struct ItemParts {
    std::string id;
    std::string worth;
};

struct ColumnRule {
    MergeRule rule;
    // ENTRIES: the rule of each entry, by its key; none for an entry that declares none.
    std::optional<ColumnRule> (*entries)(std::string_view key) = nullptr;
    // The column beside this one that its rule reads: the timer's date, the total that time refilled, the level's
    // experience. A path of keys joined by "/", where ".." stands for the row around a dictionary and "*" for the key
    // of the entry merged: "../QuestLevelDict/*". A path that starts with "/" is read from the outermost row, at
    // whatever depth the entry is.
    std::string_view partner = {};
    // COUNTER: the most that it may hold. Where both copies raised it past, the later raise is refused as an overspend.
    // ITEMS_BY_ID: the most items that it keeps, the newest, which are the last; the oldest go.
    std::optional<std::int64_t> most = {};
    // LEVEL, EXPERIENCE: the experience that rises from a level to the next; none from the top level.
    std::int64_t (*experienceToRise)(std::int64_t level) = nullptr;
    // TIER, STEP: how far on a step is within its tier.
    std::int64_t (*placeOfStep)(std::int64_t step) = nullptr;
    // DAY_BOUND: the rule within one day, which every such rule has (BoundToDay).
    const ColumnRule* withinDay = nullptr;
    // ITEMS_BY_ID: the parts of an item that is more than its id, or none for an item that cannot be read. Where it is
    // given, one item that both copies paid to change or remove (broke, upgraded) is spent twice
    // (ITEM_CHANGED_ON_BOTH). Without it, an item is its own id.
    std::optional<ItemParts> (*partsOfItem)(const Json& item) = nullptr;
};

// What one day holds, by the date of the day at `day`, merged within one day by `withinDay`.
constexpr ColumnRule BoundToDay(std::string_view day, const ColumnRule& withinDay) {
    return {.rule = MergeRule::DAY_BOUND, .partner = day, .withinDay = &withinDay};
}

// The worse of two faults is the later.
enum class MergeFault {
    NONE,
    // The two copies changed it in ways that do not add up.
    CONFLICT,
    // The two copies each paid to change or remove one item (upgraded or broke one card).
    ITEM_CHANGED_ON_BOTH,
    // The two copies raised it together past the most it may hold.
    PAST_MOST,
    // The two copies spent more together than the record holds.
    OVERSPENT,
};

// The copies cannot have their changes together: this copy's are refused whole.
constexpr bool IsRefusedWhole(MergeFault fault) {
    return fault == MergeFault::ITEM_CHANGED_ON_BOTH || fault == MergeFault::PAST_MOST ||
           fault == MergeFault::OVERSPENT;
}

struct MergedColumn {
    // Null for a missing column. Where the copies' changes do not add up, this copy's value; in a dictionary, only its
    // entries that do not.
    Json value;
    MergeFault fault = MergeFault::NONE;
    // CONFLICT: the same with the other copy's value where they do not add up, for a player who takes the other
    // copy's choice.
    Json otherChoice = {};
};

// The column that keeps `local`'s change from `base` on top of `newer`'s. A null value stands for a missing column.
// A rule that reads a partner column, given none here, takes the copies' values alone.
MergedColumn MergeColumn(const Json& base, const Json& local, const Json& newer, const ColumnRule& rule);

// Three copies of a row, or of a dictionary, each with the columns beside the one to merge.
struct Rows {
    const Json& base;
    const Json& local;
    const Json& newer;
    // The rows that hold these, where these are dictionaries in them.
    const Rows* around = nullptr;
};
// The same, for the column `key` of the rows, read beside its partner.
MergedColumn MergeColumnIn(const Rows& rows, const std::string& key, const ColumnRule& rule);

}  // namespace parse
