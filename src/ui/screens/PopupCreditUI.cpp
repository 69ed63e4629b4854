/*
 * Builds the list of credits once, on creation, from the sections and footer keys in the layout. A
 * running height falls from line to line, then places the logo and gives the length of the
 * scrolled content. Later shows only move the list back to its top.
 */
#include "ui/screens/PopupCreditUI.h"

#include "engine/widgets/ScrollArea.h"
#include "foundation/Language.h"

namespace mv {
namespace {
// Lines stand on their middles, so the first keeps half a line below the top.
constexpr float FIRST_LINE_Y = -30;
constexpr float NAME_OFFSET_Y = -30;
constexpr float TITLE_OFFSET_Y = -40;
constexpr float LAST_NAME_OFFSET_Y = -10;
constexpr float FOOTER_OFFSET_Y = -30;
constexpr float LOGO_OFFSET_Y = -60;
}  // namespace

MV_NODE_TYPE(PopupCreditUI);

void PopupCreditUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_scrollArea = &Child<ScrollArea>("List");
    GenerateCredits();
}

void PopupCreditUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    m_scrollArea->SetValue(0);
}

void PopupCreditUI::GenerateCredits() {
    float y = FIRST_LINE_Y;
    const std::vector<Props> sections = Layout().Objects("sections");
    for (std::size_t i = 0; i < sections.size(); ++i) {
        AddLine("CreditTitle", Language::Get(sections[i].Text("title"), "Credits"), y);
        // The height moves before the name is placed. A title at -30 with two names puts them at
        // -60 and -90, and the next title at -130.
        for (const std::string& name : sections[i].Texts("names")) AddLine("CreditName", name, y += NAME_OFFSET_Y);
        if (i + 1 < sections.size()) y += TITLE_OFFSET_Y;
    }
    // A name's step as well, or the footer would stand on the last name.
    y += NAME_OFFSET_Y + LAST_NAME_OFFSET_Y;
    for (const std::string& key : Layout().Texts("footer")) {
        AddLine("CreditFooter", Language::Get(key, "Credits"), y);
        y += FOOTER_OFFSET_Y;
    }
    Node& logo = Child("Logo");
    logo.SetY(y + LOGO_OFFSET_Y);
    // The logo also stands on its middle, so half its height reaches its lower edge, and the first
    // line's offset is repeated as a margin. A logo 80 high at -400 gives 40 + 400 + 30 = 470.
    m_scrollArea->SetContentLength(logo.Size().y / 2 - logo.Position().y - FIRST_LINE_Y);
}

void PopupCreditUI::AddLine(std::string_view piece, std::string_view text, float y) {
    auto& line = m_scrollArea->Content().Instantiate<Label>("ui/Pieces#" + std::string(piece));
    line.SetText(text);
    line.SetY(y);
}

}  // namespace mv
