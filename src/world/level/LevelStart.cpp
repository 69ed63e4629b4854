// The part of the pre-level popup that talks to the backend: finding the level, and paying for its start.
#include <spdlog/spdlog.h>

#include <limits>

#include "account/FeatureHooks.h"
#include "account/TimeManager.h"
#include "account/session/GameSession.h"
#include "account/session/SessionManager.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseResult.h"
#include "data/GameData.h"
#include "data/levels/LevelData.h"
#include "engine/core/Random.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "parse/Client.h"
#include "parse/Value.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "world/level/PopupLevelUI.h"

namespace mv {
namespace {

// Picks the query and hands its routine to the caller, who awaits it. The daily and colour worlds
// find their level without levelIndex; the others look it up by zone, difficulty and index.
Routine QueryLevel(WORLD_TYPE world, int levelIndex, const std::shared_ptr<ParseQueryLevelResult>& result) {
    auto& player = ParseManager::Instance();
    const auto& zones = ZoneManager::Instance();
    if (world == WORLD_TYPE::DAILY_WORLD) return player.QueryDailyEvent(player.GetDailyPlayerLevel(), result);
    if (world == WORLD_TYPE::COLOR_WORLD) return player.QueryColorEvent(result);
    return player.QueryLevelData(zones.GetZone(), zones.GetZoneDifficulty(), levelIndex, result);
}

// An event level's start, for a player of no guild: a token of the player's alone.
Routine RequestLevelToken(std::shared_ptr<ParseGuildDictResult> token) {
    const auto call = parse::Client::Instance().CallFunction("requestLevelToken", parse::Effect::FollowsUp);
    co_await WaitFor(call);
    if (token->Complete(call)) {
        // The reply is taken as text and parsed, so that readers find entries such as GameToken.
        // After a failed call Result is not filled in, and FetchLevelToken then stores no token.
        token->Result = std::make_shared<const parse::Json>(parse::ParseJson(parse::ToString(call.Result())));
    }
}

// One seed serves the whole day, so that starting over does not give another board.
void PrepareDailyLevel() {
    auto& player = ParseManager::Instance();
    if (player.GetDailyEventLevel() == 0) SessionManager::Instance().AddDailyEventCompleted();
    // A negative seed means that none is drawn yet. New seeds start at 1, so a drawn one is not
    // taken for a missing one at the next start.
    if (player.GetDailyEventSeed() < 0) {
        player.SetDailyEventSeed(Random::Range(1, std::numeric_limits<int>::max()));
        spdlog::info("Setting new Daily Seed: {}", player.GetDailyEventSeed());
    }
    spdlog::info("Daily Player Level: {} | Seed: {}", player.GetDailyEventLevel(), player.GetDailyEventSeed());
}

}  // namespace

// A guild member asks through the guild whatever the level type; without a guild only event levels
// ask. In the other cases, and on failure, the session's token is set to null, which also removes
// that of an earlier level. The start goes on either way.
Routine PopupLevelUI::FetchLevelToken(LEVEL_TYPE type) {
    const auto token = std::make_shared<ParseGuildDictResult>();
    const FeatureHooks& hooks = FeatureHooks::Instance();
    if (hooks.HasGuild()) {
        co_await hooks.RequestGameToken(token);
    } else if (type == LEVEL_TYPE::EVENT) {
        co_await RequestLevelToken(token);
    }
    if (token->Success && token->Result) spdlog::info("Token: {}", parse::At(*token->Result, "GameToken").dump());
    GameSession::Instance().SetGameTokenDict(token->Success ? token->Result : nullptr);
}

int PopupLevelUI::GetStaminaCost(const LevelData& level, int maxStamina) {
    if (level.m_levelType != LEVEL_TYPE::DAILY) return level.m_staminaCost;
    // For daily levels the cost is a percentage of the player's maximum, rounded down: a cost of
    // 25 with a maximum of 30 gives 7.5, so 7 is paid.
    return FloorToInt(static_cast<float>(level.m_staminaCost) / 100.f * static_cast<float>(maxStamina));
}

Routine PopupLevelUI::LoadLevelData() {
    const auto result = std::make_shared<ParseQueryLevelResult>();
    {
        // The inner block ends the busy state before the labels are filled and the listeners are
        // told.
        const BusyScope busy;
        co_await QueryLevel(m_worldType, m_levelIndex, result);
    }
    // The popup may have closed during the query. Storing the level then would undo the reset in
    // PopupAboutToHide, and the next opening would take it for its own and load nothing.
    if (!result->Success || !IsOpen()) co_return;

    m_levelData = result->LevelData;
    if (m_worldType == WORLD_TYPE::DAILY_WORLD) {
        spdlog::info("Daily Level: {} | Player Daily Level: {}", m_levelData->m_name,
                     ParseManager::Instance().GetDailyPlayerLevel());
    }
    UpdateLevelInfoLabel();
    UpdateRewardContent();
    GameSession::Instance().SetLevelData(m_levelData);
    spdlog::info("{} fetched", m_levelData->m_displayName);
    // Raised last, so that listeners find the labels, the rewards and the session already filled.
    PopupLevelDataFetchedCallback.Raise();
}

void PopupLevelUI::ConfirmButtonClicked() {
    // The popup stays in sight while the scene changes, and a second tap must not pay again.
    if (!m_levelData || LoadingManager::Instance().IsLoading()) return;
    PopupUIBase::ConfirmButtonClicked();

    const auto& player = ParseManager::Instance();
    const int cost = GetStaminaCost(*m_levelData, player.GetMaxStamina());
    // With a cost of 8, a player at 10 starts and one at 5 of 30 is offered a refill. One at 5 of
    // 6 only gets the message, since even a full bar would not pay for the level.
    if (player.GetStamina() >= cost) {
        Start(StartLevel(m_levelData, cost));
    } else if (player.GetMaxStamina() < cost) {
        m_manager->ShowMessage("msg_not_enough_stamina");
    } else {
        m_manager->ShowPopup(POPUP_TYPE::STAMINA_REFILL);
    }
}

void PopupLevelUI::CancelButtonClicked() {
    // LoadLevelData has already put the level in the session, so backing out has to remove it.
    GameSession::Instance().SetLevelData(nullptr);
    PopupUIBase::CancelButtonClicked();
}

// Holds its own pointer to the level, because the popup may hide and drop m_levelData while the
// token or the save is awaited.
Routine PopupLevelUI::StartLevel(std::shared_ptr<LevelData> level, int staminaCost) {
    const BusyScope busy;
    auto& session = GameSession::Instance();
    // The reset comes before the level and the token are stored, so that it cannot wipe them.
    session.Reset();
    session.SetLevelData(level);
    co_await FetchLevelToken(level->m_levelType);

    auto& player = ParseManager::Instance();
    if (level->m_levelType == LEVEL_TYPE::DAILY) PrepareDailyLevel();
    // The payment, the daily seed and the guild deck's refresh time are all set before SaveUser,
    // so that one save covers them.
    player.SetStamina(-staminaCost, /*relative=*/true);
    if (player.GetEquippedIndex() == PlayerRecord::GUILD_DECK_PAGE) {
        player.SetGuildDeckRefreshTime(TimeManager::Instance().GetCurrentDate() +
                                       TimeSpan::FromMinutes(Global::GameData->GUILD_DECK_REFRESH_MINS));
    }
    // A start that was not saved opens no level; the save has told the player already.
    const auto saved = std::make_shared<ParseResult>();
    co_await player.SaveUser(saved);
    if (!saved->Success) co_return;

    // Games are counted and the scene is loaded only after the save, so a failed start does
    // neither.
    Global::IncreaseTotalGameCount();
    LoadingManager::Instance().LoadScene(SCENE_TYPE::GAME_SCENE);
    m_manager->NotifyPopupUIUpdate(*this);
}

}  // namespace mv
