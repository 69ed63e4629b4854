#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "engine/platform/Resources.h"
#include "foundation/Language.h"
#include "foundation/LanguageCode.h"

namespace mv {
namespace {

using Sheet = std::map<std::string, std::string>;

Sheet ReadSheet(const std::string& file) {
    const std::optional<std::string> text = Resources::ReadText(file);
    if (!text) return {};
    return nlohmann::json::parse(*text).get<Sheet>();
}

// What a translation must keep of the English text: its "{0}" arguments, its "_" values and its line breaks.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\}|_|\n)");
    std::multiset<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), placeholder); match != std::sregex_iterator();
         ++match) {
        found.insert(match->str());
    }
    return found;
}

// The codes that name the rows of the language popup.
std::vector<LanguageCode> OfferedLanguages() {
    const auto popup = nlohmann::json::parse(Resources::ReadText("Prefabs/ui/PopupLanguageUI.json").value());
    std::vector<LanguageCode> codes;
    for (const nlohmann::json& row : popup.at("children")) {
        if (const auto code = FindLanguageCode(row.value("name", ""))) codes.push_back(*code);
    }
    return codes;
}

// Every language has every English text, with the same placeholders, and no text of its own.
TEST(LanguageContent, EveryLanguageTranslatesEveryEnglishTextWithItsPlaceholders) {
    const std::vector<std::string> englishFiles = Resources::List("Languages/EN");
    ASSERT_FALSE(englishFiles.empty());
    EXPECT_THAT(Language::GetLanguages(), testing::UnorderedElementsAreArray(OfferedLanguages()))
        << "the languages that have texts are those that the language popup offers";
    for (const LanguageCode code : Language::GetLanguages()) {
        if (code == LanguageCode::EN) continue;
        for (const std::string& englishFile : englishFiles) {
            const std::string sheetName = std::filesystem::path(englishFile).filename().string();
            const std::string file = fmt::format("Languages/{}/{}", LanguageName(code), sheetName);
            SCOPED_TRACE(file);
            const Sheet english = ReadSheet(englishFile);
            const Sheet translated = ReadSheet(file);
            for (const auto& [key, text] : english) {
                const auto translation = translated.find(key);
                if (translation == translated.end()) {
                    ADD_FAILURE() << "No text " << key;
                } else {
                    EXPECT_EQ(Placeholders(translation->second), Placeholders(text))
                        << key << ": " << translation->second;
                }
            }
            for (const auto& [key, text] : translated) EXPECT_TRUE(english.contains(key)) << "Unknown key " << key;
        }
    }
}

// Names that stand side by side on one screen, which a language must tell apart.
TEST(LanguageContent, EveryLanguageTellsApartTheNamesOnOneScreen) {
    const std::vector<std::vector<std::string>> screens{
        {"ui_menu_missions", "ui_missions_daily", "ui_missions_quests"},
    };
    for (const LanguageCode code : Language::GetLanguages()) {
        const Sheet common = ReadSheet(fmt::format("Languages/{}/Common.json", LanguageName(code)));
        for (const std::vector<std::string>& keys : screens) {
            std::map<std::string, std::string> keyOfName;
            for (const std::string& key : keys) {
                const auto [named, isNew] = keyOfName.emplace(common.at(key), key);
                EXPECT_TRUE(isNew) << LanguageName(code) << ": " << key << " and " << named->second << " are both \""
                                   << named->first << "\"";
            }
        }
    }
}

// The key of the label of the button of that name, as "Sheet/key"; empty when there is no such button.
std::string LabelKeyOf(const nlohmann::json& node, std::string_view button) {
    if (node.is_object() && node.value("name", "") == button) {
        return node.value(nlohmann::json::json_pointer("/set/Label/key"), std::string{});
    }
    if (node.is_structured()) {
        for (const nlohmann::json& child : node) {
            if (std::string key = LabelKeyOf(child, button); !key.empty()) return key;
        }
    }
    return {};
}

// Words that send the player to a menu call it by its button's label, in each language: a label renamed alone would
// leave them naming a menu that the player cannot find.
TEST(LanguageContent, WordsThatSendThePlayerToAMenuCallItByItsButtonsLabel) {
    struct Naming {
        std::string words;
        std::vector<std::string> buttons;
    };
    const std::vector<Naming> namings{
        {"Tutorial/tut_msg_gain_spark", {"HiveButton", "AlienButton"}},
    };
    const auto buttons = nlohmann::json::parse(Resources::ReadText("Prefabs/world/MainButtons.json").value());
    for (const LanguageCode code : Language::GetLanguages()) {
        const auto text = [code](const std::string& key) {
            const std::size_t slash = key.find('/');
            const Sheet sheet =
                ReadSheet(fmt::format("Languages/{}/{}.json", LanguageName(code), key.substr(0, slash)));
            const auto found = sheet.find(key.substr(slash + 1));
            return found != sheet.end() ? found->second : std::string{};
        };
        for (const auto& [words, named] : namings) {
            const std::string said = text(words);
            for (const std::string& button : named) {
                const std::string key = LabelKeyOf(buttons, button);
                ASSERT_FALSE(key.empty()) << "No label on " << button;
                const std::string label = text(key);
                EXPECT_TRUE(!label.empty() && said.find(label) != std::string::npos)
                    << LanguageName(code) << ": " << words << " does not name " << button << " \"" << label
                    << "\": " << said;
            }
        }
    }
}

}  // namespace
}  // namespace mv
