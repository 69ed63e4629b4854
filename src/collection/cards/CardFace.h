// What the small and the large card have in common: frame, level, cost, rarity, runes, stats and the shining edge.
#pragma once

#include "data/cards/PowerCardData.h"
#include "engine/scene/Node.h"

namespace mv {

class Sprite;

class CardFace : public Node {
public:
    // Null while it is unbound.
    const PowerCardPtr& Data() const { return m_cardData; }
    void UpdateRuneSlot();
    void UpdateCardStatList();

protected:
    void Update() override;
    // `size` is the letter in the frame's sprite name.
    void ShowCard(char size, bool shines);

    PowerCardPtr m_cardData;

private:
    // Empty unless the card shines.
    std::vector<Sprite*> m_glows;
};

}  // namespace mv
