// Shows how many speed rewards a planet or the gate to the second world asks for, and opens the gate.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

// The opened gate is reported through `NotifyPopupUIUpdate`.
class PopupSpeedRewardUI : public PopupUIBase {
public:
    void SetSpeedRewardUI(std::string_view title, int currentCount, int required);
    void SetSecondWorldUI(int currentCount, int required);

protected:
    void OnCreate() override;

private:
    void SetView(bool isGate, std::string_view descriptionKey, int currentCount, int required);
    void UnlockSecondWorldButtonClicked();
};

}  // namespace mv
