// The turn's state machine: the upkeep, the player's phase, waves, the end of the game and the revival.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "account/session/GameSession.h"
#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/SpecialTiles.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"
#include "game/effects/RobotLinkController.h"
#include "game/hud/HUDManager.h"
#include "game/level/LevelManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

// The least wait, in seconds, before the player's phase when the upkeep has cleaned away dead
// monsters.
constexpr float POISON_KILL_DELAY = 0.3f;
constexpr float DEATH_DURATION = 1.5f;
constexpr float REVIVE_DURATION = 1.5f;

}  // namespace

// The PLAYER state alone is not enough: a delayed state change, another action or a wave on its
// way also closes the board to the player.
bool BoardManager::IsPlayerPhase() const {
    return m_boardState == BOARD_STATE::PLAYER && !m_isOtherActionGoing && m_pendingStateChanges == 0 &&
           !m_generatingMonster;
}

// `init` runs the state's entry step; without it the player's phase is resumed. `NewTurn` enters the upkeep.
void BoardManager::SetBoardState(BOARD_STATE state, bool init) {
    // The state is stored before the callback, so listeners that ask the board already see the new
    // one.
    m_boardState = state;
    StateChangedCallback.Raise(state);
    if (state == BOARD_STATE::PLAYER) return EnterPlayerPhase(init);
    if (!init) return;

    switch (state) {
        // Dropping the chosen arrow here makes the next choice cost mana again.
        case BOARD_STATE::MOVING: RecordBoard(); return ResetLastActivatedTile();
        case BOARD_STATE::POST_PLAYER: m_alien->SetSpriteFacing(DIRECTION::TOTAL); return m_alien->ResetDamage();
        case BOARD_STATE::TILE_FILLING: return EnterTileFilling();
        case BOARD_STATE::MONSTER_ATTACK: return EnterMonsterAttack();
        case BOARD_STATE::MONSTER_ACTIVATE_POWER: return EnterMonsterPower();
        case BOARD_STATE::GAME_END:
            // Cancels the delayed changes still waiting. Suppose two wait with the counter at 0:
            // it becomes 1, each wakes, finds 0 different from 1 and leaves without lowering
            // m_pendingStateChanges. That is why the pending count is zeroed here, and it stays at
            // 0 instead of falling to -2.
            ++m_gameEndCount;
            m_pendingStateChanges = 0;
            // A cancelled refill never reaches EnterTileFilling, which normally clears this flag.
            // Left true, it would make RefillAllTiles refuse every refill after a revival.
            m_isRefilling = false;
            return spdlog::info("GAME END");
        default: return;
    }
}

// Without a delay the change happens inside this call, entry step included, so callers should do
// nothing afterwards that relies on the old state.
void BoardManager::SetBoardStateAfter(BOARD_STATE state, float delay) {
    if (delay > 0) {
        Start(SetBoardStateCoroutine(state, delay));
    } else {
        SetBoardState(state);
    }
}

Routine BoardManager::SetBoardStateCoroutine(BOARD_STATE state, float delay) {
    const int gameEnds = m_gameEndCount;
    ++m_pendingStateChanges;
    co_await WaitSeconds(delay);
    // A refill that began in the meantime is not cut short.
    while (m_boardState == BOARD_STATE::TILE_FILLING) co_await NextFrame();
    // Compared before the count is lowered, since the end of the game has already zeroed it.
    if (gameEnds != m_gameEndCount) co_return;
    // Lowered before the switch, so this change no longer holds IsPlayerPhase false while the new
    // state is entered.
    --m_pendingStateChanges;
    SetBoardState(state);
}

void BoardManager::Update() {
    switch (m_boardState) {
        case BOARD_STATE::MOVING: return UpdateMovingTiles();
        case BOARD_STATE::WALL_POWER: return UpdateWallPower();
        case BOARD_STATE::POST_PLAYER:
            // Falling tiles wait until the running effects and the chain of obstacle explosions
            // are both over.
            if (Effects().RunningActions() <= 0 && m_obstacleExplosionChain == 0)
                SetBoardState(BOARD_STATE::TILE_FILLING);
            return;
        case BOARD_STATE::TILE_FILLING: return UpdateTileFilling();
        case BOARD_STATE::MONSTER_ATTACK: return UpdateMonsterAttack();
        case BOARD_STATE::MONSTER_ACTIVATE_POWER: return UpdateMonsterPower();
        default: return;
    }
}

// True when the wait is over. The overshoot stays in `m_time`, for the next wait to start from.
bool BoardManager::AdvancePhaseTimer(float duration) {
    // The timer holds a fraction of the phase, not seconds: 0.1 s of a 0.5 s phase adds 0.2. A
    // duration of zero or less finishes at once and avoids the division.
    m_time = duration > 0 ? m_time + Time::Delta() / duration : 1;
    if (m_time < 1) return false;
    // Keeps only the part after the point: 1.2 leaves 0.2, and 2.3 after a long frame leaves 0.3.
    m_time -= std::floor(m_time);
    return true;
}

void BoardManager::NewTurn(bool newturn) {
    // Set directly, without SetBoardState, so that listeners hear of the upkeep only further down,
    // when its work is done.
    m_boardState = BOARD_STATE::UPKEEP;
    m_time = 0;
    m_alien->SetTrailVisible(false);
    m_alien->ClearAlienPower(true);
    // Comes before the test for surviving monsters, so a last monster killed by poison is noticed
    // in this same upkeep.
    const float statusDelay = UpdateStatusEffects();

    m_isPlayerMoved = false;
    m_isMonsterTurn = false;
    m_isMonsterActionEnd = false;
    m_lastInteractedTile = nullptr;
    UpdateCardPassiveList();
    ResetTravelledTiles();
    for (TileTower* tower : m_towerList) tower->SetIsActivated(false);
    // The upkeep stops here without counting a turn. Because m_isPlayerMoved is already false, the
    // refill ends by resuming the player's phase, and EnterPlayerPhase then calls CheckNextWave. A
    // refill already requested for poisoned monsters is not started twice, and the stored bonuses
    // wait for the next full upkeep.
    if (m_monsterManager->IsAllMonstersDestroyed()) {
        // The refill ends in the check for the next wave, also for a wave that never had a monster.
        if (!m_generatingMonster) RefillAllTiles(REFILL_DELAY);
        return;
    }

    // The turn is counted further down, so while the counter is still 0 the walls keep their
    // starting slots.
    if (m_levelManager->CurrentTurn() >= 1) MoveBounceWalls(/*clockwise=*/true);
    // The exchange hands the stored bonus over and empties it, so each bonus lasts one turn;
    // passing 0 clears the previous one.
    m_alien->SetBonusWeaponDamage(std::exchange(m_endTurnBonusWeaponDamage, 0));
    m_potionTileBonus = 0;
    m_weaponTileBonusDamage = 0;
    RobotLinkController::Instance().ClearRobotLinks();
    m_monsterManager->SetWeaponTargetMonster(nullptr);
    const float featureDelay = UpdateLevelBoardFeatures();

    // False after a revival: the upkeep is repeated, but the turn is neither counted nor
    // announced.
    if (newturn) {
        m_levelManager->NextTurn();
        NewTurnCallback.Raise();
    }
    StateChangedCallback.Raise(BOARD_STATE::UPKEEP);
    if (m_levelManager->IsEndOfTurn()) return GameOver(true);
    SetBoardStateAfter(BOARD_STATE::PLAYER, statusDelay + featureDelay);
}

// Answers the extra seconds before the player's phase.
float BoardManager::UpdateStatusEffects() {
    if (const StatusEffect* poison = m_alien->GetStatusEffect(STATUS_EFFECT_TYPE::POISON)) {
        m_alien->TakeDamage(poison->m_value, nullptr, DAMAGE_TYPE::DIRECT, DAMAGE_EFFECT_TYPE::NONE);
    }
    // Walks a copy, so the loop stays valid if resolving an attack changes the manager's own list.
    for (TileMonster* monster : std::vector(m_monsterManager->MonsterList())) {
        if (const StatusEffect* poison = monster->GetStatusEffect(STATUS_EFFECT_TYPE::POISON)) {
            m_monsterManager->ResolveMonsterBeingAttacked(*monster, poison->m_value, nullptr, DAMAGE_TYPE::DIRECT,
                                                          DAMAGE_EFFECT_TYPE::NONE);
        }
    }
    const bool cleaned = m_monsterManager->CleanDeadMonsters();

    // Stepped after the poison has struck, so an effect that ends in this step has still done its
    // damage.
    m_alien->UpdateStatusEffectsStep();
    m_monsterManager->UpdateMonstersStatusEffectStep();
    if (cleaned) RefillAllTiles(REFILL_DELAY);
    const float revivalDelay = m_monsterManager->UpdateLifecoreMonsters();
    UpdateTrappersFacing();
    CheckTrappersCollisionWithTile(MOVING_OBJECT_STATUS::NORMAL);
    // The two waits overlap, so the longer one counts. A cleaned monster and a revival of 1 s give
    // 1 s, a cleaned monster alone gives 0.3 s, and neither gives 0.
    return std::max(cleaned ? POISON_KILL_DELAY : 0, revivalDelay);
}

// With init a new turn begins. Without it the phase resumes after a refill or wall daggers, which
// may have followed the death of the last monster, so the next wave is checked. A dead alien ends
// the game before either.
void BoardManager::EnterPlayerPhase(bool init) {
    m_curePoison = true;
    if (EndGameIfAlienDied()) return;
    if (init) {
        m_alien->SetHighlightVisible(true);
    } else {
        CheckNextWave();
    }
    CheckAlienNearDeath();
}

void BoardManager::CheckAlienNearDeath() {
    // Equality counts: monsters that could deal 30 in total already raise the warning at 30
    // health.
    m_gameManager->HUD().SetNearDeadVisible(m_monsterManager->GetTotalMonstersDamage() >= m_alien->Health());
}

void BoardManager::UpdateWallPower() {
    UpdateDaggers();
    if (!m_movingObjectList.empty()) return;
    // A refill already waiting is not requested again. The phase may then resume before the tiles
    // fall, but the pending change keeps IsPlayerPhase false until they do.
    if (m_isWallDaggerRefillTiles && !m_isRefilling) {
        RefillAllTiles(REFILL_DELAY);
    } else {
        SetBoardState(BOARD_STATE::PLAYER, false);
    }
}

// The receiver of `NewWaveCallback` starts the new wave's first turn, so only `Continues` leaves an upkeep to the
// caller.
BoardManager::WaveStatus BoardManager::CheckNextWave() {
    if (m_generatingMonster) return WaveStatus::NextWaveComing;
    if (!m_monsterManager->IsAllMonstersDestroyed()) return WaveStatus::Continues;

    // Set before the counter moves, so that repeated calls while the wave is being prepared cannot
    // skip a wave.
    m_generatingMonster = true;
    m_levelManager->NextWave();
    // The counter has already advanced. With 3 waves, going from 1 to 2 announces another wave,
    // while going from 2 to 3 wins the level.
    if (m_levelManager->CurrentWave() >= m_levelManager->TotalWaves()) {
        // The duplicate check is bypassed because a revival gets here with the board still in
        // GAME_END from the alien's death; the win would otherwise be dropped with a warning.
        GameOver(true, true);
        return WaveStatus::LevelWon;
    }
    NewWaveCallback.Raise(m_levelManager->CurrentWave(), m_levelManager->IsLastWave());
    m_isNewWave = true;
    return WaveStatus::NextWaveComing;
}

bool BoardManager::EndGameIfAlienDied() {
    if (m_alien->IsDied()) GameOver(false);
    return m_alien->IsDied();
}

void BoardManager::GameOver(bool win, bool ignoreDuplicatedCall) {
    if (m_boardState == BOARD_STATE::GAME_END && !ignoreDuplicatedCall) {
        spdlog::warn("Multiple Game End calls detected!");
        return;
    }
    Start(GameOverCoroutine(win));
}

Routine BoardManager::GameOverCoroutine(bool win) {
    SetBoardState(BOARD_STATE::GAME_END);
    if (win) {
        ResetTravelledTiles();
        GameSession::Instance().SetExpReward(m_levelManager->GetLevelExpReward());
    } else {
        PlayAlienDeadAnimation();
    }
    GameSession::Instance().SetIsWin(win);
    // Only a defeat waits, to let the death animation play. The session's results are stored
    // before the callback in both cases.
    if (!win) co_await WaitSeconds(DEATH_DURATION);
    GameOverCallback.Raise(win);
}

void BoardManager::PlayAlienDeadAnimation() {
    PlaySound(Audio::ALIEN_DIED);
    Effects().ShowFX(FX::ALIEN_DIED, m_alien->WorldPosition() + Vec2(0, 70), 0, false);
    m_alien->PlayAlienDeadAnimation();
}

void BoardManager::ReviveAlien() {
    Effects().ShowFX(FX::REVIVE_ALIEN, m_alien->Position() - Vec2(0, 10));
    Start(ReviveAlienCoroutine(REVIVE_DURATION));
    PlaySound(Audio::RESURRECTION);
}

Routine BoardManager::ReviveAlienCoroutine(float delay) {
    co_await WaitSeconds(delay);
    // IsPlayerPhase stays false as long as this is set, so the revived player could not act.
    m_isOtherActionGoing = false;
    m_alien->Revive();
    HPUpdatedCallback();
    ManaUpdatedCallback(m_alien->Mana().m_min, false);
    // NewTurn also takes the board out of GAME_END. If no monster is left, the upkeep belongs to
    // the new wave or the level is won, so none is started here.
    if (CheckNextWave() == WaveStatus::Continues) NewTurn(false);
}

}  // namespace mv
