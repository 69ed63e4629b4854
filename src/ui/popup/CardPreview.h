// What the screens below the card collection ask of its preview popup, without knowing its class.
#pragma once

#include <memory>

namespace mv {

class PowerCardData;

// The popup of the kind `POWER_CARD_PREVIEW`.
class CardPreview {
public:
    // The layout that only shows the card, without buttons.
    static constexpr int PLAIN_LAYOUT = 0;

    virtual ~CardPreview() = default;
    virtual void SetPowerCard(std::shared_ptr<PowerCardData> card, int layout) = 0;
};

}  // namespace mv
