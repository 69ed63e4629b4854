// What the small and the large card have in common: frame, level, cost, rarity, runes, stats and the shining edge.
#pragma once

#include <optional>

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
    // `size` is the letter in the frame's sprite name. A card shows whole: while the pictures of a new face are still
    // decoding, as in a window the first time a screen shows that card, it is hidden.
    void ShowCard(char size, bool shines);

    PowerCardPtr m_cardData;

private:
    void AppearWhenDrawable();

    // Empty unless the card shines.
    std::vector<Sprite*> m_glows;
    bool m_awaitsPictures = false;
    // The opacity that the card had before it was hidden to wait for its pictures.
    std::optional<float> m_opacityWhenDrawable;
};

}  // namespace mv
