// Switches the language, and restarts the game in it.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

// Its buttons bear the names of their language codes.
class PopupLanguageUI : public PopupUIBase {
protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
};

}  // namespace mv
