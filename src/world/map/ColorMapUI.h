// The colour world: five planets to choose from, or the wait until they open again, which gems can end.
#pragma once

#include <vector>

#include "data/enums/CardEnums.h"
#include "engine/core/DateTime.h"
#include "ui/UIBase.h"

namespace mv {

class Label;

class ColorMapUI : public UIBase {
public:
    // A planet was chosen.
    Event<POWER_CARD_COLOR> OnColorMapUICallback;
    // The wait is over, also while this panel is hidden.
    Event<> OnColorMapUnlockedCallback;

    // In gems; at least 1.
    static int GetRefreshCost(TimeSpan remaining);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetColorMapUIView(bool isTimerEnded, bool animated);
    Routine ShowAuras();
    void UpdateCountdown();
    void OnCountdownTick();
    void ActivateButtonClicked();
    void Refresh();

    // In the order of POWER_CARD_COLOR.
    std::vector<Button*> m_planetButtons;
    Label* m_timerLabel = nullptr;
};

}  // namespace mv
