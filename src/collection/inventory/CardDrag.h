// A card on its way to a slot: its picture follows the finger, tied by lightning to where it was picked up.
#pragma once

#include "data/cards/PowerCardData.h"
#include "engine/scene/Node.h"

namespace mv {

class LightningController;
class PowerPageDock;

// It is active only while a card is dragged.
class CardDrag : public Node {
public:
    struct Drop {
        PowerCardPtr card;
        int slotIndex;
    };

    // The lightning starts at the middle of a small card, and at the corners of a large one.
    void BeginAtPoint(PowerCardPtr card, Vec2 origin, PowerPageDock& dock);
    void BeginAtCorners(PowerCardPtr card, const Rect& bounds, PowerPageDock& dock);
    // Nothing unless the finger was on an open slot.
    std::optional<Drop> End();

protected:
    void Update() override { FollowFinger(); }
    void OnDisable() override;

private:
    void Begin(PowerCardPtr card, LightningController& lightning, PowerPageDock& dock);
    void FollowFinger();

    PowerCardPtr m_card;
    PowerPageDock* m_dock = nullptr;
    LightningController* m_lightning = nullptr;
    std::optional<int> m_selectedSlotIndex;
};

}  // namespace mv
