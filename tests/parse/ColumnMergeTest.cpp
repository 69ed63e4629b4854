#include "parse/ColumnMerge.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

namespace parse {
namespace {

using namespace nlohmann::literals;
using enum MergeRule;

struct Case {
    const char* what;
    Json base;
    Json local;
    Json newer;
    ColumnRule rule;
    Json merged;
    MergeFault fault = MergeFault::NONE;
};

constexpr ColumnRule COUNTED{COUNTER};
constexpr ColumnRule CHOSEN{PLAYER_CHOOSES};

ColumnRule CountedEntry(std::string_view) { return COUNTED; }
ColumnRule TimeEntry(std::string_view key) {
    return key == "timer" ? ColumnRule{TIMER_WITH_DATE, nullptr, "saved"} : ColumnRule{LATER_DATE};
}
ColumnRule NestedEntry(std::string_view key) {
    if (key == "crafts") return {ENTRIES, CountedEntry};
    return key == "found" ? ColumnRule{ITEMS_BY_ID} : CHOSEN;
}

Json DateOf(const char* iso) { return {{"__type", "Date"}, {"iso", iso}}; }

TEST(ColumnMerge, LaysEachCopysChangeOverTheOtherByWhatTheColumnMeans) {
    const Json early = DateOf("2031-01-01T00:00:00.000Z");
    const Json late = DateOf("2031-01-02T00:00:00.000Z");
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
         {GREATEST},
         R"([2,2,0,0])"_json},
        {"a flag once set", false, true, false, {GREATEST}, true},
        {"the later date is here", nullptr, late, early, {LATER_DATE}, late},
        {"cards added on both, one broken here",
         R"(["a","b"])"_json,
         R"(["b","mine"])"_json,
         R"(["a","b","theirs"])"_json,
         {ITEMS_BY_ID},
         R"(["b","theirs","mine"])"_json},
        {"a card broken on both", R"(["a","a"])"_json, R"(["a"])"_json, R"(["a"])"_json, {ITEMS_BY_ID}, R"([])"_json},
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
        {"a nested dictionary, entry by entry",
         R"({"crafts":{"a":1},"found":[1],"gone":1})"_json,
         R"({"crafts":{"a":2,"b":1},"found":[1,2]})"_json,
         R"({"crafts":{"a":3},"found":[1,3],"gone":1})"_json,
         {ENTRIES, NestedEntry},
         R"({"crafts":{"a":4,"b":1},"found":[1,3,2]})"_json},
        {"a dictionary with one entry that clashes",
         R"({"s":"a","crafts":{"a":1}})"_json,
         R"({"s":"b","crafts":{"a":2}})"_json,
         R"({"s":"c","crafts":{"a":3}})"_json,
         {ENTRIES, NestedEntry},
         R"({"s":"b","crafts":{"a":4}})"_json,
         MergeFault::CONFLICT},
        {"what the server keeps", 1, 2, 3, {KEPT_BY_SERVER}, 3},
    };
    for (const Case& test : cases) {
        const MergedColumn merged = MergeColumn(test.base, test.local, test.newer, test.rule);
        EXPECT_EQ(merged.value, test.merged) << test.what;
        EXPECT_EQ(merged.fault, test.fault) << test.what;
    }
}

// Two copies open at once refill the stamina over the same hours, from one base of 47 with 100 refilled ever: the
// refill counts once, as far as the copy that refilled the more, and what play spent counts on both.
TEST(ColumnMerge, CountsWhatTimeRefilledOnce) {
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

}  // namespace
}  // namespace parse
