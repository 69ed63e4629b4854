// The rules of the game and of power cards, page by page.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupHelpUI : public PopupUIBase {
protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    // Wraps round at both ends.
    void ShowPage(int page);
    void UpdateColoredLabels();
    void UpdateContentLabels();

    std::vector<Node*> m_pageObjs;
    int m_page = 0;
};

}  // namespace mv
