// The controller of the game scene: wires its managers together, routes touches and power cards to the board, and
// walks a level from its intro to the score screen.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardTypes.h"
#include "data/enums/BoardEnums.h"
#include "engine/tween/Tween.h"
#include "game/GameState.h"
#include "ui/UIBaseController.h"

namespace mv {

class BoardManager;
class HUDManager;
class LevelManager;
class LightningController;
class PopupUIBase;
class Power;
class PowerCardEffect;
class Sprite;
class Tile;
class TileMonster;
class TouchInputUI;
class TutorialMenuManager;

class GameManager : public UIBaseController {
public:
    static constexpr int POWER_SLOT_COUNT = 3;

    // A card was played from that slot, and its power is about to act.
    Event<int> PowerActivatedSuccessCallback;

    // For the in-level tutorial, which is created before the controller and subscribes then.
    // A board state and the current wave, held back while a wave or a new robot is being introduced.
    Event<BOARD_STATE, int> TutorialMomentCallback;
    // The level is won; what is written to the player record now goes out with the rewards.
    Event<> LevelWonCallback;

    GameManager();
    ~GameManager() override;

    // These three can be asked as soon as the scene's nodes exist.
    BoardManager& Board();
    LevelManager& Level();
    HUDManager& HUD();

    GAME_STATE GetGameState() const { return m_gameState; }
    bool IsPlaying() const { return m_gameState == GAME_STATE::GAMEPLAY; }
    void SetGameState(GAME_STATE state);
    // Ignored once the level has ended.
    void GameOverCallback(bool win);
    void ExplodeBoard();

    // With `offset`, the point at which a dragged card aims: above a finger, which would hide it, and right under a
    // mouse's pointer.
    static Vec2 GetTouchPositionInWorld(bool offset);
    // The tutorial calls these itself to let a scripted move through.
    void OnTouchDown();
    void OnTouchSwiped(DIRECTION dir);
    void OnTouchHardDown();
    void OnTouchClick();
    void SetShowInfoForNewMonsterPopup(bool value) { m_showInfoForNewMonsterPopup = value; }

    // Null for an empty slot.
    const Power* EquippedPower(int slot) const { return m_powers.at(slot).get(); }
    bool IsAlienManaEnough(int slot) const;

    bool AndroidBackButtonClicked() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    // Answers whether one of the powers needs snapshots of the board.
    bool EquipPowers();
    void SubscribeToScene();
    bool HasEnded() const { return m_gameState > GAME_STATE::PAUSE; }
    void ResumePlayUnlessPaused();
    void SetPlayerButtonsEnabled(bool enabled);
    void MonstersSpawnedCallback(const std::vector<TileMonster*>& newMonsters);
    void StateChangedCallback(BOARD_STATE state);
    void PopupUIAboutExitCallback(const PopupUIBase& popup);
    void PopupUIDidExitCallback(PopupUIBase& popup);
    void TickPowerReminder();

    void PowerSelectedCallback(int slot, bool used);
    void PowerUpdateCallback(int slot, bool used);
    void PowerActivatedCallback(int slot, bool used);
    void PowerReleasedCallback();
    void PowerShowInfoCallback(int slot);
    void PowerManagerActivatedCallback();
    void NotEnoughManaCallback();
    // Null when the slot cannot be played now.
    Power* PlayablePower(int slot, bool used) const;
    Vec2i AimedCell() const;
    void ClearAim();
    void FollowDrag();
    void PlayCard(int slot);
    void ActivatePower(Power& power);

    void PayOutCombo();
    void NewTurnCallback();
    void LoseSpeedBonus();
    void NewWaveCallback(int wave, bool isLastWave);
    void IntroduceWave();

    void OfferRevive();
    void AnswerRevive(bool isRevived);
    void ShowEndBanner();
    void EnterScoreMenu();
    Routine CollectRewards();
    Routine RecordDefeat();
    void AnnounceUnlockedPlanet();
    void AnnounceLevelUnlocks();

    BoardManager* m_boardManager = nullptr;
    LevelManager* m_levelManager = nullptr;
    HUDManager* m_hudManager = nullptr;
    TutorialMenuManager* m_tutorialMenuManager = nullptr;
    TouchInputUI* m_inputUI = nullptr;
    Sprite* m_powerDragIcon = nullptr;
    LightningController* m_lightningController = nullptr;
    PowerCardEffect* m_powerCardEffect = nullptr;

    GAME_STATE m_gameState = GAME_STATE::INTRO;
    std::array<std::shared_ptr<Power>, POWER_SLOT_COUNT> m_powers;
    bool m_highlightShown = false;
    // A card is being dragged.
    bool m_showLightning = false;
    std::optional<Vec2i> m_lastGrid;
    Tween m_powerDragTweener;
    bool m_isNewWave = false;
    bool m_holdTutorial = false;
    bool m_winGame = false;
    bool m_readyToExit = false;
    bool m_showInfoForNewMonsterPopup = false;
    Tile* m_touchDownTile = nullptr;
    // Seconds that the player has been idle; none while the power reminder is not due.
    std::optional<float> m_gameTime;
};

}  // namespace mv
