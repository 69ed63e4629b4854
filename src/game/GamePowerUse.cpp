// Dragging a card from its slot onto the board, and playing it.
#include <spdlog/spdlog.h>

#include "account/session/GameSession.h"
#include "board/BoardManager.h"
#include "data/cards/CardPassiveData.h"
#include "data/powers/Power.h"
#include "data/powers/PowerFactory.h"
#include "foundation/AudioManager.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"
#include "game/GameManager.h"
#include "game/effects/LightningController.h"
#include "game/effects/PowerCardEffect.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PowerSlot.h"
#include "ui/popup/CardPreview.h"
#include "ui/popup/PopupManager.h"
#include "units/alien/Alien.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

// A percentage is taken of the mana cost, so dearer powers heal more; a flat value heals the same
// for each. A total of zero or less heals nothing.
void HealForManaSpent(Alien& alien, int manaCost) {
    const auto regen = CardPassive::CalculateTotalValues(alien.FindCardPassives(CARD_PASSIVE_TYPE::POWER_REGEN_HP));
    if (regen.m_value <= 0) return;
    alien.Heal(regen.m_isPercentage ? GameUtils::GetValueByPercentage(manaCost, regen.m_value) : regen.m_value,
               /*animated=*/true);
}

}  // namespace

// Null covers three cases at once: play is not running, the card is used up, or the slot is empty.
// The callbacks below therefore need a single check.
Power* GameManager::PlayablePower(int slot, bool used) const {
    return IsPlaying() && !used ? m_powers.at(slot).get() : nullptr;
}

bool GameManager::IsAlienManaEnough(int slot) const {
    const Power* power = EquippedPower(slot);
    // An empty slot counts as affordable.
    return !power || m_boardManager->m_alien->IsManaEnough(power->GetManaCost());
}

Vec2i GameManager::AimedCell() const {
    // Uses the same offset point as the dragged icon, so the highlighted cell is the one under the
    // icon and not the one under the finger.
    return GameUtils::ConvertPositionToTile(m_boardManager->GetTouchOnBoardPosition(GetTouchPositionInWorld(true)));
}

// Starts a drag. PowerUpdateCallback then aims, PowerActivatedCallback tries to play the card, and
// PowerReleasedCallback clears the drag away.
void GameManager::PowerSelectedCallback(int slot, bool used) {
    Power* power = PlayablePower(slot, used);
    if (!power) return;
    // Forgets the last drag's aim. An old target could otherwise be struck without aiming, and an
    // old cell would make the first update return early.
    power->SetPowerTarget(std::nullopt);
    m_lastGrid.reset();

    m_showLightning = true;
    m_powerDragIcon->SetActive(true);
    m_powerDragTweener = TweenUtils::CreateRotation(*m_powerDragIcon, -30, 0.2f);
    m_lightningController->m_startPosList.front() = m_hudManager->PowerSlots().at(slot)->WorldPosition();
    // Places the icon and the lightning at once, without waiting for the next Update.
    FollowDrag();
    PlaySound(Audio::HUD_POWER_CARD_BUTTON);
    AudioManager::Instance().PlayLoopSound(LoopAudio::HUD_POWER_CARD_DRAG);
}

void GameManager::FollowDrag() {
    const Vec2 point = GetTouchPositionInWorld(true);
    m_powerDragIcon->SetWorldPosition(point);
    m_lightningController->ShowLightning(point);
}

void GameManager::PowerUpdateCallback(int slot, bool used) {
    Power* power = PlayablePower(slot, used);
    // Returns before m_lastGrid is written, so that aiming starts as soon as the player's phase
    // begins, even if the finger has not moved.
    if (!power || !m_boardManager->IsPlayerPhase()) return;
    const Vec2i cell = AimedCell();
    // Stores the new cell and compares the old one, so highlights are rebuilt only when the cell
    // changes: (2, 3) to (2, 3) stops here, (2, 3) to (2, 4) goes on. After a reset there is no
    // old cell, and the comparison fails.
    if (std::exchange(m_lastGrid, cell) == cell) return;

    if (GameUtils::IsTileWithinBoundary(cell)) {
        // User and cell are set before the highlights are asked for, because the power is passed
        // along and its targets come back from that call.
        power->SetUser(m_boardManager->m_alien);
        power->SetTargetGrid(cell);
        m_boardManager->ClearPowerHighlights(/*destroyAll=*/false);
        power->SetPowerTarget(m_boardManager->ShowPowerHighlights(*power, /*animated=*/!m_highlightShown));
        m_highlightShown = true;
    } else {
        // Off the board there is neither highlight nor target, so letting go there cancels the
        // card.
        ClearAim();
        power->SetPowerTarget(std::nullopt);
    }
}

void GameManager::ClearAim() {
    // Does nothing when no highlight is shown, so it can be called at any point of a drag.
    if (!std::exchange(m_highlightShown, false)) return;
    m_boardManager->HidePowerSelection();
    m_boardManager->ClearPowerHighlights(/*destroyAll=*/true);
}

void GameManager::PowerActivatedCallback(int slot, bool used) {
    const Power* power = PlayablePower(slot, used);
    if (!power) return;
    // The finger may have moved in the very frame that it went up.
    PowerUpdateCallback(slot, used);
    // Removes only the display. The target stays in the power and is read below.
    ClearAim();

    const PowerTarget* target = power->GetPowerTarget();
    // The tests run in order of phase, target and mana, and only the first that fails is answered.
    if (!m_boardManager->IsPlayerPhase()) {
        spdlog::warn("Not player phase!");
    } else if (!target || !target->HasTarget()) {
        spdlog::info("Cancel power");
        // Dropped back off the board, the card was put away; on it, the player meant to strike.
        if (GameUtils::IsTileWithinBoundary(AimedCell()))
            m_hudManager->ShowNotice(Language::Get("msg_power_no_target", "Message"));
    } else if (!IsAlienManaEnough(slot)) {
        NotEnoughManaCallback();
    } else {
        PlayCard(slot);
    }
}

void GameManager::PlayCard(int slot) {
    Power& power = *m_powers.at(slot);
    const float revealSeconds = m_powerCardEffect->ShowEffect(slot);
    // Holds the board and the power buttons until PowerManagerActivatedCallback frees them, so
    // that no second card starts during the reveal.
    m_boardManager->SetIsOtherActionGoing(true);
    m_boardManager->ResetLastActivatedTile();
    m_hudManager->SetPowerButtonsEnabled(false);
    if (power.m_powerInfo.m_isLimitedUse) m_hudManager->SetPowerIsUsed(slot, true);
    m_hudManager->HidePowerReminderEffects();
    m_gameTime = 0;
    GameSession::Instance().AddPowerUseCount(slot);
    // Mana is taken only when the reveal is over. The reference points to the object held in
    // m_powers, so the slot must keep its power until then.
    After(revealSeconds, [this, &power] { ActivatePower(power); });
    spdlog::info("Activating : {}", PowerFactory::GetPowerName(power.m_powerInfo.m_powerIndex));
    PowerActivatedSuccessCallback.Raise(slot);
}

void GameManager::ActivatePower(Power& power) {
    Alien& alien = *m_boardManager->m_alien;
    // Cost and healing come before the board is recorded, and the recording before the power
    // changes anything.
    alien.ConsumeMana(power.GetManaCost());
    HealForManaSpent(alien, power.GetManaCost());
    if (!power.GetIsBoardRecordDisabled()) m_boardManager->RecordBoard();
    m_boardManager->m_powerManager->ActivatePower(power);
}

void GameManager::PowerReleasedCallback() {
    // The drag may never have begun, or may have been cleared already. The game state is not
    // tested, so icon and sound also stop when the level ends during a drag.
    if (!std::exchange(m_showLightning, false)) return;
    ClearAim();
    m_powerDragTweener.Kill();
    m_powerDragIcon->SetActive(false);
    m_lightningController->HideLightning();
    AudioManager::Instance().StopLoopSound(LoopAudio::HUD_POWER_CARD_DRAG);
}

void GameManager::PowerManagerActivatedCallback() {
    m_boardManager->m_alien->SetHighlightVisible(false);
    // Frees what PlayCard had blocked.
    m_boardManager->SetIsOtherActionGoing(false);
    m_hudManager->SetPowerButtonsEnabled(true);
}

void GameManager::PowerShowInfoCallback(int slot) {
    if (!IsPlaying()) return;
    PopupUIBase& popup = Popups().GetPopup(POPUP_TYPE::POWER_CARD_PREVIEW);
    auto* preview = dynamic_cast<CardPreview*>(&popup);
    if (!preview) return;
    preview->SetPowerCard(m_hudManager->PowerSlots().at(slot)->CardData(), CardPreview::PLAIN_LAYOUT);
    Popups().ShowTouchPopup(popup);
}

void GameManager::NotEnoughManaCallback() { Popups().ShowMessage("msg_no_energy"); }

}  // namespace mv
