// A scrolling list of who made the game and whose work it uses.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class ScrollArea;

// The layout lists "sections" (a "title" key and its "names") and "footer" keys, all of the sheet "Credits".
class PopupCreditUI : public PopupUIBase {
protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    void GenerateCredits();
    void AddLine(std::string_view piece, std::string_view text, float y);

    ScrollArea* m_scrollArea = nullptr;
};

}  // namespace mv
