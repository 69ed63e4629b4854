// Setting the scene up, the game state, and touches on the board.
#include "game/GameManager.h"

#include <spdlog/spdlog.h>

#include "account/session/GameSession.h"
#include "account/session/SessionManager.h"
#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "board/BoardManager.h"
#include "data/cards/PowerCardData.h"
#include "data/powers/Power.h"
#include "data/powers/PowerFactory.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "game/effects/LightningController.h"
#include "game/effects/PowerCardEffect.h"
#include "game/hud/HUDManager.h"
#include "game/level/LevelManager.h"
#include "game/popups/PopupNewMonsterUI.h"
#include "game/popups/PopupReviveUI.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/TouchInputUI.h"
#include "ui/popup/PopupManager.h"
#include "units/alien/Alien.h"
#include "units/powers/PowerManager.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

// Idle seconds before the HUD points at the cards that the alien can afford.
constexpr float SHOW_POWER_HL_DELAY = 8;
// Half a cell, so that the finger does not hide what a dragged card aims at.
constexpr float DRAG_OFFSET = 41;
constexpr float TURN_PLATE_DELAY = 1;

}  // namespace

MV_NODE_TYPE(GameManager);

GameManager::GameManager() = default;

GameManager::~GameManager() = default;

// Until OnCreate has stored the pointer, the node is looked up by name, which lets objects created
// earlier ask for it. Level() and HUD() work the same way.
BoardManager& GameManager::Board() { return m_boardManager ? *m_boardManager : Child<BoardManager>("Board"); }

LevelManager& GameManager::Level() { return m_levelManager ? *m_levelManager : Child<LevelManager>("Level"); }

HUDManager& GameManager::HUD() { return m_hudManager ? *m_hudManager : Child<HUDManager>("HUD"); }

void GameManager::OnCreate() {
    UIBaseController::OnCreate();
    // The child pointers are filled first, because the steps below use them without checking.
    m_boardManager = &Board();
    m_levelManager = &Level();
    m_hudManager = &HUD();
    m_tutorialMenuManager = &Child<TutorialMenuManager>("Tutorials");
    m_inputUI = &Child<TouchInputUI>("TouchArea");
    m_powerDragIcon = &Child<Sprite>("DragIcon");
    m_lightningController = &Child<LightningController>("DragLightning");
    m_powerCardEffect = &Child<PowerCardEffect>("CardReveal");
    Child<Sprite>("Backdrop").SetSprite(ZoneManager::Instance().GetInGameBackgroundSpriteName());
    Popups().InitPopupManager(SCENE_TYPE::GAME_SCENE);

    // Needs the HUD and the card effect, which it fills with the cards. The answer is kept for
    // InitBoardManager further down.
    const bool needsSnapshots = EquipPowers();
    // Subscribing before the level and the board are initialised means that an event raised during
    // their setup already finds its listener.
    SubscribeToScene();
    m_hudManager->SetGameManager(*this);
    m_levelManager->InitLevelManager();
    m_hudManager->SetStageLabels(0, m_levelManager->TotalWaves());

    // The alien gets its panel and suit, and the board its references to the other managers,
    // before InitBoardManager runs.
    Alien& alien = *m_boardManager->m_alien;
    alien.SetStatPanel(m_hudManager->StatPanel());
    alien.SetPowerSuit(ParseManager::Instance().HasPowerSuit());
    m_boardManager->SetManagerReferences(*this, *m_levelManager);
    m_boardManager->InitBoardManager(needsSnapshots);

    m_tutorialMenuManager->InitTutorialMenuManager();
    if (SessionManager::Instance().GetAlienHatch(/*daily=*/false) > 0) {
        AnalyticManager::Instance().SendAlienUse(UserPlayer::Instance().GetAlienData().m_alienId);
    }
}

// Creates the powers and hands the same three slots to the HUD and the card effect.
bool GameManager::EquipPowers() {
    const PowerPage& cards = UserPlayer::Instance().EquippedPowers();
    std::vector<int> powerIndexes;
    std::vector<POWER_CARD_RARITY> rarities;
    for (int slot = 0; slot < POWER_SLOT_COUNT; ++slot) {
        const PowerCardPtr& card = cards.at(slot);
        // An empty slot keeps its place, so that an index is the same slot in every list. With
        // cards in slots 0 and 2 only, m_powers holds a power, null and a power, and the index
        // list has VOID_POWER_INDEX in the middle.
        m_powers.at(slot) = card ? PowerFactory::CreatePower(*card) : nullptr;
        powerIndexes.push_back(card ? card->m_powerIndex : PowerCardData::VOID_POWER_INDEX);
        rarities.push_back(card ? card->m_rarity : POWER_CARD_RARITY::COMMON);
    }
    m_hudManager->InitPowerButtons(cards);
    m_powerCardEffect->InitPowerCardResources(powerIndexes, rarities);
    return std::ranges::any_of(m_powers, [](const auto& power) { return PowerManager::IsPowerDejavu(power.get()); });
}

// Relies on the child pointers and on an initialised popup manager, so OnCreate calls it after
// both.
void GameManager::SubscribeToScene() {
    m_inputUI->TouchInputDownCallback.Subscribe(this, &GameManager::OnTouchDown);
    m_inputUI->TouchInputHardDownCallback.Subscribe(this, &GameManager::OnTouchHardDown);
    m_inputUI->TouchInputClickCallback.Subscribe(this, &GameManager::OnTouchClick);
    m_inputUI->TouchInputSwipeCallback.Subscribe(this, &GameManager::OnTouchSwiped);

    BoardManager& board = *m_boardManager;
    board.GameOverCallback.Subscribe(this, &GameManager::GameOverCallback);
    board.NewWaveCallback.Subscribe(this, &GameManager::NewWaveCallback);
    board.NewTurnCallback.Subscribe(this, &GameManager::NewTurnCallback);
    board.ShowTileInfoCallback.Subscribe(this, [this](Tile* tile) {
        if (IsPlaying()) m_hudManager->ShowUnitInfoUI(*tile, m_showInfoForNewMonsterPopup);
    });
    board.StateChangedCallback.Subscribe(this, &GameManager::StateChangedCallback);
    board.NotEnoughManaCallback.Subscribe(this, &GameManager::NotEnoughManaCallback);
    board.MonstersSpawnedCallback.Subscribe(this, &GameManager::MonstersSpawnedCallback);
    board.m_powerManager->PowerActivatedCallback.Subscribe(this, &GameManager::PowerManagerActivatedCallback);

    HUDManager& hud = *m_hudManager;
    hud.PowerSelectedCallback.Subscribe(this, &GameManager::PowerSelectedCallback);
    hud.PowerUpdateCallback.Subscribe(this, &GameManager::PowerUpdateCallback);
    hud.PowerActivatedCallback.Subscribe(this, &GameManager::PowerActivatedCallback);
    hud.PowerReleasedCallback.Subscribe(this, &GameManager::PowerReleasedCallback);
    hud.PowerSlotShowInfoCallback.Subscribe(this, &GameManager::PowerShowInfoCallback);
    hud.PauseButtonCallback.Subscribe(this, [this] { SetGameState(GAME_STATE::PAUSE); });

    Popups().PopupUIAboutToExitCallback.Subscribe(this, &GameManager::PopupUIAboutExitCallback);
    Popups().PopupUIDidExitCallback.Subscribe(this, &GameManager::PopupUIDidExitCallback);
}

void GameManager::OnStart() {
    const BONUS_REWARD_STATUS bonus = GameSession::Instance().GetBonusStatus();
    // Any other status leaves the turn reward as the HUD shows it by default.
    if (bonus == BONUS_REWARD_STATUS::NONE) m_hudManager->HideTurnReward();
    if (bonus == BONUS_REWARD_STATUS::CLAIMED) m_hudManager->UnlockTurnReward();
    // In a colour level the power slots are locked when the colour of the player's cards differs
    // from the selected world's.
    if (m_levelManager->LevelType() == LEVEL_TYPE::COLOR &&
        UserPlayer::Instance().GetPowerCardsMatchingColor() != ZoneManager::Instance().GetSelectedColorWorld()) {
        m_hudManager->SetIsPowerSlotLocked(true);
    }
    // The first turn starts last, when the HUD already shows the bonus and the slot lock.
    m_boardManager->NewTurn(/*newturn=*/true);
}

void GameManager::Update() {
    TickPowerReminder();
    if (m_showLightning) FollowDrag();
    if (m_readyToExit && Input::WentDown()) {
        // Cleared before loading, so that a second press cannot ask for the scene again.
        m_readyToExit = false;
        LoadingManager::Instance().LoadScene(SCENE_TYPE::MAIN_MENU_SCENE);
    }
    // A tutorial step locks the back key, and takes the touches itself.
    m_inputUI->SetActive(!Global::IsBackButtonDisabled);
}

// The clock has two modes: empty means stopped, a number means running. At 8 seconds it is emptied
// again, so the reminder appears once per run; with 7.99 on the clock, a frame of 0.02 sets it
// off. An upkeep or a played card starts it anew from 0.
void GameManager::TickPowerReminder() {
    if (!m_gameTime) return;
    *m_gameTime += Time::RealDelta();
    if (*m_gameTime < SHOW_POWER_HL_DELAY) return;
    m_gameTime.reset();
    m_hudManager->ShowPowerReminderEffects(m_boardManager->m_alien->Mana().m_min);
}

// Stores the new state first and then runs what entering it calls for. Entering GAMEPLAY again is
// allowed and is how a pending wave moment gets raised.
void GameManager::SetGameState(GAME_STATE state) {
    // Taken before the state is overwritten. Closing the pause menu below then does not resume
    // play, because PopupUIDidExitCallback no longer finds PAUSE.
    const bool wasPaused = m_gameState == GAME_STATE::PAUSE;
    // INTRO runs IntroduceWave but is not stored, so a wave that arrives behind the pause menu
    // leaves the state at PAUSE.
    if (state != GAME_STATE::INTRO) m_gameState = state;
    // A level can end behind the pause menu, whose way out would then throw a win away.
    if (wasPaused && HasEnded()) Popups().GetPopup(POPUP_TYPE::PAUSE_GAME).Close();
    switch (state) {
        case GAME_STATE::INTRO: IntroduceWave(); break;
        case GAME_STATE::GAMEPLAY:
            // The flag is cleared as it is read, so the tutorial hears of a new wave once, and not
            // again when play resumes after a pause.
            if (std::exchange(m_isNewWave, false)) {
                TutorialMomentCallback.Raise(BOARD_STATE::UPKEEP, m_levelManager->CurrentWave());
            }
            break;
        case GAME_STATE::PAUSE: spdlog::info("Pause!"); break;
        case GAME_STATE::END_GAME: m_winGame ? ShowEndBanner() : OfferRevive(); break;
        case GAME_STATE::SCORE_MENU: EnterScoreMenu(); break;
        case GAME_STATE::END_ANIMATION_1: m_hudManager->PlayRevealGameTurnPlate(TURN_PLATE_DELAY); break;
        case GAME_STATE::END_ANIMATION_2: m_hudManager->PlayGameOverRocketEffect(); break;
    }
}

// The board plays on behind the pause menu, whose closing then resumes play.
void GameManager::ResumePlayUnlessPaused() {
    // The state is INTRO until play first begins. During GAMEPLAY the call looks idle, but it
    // delivers the tutorial moment of a new wave. A paused or ended level is left alone.
    if (m_gameState == GAME_STATE::INTRO || IsPlaying()) SetGameState(GAME_STATE::GAMEPLAY);
}

void GameManager::SetPlayerButtonsEnabled(bool enabled) {
    m_hudManager->SetPauseButtonEnabled(enabled);
    m_hudManager->SetPowerButtonsEnabled(enabled);
}

void GameManager::MonstersSpawnedCallback(const std::vector<TileMonster*>& newMonsters) {
    // Neither popup nor return to play may cut into a level that is ending or over.
    if (m_levelManager->IsLevelEnding() || HasEnded()) return;
    if (newMonsters.empty()) {
        ResumePlayUnlessPaused();
    } else {
        // A new wave already delays its moment until SetGameState enters GAMEPLAY. Holding it here
        // too would raise it twice, once as the popup leaves and once on that return.
        m_holdTutorial = !m_isNewWave;
        auto& popup = Popups().GetPopup<PopupNewMonsterUI>(POPUP_TYPE::NEW_MONSTER_INFO);
        popup.SetMonsterData(newMonsters);
        Popups().ShowPopup(popup);
        // Keeps the board waiting while the popup is open; PopupUIDidExitCallback releases it.
        m_boardManager->SetIsOtherActionGoing(true);
    }
    SetPlayerButtonsEnabled(true);
}

void GameManager::StateChangedCallback(BOARD_STATE state) {
    // Silent while a wave or a new monster is being introduced. The moment skipped then is made up
    // for by SetGameState or PopupUIAboutExitCallback.
    if (!m_isNewWave && !m_holdTutorial) TutorialMomentCallback.Raise(state, m_levelManager->CurrentWave());
    SetPlayerButtonsEnabled(state == BOARD_STATE::PLAYER);
    if (state == BOARD_STATE::UPKEEP) {
        // Each upkeep restarts the idle clock, also when a swipe or the reminder had stopped it.
        m_gameTime = 0;
        m_hudManager->ResetPowerIsUsed();
    }
    PayOutCombo();
}

void GameManager::PopupUIAboutExitCallback(const PopupUIBase& popup) {
    // The hold is cleared only by the monster popup, since the type is tested first. The moment
    // goes out before PopupUIDidExitCallback lets the board go on.
    if (popup.PopupUIType() == POPUP_TYPE::NEW_MONSTER_INFO && std::exchange(m_holdTutorial, false)) {
        TutorialMomentCallback.Raise(BOARD_STATE::UPKEEP, m_levelManager->CurrentWave());
    }
}

void GameManager::PopupUIDidExitCallback(PopupUIBase& popup) {
    switch (popup.PopupUIType()) {
        case POPUP_TYPE::NEW_MONSTER_INFO:
            m_boardManager->SetIsOtherActionGoing(false);
            ResumePlayUnlessPaused();
            break;
        // The cast relies on this popup type being a PopupReviveUI, the class under which
        // OfferRevive fetches it.
        case POPUP_TYPE::REVIVE_PLAYER: AnswerRevive(static_cast<PopupReviveUI&>(popup).IsRevived()); break;
        case POPUP_TYPE::PAUSE_GAME:
            // The menu can also be closed because the level has ended; the state is then no longer
            // PAUSE, and play must not resume.
            if (m_gameState == GAME_STATE::PAUSE) SetGameState(GAME_STATE::GAMEPLAY);
            break;
        default: break;
    }
}

Vec2 GameManager::GetTouchPositionInWorld(bool offset) {
    // A finger at (100, 200) aims at (100, 241), a mouse at (100, 200) itself.
    return Input::Pointer() + Vec2(0, offset && Input::IsFinger() ? DRAG_OFFSET : 0);
}

void GameManager::OnTouchDown() {
    // Remembered for OnTouchClick, which acts only when the press ends on the tile where it began.
    if (IsPlaying()) m_touchDownTile = m_boardManager->GetTouchTile(Input::Pointer());
}

void GameManager::OnTouchSwiped(DIRECTION dir) {
    // TOTAL is not a direction to move in.
    if (!IsPlaying() || dir == DIRECTION::TOTAL) return;
    m_hudManager->HidePowerReminderEffects();
    // Stops the idle clock rather than restarting it; the next upkeep or played card sets it going
    // again.
    m_gameTime.reset();
    m_boardManager->MoveAlien(dir);
}

void GameManager::OnTouchHardDown() {
    if (IsPlaying()) m_boardManager->TouchUpTile(Input::Pointer(), /*showInfo=*/true);
}

void GameManager::OnTouchClick() {
    if (IsPlaying() && m_boardManager->GetTouchTile(Input::Pointer()) == m_touchDownTile) {
        m_boardManager->TouchUpTile(Input::Pointer(), /*showInfo=*/false);
    }
}

bool GameManager::AndroidBackButtonClicked() {
    // An open popup takes the key first. Otherwise it acts like the HUD's pause button.
    if (!BackKeyGoesToPopups()) m_hudManager->PauseButtonClicked();
    return true;
}

}  // namespace mv
