// The button that holds one equipped power card, or a lock. It only reports presses; its owner decides what they do.
// Prefab "effects/PowerSlot", 112 by 134.
#pragma once

#include <memory>
#include <vector>

#include "ui/UIBase.h"

namespace mv {

class Label;
class PowerCardData;

// Layout keys: "m_showInfoDelay", and "m_moveShowInfo" (false closes the information when the finger leaves the slot).
class PowerSlot : public UIBase {
public:
    // For `LockPowerSlot`: the slot's page is for sale. A lower value is a plain lock.
    static constexpr int LOCKED_FOR_SALE = -1;

    // Locks the slots that the page or the player's level does not give yet, and unlocks and empties the others.
    static void UpdateLockState(const std::vector<PowerSlot*>& slots, int page);

    // Open (true) or close (false) the card's information.
    Event<PowerSlot&, bool> PowerSlotShowInfoCallback;
    Event<PowerSlot&> PowerSlotButtonDownCallback;
    // The finger went up or left the slot.
    Event<PowerSlot&> PowerSlotButtonUpCallback;
    // The finger went up, wherever it was.
    Event<PowerSlot&> PowerSlotButtonReleaseCallback;

    // Ignored while the slot is locked. Null empties it.
    void SetPowerCardData(std::shared_ptr<PowerCardData> card);
    const std::shared_ptr<PowerCardData>& CardData() const { return m_cardData; }
    void LockPowerSlot(int levelToUnlock);
    void UnlockPowerSlot();
    bool IsUnlocked() const { return m_isUnlocked; }
    void SetEnabled(bool enabled);
    Button& TouchArea() const { return *m_collider; }
    // A used slot is greyed.
    void SetIsUsed(bool value);
    bool IsUsed() const { return m_isUsed; }
    void SetIsBlocked(bool value) { m_isBlocked = value; }
    bool IsBlocked() const { return m_isBlocked; }

    // The tutorial's overlay feeds the slot these touches, as world points. `activatePower` is a drag to the board.
    void ManualTouchDown(Vec2 point, bool activatePower);
    void ManualTouchHoldingDown(Vec2 point, bool activatePower);
    void ManualTouchUp();
    // Ends such a touch without a word to anyone: the card is drawn as it rests.
    void ManualTouchCancel();
    bool IsTouchWithinCollider2D(Vec2 point) const;

protected:
    void OnCreate() override;

private:
    void OnPressed();
    void OnLifted();
    void OnReleased();
    void ShowCard(bool visible);

    Button* m_collider = nullptr;
    Sprite* m_powerColor = nullptr;
    Sprite* m_powerIcon = nullptr;
    Label* m_manaLabel = nullptr;
    Node* m_lockedIcon = nullptr;
    std::shared_ptr<PowerCardData> m_cardData;
    RoutineHandle m_pendingInfo;
    bool m_moveShowInfo = true;
    bool m_isBlocked = false;
    bool m_isUnlocked = false;
    bool m_isUsed = false;
    bool m_isManualDown = false;
};

}  // namespace mv
