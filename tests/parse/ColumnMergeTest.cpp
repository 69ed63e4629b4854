/*
 * Checks a three-way merge of stored columns: from the value both copies began with, this copy's
 * value and the other copy's newer one, each case expects one merged value. The first test feeds
 * bare values to MergeColumn. The later ones hand whole rows to MergeColumnIn, since their rules
 * read a second column that they find by a path. Rules for dictionaries carry a function that
 * gives each entry a rule of its own, so one call can merge several kinds of value.
 */
#include "parse/ColumnMerge.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

namespace parse {
namespace {

using namespace nlohmann::literals;
using enum MergeRule;

// A fault does not replace the value: "a", "b" and "c" chosen differently expects "b" together
// with CONFLICT. fault stands last with a default, so a case that leaves it out demands that the
// merge reports NONE.
struct Case {
    const char* what;
    Json base;
    Json local;
    Json newer;
    ColumnRule rule;
    Json merged;
    MergeFault fault = MergeFault::NONE;
};

// A case of columns merged by rules of the test's own: the three rows, and what the merge makes of them.
struct RowsCase {
    const char* what;
    Json base;
    Json local;
    Json newer;
    Json merged;
};

// Adds this copy's change to the newer value: with a base of 100, 70 here and 600 there, 600 + (70
// - 100) gives 570.
constexpr ColumnRule COUNTED{COUNTER};
// Takes the side that changed. If both changed to different values, this copy's stands and the
// merge reports CONFLICT.
constexpr ColumnRule CHOSEN{PLAYER_CHOOSES};

std::optional<ColumnRule> CountedEntry(std::string_view) { return COUNTED; }
// The rule's third field names the entry that decides for "timer", here "saved"; the nullptr
// before it fills the place where a rule for dictionaries has its entry function. "saved" itself
// goes by LATER_DATE, so the timer and its date end up from the same copy.
std::optional<ColumnRule> TimeEntry(std::string_view key) {
    return key == "timer" ? ColumnRule{WITH_ITS_DATE, nullptr, "saved"} : ColumnRule{LATER_DATE};
}
// "old" declares no rule.
std::optional<ColumnRule> NestedEntry(std::string_view key) {
    if (key == "crafts") return ColumnRule{ENTRIES, CountedEntry};
    // Without a rule the newer copy's entry stands and no fault is raised: 1, then 2 here and 3
    // there, gives 3. An entry that this copy alone removed goes all the same.
    if (key == "old") return std::nullopt;
    return key == "found" ? ColumnRule{ITEMS_BY_ID} : CHOSEN;
}

// A card as "id:level:mark": what play pays for is its level, not its mark. A line without one does not read.
std::optional<ItemParts> PartsOfCard(const Json& item) {
    const std::string text = item.get<std::string>();
    // The last colon ends the part that was paid for and the first ends the id, so "7:1:new"
    // yields "7" and "7:1". "7:1:seen" yields the same two, so a card that was merely looked at
    // has not changed in what was paid for.
    const size_t mark = text.rfind(':');
    // Such a line still merges as a plain item: "junk" can be removed on one copy, and it does not
    // keep the merge from noticing that card 7 was upgraded on both.
    if (mark == std::string::npos) return std::nullopt;
    return ItemParts{text.substr(0, text.find(':')), text.substr(0, mark)};
}
// Two copies that both changed the paid part of one card get ITEM_CHANGED_ON_BOTH even where they
// agree, as with "7:1" raised to "7:2" on each. A change of the mark alone yields to the other
// side's upgrade or breaking.
constexpr ColumnRule CARDS{.rule = ITEMS_BY_ID, .partsOfItem = PartsOfCard};

Json DateOf(const char* iso) { return {{"__type", "Date"}, {"iso", iso}}; }

// A count may end below zero: 30 with 20 spent on each side gives -10 and OVERSPENT. Yet 5 with 1
// earned here and -2 there gives -1 without a fault, as this copy spent nothing. TALLY stops at
// zero instead, and a count erased here reads as zero: 2, null and 3 give 1. A limit in most cuts
// 5, 6, 6 down to 6 and reports PAST_MOST, while 5, 5, 7 keeps its 7, since nothing was added
// here.
TEST(ColumnMerge, LaysEachCopysChangeOverTheOtherByWhatTheColumnMeans) {
    const Json early = DateOf("2031-01-01T00:00:00.000Z");
    const Json late = DateOf("2031-01-02T00:00:00.000Z");
    // ITEMS_BY_ID starts from the newer list, takes out what this copy removed and appends what it
    // added. Equal items count singly, so "a" held twice and broken once on each side leaves none.
    // With most = 2 the front falls off and the two at the end stay. Counts in a text merge place
    // by place: "5,5,5", "3,5,5" and "3,6,5" give 3 + (3 - 5) = 1, then 6 and 5; a place that the
    // newer text alone has is kept.
    const Case cases[] = {
        {"changed here only", 1, 2, 1, CHOSEN, 2},
        {"changed there only", 1, 1, 3, CHOSEN, 3},
        {"chosen alike", "a", "b", "b", CHOSEN, "b"},
        {"removed here only", "a", nullptr, "a", CHOSEN, Json()},
        {"chosen differently", "a", "b", "c", CHOSEN, "b", MergeFault::CONFLICT},
        {"a counter changed on both", 100, 70, 600, COUNTED, 570},
        {"the same purchase made on both counts twice", 30, 10, 10, COUNTED, -10, MergeFault::OVERSPENT},
        {"the same win on both counts twice", 100, 150, 150, COUNTED, 200},
        {"a real counter", 1.5, 2.0, 4.0, COUNTED, 4.5},
        {"spent on both, more than held", 50, 10, 30, COUNTED, -10, MergeFault::OVERSPENT},
        {"earned here, spent below zero there", 5, 6, -2, COUNTED, -1},
        {"a tally that both set back to zero", 10, 0, 0, {TALLY}, 0},
        {"DNA hatched on both", "5,5,5", "3,5,5", "3,6,5", {COUNTS_AS_TEXT}, "1,6,5"},
        {"sparks a newer layout has more of", "1,2", "1,4", "1,2,9", {COUNTS_AS_TEXT}, "1,4,9"},
        {"sparks spent on both, more than held", "2,0", "0,0", "1,0", {COUNTS_AS_TEXT}, "-1,0", MergeFault::OVERSPENT},
        {"counts that are no counts", "1,2", "1,3", "x", {COUNTS_AS_TEXT}, "1,3", MergeFault::CONFLICT},
        {"levels won on both",
         R"([2,1,0])"_json,
         R"([2,2,0])"_json,
         R"([2,1,0,0])"_json,
         {GREATEST_EACH},
         R"([2,2,0,0])"_json},
        {"a flag once set", false, true, false, {ONCE_SET}, true},
        {"a flag set as a number here and as true there", false, 1, true, {ONCE_SET}, true},
        {"the higher number", 3, 5, 4, {GREATEST}, 5},
        {"the later date is here", nullptr, late, early, {LATER_DATE}, late},
        {"cards added on both, one broken here",
         R"(["a","b"])"_json,
         R"(["b","mine"])"_json,
         R"(["a","b","theirs"])"_json,
         {ITEMS_BY_ID},
         R"(["b","theirs","mine"])"_json},
        {"the newest items kept, added on both",
         R"(["a","b"])"_json,
         R"(["b","mine"])"_json,
         R"(["b","theirs"])"_json,
         {.rule = ITEMS_BY_ID, .most = 2},
         R"(["theirs","mine"])"_json},
        {"a card broken on both", R"(["a","a"])"_json, R"(["a"])"_json, R"(["a"])"_json, {ITEMS_BY_ID}, R"([])"_json},
        {"a card broken on both is spent twice", R"(["7:1:new"])"_json, R"([])"_json, R"([])"_json, CARDS, R"([])"_json,
         MergeFault::ITEM_CHANGED_ON_BOTH},
        {"a card upgraded on both is spent twice", R"(["7:1:new"])"_json, R"(["7:2:new"])"_json, R"(["7:2:new"])"_json,
         CARDS, R"(["7:2:new"])"_json, MergeFault::ITEM_CHANGED_ON_BOTH},
        {"a card broken here and upgraded there is spent twice", R"(["7:1:new"])"_json, R"([])"_json,
         R"(["7:2:new"])"_json, CARDS, R"(["7:2:new"])"_json, MergeFault::ITEM_CHANGED_ON_BOTH},
        {"a card seen there gives way to its upgrade here", R"(["7:1:new","8:1:new"])"_json,
         R"(["8:1:new","7:2:new"])"_json, R"(["7:1:seen","8:1:new","9:1:new"])"_json, CARDS,
         R"(["8:1:new","9:1:new","7:2:new"])"_json},
        {"a card seen here gives way to its breaking there", R"(["7:1:new"])"_json, R"(["7:1:seen"])"_json,
         R"([])"_json, CARDS, R"([])"_json},
        {"a card seen on both", R"(["7:1:new"])"_json, R"(["7:1:seen"])"_json, R"(["7:1:seen"])"_json, CARDS,
         R"(["7:1:seen"])"_json},
        {"a card upgraded on both beside a line that does not read is spent twice", R"(["7:1:new","junk"])"_json,
         R"(["7:2:new","junk"])"_json, R"(["7:2:new","junk"])"_json, CARDS, R"(["7:2:new","junk"])"_json,
         MergeFault::ITEM_CHANGED_ON_BOTH},
        {"a card upgraded on both beside two cards of one index is spent twice", R"(["7:1:new","8:1:a","8:2:b"])"_json,
         R"(["7:2:new","8:1:a","8:2:b"])"_json, R"(["7:2:new","8:1:a","8:2:b"])"_json, CARDS,
         R"(["7:2:new","8:1:a","8:2:b"])"_json, MergeFault::ITEM_CHANGED_ON_BOTH},
        {"a line that does not read, removed here beside a card gained there", R"(["junk","7:1:new"])"_json,
         R"(["7:1:new"])"_json, R"(["junk","7:1:new","9:1:new"])"_json, CARDS, R"(["7:1:new","9:1:new"])"_json},
        {"a timer goes with the later date, here",
         {{"timer", 100}, {"saved", early}},
         {{"timer", 40}, {"saved", late}},
         {{"timer", 70}, {"saved", early}, {"ads", early}},
         {ENTRIES, TimeEntry},
         {{"timer", 40}, {"saved", late}, {"ads", early}}},
        {"a timer goes with the later date, there",
         {{"timer", 100}, {"saved", early}},
         {{"timer", 40}, {"saved", early}},
         {{"timer", 70}, {"saved", late}},
         {ENTRIES, TimeEntry},
         {{"timer", 70}, {"saved", late}}},
        {"a timer changed here on the other copy's date",
         {{"timer", 100}, {"saved", early}},
         {{"timer", 40}, {"saved", early}},
         {{"timer", 100}, {"saved", early}, {"ads", late}},
         {ENTRIES, TimeEntry},
         {{"timer", 40}, {"saved", early}, {"ads", late}}},
        {"a timer left here beside a date moved on here",
         {{"timer", 100}, {"saved", early}},
         {{"timer", 100}, {"saved", late}},
         {{"timer", 70}, {"saved", early}},
         {ENTRIES, TimeEntry},
         {{"timer", 100}, {"saved", late}}},
        {"a nested dictionary, entry by entry",
         R"({"crafts":{"a":1},"found":[1],"gone":1})"_json,
         R"({"crafts":{"a":2,"b":1},"found":[1,2]})"_json,
         R"({"crafts":{"a":3},"found":[1,3],"gone":1})"_json,
         {ENTRIES, NestedEntry},
         R"({"crafts":{"a":4,"b":1},"found":[1,3,2]})"_json},
        {"entries without a rule stay as the newer copy holds them, but for one removed here alone",
         R"({"old":1,"crafts":{"a":1}})"_json,
         R"({"crafts":{"a":1}})"_json,
         R"({"old":1,"crafts":{"a":1}})"_json,
         {ENTRIES, NestedEntry},
         R"({"crafts":{"a":1}})"_json},
        {"an entry without a rule that changed here",
         R"({"old":1})"_json,
         R"({"old":2})"_json,
         R"({"old":3})"_json,
         {ENTRIES, NestedEntry},
         R"({"old":3})"_json},
        {"a dictionary with one entry that clashes",
         R"({"s":"a","crafts":{"a":1}})"_json,
         R"({"s":"b","crafts":{"a":2}})"_json,
         R"({"s":"c","crafts":{"a":3}})"_json,
         {ENTRIES, NestedEntry},
         R"({"s":"b","crafts":{"a":4}})"_json,
         MergeFault::CONFLICT},
        {"what the server keeps", 1, 2, 3, {KEPT_BY_SERVER}, 3},
        {"a count erased here, raised there", 2, nullptr, 3, COUNTED, 1},
        {"a date erased here that the other copy left", early, nullptr, early, {LATER_DATE}, Json()},
        {"a date erased here that the other copy moved on", early, nullptr, late, {LATER_DATE}, late},
        {"a flag erased here that the other copy left", true, nullptr, true, {ONCE_SET}, Json()},
        {"a tally erased here", 10, nullptr, 12, {TALLY}, 2},
        {"an id added on both is there once",
         R"([])"_json,
         R"(["f"])"_json,
         R"(["f"])"_json,
         {SET_OF_IDS},
         R"(["f"])"_json},
        {"ids removed here and added there",
         R"(["a","b"])"_json,
         R"(["b","c"])"_json,
         R"(["a","b","c","d"])"_json,
         {SET_OF_IDS},
         R"(["b","c","d"])"_json},
        {"the higher version, there", "2.9.0", "2.10.1", "2.11.0", {HIGHER_VERSION}, "2.11.0"},
        {"the higher version, here", "2.9.0", "2.10.0", "2.9.5", {HIGHER_VERSION}, "2.10.0"},
        {"raised on both within the most", 4, 5, 5, {.rule = COUNTER, .most = 6}, 6},
        {"raised on both past the most", 5, 6, 6, {.rule = COUNTER, .most = 6}, 6, MergeFault::PAST_MOST},
        {"raised past the most there alone", 5, 5, 7, {.rule = COUNTER, .most = 6}, 7},
    };
    // Versions compare number by number: "2.10.0" beats "2.9.5", though as text it sorts lower.
    // ONCE_SET reads a number as a flag, so 1 here and true there merge to true without a
    // conflict. EXPECT does not end the test, so one failing case leaves the others to run.
    for (const Case& test : cases) {
        const MergedColumn merged = MergeColumn(test.base, test.local, test.newer, test.rule);
        EXPECT_EQ(merged.value, test.merged) << test.what;
        EXPECT_EQ(merged.fault, test.fault) << test.what;
    }
}

// Two copies open at once refill the stamina over the same hours, from one base of 47 with 100 refilled ever: the
// refill counts once, as far as the copy that refilled the more, and what play spent counts on both.
TEST(ColumnMerge, CountsWhatTimeRefilledOnce) {
    // The total beside the stamina splits each copy's change into refill and spending. From 47 at
    // 100, 62 at 120 means 20 refilled and 5 spent, and 72 at 125 means 25 refilled. The larger
    // refill and both spendings count: 47 + 25 - 5 = 67.
    constexpr ColumnRule REFILLED{REFILLED_COUNTER, nullptr, "refilled"};
    const auto row = [](Json stamina, Json refilled) { return Json{{"stamina", stamina}, {"refilled", refilled}}; };
    const struct {
        const char* what;
        Json local;
        Json newer;
        Json merged;
        MergeFault fault = MergeFault::NONE;
    } cases[] = {
        {"both refilled 20", row(67, 120), row(67, 120), 67},
        {"this one refilled 20 and spent 5, the other refilled 25", row(62, 120), row(72, 125), 67},
        {"this one refilled the more", row(77, 130), row(67, 120), 77},
        {"this one spent 5 and refilled 5", row(47, 105), row(57, 110), 52},
        {"the other refilled nothing and spent 40", row(67, 120), row(7, 100), 27},
        {"both spent, more than held", row(7, 100), row(17, 110), -23, MergeFault::OVERSPENT},
    };
    for (const auto& test : cases) {
        const MergedColumn merged = MergeColumnIn({row(47, 100), test.local, test.newer}, "stamina", REFILLED);
        EXPECT_EQ(merged.value, test.merged) << test.what;
        EXPECT_EQ(merged.fault, test.fault) << test.what;
    }
    // Without the total beside it, as in a record from before it was kept, it is a counter.
    EXPECT_EQ(MergeColumnIn({{{"stamina", 47}}, {{"stamina", 67}}, {{"stamina", 67}}}, "stamina", REFILLED).value, 87);
}

// Five levels of 100 experience each below the top one.
std::int64_t HundredToRise(std::int64_t level) { return level < 5 ? 100 : 0; }

// A level and the experience into it, which the level-up takes its 100 off, merge as one total of experience.
TEST(ColumnMerge, AddsUpExperienceAcrossLevelUps) {
    // A path starts where the rule's column stands: "data/exp" leads down from the row, "../level"
    // leads back out of data. Both rules need the same experienceToRise, or level and experience
    // would be split from different totals.
    constexpr ColumnRule LEVELLED{.rule = LEVEL, .partner = "data/exp", .experienceToRise = HundredToRise};
    // static, so that the entry function below can name it without a capture; a lambda with a
    // capture does not convert to a plain function pointer.
    static constexpr ColumnRule INTO{.rule = EXPERIENCE, .partner = "../level", .experienceToRise = HundredToRise};
    constexpr ColumnRule DATA{ENTRIES, [](std::string_view) -> std::optional<ColumnRule> { return INTO; }};
    const auto row = [](int level, int exp) { return Json{{"level", level}, {"data", {{"exp", exp}}}}; };
    // A level and its rest are worth 100 a level plus the rest. From 2 and 70, or 270, gains of 20
    // and 25 make 315, which is level 3 with 15. At the top, 450 with gains of 100 and 60 makes
    // 610: 500 go into five levels and 110 stay.
    const struct {
        const char* what;
        Json base;
        Json local;
        Json newer;
        int level;
        int exp;
    } cases[] = {
        {"both copies level up", row(2, 80), row(3, 20), row(3, 20), 3, 60},
        {"one copy levels up, the other gains within the level", row(2, 80), row(3, 20), row(2, 90), 3, 30},
        {"both gain within the level, past it together", row(2, 70), row(2, 90), row(2, 95), 3, 15},
        {"past the top level the experience stays", row(4, 50), row(5, 50), row(5, 10), 5, 110},
        {"nothing gained here", row(2, 80), row(2, 80), row(3, 20), 3, 20},
    };
    for (const auto& test : cases) {
        const Rows rows{test.base, test.local, test.newer};
        // Level and experience come from separate calls, so a case holds if each call works out
        // the same total.
        EXPECT_EQ(MergeColumnIn(rows, "level", LEVELLED).value, test.level) << test.what;
        EXPECT_EQ(MergeColumnIn(rows, "data", DATA).value, Json({{"exp", test.exp}})) << test.what;
        EXPECT_EQ(MergeColumnIn(rows, "level", LEVELLED).fault, MergeFault::NONE) << test.what;
    }
}

// A quest's status, 0 while it runs, 2 once its goal is reached and 1 once its last tier is claimed, goes with the
// tier: a claim moves the quest to the next tier, running again, and never back to claimable.
TEST(ColumnMerge, TakesAQuestFromTheCopyFartherOn) {
    // Puts the statuses in order of progress: 0 stays 0, 2 becomes 1 and 1 becomes 2. Compared
    // raw, a reached goal (2) would beat a claimed last tier (1). The plus turns the lambda into a
    // plain function pointer.
    constexpr auto PLACE = +[](std::int64_t status) -> std::int64_t { return status == 0 ? 0 : 3 - status; };
    // Tier and step point at each other's entry, from "q" in the one dictionary to "q" in the
    // other, so either rule can weigh both halves of a quest's progress.
    static constexpr ColumnRule TIERS{.rule = TIER, .partner = "../steps/*", .placeOfStep = PLACE};
    static constexpr ColumnRule STEPS{.rule = STEP, .partner = "../tiers/*", .placeOfStep = PLACE};
    constexpr ColumnRule TIER_DICT{ENTRIES, [](std::string_view) -> std::optional<ColumnRule> { return TIERS; }};
    constexpr ColumnRule STEP_DICT{ENTRIES, [](std::string_view) -> std::optional<ColumnRule> { return STEPS; }};
    const auto row = [](int tier, int step) { return Json{{"tiers", {{"q", tier}}}, {"steps", {{"q", step}}}}; };
    // The higher tier wins whatever the status, so tier 2 with status 0 beats tier 1 with status
    // 2. On equal tiers the place decides: 3 with 1 beats 3 with 2.
    const RowsCase cases[] = {
        {"claimed here, reached there", row(1, 0), row(2, 0), row(1, 2), row(2, 0)},
        {"claimed there, reached here", row(1, 0), row(1, 2), row(2, 0), row(2, 0)},
        {"claimed on both", row(1, 2), row(2, 0), row(2, 0), row(2, 0)},
        {"the last tier claimed here", row(3, 2), row(3, 1), row(3, 2), row(3, 1)},
        {"the last tier claimed there", row(3, 2), row(3, 2), row(3, 1), row(3, 1)},
    };
    for (const auto& test : cases) {
        const Rows rows{test.base, test.local, test.newer};
        // The halves are put back into one row, so a tier from one copy beside the status of the
        // other fails the case.
        const Json merged = {{"tiers", MergeColumnIn(rows, "tiers", TIER_DICT).value},
                             {"steps", MergeColumnIn(rows, "steps", STEP_DICT).value}};
        EXPECT_EQ(merged, test.merged) << test.what;
    }
}

// What a copy on an older day added to a set of the day's ids stays, laid over the later day's: a claim made then stays
// made, whichever copy is on the later day.
TEST(ColumnMerge, KeepsTheIdsThatACopyOnAnOlderDayAdded) {
    static constexpr ColumnRule IDS{SET_OF_IDS};
    constexpr ColumnRule DAILY_IDS = BoundToDay("day", IDS);
    const Json first = DateOf("2031-01-01T00:00:00.000Z");
    const Json second = DateOf("2031-01-02T00:00:00.000Z");
    const Json third = DateOf("2031-01-03T00:00:00.000Z");
    const auto row = [](const Json& day, Json ids) { return Json{{"day", day}, {"ids", std::move(ids)}}; };
    // The later day's list comes first, then what the older day's copy added. From {"a"}, {"a",
    // "b"} on the first day and {"c"} on the second give {"c", "b"}: "a" was in the base and is
    // not carried over. If the older copy is itself past the base's day, its whole list is new, as
    // with "y". An id on both days stands once.
    const RowsCase cases[] = {
        {"added here on the older day", row(first, {"a"}), row(first, {"a", "b"}), row(second, {"c"}), {"c", "b"}},
        {"added there on the older day", row(first, {"a"}), row(second, {"d"}), row(first, {"a", "e"}), {"d", "e"}},
        {"one added on both days", row(first, {"a"}), row(first, {"a", "b"}), row(second, {"b"}), {"b"}},
        {"the older day a new day since the base",
         row(first, {"a"}),
         row(third, {"x"}),
         row(second, {"y"}),
         {"x", "y"}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(MergeColumnIn({test.base, test.local, test.newer}, "ids", DAILY_IDS).value, test.merged) << test.what;
    }
}

// A day's tallies and flags start again each day: the later day's stand, and two copies on one day add up from what
// the day began with.
TEST(ColumnMerge, KeepsWhatADayHoldsWithItsDay) {
    static constexpr ColumnRule TALLIES{ENTRIES, CountedEntry};
    constexpr ColumnRule DAILY = BoundToDay("day", TALLIES);
    static constexpr ColumnRule FLAG{ONCE_SET};
    // The path climbs out of data to the day beside it. It is static because the entry function
    // below returns it without a capture.
    static constexpr ColumnRule FLAG_OF_THE_DAY = BoundToDay("../day", FLAG);
    constexpr ColumnRule DATA{ENTRIES, [](std::string_view) -> std::optional<ColumnRule> { return FLAG_OF_THE_DAY; }};
    // The same day, read from the outermost row whatever the depth.
    static constexpr ColumnRule FLAG_OF_THE_ROWS_DAY = BoundToDay("/day", FLAG);
    constexpr ColumnRule DATA_OF_THE_ROWS_DAY{
        ENTRIES, [](std::string_view) -> std::optional<ColumnRule> { return FLAG_OF_THE_ROWS_DAY; }};
    const Json first = DateOf("2031-01-01T00:00:00.000Z");
    const Json second = DateOf("2031-01-02T00:00:00.000Z");
    const auto row = [](const Json& day, Json tallies, bool flag) {
        return Json{{"day", day}, {"tallies", std::move(tallies)}, {"data", {{"flag", flag}}}};
    };
    // On the base's day changes add up: 7 + (6 - 5) = 8. If both copies are past that day, the
    // base counts as empty: 1 and 2 give 3, where counting from the base's 5 would give -2. On
    // different days the later day's tallies and flag stand alone, even an empty dictionary.
    const struct {
        const char* what;
        Json base;
        Json local;
        Json newer;
        Json tallies;
        bool flag;
    } cases[] = {
        {"both on the base's day",
         row(first, {{"a", 5}}, false),
         row(first, {{"a", 6}}, true),
         row(first, {{"a", 7}, {"b", 1}}, false),
         {{"a", 8}, {"b", 1}},
         true},
        {"a new day here", row(first, {{"a", 5}}, false), row(second, Json::object(), false),
         row(first, {{"a", 7}}, true), Json::object(), false},
        {"a new day there",
         row(first, {{"a", 5}}, false),
         row(first, {{"a", 6}}, true),
         row(second, {{"b", 1}}, false),
         {{"b", 1}},
         false},
        {"both began the same new day",
         row(first, {{"a", 5}}, true),
         row(second, {{"a", 1}}, false),
         row(second, {{"a", 2}}, true),
         {{"a", 3}},
         true},
    };
    for (const auto& test : cases) {
        const Rows rows{test.base, test.local, test.newer};
        EXPECT_EQ(MergeColumnIn(rows, "tallies", DAILY).value, test.tallies) << test.what;
        EXPECT_EQ(MergeColumnIn(rows, "data", DATA).value, Json({{"flag", test.flag}})) << test.what;
        EXPECT_EQ(MergeColumnIn(rows, "data", DATA_OF_THE_ROWS_DAY).value, Json({{"flag", test.flag}})) << test.what;
    }
}

}  // namespace
}  // namespace parse
