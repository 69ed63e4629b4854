// A row of the upgrade popup for what a level unlocks: a stat without a bar, or more imbues.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class CardStatData;

class UpgradeBonusContentUI : public Node {
public:
    void Lock(int stage);
    void SetStat(const CardStatData& stat, bool animated);
    // The imbue limit of the evolve level, and the steps by which an evolved card raises it.
    void UnlockLastContent(bool animated);
    void UnlockEvolvedContent(bool animated);
    float GetContentWidth() { return Child("Plate").Size().x; }
    void SetContentWidth(float width);

private:
    void ShowPlate(bool unlocked, bool animated);
    // An empty text shows the stat instead.
    void ShowText(std::string_view text);
};

}  // namespace mv
