#include <nlohmann/json.hpp>

#include "account/PlayerName.h"
#include "engine/platform/Files.h"

namespace mv {
namespace {

// The server's tests read the same table, so that the game never accepts a name that the server refuses.
nlohmann::json NameTable() {
    const auto checkout = std::filesystem::canonical(Files::ExecutableFolder() / "resources").parent_path();
    return nlohmann::json::parse(Files::Read(checkout / "tests/support/player-names.json").value());
}

TEST(PlayerName, KeepsTheServersRule) {
    const nlohmann::json table = NameTable();
    ASSERT_FALSE(table.empty());
    for (const nlohmann::json& entry : table) {
        const auto name = entry["name"].get<std::string>();
        EXPECT_EQ(IsPlayerNameValid(name), entry["valid"].get<bool>()) << name << ": " << entry["why"];
    }
}

}  // namespace
}  // namespace mv
