// The large card, with its power's description, its passive and its imbue bar.
#pragma once

#include "collection/cards/CardFace.h"

namespace mv {

// Its layout is "collection/Cards#Large", 400 by 620.
class PowerCardDetail : public CardFace {
public:
    void SetDetails(PowerCardPtr card);
    // The bar shows `count`; its text is the card's own count.
    void UpdateEnchantBar(int count);
};

}  // namespace mv
