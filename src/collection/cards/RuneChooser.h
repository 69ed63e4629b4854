// What the upgrade popup asks of the popup of the kind `CARD_EVOLVE` when a level brings a rune.
#pragma once

#include "data/cards/PowerCardData.h"

namespace mv {

class RuneChooser {
public:
    virtual ~RuneChooser() = default;
    // Prepares the rune-select view: the chosen offer goes into that slot of the card.
    virtual void SetSelectRunePopup(PowerCardPtr card, int runeIndex, const std::vector<RuneData>& offers) = 0;
};

}  // namespace mv
