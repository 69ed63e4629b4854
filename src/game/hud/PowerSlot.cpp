/*
 * Turns touches on one power slot into events and draws the slot as locked, empty, filled or used.
 * A press dims the card, starts the timer that opens its information and raises the down event;
 * lifting restores the colours, and releasing raises the last event. The button's touches and the
 * tutorial's hand-fed ones run through the same handlers. A locked slot refuses card data, so
 * unlocking has to come before filling.
 */
#include "game/hud/PowerSlot.h"

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "foundation/Global.h"
#include "foundation/Language.h"

namespace mv {

MV_NODE_TYPE(PowerSlot);

namespace {

constexpr Color DIMMED{0.5f, 0.5f, 0.5f, 1};
constexpr float DEFAULT_INFO_DELAY = 0.5f;

std::string LockCondition(int levelToUnlock) {
    if (levelToUnlock >= 0) return Language::Get("ui_level") + " " + std::to_string(levelToUnlock);
    return Language::Get(levelToUnlock == PowerSlot::LOCKED_FOR_SALE ? "ui_buy" : "ui_locked");
}

}  // namespace

void PowerSlot::UpdateLockState(const std::vector<PowerSlot*>& slots, int page) {
    const ParseManager& player = ParseManager::Instance();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int levelToUnlock = Global::GameData->POWER_SLOT_UNLOCKS.at(i);
        if (page >= player.GetPowerPageCount()) {
            slots[i]->LockPowerSlot(LOCKED_FOR_SALE);
        } else if (player.GetPlayerLevelIndex() + 1 < levelToUnlock) {
            // Index 4 counts as level 5: a slot that needs 5 opens, and one that needs 6 stays
            // locked and shows that number.
            slots[i]->LockPowerSlot(levelToUnlock);
        } else {
            slots[i]->UnlockPowerSlot();
            // Must follow the unlocking, since a locked slot ignores card data and would keep its
            // old card.
            slots[i]->SetPowerCardData(nullptr);
        }
    }
}

void PowerSlot::OnCreate() {
    m_collider = &Child<Button>("Socket");
    m_powerColor = &Child<Sprite>("Frame");
    m_powerIcon = &Child<Sprite>("Icon");
    m_manaLabel = &Child<Label>("Mana");
    m_lockedIcon = &Child("Lock");
    m_moveShowInfo = Layout().Bool("m_moveShowInfo", true);
    m_collider->Pressed.Subscribe(this, &PowerSlot::OnPressed);
    m_collider->Lifted.Subscribe(this, &PowerSlot::OnLifted);
    m_collider->Released.Subscribe(this, &PowerSlot::OnReleased);
}

void PowerSlot::SetPowerCardData(std::shared_ptr<PowerCardData> card) {
    if (!m_isUnlocked) return;
    m_cardData = std::move(card);
    ShowCard(m_cardData != nullptr);
    if (!m_cardData) return;
    m_manaLabel->SetText(m_cardData->m_powerIndex < 0 ? "X" : std::to_string(m_cardData->GetManaCost()));
    m_powerIcon->SetSprite(PowerCardFactory::GetSmallIconName(m_cardData->m_powerIndex, m_cardData->m_rarity));
    m_powerColor->SetSprite(PowerCardFactory::GetPowerFrameName(m_cardData->m_color, m_cardData->m_rarity));
}

void PowerSlot::ShowCard(bool visible) { Child("Card").SetActive(visible); }

void PowerSlot::LockPowerSlot(int levelToUnlock) {
    m_isUnlocked = false;
    ShowCard(false);
    m_lockedIcon->SetActive(true);
    Child<Label>("Condition").SetText(LockCondition(levelToUnlock));
    // A slot for sale still takes presses, so that its owner can react to them.
    SetEnabled(levelToUnlock == LOCKED_FOR_SALE);
}

void PowerSlot::UnlockPowerSlot() {
    m_isUnlocked = true;
    ShowCard(m_cardData != nullptr);
    m_lockedIcon->SetActive(false);
    SetEnabled(true);
}

void PowerSlot::SetEnabled(bool enabled) { m_collider->SetTouchable(enabled); }

void PowerSlot::SetIsUsed(bool value) {
    m_isUsed = value;
    for (Visual* part : FindAll<Visual>(true)) part->SetColor(value ? DIMMED : Color::White());
}

void PowerSlot::OnPressed() {
    m_powerIcon->SetColor(DIMMED);
    m_powerColor->SetColor(DIMMED);
    m_pendingInfo.Stop();
    // A press shorter than the delay never opens the information, because `OnLifted` stops this
    // timer.
    m_pendingInfo = After(Layout().Float("m_showInfoDelay", DEFAULT_INFO_DELAY),
                          [this] { PowerSlotShowInfoCallback.Raise(*this, true); });
    ButtonClicked();
    PowerSlotButtonDownCallback.Raise(*this);
}

void PowerSlot::OnLifted() {
    // Writing the same value back recolours the parts, which ends the dimming from `OnPressed` but
    // keeps a used slot grey.
    SetIsUsed(m_isUsed);
    if (m_pendingInfo.IsRunning()) {
        m_pendingInfo.Stop();
    } else if (!m_moveShowInfo) {
        PowerSlotShowInfoCallback.Raise(*this, false);
    }
    PowerSlotButtonUpCallback.Raise(*this);
}

void PowerSlot::OnReleased() {
    // Raised after a short tap too, so listeners must accept a close that had no open before it.
    if (m_moveShowInfo) PowerSlotShowInfoCallback.Raise(*this, false);
    PowerSlotButtonReleaseCallback.Raise(*this);
}

void PowerSlot::ManualTouchDown(Vec2 point, bool activatePower) {
    if (!IsTouchWithinCollider2D(point)) return;
    m_isManualDown = true;
    OnPressed();
    // `OnPressed` has just started the timer, and a drag to the board must not open the
    // information.
    if (activatePower) m_pendingInfo.Stop();
}

void PowerSlot::ManualTouchHoldingDown(Vec2 point, bool activatePower) {
    if (!m_isManualDown || IsTouchWithinCollider2D(point)) return;
    if (activatePower) {
        // A drag keeps `m_isManualDown` set, so that `ManualTouchUp` can still raise the release
        // when the finger goes up.
        OnLifted();
    } else {
        ManualTouchUp();
    }
}

void PowerSlot::ManualTouchUp() {
    if (!std::exchange(m_isManualDown, false)) return;
    OnLifted();
    OnReleased();
}

void PowerSlot::ManualTouchCancel() {
    if (!std::exchange(m_isManualDown, false)) return;
    m_pendingInfo.Stop();
    SetIsUsed(m_isUsed);
}

bool PowerSlot::IsTouchWithinCollider2D(Vec2 point) const {
    // A slot that is disabled during a touch counts as left, even with the finger still on it.
    return m_collider->IsTouchable() && m_collider->Contains(point);
}

}  // namespace mv
