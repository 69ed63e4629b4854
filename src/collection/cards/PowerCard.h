// The small card of lists and previews.
#pragma once

#include "collection/cards/CardFace.h"

namespace mv {

// Its layout is "collection/Cards#Small", 148 by 296. Its child "Frame" is a button that is not touchable until its
// owner makes it so.
class PowerCard : public CardFace {
public:
    // Null only unbinds.
    void SetPowerCardData(PowerCardPtr data);
    // Writes the state into the card. True when that changed it: storing it is up to the caller.
    bool SetCardState(CARD_STATE state);
    void ShowRuneSlotsAnimation(float duration);
    void SetUpgradableIconVisible(bool value) { Child("Upgradable").SetActive(value); }
    void SetCardStatVisible(bool value) { Child("Stats").SetActive(value); }
    Vec2 IconWorldPosition() { return Child("Power").WorldPosition(); }
};

}  // namespace mv
