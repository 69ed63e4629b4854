/*
 * Keeps a row of dots and paints the one for the open page differently.
 */
#include "ui/widgets/PageIndicator.h"

#include "engine/layout/Theme.h"
#include "foundation/UIUtils.h"

namespace mv {

MV_NODE_TYPE(PageIndicator);

void PageIndicator::SetMaxPage(int maxPage) {
    // Dots are added but not removed: going from 5 pages to 3 keeps five, and SetPage paints the
    // first three.
    m_maxPage = maxPage;
    while (std::ssize(m_pageIndicators) < maxPage) m_pageIndicators.push_back(&Add<Sprite>("ui_dot"));
    UIUtils::AlignSpritesHorizontally(m_pageIndicators, maxPage, X_GAP);
    SetPage(m_page);
}

void PageIndicator::SetPage(int page) {
    m_page = page;
    for (int i = 0; i < m_maxPage; ++i) {
        m_pageIndicators[i]->SetColor(DotColor(i == page ? "m_selectedColors" : "m_deselectedColors", i));
    }
}

Color PageIndicator::DotColor(std::string_view key, int index) const {
    const auto colors = Layout().Texts(key);
    if (colors.empty()) return Color::White();
    // With 2 colours listed, dots 0 and 1 take their own and dot 4 takes colour 1.
    return Theme::GetColor(colors[std::min<std::size_t>(index, colors.size() - 1)]);
}

}  // namespace mv
