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

}  // namespace
}  // namespace mv
