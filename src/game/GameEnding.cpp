// The end of a level: the revive offer, the banner, the reports and the score screen.
#include <spdlog/spdlog.h>

#include "account/FeatureHooks.h"
#include "account/session/GameSession.h"
#include "account/session/SessionManager.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseResult.h"
#include "board/BoardManager.h"
#include "data/GameData.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelRewards.h"
#include "game/popups/PopupEndGameUI.h"
#include "game/popups/PopupReviveUI.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupUnlockUI.h"
#include "units/alien/Alien.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

constexpr float EXPLOSION_SECONDS = 0.5f;
constexpr float MUSIC_RETURN_SECONDS = 0.5f;
constexpr float ANNOUNCEMENT_SECONDS = 3;

// A normal level counts as replayed once its stored status is no longer UNLOCKED. The status is
// looked up with the zone and difficulty selected now, so those must still be the ones being
// played. Other level types never count as replays.
bool IsReplay(const LevelData& level) {
    const auto& zones = ZoneManager::Instance();
    return level.m_levelType == LEVEL_TYPE::NORMAL &&
           ParseManager::Instance().GetLevelStatus(zones.GetZone(), zones.GetZoneDifficulty(), level.m_levelIndex) !=
               LEVEL_STATUS::UNLOCKED;
}

void SendLevelAnalytics(const LevelData& level, bool win) {
    const GameSession& session = GameSession::Instance();
    auto& analytics = AnalyticManager::Instance();
    analytics.SendTotalRevive(session.GetReviveCount());
    analytics.SendTotalPowerUsed(session.GetTotalPowerUseCount());
    analytics.SendEquippedPowerTypeUse(session.GetPowerUseCounts());
    if (ParseManager::Instance().GetEquippedIndex() == PlayerRecord::GUILD_DECK_PAGE) analytics.SendGuildDeckUse();
    // A defeat is sent each time, a win only when it is not a replay. EnterScoreMenu calls this
    // before CollectRewards credits the level, so the status is still the one from before this
    // win.
    if (!win || !IsReplay(level)) analytics.SendLevelProgression(win);
}

// What the win counts for the event and the guild goes in the save that keeps the win.
void ReportWin(const LevelData& level) {
    const GameSession& session = GameSession::Instance();
    const FeatureHooks& hooks = FeatureHooks::Instance();
    parse::Json report = hooks.GuildWinReport(session.GetTotalMonsterKills(), session.GetGold(), level.m_staminaCost);
    if (level.m_levelType == LEVEL_TYPE::EVENT) {
        report.update(hooks.EventWinReport(session.GetBonusStatus() == BONUS_REWARD_STATUS::AVAILABLE,
                                           level.m_levelIndex, level.m_ticketPoint));
    }
    // With nothing to count for guild or event, no report is added, not even one that holds just
    // the token.
    if (report.empty()) return;
    if (const auto& token = session.GameTokenDict()) report["GameToken"] = parse::At(*token, "GameToken");
    ParseManager::Instance().AddWinReport(std::move(report));
}

void ShowRewards(PopupEndGameUI& popup, const LevelData& level, const LevelRewards& rewards) {
    const LEVEL_TYPE type = ZoneManager::Instance().GetCurrentLevelType();
    // A level that can only be outlasted offers none.
    const bool hasSpeedBonus = level.m_rewardItem && (type == LEVEL_TYPE::NORMAL || type == LEVEL_TYPE::EVENT);
    const bool isDaily = type == LEVEL_TYPE::DAILY;
    // Points into `rewards`, which lives in the frame of CollectRewards; null when the win brought
    // no notice.
    const ShopNoticeData* notice = rewards.notice ? &*rewards.notice : nullptr;
    popup.SetBonusReward(hasSpeedBonus ? GameSession::Instance().GetBonusStatus() : BONUS_REWARD_STATUS::NONE, notice);
    popup.SetEndGameStyle(isDaily);
    popup.SetWinRewards(isDaily ? notice : nullptr);
    popup.UpdateEndGameUI(/*win=*/true);
}

void LeaveScoreScreen(const PopupUIBase& /*popup*/, bool confirmed) {
    if (!confirmed) return;
    // CollectRewards adds the notice's cards to the session, so a win that brought cards passes
    // through the card scene first.
    const bool hasCardsToReveal = !GameSession::Instance().GetPowerCards().empty();
    LoadingManager::Instance().LoadScene(hasCardsToReveal ? SCENE_TYPE::CARD_MENU_SCENE : SCENE_TYPE::MAIN_MENU_SCENE);
}

// One popup serves all the announcements, and the view type picks what it shows. Only the planet
// view needs the zone as well.
void Announce(PopupManager& popups, POPUP_UNLOCK_VIEW_TYPE view) {
    auto& popup = popups.GetPopup<PopupUnlockUI>(POPUP_TYPE::UNLOCK_PLANET);
    popup.SetUnlockViewType(view);
    if (view == POPUP_UNLOCK_VIEW_TYPE::PLANET_VIEW)
        popup.SetUnlockedPlanet(ZoneManager::Instance().GetNewUnlockedZone());
    popups.ShowAutoPopup(popup, ANNOUNCEMENT_SECONDS);
}

}  // namespace

// Poison and the turn limit can both end a level in one upkeep.
void GameManager::GameOverCallback(bool win) {
    using enum GAME_STATE;
    // The first verdict stands, so a defeat reported after a win cannot overwrite it.
    // END_ANIMATION_1 is not in the list: a verdict that arrives while the turn plate is being
    // revealed still counts.
    if (m_gameState == END_GAME || m_gameState == END_ANIMATION_2 || m_gameState == SCORE_MENU) return;
    // Has to be set before the state, because END_GAME branches on it at once: a win goes to the
    // banner, a defeat to the revive offer.
    m_winGame = win;
    SetGameState(END_GAME);
}

// The popup is told whether the alien died, since a level can also be lost with the alien alive.
// The answer comes back through PopupUIDidExitCallback once the popup has closed.
void GameManager::OfferRevive() {
    auto& popup = Popups().GetPopup<PopupReviveUI>(POPUP_TYPE::REVIVE_PLAYER);
    popup.UpdateReviveUI(m_boardManager->m_alien->IsDied());
    Popups().ShowPopup(popup);
}

// Runs when the revive popup has closed. A refusal goes on to the end of the level; a revival puts
// the state back to GAMEPLAY, after which GameOverCallback accepts a new verdict.
void GameManager::AnswerRevive(bool isRevived) {
    const bool isTimeLimit = GameSession::Instance().GetIsTimeLimit();
    if (!isRevived) {
        spdlog::info("Cancel Revive");
        // A level with a time limit can be lost in other ways too, so the turn plate must also be
        // on show. Only then does the rocket effect play; otherwise the banner follows directly.
        const bool ranOutOfTurns = isTimeLimit && m_hudManager->IsGameTurnPlateRevealed();
        ranOutOfTurns ? SetGameState(GAME_STATE::END_ANIMATION_2) : ShowEndBanner();
        return;
    }
    spdlog::info("Reviving...");
    if (isTimeLimit) {
        // The turns are added before the label is set, because the label reads TurnsLeft(). They
        // are granted whatever ended the level, as long as it has a time limit.
        m_levelManager->AddMaxTurns(Global::GameData->DAILY_WORLD_EXTRA_TURNS);
        m_hudManager->SetTurnLabel(m_levelManager->TurnsLeft(), /*autoLock=*/false, /*animated=*/false);
        m_hudManager->PlayCloseGameTurnPlate();
    }
    m_boardManager->ReviveAlien();
    SetGameState(GAME_STATE::GAMEPLAY);
}

void GameManager::ExplodeBoard() {
    m_boardManager->DestroyAllTiles();
    m_boardManager->PlayAlienDeadAnimation();
    After(EXPLOSION_SECONDS, [this] { ShowEndBanner(); });
}

void GameManager::ShowEndBanner() {
    // Stops the idle clock, so that the power reminder cannot light up again during the banner.
    m_gameTime.reset();
    m_hudManager->HidePowerReminderEffects();
    // The animation returns its own length in seconds, and the score menu waits that long.
    After(m_hudManager->PlayEndGameAnimation(m_winGame), [this] { SetGameState(GAME_STATE::SCORE_MENU); });
}

void GameManager::EnterScoreMenu() {
    AudioManager::Instance().TuneUpBgm(1, MUSIC_RETURN_SECONDS);
    SendLevelAnalytics(m_levelManager->Level(), m_winGame);
    if (m_winGame) {
        // Comes before CollectRewards is started, so that the report is already waiting when that
        // routine saves.
        ReportWin(m_levelManager->Level());
        Global::IncreaseSessionWinGameCount();
        Start(CollectRewards());
    } else {
        Global::IncreaseSessionLoseGameCount();
        Start(RecordDefeat());
    }
}

Routine GameManager::CollectRewards() {
    LevelWonCallback.Raise();
    const auto& player = ParseManager::Instance();
    auto& popup = Popups().GetPopup<PopupEndGameUI>(POPUP_TYPE::END_GAME);
    popup.PopupUIButtonCallback.Subscribe(this, &LeaveScoreScreen);
    popup.OnEndGameAnimationEnded.Subscribe(this, &GameManager::AnnounceUnlockedPlanet);
    popup.OnLevelUpAnimationEnded.Subscribe(this, &GameManager::AnnounceLevelUnlocks);
    // Read before CreditWonLevel, so that the popup starts from the level and experience the
    // player had before this win.
    popup.SetPlayerLevel(player.GetPlayerLevelIndex(), player.GetExp());

    const LevelRewards rewards = CreditWonLevel(m_levelManager->Level());
    m_tutorialMenuManager->UpdateMenuTutorialScript();
    m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::END_GAME_MENU, rewards.notice.has_value(),
                                                /*showEvent=*/false);
    ShowRewards(popup, m_levelManager->Level(), rewards);
    // These are in the inventory already, and join the others only to be revealed.
    if (rewards.notice) GameSession::Instance().CollectPowerCards(rewards.notice->m_powerCardList);
    Popups().ShowPopup(popup);

    // The popup is on screen already, but the ads button, the experience bar and the bonus
    // animation wait until the save has returned.
    co_await SaveBehindBusy(std::make_shared<ParseResult>());
    popup.ShowAdsButton();
    popup.StartExpBarAnimation();
    popup.StartBonusRewardAnimation();
    // After a level-up, AnnounceLevelUnlocks shows the next event once the level-up animation has
    // ended; showing it here as well would ask for two.
    if (!rewards.isLevelUp) m_tutorialMenuManager->ShowNextEvent();
    spdlog::info("Success");
}

// The defeat is counted before the save. Only after the save does m_readyToExit let the next
// press, seen in Update, lead to the main menu.
Routine GameManager::RecordDefeat() {
    SessionManager::Instance().AddTotalLevelLost();
    co_await SaveBehindBusy(std::make_shared<ParseResult>());
    Global::ShowGameOverHint = true;
    m_readyToExit = true;
    m_hudManager->ShowGameOverInstruction();
}

void GameManager::AnnounceUnlockedPlanet() {
    // TOTAL stands for no new zone.
    if (ZoneManager::Instance().GetNewUnlockedZone() != ZONE_TYPE::TOTAL) {
        Announce(Popups(), POPUP_UNLOCK_VIEW_TYPE::PLANET_VIEW);
    }
}

void GameManager::AnnounceLevelUnlocks() {
    m_tutorialMenuManager->ShowNextEvent();
    // The stored index starts at 0 and levels at 1, so index 4 is level 5. If a power slot and the
    // guild open at the same level, only the slot is announced.
    const int level = ParseManager::Instance().GetPlayerLevelIndex() + 1;
    if (Global::GameData->IsPowerSlotUnlocked(level)) {
        Announce(Popups(), POPUP_UNLOCK_VIEW_TYPE::POWER_SLOT_VIEW);
    } else if (level == Global::UNLOCK_GUILD_LEVEL) {
        Announce(Popups(), POPUP_UNLOCK_VIEW_TYPE::GUILD_UNLOCK);
    }
}

}  // namespace mv
