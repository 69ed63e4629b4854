/*
 * Carries a card from its pick-up to a slot of the dock. Both Begin variants choose a lightning
 * node and its starting points, then share Begin, which stores the card and activates the node.
 * While it is active, each Update runs FollowFinger to move the picture and track the slot under
 * the finger. End must close every drag, as it clears the card and slot for the next one.
 */
#include "collection/inventory/CardDrag.h"

#include "collection/inventory/PowerPageDock.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/input/Input.h"
#include "foundation/AudioManager.h"
#include "game/effects/LightningController.h"

namespace mv {

MV_NODE_TYPE(CardDrag);

void CardDrag::BeginAtPoint(PowerCardPtr card, Vec2 origin, PowerPageDock& dock) {
    auto& lightning = Child<LightningController>("QuickLightning");
    lightning.m_startPosList = {origin};
    Begin(std::move(card), lightning, dock);
}

void CardDrag::BeginAtCorners(PowerCardPtr card, const Rect& bounds, PowerPageDock& dock) {
    auto& lightning = Child<LightningController>("Lightning");
    lightning.m_startPosList = {{bounds.min.x, bounds.max.y}, bounds.max, bounds.min, {bounds.max.x, bounds.min.y}};
    Begin(std::move(card), lightning, dock);
}

void CardDrag::Begin(PowerCardPtr card, LightningController& lightning, PowerPageDock& dock) {
    m_card = std::move(card);
    m_dock = &dock;
    m_lightning = &lightning;
    Child<Sprite>("Frame").SetSprite(PowerCardFactory::GetPowerFrameName(m_card->m_color, m_card->m_rarity));
    Child<Sprite>("Icon").SetSprite(PowerCardFactory::GetSmallIconName(m_card->m_powerIndex, m_card->m_rarity));
    SetActive(true);
    lightning.ShowLightning(Input::Pointer());
    AudioManager::Instance().PlayLoopSound(LoopAudio::HUD_POWER_CARD_DRAG);
    // Placed at once, so the picture doesn't appear for a frame where the last drag left it. It
    // needs the card, dock and lightning set above.
    FollowFinger();
}

void CardDrag::FollowFinger() {
    const Vec2 finger = Input::Pointer();
    Child("DragIcon").SetWorldPosition(finger);
    m_lightning->SetTarget(finger);

    const std::optional<int> slot = m_dock->DropTargetAt(finger);
    // exchange stores the new slot and returns the old one, so the comparison and its sound come
    // only on a change: resting on slot 2 triggers them once, not on each frame.
    if (std::exchange(m_selectedSlotIndex, slot) == slot) return;
    if (slot) {
        m_dock->ShowComparison(*slot, m_card);
        PlaySound(Audio::EQUIP_CARD_SLOT_SELECT);
    } else {
        m_dock->HideComparison();
    }
}

std::optional<CardDrag::Drop> CardDrag::End() {
    if (!IsActive()) return std::nullopt;
    // Takes the finger's last position, which may have changed since the last Update. This must
    // precede the exchange of m_card, since the comparison may still need the card.
    FollowFinger();
    m_lightning->HideLightning();
    m_dock->HideComparison();
    SetActive(false);
    PowerCardPtr card = std::exchange(m_card, nullptr);
    const std::optional<int> slot = std::exchange(m_selectedSlotIndex, std::nullopt);
    if (!slot) return std::nullopt;
    return Drop{std::move(card), *slot};
}

// Also when the scene ends under the finger.
void CardDrag::OnDisable() { AudioManager::Instance().StopLoopSound(LoopAudio::HUD_POWER_CARD_DRAG); }

}  // namespace mv
