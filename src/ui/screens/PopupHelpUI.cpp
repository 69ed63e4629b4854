/*
 * Fills the help pages once, on creation, and shows one of them at a time. Coloured sentences are
 * joined from separately translated phrases, while the sample card and the bonus figures come from
 * the game's own data, so they agree with its balance values. Every show starts again at the first
 * page.
 */
#include "ui/screens/PopupHelpUI.h"

#include <fmt/format.h>

#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/powers/PowerFactory.h"
#include "engine/layout/Theme.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguageSetting.h"

namespace mv {
namespace {

// A text of the sheet "Help" and the theme colour it is shown in.
struct Phrase {
    const char* key;
    // Plain phrases carry a colour code too, so one that follows a coloured phrase is set back to
    // white.
    const char* color = "white";
};

// Japanese and Chinese write a sentence without spaces between its words.
bool WritesWithoutSpaces() {
    const LanguageCode language = Language::CurrentLanguage();
    return language == LanguageCode::JA || language == LanguageCode::ZH_CN || language == LanguageCode::ZH_TW;
}

// The gap goes between phrases and not before the first. Each phrase brings its colour code along,
// directly in front of its text.
std::string Joined(std::initializer_list<Phrase> phrases, std::string_view gap) {
    std::string text;
    for (const Phrase& phrase : phrases) {
        if (!text.empty()) text += gap;
        text += ToolkitExtension::ToTextColorCode(Theme::GetColor(phrase.color)) + Language::Get(phrase.key, "Help");
    }
    return text;
}

// The language is read at the call, so a finished sentence fits only the language it was built in.
std::string Sentence(std::initializer_list<Phrase> phrases) {
    return Joined(phrases, WritesWithoutSpaces() ? "" : " ");
}

}  // namespace

MV_NODE_TYPE(PopupHelpUI);

void PopupHelpUI::OnCreate() {
    PopupUIBase::OnCreate();
    // The pages must be collected before the first `ShowPage`, which takes its count from them.
    m_pageObjs = NumberedChildren("Page");
    BindButton("Next", [this] { ShowPage(m_page + 1); });
    BindButton("Previous", [this] { ShowPage(m_page - 1); });
    UpdateColoredLabels();
    UpdateContentLabels();
}

void PopupHelpUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    ShowPage(0);
}

void PopupHelpUI::ShowPage(int page) {
    const int count = static_cast<int>(m_pageObjs.size());
    // Adding the count first keeps the remainder from going negative. With 6 pages, -1 becomes 5
    // and 6 becomes 0. This needs at least one page, and a request no lower than minus the count.
    m_page = (page + count) % count;
    for (int i = 0; i < count; ++i) m_pageObjs[i]->SetActive(i == m_page);
    // Pages count from zero inside and from one on the label, so page 0 of 6 reads "1/6".
    Child<Label>("Counter").SetText(fmt::format("{}/{}", m_page + 1, count));
}

void PopupHelpUI::UpdateColoredLabels() {
    const auto write = [this](const char* name, std::initializer_list<Phrase> phrases) {
        Child<Label>(name).SetText(Sentence(phrases));
    };
    // These are separate words rather than a sentence, so they keep their spaces in Japanese and
    // Chinese as well.
    Child<Label>("Colors").SetText(Joined({{"help_p4_t7", "green"},
                                           {"help_p4_t8", "blue"},
                                           {"help_p4_t9", "red"},
                                           {"help_p4_t10", "purple"},
                                           {"help_p4_t11", "orange"}},
                                          " "));
    // The order of the phrases is fixed here for all languages, so each translation has to read on
    // from the phrase before it.
    write("Rarity/Text", {{"help_p5_t1"}, {"help_p5_t2", "gold"}, {"help_p5_t3"}});
    write("Upgrade/Text", {{"help_p5_t9", "green"}, {"help_p5_t10"}, {"help_p5_t11"}});
    write("Imbue/Text", {{"help_p5_t13", "purple"}, {"help_p5_t14"}});
    write("Disenchant/Text", {{"help_p5_t16", "red"}, {"help_p5_t17"}, {"help_p5_t18"}});
    write("UpgradeAlien/Text", {{"help_p6_t3", "green"}, {"help_p6_t4"}});
}

void PopupHelpUI::UpdateContentLabels() {
    // Name, description and icon share one index from the layout, so the sample card stays
    // consistent when another power is chosen there.
    const int powerIndex = Layout().Int("m_powerIndex");
    Child<Label>("CardTitle").SetText(PowerFactory::GetPowerName(powerIndex));
    Child<Label>("CardDescription").SetText(PowerFactory::GetPowerDescription(powerIndex));
    Child<Sprite>("CardIcon").SetSprite(PowerCardFactory::GetSmallIconName(powerIndex, POWER_CARD_RARITY::COMMON));

    using enum POWER_CARD_COLOR;
    // The first pair spells out its type, and the braces after it take that type over. The layout
    // needs a "Bonus_" node for each of these five colours, named with the colour's name from the
    // factory.
    for (const auto& [color, statKey] : {std::pair{GREEN, "ui_hp"},
                                         {BLUE, "ui_energy"},
                                         {PURPLE, "ui_pod"},
                                         {YELLOW, "ui_arrow"},
                                         {RED, "ui_attack"}}) {
        const int bonus = Global::CardBalanceData->GetCardBonusValue(color);
        Child("Bonus_" + PowerCardFactory::GetColorName(color))
            .Child<Label>("Text")
            .SetText(fmt::format("+{} {}%", Language::Get(statKey), bonus));
    }
}

}  // namespace mv
