#include "parse/ColumnMerge.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

namespace parse {
namespace {

using namespace nlohmann::literals;

struct Case {
    const char* what;
    Json base;
    Json local;
    Json newer;
    bool isCounter;
    std::optional<Json> merged;
};

TEST(ColumnMerge, KeepsBothCopiesChangesWhereTheyAddUpAndNoneWhereTheyDoNot) {
    const Json early = R"({"__type":"Date","iso":"2031-01-01T00:00:00.000Z"})"_json;
    const Json late = R"({"__type":"Date","iso":"2031-01-02T00:00:00.000Z"})"_json;
    const Case cases[] = {
        {"changed here only", 1, 2, 1, false, 2},
        {"changed there only", 1, 1, 3, false, 3},
        {"changed alike", "a", "b", "b", false, "b"},
        {"removed here only", "a", nullptr, "a", false, Json()},
        {"a counter changed on both", 100, 70, 600, true, 570},
        {"a real counter", 1.5, 2.0, 4.0, true, 4.5},
        {"a text changed on both", "a", "b", "c", false, std::nullopt},
        {"a number that is no counter", 0, 1, 2, false, std::nullopt},
        {"the later date is here", nullptr, late, early, false, late},
        {"a list changed on both", R"([1])"_json, R"([1,2])"_json, R"([1,3])"_json, false, std::nullopt},
        {"a dictionary, entry by entry", R"({"exp":10,"a":1,"gone":1})"_json, R"({"exp":15,"a":1,"mine":1})"_json,
         R"({"exp":30,"a":2,"gone":1})"_json, false, R"({"exp":35,"a":2,"mine":1})"_json},
        {"a new entry counted on both", R"({})"_json, R"({"n":1})"_json, R"({"n":2})"_json, false, R"({"n":3})"_json},
        {"a dictionary whose entries clash", R"({"s":"a"})"_json, R"({"s":"b"})"_json, R"({"s":"c"})"_json, false,
         std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(MergeColumn(test.base, test.local, test.newer, test.isCounter), test.merged) << test.what;
    }
}

}  // namespace
}  // namespace parse
