// The HUD's slots, counters and buttons.
#include "game/hud/HUDManager.h"

#include <spdlog/spdlog.h>

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "board/BoardManager.h"
#include "data/cards/PowerCardData.h"
#include "engine/platform/Application.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/TweenUtils.h"
#include "game/GameManager.h"
#include "game/effects/ComboLabelEffect.h"
#include "game/effects/EffectManager.h"
#include "game/effects/NumberLabelEffect.h"
#include "game/effects/RocketEffect.h"
#include "game/hud/GameTurnUI.h"
#include "game/hud/PowerSlot.h"
#include "game/popups/PopupAlienInfoUI.h"
#include "game/popups/PopupMonsterInfoUI.h"
#include "ui/popup/PopupManager.h"
#include "units/alien/AlienStatPanel.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr int COINS_PER_KILL = 10;

// Relies on the order of the enum: whatever comes after SMALL_GOLD counts as gold. The same holds
// for the spark range below, so a new type must be placed with care.
bool IsGold(COLLECTIBLE_TYPE type) { return type >= COLLECTIBLE_TYPE::SMALL_GOLD; }

bool IsSpark(COLLECTIBLE_TYPE type) {
    return type >= COLLECTIBLE_TYPE::SMALL_SPARK && type <= COLLECTIBLE_TYPE::SUPREME_SPARK;
}

// Finds the point where the filled part of a bar ends. Bounds from x = 100 to 300 and a fill of
// 0.5 give x = 200; the height is that of the fill sprite.
Vec2 EndOfFill(Node& bar) {
    const auto& fill = bar.Child<Sprite>("Fill");
    const Rect bounds = fill.WorldBounds();
    return {Lerp(bounds.min.x, bounds.max.x, fill.Fill()), fill.WorldPosition().y};
}

}  // namespace

MV_NODE_TYPE(HUDManager);

void HUDManager::OnCreate() {
    m_statPanel = &Child<AlienStatPanel>("Stats");
    m_panels = {m_statPanel, &Child("Hand"), &Child("Counters")};
    m_comboEffect = &Child<ComboLabelEffect>("Combo");
    m_gameTurnUI = &Child<GameTurnUI>("TurnPlate");
    m_rocketEffect = &Child<RocketEffect>("Rocket");
    m_goldLabel = &Child<NumberLabelEffect>("Gold/Label");
    m_sparkLabel = &Child<Label>("Sparks/Label");
    m_coinInfoIcon = &Child<Sprite>("Gold/Icon");
    m_sparkInfoIcon = &Child<Sprite>("Sparks/Icon");
    m_nearDeadSprite = &Child<Sprite>("NearDeath");
    m_powerSlotList = NumberedChildren<PowerSlot>("Slot");
    m_powerHLs = NumberedChildren<Sprite>("Reminder");
    m_pauseButton = &BindButton("Pause", &HUDManager::PauseButtonClicked);
    m_goldLabel->SetValue(0);
    // The slot list must be filled by now, since each subscription looks its slot up by index.
    for (int index = 0; index < std::ssize(m_powerSlotList); ++index) SubscribeToSlot(index);

    auto& session = GameSession::Instance();
    m_gameTurnUI->SetPlateType(session.GetIsTimeLimit());
    // The opening of the lid is what ends a level that ran out of turns: the loss is reported only
    // after the roll.
    m_gameTurnUI->OnPlateRevealedCallback.Subscribe(this, [this] {
        Child("NoMoreTurns").SetActive(false);
        m_gameManager->GameOverCallback(/*win=*/false);
    });
    m_rocketEffect->OnRocketLandedCallback.Subscribe(this, [this] { m_gameManager->ExplodeBoard(); });
    m_comboEffect->ComboLabelEffectCallback.Subscribe(this, &HUDManager::FlyComboRewards);
    EffectManager::Instance().OnSpriteDidFlyOutCallback.Subscribe(this, &HUDManager::OnCollectibleArrived);
    Application::PauseChanged().Subscribe(this, &HUDManager::OnApplicationPause);
}

void HUDManager::Update() {
    // Both conditions are needed: a slot has been selected, and its Up callback has come since.
    // Listeners then hear of the slot in each frame until the selection ends.
    if (m_startUpdate && m_selectedIndex) {
        PowerUpdateCallback.Raise(*m_selectedIndex, m_powerSlotList[*m_selectedIndex]->IsUsed());
    }
}

// Wires one slot's callbacks to the HUD's own events, adding the slot's index. Down selects, Up
// starts the updates, Release activates and ends the selection. Asking for the card's info ends it
// without activating.
void HUDManager::SubscribeToSlot(int index) {
    PowerSlot& slot = *m_powerSlotList[index];
    slot.PowerSlotButtonDownCallback.Subscribe(this, [this, index](const PowerSlot& pressed) {
        // A press outside play selects nothing, so the release that follows does not activate the
        // power either.
        if (!m_gameManager->IsPlaying()) return;
        m_selectedIndex = index;
        PowerSelectedCallback.Raise(index, pressed.IsUsed());
    });
    slot.PowerSlotButtonUpCallback.Subscribe(this, [this] { m_startUpdate = true; });
    slot.PowerSlotButtonReleaseCallback.Subscribe(this, [this, index](const PowerSlot& released) {
        // Empty if the info display has already ended this selection, which keeps a long look at
        // the card from playing it.
        if (m_selectedIndex) PowerActivatedCallback.Raise(index, released.IsUsed());
        EndSlotSelection();
    });
    slot.PowerSlotShowInfoCallback.Subscribe(this, [this, index](const PowerSlot& /*held*/, bool show) {
        if (!show) return;
        PowerSlotShowInfoCallback.Raise(index);
        EndSlotSelection();
    });
}

// Raises the released event whether or not a power was activated, so listeners can clear their
// previews in both cases.
void HUDManager::EndSlotSelection() {
    PowerReleasedCallback.Raise();
    m_startUpdate = false;
    m_selectedIndex.reset();
}

void HUDManager::InitPowerButtons(std::span<const PowerCardPtr> cards) {
    PowerSlot::UpdateLockState(m_powerSlotList, ParseManager::Instance().GetEquippedIndex());
    for (std::size_t index = 0; index < cards.size(); ++index) {
        // There must be at least as many slots as cards, or at() throws. Slots beyond the last
        // card keep their state.
        m_powerSlotList.at(index)->SetPowerCardData(cards[index]);
        // An empty slot is switched off here and stays so, as SetPowerButtonsEnabled goes through
        // FilledSlots, which leaves it out.
        if (!cards[index]) m_powerSlotList.at(index)->SetEnabled(false);
    }
}

std::vector<PowerSlot*> HUDManager::FilledSlots() const {
    std::vector<PowerSlot*> filled = m_powerSlotList;
    std::erase_if(filled, [](const PowerSlot* slot) { return !slot->CardData(); });
    return filled;
}

void HUDManager::SetPowerButtonsEnabled(bool enabled) {
    for (PowerSlot* slot : FilledSlots()) slot->SetEnabled(enabled);
}

void HUDManager::SetIsPowerSlotLocked(bool value) {
    for (PowerSlot* slot : FilledSlots()) {
        // Both flags are set together, because ResetPowerIsUsed copies the blocked flag into the
        // used one. A blocked slot thus stays unusable after that reset.
        slot->SetIsBlocked(value);
        slot->SetIsUsed(value);
    }
}

void HUDManager::SetPowerIsUsed(int index, bool value) { m_powerSlotList.at(index)->SetIsUsed(value); }

void HUDManager::ResetPowerIsUsed() {
    for (PowerSlot* slot : FilledSlots()) slot->SetIsUsed(slot->IsBlocked());
}

void HUDManager::ShowPowerReminderEffects(int playerMana) {
    // Clears the old highlights first, so that a card which has become too dear loses its own and
    // no flash runs twice.
    HidePowerReminderEffects();
    for (std::size_t index = 0; index < m_powerSlotList.size(); ++index) {
        const PowerSlot& slot = *m_powerSlotList[index];
        const PowerCardPtr& card = slot.CardData();
        // A cost equal to the mana still qualifies: with 4 mana, a card of 4 flashes and one of 5
        // does not.
        if (!card || !card->GetPowerInfo() || slot.IsUsed() || card->GetManaCost() > playerMana) continue;
        m_powerHLs.at(index)->SetActive(true);
        TweenUtils::FlashColorLoop(*m_powerHLs.at(index), 0.4f, 1, 0.5f, 0.5f);
    }
}

void HUDManager::HidePowerReminderEffects() {
    for (Sprite* highlight : m_powerHLs) {
        // The flash loops without end, so hiding the sprite alone would leave it running.
        Tweens::Kill(*highlight);
        highlight->SetActive(false);
    }
}

void HUDManager::SetStageLabels(int currentWave, int maxWave) {
    // Waves count from 0, so wave 0 of 5 reads "1/5".
    Child<Label>("Wave/Count").SetText(fmt::format("{}/{}", currentWave + 1, maxWave));
}

// Potions and crystals head for the present end of their bar, so the target shifts with the fill
// and should be asked for when the item sets out. Types that are neither those nor gold go to the
// spark icon.
Vec2 HUDManager::GetCollectibleTarget(COLLECTIBLE_TYPE type) const {
    if (type == COLLECTIBLE_TYPE::POTION) return EndOfFill(m_statPanel->Child("HP"));
    if (type == COLLECTIBLE_TYPE::CRYSTAL) return EndOfFill(m_statPanel->Child("Mana"));
    return (IsGold(type) ? m_coinInfoIcon : m_sparkInfoIcon)->WorldPosition();
}

// The counters wait for the flying items, although the tallies grew when those set out.
void HUDManager::OnCollectibleArrived(COLLECTIBLE_TYPE type) {
    // Each arrival shows the session's whole tally, not the worth of the item that landed, so the
    // first of several may already bring the final number. Potions and crystals change nothing
    // here.
    const GameSession& session = GameSession::Instance();
    if (IsSpark(type)) {
        m_sparkLabel->SetText(std::to_string(session.GetTotalSparks()));
        EffectManager::JumpSprite(*m_sparkInfoIcon);
    } else if (IsGold(type)) {
        m_goldLabel->UpdateValue(session.GetGold());
        EffectManager::JumpSprite(*m_coinInfoIcon);
        PlaySound(Audio::TILE_GOLD_COLLECTED);
    }
}

void HUDManager::ShowCombo(int combo, bool perfectCombo, int sparkReward, POWER_CARD_COLOR sparkColor) {
    // The rewards do not fly yet: FlyComboRewards runs when the effect raises its callback.
    m_comboEffect->ShowCombo(combo, perfectCombo, sparkReward, sparkColor);
}

void HUDManager::FlyComboRewards(int combo, int sparks, POWER_CARD_COLOR sparkColor) {
    auto& effects = EffectManager::Instance();
    const BoardManager& board = m_gameManager->Board();
    const Vec2 centre = GameUtils::GetTilePosition(GameUtils::BOARD_WIDTH / 2, GameUtils::BOARD_HEIGHT / 2);
    using enum COLLECTIBLE_TYPE;
    // The coins fly even when there is no spark reward. A combo of 4 passes (4 + 1) * 10 = 50.
    effects.FlyCollectibleToUI(centre, board.GetUITargetPos(BIG_GOLD), BIG_GOLD, 0, (combo + 1) * COINS_PER_KILL, 100,
                               220);
    if (sparks <= 0) return;
    // TOTAL stands for no colour, so there is no spark to choose and the sparks are not flown.
    if (sparkColor == POWER_CARD_COLOR::TOTAL) {
        spdlog::warn("Combo Spark Reward but COLOR wasn't specified!");
    } else {
        effects.FlyCollectibleToUI(centre, board.GetUITargetPos(SMALL_SPARK), SMALL_SPARK, ToInt(sparkColor), sparks);
    }
}

void HUDManager::ShowUnitInfoUI(Tile& tile, bool showExtraInfo) {
    PopupManager& popups = PopupManager::Of(*this);
    const TileMonster* monster = AsMonster(&tile);
    // The alien is tested first, then monsters that cannot be selected, which only leave a warning
    // in the log. Other tiles open nothing.
    if (tile.TileType() == TILE_TYPE::ALIEN) {
        auto& popup = popups.GetPopup<PopupAlienInfoUI>(POPUP_TYPE::ALIEN_INFO);
        popup.SetAlienInfo(UserPlayer::Instance().GetAlienData(), /*inGame=*/true);
        popups.ShowTouchPopup(popup);
    } else if (monster && !monster->IsSelectable()) {
        spdlog::warn("Spawner has no info!");
    } else if (monster) {
        auto& popup = popups.GetPopup<PopupMonsterInfoUI>(POPUP_TYPE::MONSTER_INFO);
        popup.SetUnitInfo(*monster, showExtraInfo);
        popups.ShowTouchPopup(popup);
    }
}

void HUDManager::SetLowHPManaIndicatorVisible(bool hpVisible, bool manaVisible) {
    Child("HP/LowMark").SetActive(hpVisible);
    Child("Mana/LowMark").SetActive(manaVisible);
}

void HUDManager::SetNearDeadVisible(bool value) {
    // A repeated call with the same value must not restart the pulse.
    if (m_nearDeadSprite->IsActive() == value) return;
    m_nearDeadSprite->SetActive(value);
    Tweens::Kill(*m_nearDeadSprite);
    // Killing the pulse midway can leave the sprite enlarged, so the scale is reset before the
    // next one.
    m_nearDeadSprite->SetContentScale(1);
    if (value) TweenUtils::ScaleBackForth(*m_nearDeadSprite, Vec2(1.2f), 0.5f);
}

// This also governs the automatic pause, as OnApplicationPause asks whether the button can be
// touched.
void HUDManager::SetPauseButtonEnabled(bool enabled) { m_pauseButton->SetTouchable(enabled); }

void HUDManager::PauseButtonClicked() {
    if (!m_gameManager->IsPlaying()) return;
    PopupManager::Of(*this).ShowPopup(POPUP_TYPE::PAUSE_GAME);
    PauseButtonCallback.Raise();
}

// So that the level is paused when the player comes back.
void HUDManager::OnApplicationPause(bool isPaused) {
    // An open popup, the pause popup among them, prevents another from being stacked on it. Coming
    // back to the application does nothing here, so the level stays paused until the player
    // resumes it.
    const bool canPause = m_pauseButton->IsTouchable() && PopupManager::Of(*this).PopupCount() == 0;
    if (isPaused && canPause && !Global::IsBackButtonDisabled) PauseButtonClicked();
}

}  // namespace mv
