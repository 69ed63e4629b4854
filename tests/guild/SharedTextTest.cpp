// Texts that players write for each other, from the table that the server's test reads too: each says whether the
// server keeps it, and what the game draws of it when another player wrote it, kept or not.
#include <algorithm>
#include <fstream>

#include "data/GameTables.h"
#include "driver/HostileTexts.h"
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
        const int times = entry.value("times", 1);
        table.push_back({HostileTexts::Repeat(entry.at("text").get<std::string>(), times), entry.at("shared"),
                         HostileTexts::Repeat(entry.at("drawn").get<std::string>(), times)});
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

// The letters of a block as text.
std::string Shown(const TextBlock& block) {
    std::u32string characters;
    for (const TextBlock::Letter& letter : block.letters) characters += letter.character;
    return Utf8::Encode(characters);
}

// In a name's row and a description's box, whatever another player wrote fits: broken inside a word that has no break,
// and cut short with an ellipsis where it does not fit even at the smallest size.
TEST_F(SharedTexts, AnotherPlayersTextFitsItsBoxAndIsCutShortWhereItCannot) {
    struct Box {
        TextStyle style;
        Vec2 size;
        std::vector<std::string> texts;
    };
    const auto paragraphs = HostileTexts::Paragraphs();
    const std::vector<std::string> longTexts(paragraphs.begin(), paragraphs.end());
    const std::vector<Box> boxes{
        {{.font = Font::Body, .size = 26, .literal = true}, {200, 34}, HostileTexts::GuildNames()},
        {{.font = Font::Body, .size = 18, .wrap = true, .literal = true}, {304, 46}, longTexts},
        {{.font = Font::Body, .size = 18, .wrap = true, .literal = true}, {460, 300}, longTexts},
    };
    for (const auto& [style, size, texts] : boxes) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            TextBlock block;
            block.Arrange({{text, std::nullopt}}, style, size);
            EXPECT_FALSE(block.overflows);
            EXPECT_LE(block.size.x, size.x + 0.5f);
            EXPECT_LE(block.size.y, size.y + 0.5f);
            const std::string shown = Shown(block);
            if (!block.isCut) {
                EXPECT_EQ(shown, text);
                continue;
            }
            ASSERT_TRUE(shown.ends_with("…"));
            const std::string start = shown.substr(0, shown.size() - std::string_view("…").size());
            EXPECT_TRUE(text.starts_with(start));
            // Nor would the start up to one more letter, past any spaces, have fitted.
            const std::u32string letters = Utf8::Decode(text);
            std::size_t next = Utf8::Decode(start).size();
            while (Utf8::IsSpace(letters.at(next))) ++next;
            TextBlock longer;
            longer.Arrange({{Utf8::Encode(letters.substr(0, next + 1)) + "…"}},
                           {.font = style.font, .size = block.fontSize, .wrap = style.wrap}, size);
            EXPECT_TRUE(longer.overflows) << shown;
        }
    }
    // Spaces of any kind wrap as a space does, taking no room at the end of a line: what follows them shows.
    for (const std::string_view space : {" ", "\u3000", "\u2003"}) {
        TextBlock block;
        block.Arrange({{HostileTexts::Repeat(space, 199) + "x"}},
                      {.font = Font::Body, .size = 20, .wrap = true, .literal = true}, {470, 92});
        EXPECT_FALSE(block.isCut) << Shown(block);
        EXPECT_EQ(block.letters.back().character, U'x');
    }
    // One line of a label that holds several keeps to its width at the label's size.
    for (const std::string& name : HostileTexts::PlayerNames()) {
        const TextStyle style{.font = Font::Body, .size = 24};
        const std::string line = TextBlock::CutToWidth(name, style, 120);
        TextBlock block;
        block.Arrange({{line}}, style, {0, 0});
        EXPECT_LE(block.size.x, 120.5f) << line;
        EXPECT_TRUE(line.ends_with("…")) << line;
        EXPECT_TRUE(name.starts_with(line.substr(0, line.size() - std::string_view("…").size()))) << line;
    }
    EXPECT_EQ(TextBlock::CutToWidth("Vega", {.font = Font::Body, .size = 24}, 120), "Vega");

    // A text of our own is never cut, so that a box too small for it is found.
    TextBlock own;
    own.Arrange({{longTexts.back()}}, {.size = 18, .wrap = true}, {304, 46});
    EXPECT_TRUE(own.overflows);
    EXPECT_FALSE(own.isCut);
}

// The chat's field and the description's take a text whole exactly when the server keeps it, its length counted
// the same way; of the others they keep what a label would draw, up to their length.
TEST_F(SharedTexts, AFieldTakesOnlyWhatItsLabelDrawsAndWhatTheServerKeeps) {
    ASSERT_TRUE(GameTables::InitOfflineGlobalGameData());  // the editor shows the price of founding a guild
    const std::array<std::pair<const char*, const char*>, 2> FIELDS{
        {{"guild/PopupGuildChatUI", "MessageInput"}, {"guild/PopupGuildEditUI", "DescInput"}}};
    for (const auto& [popup, name] : FIELDS) {
        SCOPED_TRACE(name);
        Node& shown = scene.Instantiate(popup);
        const auto& field = dynamic_cast<const TextInput&>(*Hands::Find(name));
        for (const auto& [text, shared, drawn] : Table()) {
            SCOPED_TRACE(text);
            hands.Fill(name, text);
            EXPECT_EQ(field.Text() == text, shared);
            if (Utf8::Utf16Length(drawn) <= field.MaxLength()) {
                EXPECT_EQ(WithoutSpaces(field.Text()), WithoutSpaces(drawn));
            } else {
                EXPECT_TRUE(drawn.starts_with(field.Text()));
                EXPECT_EQ(Utf8::Utf16Length(field.Text()), field.MaxLength());
            }
        }
        shown.SetActive(false);
    }
    GameTables::GameData.reset();
}

}  // namespace
}  // namespace mv
