// Combos, the turn count, and the coming of each wave.
#include "account/session/GameSession.h"
#include "board/BoardManager.h"
#include "data/GameData.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/level/LevelManager.h"
#include "units/monsters/MonsterManager.h"

namespace mv {
namespace {

// Fewer kills than this pay nothing, and the number doubles as the offset of the reward table,
// whose entry 0 belongs to a combo of 2.
constexpr int SHORTEST_COMBO = 2;
constexpr float MUSIC_FADE_SECONDS = 0.6f;

// The table is indexed by combo length and its last entry serves longer combos: with three
// entries, a combo of 2 reads entry 0 and a combo of 9 is held at entry 2. A perfect combo skips
// the table. The combo must be at least SHORTEST_COMBO, because a negative difference would wrap
// to a huge unsigned index and be paid as the longest combo.
int ComboSparks(int combo, bool isPerfect) {
    const GameData& rules = *Global::GameData;
    if (isPerfect) return rules.COLOR_WORLD_PERFECT_COMBO_SPARKS;
    const std::vector<int>& rewards = rules.COLOR_WORLD_COMBO_SPARKS_REWARDS;
    return rewards.empty() ? 0 : rewards[std::min<std::size_t>(combo - SHORTEST_COMBO, rewards.size() - 1)];
}

}  // namespace

// A combo is the kills made within one board state.
void GameManager::PayOutCombo() {
    auto& session = GameSession::Instance();
    const int combo = session.GetCombo();
    if (combo >= SHORTEST_COMBO) {
        // Perfect means that the kills of this one board state equal the default monster total,
        // not merely that no monster is left.
        const bool isPerfect = combo == m_boardManager->m_monsterManager->DefaultTotalMonsters();
        session.CollectGold(Global::GameData->GetComboGoldValue(combo, session.GetTotalMonsterGoldLoot(), isPerfect));
        session.AddTotalCombo(combo);
        session.AddTotalComboCount();
        const int sparks = m_levelManager->LevelType() == LEVEL_TYPE::COLOR ? ComboSparks(combo, isPerfect) : 0;
        if (sparks > 0) session.CollectSmallSpark(session.GetFixedColorSpark(), sparks);
        m_hudManager->ShowCombo(combo, isPerfect, sparks, session.GetFixedColorSpark());
    }
    // The reset sits outside the test so that a lone kill, which pays nothing, is not carried into
    // the next board state.
    session.ResetCombo();
}

void GameManager::NewTurnCallback() {
    auto& session = GameSession::Instance();
    const LevelManager& level = *m_levelManager;
    // With a guaranteed speed reward the count is held at 1 or more, so neither the lock nor the
    // out-of-turns ending below can be reached.
    const int turnsLeft = level.IsGuaranteeSpeedReward() ? std::max(level.TurnsLeft(), 1) : level.TurnsLeft();
    const bool isTimeLimit = session.GetIsTimeLimit();
    if (turnsLeft >= 0 && session.GetBonusStatus() == BONUS_REWARD_STATUS::AVAILABLE) {
        // At the level's full turn count the label is set without animation, since nothing has
        // been used up yet.
        m_hudManager->SetTurnLabel(turnsLeft, /*autoLock=*/!isTimeLimit, /*animated=*/turnsLeft != level.MaxTurns());
        if (turnsLeft == 0 && !isTimeLimit) LoseSpeedBonus();
    }
    // The turn that is just starting does not count as spent: on turn 1 the total is 0.
    session.SetTotalGameTurnSpent(level.CurrentTurn() - 1);
    if (turnsLeft == 0 && isTimeLimit) {
        m_boardManager->SetIsOtherActionGoing(true);
        SetGameState(GAME_STATE::END_ANIMATION_1);
    }
}

// The counter turns into a lock, and the player is told what it counted: the first levels show it before any step
// explains it.
void GameManager::LoseSpeedBonus() {
    // Leaving AVAILABLE also closes the label branch of NewTurnCallback, so later turns neither
    // overwrite the lock nor repeat the notice.
    GameSession::Instance().SetBonusStatus(BONUS_REWARD_STATUS::LOCKED);
    m_hudManager->ShowNotice(Language::Get("msg_bonus_reward_locked", "Message"));
}

void GameManager::NewWaveCallback(int wave, bool isLastWave) {
    m_hudManager->SetStageLabels(wave, m_levelManager->TotalWaves());
    float warningSeconds = 0;
    if (isLastWave) {
        m_boardManager->SetIsOtherActionGoing(true);
        if (!m_levelManager->HideWarning()) {
            m_hudManager->SetPowerButtonsEnabled(false);
            warningSeconds = m_hudManager->ShowLastWave();
        }
    }
    // The delay stays 0 unless the last-wave warning was shown, in which case the state changes
    // after the time that the warning reported.
    After(warningSeconds, [this] { SetGameState(GAME_STATE::INTRO); });
}

// The board brings the first wave by itself.
void GameManager::IntroduceWave() {
    // Leaving here also skips the flag and the music, so a level with a single wave does not
    // switch to the boss track in this method.
    if (m_levelManager->IsFirstWave()) return;
    m_isNewWave = true;
    m_boardManager->GenerateMonsters(/*animated=*/true);
    m_boardManager->NewTurn(/*newturn=*/true);
    // This is the same pair of conditions that shows the warning in NewWaveCallback, so the boss
    // music and the warning go together.
    if (m_levelManager->IsLastWave() && !m_levelManager->HideWarning()) {
        AudioManager::Instance().ChangeBGM(Music::GAMEPLAY_BOSS_1, 0, MUSIC_FADE_SECONDS);
    }
}

}  // namespace mv
