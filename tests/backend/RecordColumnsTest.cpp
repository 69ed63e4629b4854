#include "backend/RecordColumns.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"

namespace mv {
namespace {

// One column to a line.
std::string FileText(const nlohmann::json& declared) {
    std::string text = fmt::format("{{\n  \"keptSaveDays\": {},\n  \"columns\": [\n", declared["keptSaveDays"].dump());
    const nlohmann::json& columns = declared["columns"];
    for (size_t i = 0; i < columns.size(); ++i) {
        text += fmt::format("    {}{}\n", columns[i].dump(), i + 1 < columns.size() ? "," : "");
    }
    return text + "  ]\n}\n";
}

// The server draws its own lists of the record's columns from a file that must say what the game declares of them:
// their types, their rules, the lists whose entries are credited once, their bounds and the days that saves' ids are
// kept. With MIRTHVANE_WRITE_RECORD_COLUMNS set, the test writes the file anew from the declaration.
TEST(RecordColumns, AreDeclaredToTheServerAsTheGameDeclaresThem) {
    const auto checkout = std::filesystem::canonical(Files::ExecutableFolder() / "resources").parent_path();
    const auto file = checkout / "server/database/recordColumns.json";
    const std::string declared = FileText(DescribeRecordColumns());
    if (std::getenv("MIRTHVANE_WRITE_RECORD_COLUMNS")) ASSERT_TRUE(Files::WriteAtomically(file, declared));
    EXPECT_EQ(Files::Read(file).value_or(""), declared)
        << file.string() << " is not what the game declares: MIRTHVANE_WRITE_RECORD_COLUMNS=1 writes it anew";
}

// Each statistic and flag merges by the rule that its key declares, not by what its key or its value looks like: the
// most friends ever and a flag kept as a best take the higher, where counts add up; a flag saved as 1 by an older
// layout and as true since is set. A statistic that declares no rule stays as the newer copy holds it, and is named as
// undeclared.
TEST(RecordColumns, EachEntryMergesByItsDeclaredRule) {
    using nlohmann::json;
    const struct {
        const char* column;
        json base;
        json local;
        json newer;
        json merged;
    } cases[] = {
        {"TotalSessionDict",
         {{"end_mana_depleted", 0}, {"total_friends", 3}, {"total_combo", 10}, {"top_combo", 5}, {"best_ever", 1}},
         {{"end_mana_depleted", 1}, {"total_friends", 4}, {"total_combo", 12}, {"top_combo", 7}, {"best_ever", 5}},
         {{"end_mana_depleted", 1}, {"total_friends", 4}, {"total_combo", 13}, {"top_combo", 6}, {"best_ever", 3}},
         {{"end_mana_depleted", 1}, {"total_friends", 4}, {"total_combo", 15}, {"top_combo", 7}, {"best_ever", 3}}},
        {"DataDict",
         {{"ads_removed", false}, {"lvl_00", {2, 1}}},
         {{"ads_removed", 1}, {"lvl_00", {2, 2}}},
         {{"ads_removed", true}, {"lvl_00", {2, 1, 0}}},
         {{"ads_removed", true}, {"lvl_00", {2, 2, 0}}}},
        {"TutorialDict",
         {{"a", true}},
         {{"a", true}, {"b", true}},
         {{"a", 1}, {"c", true}},
         {{"a", 1}, {"b", true}, {"c", true}}},
    };
    for (const auto& test : cases) {
        const parse::MergedColumn merged =
            parse::MergeColumn(test.base, test.local, test.newer, MergeRuleOf(test.column).value());
        EXPECT_EQ(merged.value, test.merged) << test.column;
        EXPECT_EQ(merged.fault, parse::MergeFault::NONE) << test.column;
    }
    EXPECT_EQ(FindUndeclaredRules({{"TotalSessionDict", {{"total_combo", 1}, {"best_ever", 1}}}}),
              std::vector<std::string>{"TotalSessionDict/best_ever"});
}

}  // namespace
}  // namespace mv
