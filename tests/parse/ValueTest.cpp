/*
 * Checks how loosely typed JSON values turn into numbers, flags and dates, and what comes back
 * when a value does not read.
 */
#include "parse/Value.h"

#include <gmock/gmock.h>

namespace parse {
namespace {

TEST(Value, NumbersAndFlagsAreReadLeniently) {
    // -5 is the fallback, a value that no readable entry yields. Text has to be a number as a
    // whole, so "12abc" falls back, while 1e18 is cut to INT_MAX.
    const std::vector<std::pair<Json, int>> numbers{{7, 7},      {7.0, 7},        {"12", 12},
                                                    {true, 1},   {1e18, INT_MAX}, {"12abc", -5},
                                                    {"nan", -5}, {nullptr, -5},   {Json::array(), -5}};
    for (const auto& [value, expected] : numbers) EXPECT_EQ(ToInt(value, -5), expected) << value;
    for (const Json& yes : {Json(true), Json(2), Json(0.5), Json("True")}) EXPECT_TRUE(ToBool(yes)) << yes;
    for (const Json& no : {Json(false), Json(0), Json("false"), Json()}) EXPECT_FALSE(ToBool(no)) << no;
    EXPECT_TRUE(At(Json("text"), "key").is_null());
}

TEST(Value, DatesRoundTripAndHonourTheirZone) {
    for (const char* iso : {"2024-02-29T23:59:58.123Z", "0001-01-01T00:00:00.000Z", "9999-12-31T23:59:59.999Z"}) {
        EXPECT_EQ(FormatIsoDate(ToDate(EncodeDate(ParseIsoDate(iso).value())).value()), iso);
    }
    // 01:30 at two and a half hours ahead is 23:00 of the day before, and digits beyond the
    // milliseconds do not matter.
    EXPECT_EQ(ParseIsoDate("2024-03-05T01:30:00.5000000+02:30"), ParseIsoDate("2024-03-04T23:00:00.500Z"));
    for (const char* bad : {"", "yesterday", "2023-02-29T00:00:00Z", "2024-03-05T10:00", "2024-03-05T10:00:00Zulu"}) {
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    }
}

}  // namespace
}  // namespace parse
