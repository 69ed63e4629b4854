// Switches the language, and restarts the game in it.
#pragma once

#include <utility>
#include <vector>

#include "foundation/LanguageCode.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class Button;

// Offers each language that its layout has a button for, named after the language's code.
class PopupLanguageUI : public PopupUIBase {
protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    std::vector<std::pair<LanguageCode, Button*>> m_rows;
};

}  // namespace mv
