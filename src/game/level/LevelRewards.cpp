#include "game/level/LevelRewards.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "account/FeatureHooks.h"
#include "account/TimeManager.h"
#include "account/session/GameSession.h"
#include "account/session/SessionManager.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/levels/LevelData.h"
#include "data/levels/ZoneLevels.h"
#include "data/units/PlayerExperienceData.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "services/analytics/AnalyticManager.h"

namespace mv {
namespace {

template <class E>
E Next(E value) {
    return static_cast<E>(ToInt(value) + 1);
}

// A level's reward for its first win in time is the level's, credited once over every copy of the record, by the claim
// that names the level: a copy that won it in time too takes its own back.
std::optional<ShopNoticeData> CreditSpeedBonus(const LevelData& level, const std::string& claimId) {
    if (GameSession::Instance().GetBonusStatus() != BONUS_REWARD_STATUS::AVAILABLE || !level.m_rewardItem) return {};
    std::optional<ShopNoticeData> received;
    ParseManager::Instance().CreditOnce(claimId, [&] {
        received = ParseManager::Instance().ReceiveItem(level.m_rewardItem);
        return *received;
    });
    return received;
}

std::string ZoneSpeedClaimId(const LevelData& level) {
    const auto& zones = ZoneManager::Instance();
    return fmt::format("fast-{}-{}-{}", EnumName(zones.GetZone()), EnumName(zones.GetZoneDifficulty()),
                       level.m_levelIndex);
}

// An event's levels are the event's: the same level of a later event is another level.
std::string EventSpeedClaimId(const LevelData& level) {
    return fmt::format("fast-{}-{}", FeatureHooks::Instance().GetEventId(), level.m_levelIndex);
}

void ReportSpeedBonus() {
    const BONUS_REWARD_STATUS bonus = GameSession::Instance().GetBonusStatus();
    if (bonus == BONUS_REWARD_STATUS::AVAILABLE || bonus == BONUS_REWARD_STATUS::LOCKED) {
        AnalyticManager::Instance().SendSpeedBonusProgression(bonus == BONUS_REWARD_STATUS::AVAILABLE);
    }
}

// Answers whether it was still locked.
bool Unlock(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, int levelIndex = 0) {
    auto& player = ParseManager::Instance();
    if (player.GetLevelStatus(zone, difficulty, levelIndex) != LEVEL_STATUS::LOCKED) return false;
    player.SetLevelProgress(zone, difficulty, levelIndex, LEVEL_STATUS::UNLOCKED);
    return true;
}

void UnlockAfterZone(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    auto& zones = ZoneManager::Instance();
    const bool hasHarder = zone != ZONE_TYPE::ZONE_0 && difficulty != ZONE_DIFFICULTY_TYPE::EXTREME;
    if (hasHarder && Unlock(zone, Next(difficulty))) {
        zones.SetNewUnlockZoneDifficulty(Next(difficulty));
        spdlog::info("Unlocked: {} - {}", EnumName(zone), EnumName(Next(difficulty)));
    }
    // The way on from the third zone is the gate to the second world.
    const bool leadsOn =
        difficulty == ZONE_DIFFICULTY_TYPE::NORMAL && zone != ZONE_TYPE::ZONE_3 && zone != ZONE_TYPE::ZONE_6;
    if (leadsOn && Unlock(Next(zone), difficulty)) {
        zones.SetNewUnlockZone(Next(zone));
        spdlog::info("Unlocked: {}", EnumName(Next(zone)));
    }
}

void CompleteZoneLevel(int levelIndex) {
    const auto& zones = ZoneManager::Instance();
    const ZONE_TYPE zone = zones.GetZone();
    const ZONE_DIFFICULTY_TYPE difficulty = zones.GetZoneDifficulty();
    // A test level belongs to no zone.
    if (zone == ZONE_TYPE::TOTAL) return;

    const BONUS_REWARD_STATUS bonus = GameSession::Instance().GetBonusStatus();
    const bool wasFast = bonus == BONUS_REWARD_STATUS::AVAILABLE || bonus == BONUS_REWARD_STATUS::CLAIMED;
    ParseManager::Instance().SetLevelProgress(zone, difficulty, levelIndex,
                                              wasFast ? LEVEL_STATUS::BEST_COMPLETED : LEVEL_STATUS::COMPLETED);
    SessionManager::Instance().SetTotalLevelComplete(zone, difficulty);
    spdlog::info("Completed Lvl: {}", levelIndex + 1);
    if (levelIndex + 1 < ZoneLevels::Count(zone, difficulty)) {
        if (Unlock(zone, difficulty, levelIndex + 1)) spdlog::info("Unlocked Lvl: {}", levelIndex + 2);
    } else {
        UnlockAfterZone(zone, difficulty);
    }
}

std::optional<ShopNoticeData> CreditRewardsAndProgress(const LevelData& level) {
    auto& player = ParseManager::Instance();
    auto& time = TimeManager::Instance();
    const LEVEL_TYPE type = ZoneManager::Instance().GetCurrentLevelType();
    switch (type) {
        case LEVEL_TYPE::NORMAL:
            ReportSpeedBonus();
            CompleteZoneLevel(level.m_levelIndex);
            return CreditSpeedBonus(level, ZoneSpeedClaimId(level));
        case LEVEL_TYPE::DAILY: {
            const int stage = player.GetDailyEventLevel();
            player.SetDailyEventLevel(stage + 1);
            return player.ReceiveItems(level.GetDailyRewards(stage, time.GetDayOfWeek()));
        }
        case LEVEL_TYPE::COLOR:
            player.SetIsColorPlanetCompleted(true, time.GetCurrentDate());
            time.InitColorMapTimer();
            return {};
        // The server keeps an event's progress, from the win ticket.
        case LEVEL_TYPE::EVENT: return CreditSpeedBonus(level, EventSpeedClaimId(level));
        default:
            spdlog::warn("{} reward hasn't defined yet!", EnumName(type));
            spdlog::warn("{} not implemented yet", EnumName(type));
            return {};
    }
}

// Answers whether the player rose a level. A level's gold and full bar are the level's, paid once over every copy of
// the record: a copy that rose the same level too, and saves after the other, takes its own back.
bool CreditExperience(int earned) {
    auto& player = ParseManager::Instance();
    const int levelBefore = player.GetPlayerLevelIndex();
    player.SetExp(earned, /*relative=*/true);
    while (player.GetExp() >= Global::GetMaxExp() && !player.IsMaxPlayerLevel()) {
        player.SetExp(-Global::GetMaxExp(), /*relative=*/true);
        player.IncreasePlayerLevel();
        const int level = player.GetPlayerLevelIndex();
        player.CreditLevelReached(level);
        AnalyticManager::Instance().SendPlayerLevel(level + 1);
    }
    return player.GetPlayerLevelIndex() > levelBefore;
}

void CreditTake(const GameSession& session) {
    auto& player = ParseManager::Instance();
    player.SetGold(session.GetGold(), /*relative=*/true);
    player.SetSmallColorSparks(session.GetSmallSparks(), /*relative=*/true);
    player.SetBigColorSparks(session.GetBigSparks(), /*relative=*/true);
    player.SetSupremeSparks(session.GetSupremeSparks(), /*relative=*/true);
    player.AddCardsToInventory(session.GetPowerCards());
    SessionManager::Instance().UpdateFromGameSession();
}

}  // namespace

LevelRewards CreditWonLevel(const LevelData& level) {
    const GameSession& session = GameSession::Instance();
    LevelRewards rewards{CreditRewardsAndProgress(level)};
    rewards.isLevelUp = CreditExperience(session.GetExpEarned());
    CreditTake(session);
    return rewards;
}

}  // namespace mv
