// The desktop's stand-ins for the phone's own dialogs and toasts, drawn above the whole game.
#pragma once

#include "ui/UIBase.h"

namespace mv {

class SystemDialog : public UIBase {
public:
    // The answer is the index of the button, and comes once. The back key gives `backAnswer`, or nothing without one.
    // There are up to three buttons, named "Confirm", "Cancel" and "Other".
    static SystemDialog& Show(const std::string& title, const std::string& body,
                              const std::vector<std::string>& buttons, std::function<void(int)> onAnswer,
                              std::optional<int> backAnswer = std::nullopt);
    static void ShowToast(const std::string& message);

    // From the first frame that shows it whole.
    bool IsShown() const { return Opacity() > 0; }

private:
    void AddButtons(const std::vector<std::string>& captions);
    // Nothing of it shows, and its buttons take no touch, until every picture it draws can be drawn.
    Routine AppearWhole();
    void Answer(int index);

    std::function<void(int)> m_onAnswer;
};

}  // namespace mv
