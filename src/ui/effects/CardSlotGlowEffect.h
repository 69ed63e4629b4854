// A two-layer glow behind a card, the front layer in the card's colour.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

enum class POWER_CARD_COLOR;

// Its layout is "theme/Effects#CardGlow".
class CardSlotGlowEffect : public Node {
public:
    void SetFrontLightColor(POWER_CARD_COLOR color);
    void PlayEffect();
    void Reset();
};

}  // namespace mv
