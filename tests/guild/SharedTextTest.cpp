// Texts that players write for each other, from the table that the server's test reads too: each says whether the
// server keeps it, and what the game draws of it when another player wrote it, kept or not.
#include <algorithm>
#include <fstream>

#include "engine/text/Label.h"
#include "engine/text/TextBlock.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/TextInput.h"
#include "guild/service/GuildUtils.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using SharedTexts = EngineTest;
using Reading = std::string (*)(const parse::Object&);

struct Entry {
    std::string text;
    bool shared = false;
    std::string drawn;
};

std::vector<Entry> Table() {
    const auto checkout = std::filesystem::canonical(Files::ExecutableFolder() / "resources").parent_path();
    std::ifstream file(checkout / "tests/support/shared-texts.json");
    std::vector<Entry> table;
    for (const nlohmann::json& entry : nlohmann::json::parse(file)) {
        table.push_back({entry.at("text"), entry.at("shared"), entry.at("drawn")});
    }
    return table;
}

// What a chat line's label draws of a text.
std::string Drawn(const std::string& text) {
    TextBlock block;
    block.Arrange({{text, std::nullopt}}, {.wrap = true}, {484, 0});
    std::u32string characters;
    for (const TextBlock::Letter& letter : block.letters) characters += letter.character;
    return Utf8::Encode(characters);
}

std::string WithoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

TEST_F(SharedTexts, AnotherPlayersTextIsDrawnOnOneLineWithNothingThatHidesOrTurnsIt) {
    const std::vector<Entry> table = Table();
    ASSERT_GT(table.size(), 10);
    constexpr std::array<Reading, 8> READINGS{
        GuildUtils::GetGuildChatMessage,
        GuildUtils::GetGuildChatPlayerName,
        GuildUtils::GetGuildDescription,
        GuildUtils::GetGuildName,
        GuildUtils::GetUserName,
        GuildUtils::GetGuildNoticeContent,
        GuildUtils::GetGuildRewardPlayerName,
        GuildUtils::GetGuildChestPlayerName,
    };
    for (const auto& [text, shared, drawn] : table) {
        SCOPED_TRACE(text);
        const parse::ObjectPtr row = parse::Object::Decode(
            "GuildChat",
            {{"Message", text}, {"PlayerName", text}, {"GuildDesc", text}, {"GuildName", text}, {"Content", text}});
        for (const Reading read : READINGS) EXPECT_EQ(read(*row), drawn);
        EXPECT_EQ(Drawn(drawn), drawn);
        // Whatever a label is given, it leaves out the same characters.
        EXPECT_EQ(WithoutSpaces(Drawn(text)), WithoutSpaces(drawn));
        if (shared) EXPECT_EQ(drawn, text) << "what the server keeps is drawn as it was written";
    }
}

TEST_F(SharedTexts, AFieldTakesOnlyWhatItsLabelDraws) {
    auto owned = std::make_unique<TextInput>();
    owned->SetName("Field");
    owned->SetSize({400, 60});
    owned->Add<Label>().SetName("Text");
    const auto& field = static_cast<TextInput&>(scene.Attach(std::move(owned)));
    for (const auto& [text, shared, drawn] : Table()) {
        SCOPED_TRACE(text);
        hands.Fill("Field", text);
        EXPECT_EQ(WithoutSpaces(field.Text()), WithoutSpaces(drawn));
        if (shared) EXPECT_EQ(field.Text(), text);
    }
}

}  // namespace
}  // namespace mv
