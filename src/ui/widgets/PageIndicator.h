// A row of dots that shows which page is open.
#pragma once

#include "engine/render/Sprite.h"

namespace mv {

// Its layout is "theme/Widgets#Pages". The keys "m_selectedColors" and "m_deselectedColors" list a colour for each
// dot; the last one serves the dots beyond.
class PageIndicator : public Node {
public:
    static constexpr float X_GAP = 50;

    void SetMaxPage(int maxPage);
    void SetPage(int page);
    int MaxPage() const { return m_maxPage; }
    int CurrentPage() const { return m_page; }
    const std::vector<Sprite*>& Dots() const { return m_pageIndicators; }

private:
    Color DotColor(std::string_view key, int index) const;

    std::vector<Sprite*> m_pageIndicators;
    int m_page = 0;
    int m_maxPage = 0;
};

}  // namespace mv
