// Celebrates a new player level, with the stamina and the gold that it brings.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupLevelUpUI : public PopupUIBase {
public:
    void SetLevelUpUI(int level, int currentStamina, int nextStamina, int goldValue);

private:
    void ShowDigits(int level);
};

}  // namespace mv
