/*
 * Reads every tutorial file and checks that its steps can be shown and that their messages have
 * texts. Level tutorials and menu tutorials go through different readers, chosen by file name. For
 * menu steps the English text is also searched for words that ask for a tap, and such a step must
 * be one that waits for a button.
 */
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "content/ContentTest.h"
#include "engine/platform/Resources.h"
#include "world/tutorial/TutorialData.h"

namespace mv {
namespace {

// An event tutorial has no text under the bare key, so its Christmas wording is the one examined.
// A missing key gives an empty string, which asks for nothing.
std::string EnglishText(const TutorialMenuSet& set, const TutorialMenuEvent& event) {
    const std::string key = set.m_isEventTutorial ? event.m_msg + "_christmas" : event.m_msg;
    const auto sheet = nlohmann::json::parse(Resources::ReadText("Languages/EN/Tutorial.json").value());
    return sheet.value(key, "");
}

// Words that send the player to a button.
bool AsksForATap(const std::string& text) {
    // Whole words with a capital count: "Tap the card" matches, "tap" and "Tapping" do not.
    static const std::regex asking(R"(\b(Tap|Open)\b)");
    return std::regex_search(text, asking);
}

// Every tutorial file reads, names only places, types and values that exist, and each of its messages has a text; an
// event's messages have one for every kind of event.
TEST_F(Content, Tutorials) {
    const std::vector<std::string> files = Resources::List("Tutorials");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).stem().string();
        ENTRY("{}", file);
        if (name == "Levels") {
            const std::vector<TutorialSet> sets = TutorialFiles::ReadLevelSets();
            EXPECT_FALSE(sets.empty());
            for (const TutorialSet& set : sets) {
                ENTRY("set {}", set.m_tutorialKey);
                for (const TutorialEvent& event : set.m_playerEventList)
                    ExpectText(Language::Get(event.m_msg, "Tutorial"));
            }
            continue;
        }
        const std::vector<TutorialMenuSet> sets = TutorialFiles::ReadMenuSets(name);
        EXPECT_FALSE(sets.empty());
        for (const TutorialMenuSet& set : sets) {
            ENTRY("set {}", set.m_tutorialKey);
            EXPECT_FALSE(set.m_eventList.empty());
            for (const TutorialMenuEvent& event : set.m_eventList) {
                // This is checked before steps without a message are passed over, since they need
                // a place too.
                EXPECT_NE(event.m_triggerState, 0) << "a step that no place shows";
                if (event.m_msg.empty()) continue;
                // The rule runs one way: a button step need not say "Tap" or "Open".
                EXPECT_TRUE(!AsksForATap(EnglishText(set, event)) ||
                            event.m_type == TUTORIAL_MENU_EVENT_TYPE::CLICK_BUTTON)
                    << event.m_msg << " asks for a tap that its step does not take";
                if (!set.m_isEventTutorial) {
                    ExpectText(Language::Get(event.m_msg, "Tutorial"));
                    continue;
                }
                for (const char* type : {"christmas", "cny", "halloween"}) {
                    ExpectText(Language::Get(event.m_msg + "_" + type, "Tutorial"));
                }
            }
        }
    }
}

}  // namespace
}  // namespace mv
