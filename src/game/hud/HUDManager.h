// The game scene's head-up display: power slots, turn plate, counters, banners and the pause button.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/enums/BoardEnums.h"
#include "data/enums/CardEnums.h"
#include "ui/UIBase.h"

namespace mv {

class AlienStatPanel;
class ComboLabelEffect;
class GameManager;
class GameTurnUI;
class NumberLabelEffect;
class PowerCardData;
class PowerSlot;
class RocketEffect;
class Tile;

class HUDManager : public UIBase {
public:
    // The steps of dragging a card: the slot's index, and whether it is used up for this turn.
    Event<int, bool> PowerSelectedCallback;
    Event<int, bool> PowerUpdateCallback;
    Event<int, bool> PowerActivatedCallback;
    Event<> PowerReleasedCallback;
    Event<int> PowerSlotShowInfoCallback;
    Event<> PauseButtonCallback;

    void SetGameManager(GameManager& gameManager) { m_gameManager = &gameManager; }
    AlienStatPanel& StatPanel() const { return *m_statPanel; }
    // What stays on screen through the level: the alien's stats above the board, the cards and counters below it.
    const std::vector<const Node*>& Panels() const { return m_panels; }
    // The world point that collected items of that kind fly to.
    Vec2 GetCollectibleTarget(COLLECTIBLE_TYPE type) const;

    void InitPowerButtons(std::span<const std::shared_ptr<PowerCardData>> cards);
    const std::vector<PowerSlot*>& PowerSlots() const { return m_powerSlotList; }
    void SetPowerButtonsEnabled(bool enabled);
    // Locked slots stay used from turn to turn.
    void SetIsPowerSlotLocked(bool value);
    void SetPowerIsUsed(int index, bool value);
    void ResetPowerIsUsed();
    void ShowPowerReminderEffects(int playerMana);
    void HidePowerReminderEffects();

    void SetStageLabels(int currentWave, int maxWave);
    void SetTurnLabel(int turn, bool autoLock, bool animated);
    void HideTurnReward();
    void UnlockTurnReward();
    bool IsGameTurnPlateRevealed() const;
    void PlayRevealGameTurnPlate(float delay);
    void PlayCloseGameTurnPlate();
    void PlayGameOverRocketEffect();

    // These two answer how many seconds they take.
    float ShowLastWave();
    float PlayEndGameAnimation(bool win);
    void ShowGameOverInstruction();
    // A word to the player over the lower board, which fades by itself; a second one takes the first one's place.
    void ShowNotice(const std::string& text);
    void ShowCombo(int combo, bool perfectCombo, int sparkReward, POWER_CARD_COLOR sparkColor);
    void ShowUnitInfoUI(Tile& tile, bool showExtraInfo);
    void SetLowHPManaIndicatorVisible(bool hpVisible, bool manaVisible);
    void SetNearDeadVisible(bool value);

    void SetPauseButtonEnabled(bool enabled);
    // Acts only during play.
    void PauseButtonClicked();

protected:
    void OnCreate() override;
    void Update() override;

private:
    void SubscribeToSlot(int index);
    void EndSlotSelection();
    std::vector<PowerSlot*> FilledSlots() const;
    void OnCollectibleArrived(COLLECTIBLE_TYPE type);
    void FlyComboRewards(int combo, int sparks, POWER_CARD_COLOR sparkColor);
    void OnApplicationPause(bool isPaused);

    GameManager* m_gameManager = nullptr;
    AlienStatPanel* m_statPanel = nullptr;
    ComboLabelEffect* m_comboEffect = nullptr;
    GameTurnUI* m_gameTurnUI = nullptr;
    RocketEffect* m_rocketEffect = nullptr;
    Label* m_sparkLabel = nullptr;
    NumberLabelEffect* m_goldLabel = nullptr;
    Sprite* m_coinInfoIcon = nullptr;
    Sprite* m_sparkInfoIcon = nullptr;
    Sprite* m_nearDeadSprite = nullptr;
    Button* m_pauseButton = nullptr;
    std::vector<const Node*> m_panels;
    std::vector<PowerSlot*> m_powerSlotList;
    std::vector<Sprite*> m_powerHLs;
    Tween m_noticeFade;

    std::optional<int> m_selectedIndex;
    // The finger has left the pressed slot, and aims.
    bool m_startUpdate = false;
};

}  // namespace mv
