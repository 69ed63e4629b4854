/*
 * Moves daily missions and quests from running to reached to claimed. The statuses sit in the
 * shared GameTables lists: they are filled from ParseManager's record at construction, and a check
 * or claim that changes one writes it back. A check compares the goal with GetCurrentProgress, and
 * only a mission with status NONE can become COMPLETED. A claim then sets a daily mission to
 * CLAIMED or back to NONE, and moves a quest to its next tier or closes it. The list-wide checks
 * and the claims end by counting the claimable entries and passing both counts to
 * NotificationManager.
 */
#include "world/missions/AchievementManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "data/GameTables.h"
#include "data/missions/AchievementBase.h"
#include "services/gameservice/GameAgent.h"
#include "ui/widgets/NotificationManager.h"
#include "world/missions/AchievementProgress.h"

namespace mv {
namespace {

using MissionList = std::vector<std::shared_ptr<AchievementBase>>;

// READY_TO_REFRESH counts too: that daily mission was reached on an earlier day and its reward is
// still waiting.
bool IsClaimable(const AchievementBase& mission) {
    return mission.m_status == ACHIEVEMENT_STATUS::COMPLETED ||
           mission.m_status == ACHIEVEMENT_STATUS::READY_TO_REFRESH;
}

int CountClaimable(const MissionList& list) {
    return static_cast<int>(std::ranges::count_if(list, [](const auto& mission) { return IsClaimable(*mission); }));
}

bool IsAllDailyGoal(const AchievementBase& mission) {
    return mission.m_achievementType == ACHIEVEMENT_TYPE::ALL_DAILY_MISSION_COMPLETE;
}

// Marks a running mission whose goal is met, and says so.
bool CompleteIfReached(AchievementBase& mission) {
    // A status other than NONE stops here, so a mission already reached or claimed is neither
    // completed twice nor written to the record again.
    if (mission.m_status != ACHIEVEMENT_STATUS::NONE) return false;
    if (!mission.CheckAchievement(GetCurrentProgress(mission))) return false;
    mission.m_status = ACHIEVEMENT_STATUS::COMPLETED;
    return true;
}

void ReportOnline(const AchievementBase& quest) {
    if (quest.GetIsOnlineAchievement()) GameAgent::Instance().reportAchievement(quest.m_onlineId, 1.0, {});
}

// The answer shares ownership of the table's own entry, so a change made through it shows in the
// table. With duplicate ids the first one wins.
std::shared_ptr<AchievementBase> FindById(const MissionList& list, std::string_view id) {
    const auto found = std::ranges::find_if(list, [&](const auto& mission) { return mission->m_id == id; });
    return found == list.end() ? nullptr : *found;
}

}  // namespace

// The GameTables lists must be filled before the first use of this singleton, since statuses are
// copied only into entries that exist by then.
AchievementManager::AchievementManager() {
    InitCompletedAchievementList(false);
    spdlog::info("Initialized AchievementManager");
}

void AchievementManager::InitCompletedAchievementList(bool checkOnlineAchievement) {
    const auto& player = ParseManager::Instance();
    for (int index = 0; const auto& mission : GameTables::DailyMissionList) {
        mission->m_status = player.GetDailyMissionStatus(mission->m_id);
        mission->m_level = 0;
        // The sorting index is the entry's place in the table at the time of this call, counted
        // from 0 for each list.
        mission->m_sortingIndex = index++;
    }
    for (int index = 0; const auto& quest : GameTables::QuestList) {
        quest->m_status = player.GetQuestStatus(quest->m_id);
        quest->m_level = player.GetQuestLevel(quest->m_id);
        quest->m_sortingIndex = index++;
        if (checkOnlineAchievement && quest->m_status == ACHIEVEMENT_STATUS::CLAIMED) ReportOnline(*quest);
    }
    spdlog::info("Initialized completed achievements");
}

void AchievementManager::CheckAllAchievements() {
    CheckDailyAchievementList();
    CheckQuestAchievementList();
}

void AchievementManager::CheckDailyAchievementList() {
    m_dailyCompleted = 0;
    // This goal counts the others, so it comes after them.
    AchievementBase* allDaily = nullptr;
    for (const auto& mission : GameTables::DailyMissionList) {
        // The goal is set aside wherever it stands in the table. Checked in its place, it would
        // miss a mission further down that this same pass is about to complete.
        if (IsAllDailyGoal(*mission)) {
            allDaily = mission.get();
        } else if (CheckDailyAchievement(*mission)) {
            ++m_dailyCompleted;
        }
    }
    if (allDaily && CheckDailyAchievement(*allDaily)) ++m_dailyCompleted;
    NotifyBadges();
}

void AchievementManager::CheckQuestAchievementList() {
    for (const auto& quest : GameTables::QuestList) CheckQuestAchievement(*quest);
    UpdateQuestNotificationCount();
}

// Checks only the entries of one type but recounts both tables in full, because the badges cover
// every type.
void AchievementManager::CheckAchievementsByType(ACHIEVEMENT_TYPE type) {
    for (const auto& mission : GameTables::DailyMissionList) {
        if (mission->m_achievementType == type) CheckDailyAchievement(*mission);
    }
    for (const auto& quest : GameTables::QuestList) {
        if (quest->m_achievementType == type) CheckQuestAchievement(*quest);
    }
    UpdateDailyAchievementNotificationCount();
    UpdateQuestNotificationCount();
}

// True also for a mission reached before this call, as the answer comes from the status and not
// from whether it changed just now.
bool AchievementManager::CheckDailyAchievement(AchievementBase& mission) {
    if (CompleteIfReached(mission)) ParseManager::Instance().SetDailyMissionStatus(mission.m_id, mission.m_status);
    return IsClaimable(mission);
}

bool AchievementManager::CheckQuestAchievement(AchievementBase& quest) {
    if (CompleteIfReached(quest)) ParseManager::Instance().SetQuestStatus(quest.m_id, quest.m_status);
    return IsClaimable(quest);
}

std::shared_ptr<ShopItem> AchievementManager::Claim(AchievementBase& mission) {
    if (!IsClaimable(mission)) return nullptr;
    // The reward is read before the claim, which changes the status and, for a quest, raises
    // m_level.
    ShopItemPtr reward = mission.GetRewardItem();
    if (mission.m_isDaily) {
        ClaimDaily(mission);
    } else {
        ClaimQuest(mission);
    }
    return reward;
}

void AchievementManager::ClaimDaily(AchievementBase& mission) {
    auto& player = ParseManager::Instance();
    // A reward left from an earlier day puts the mission back to NONE, so that it can be reached
    // again today. One reached today becomes CLAIMED and stays out of further checks.
    const bool isFromEarlierDay = player.GetDailyMissionStatus(mission.m_id) == ACHIEVEMENT_STATUS::READY_TO_REFRESH;
    mission.m_status = isFromEarlierDay ? ACHIEVEMENT_STATUS::NONE : ACHIEVEMENT_STATUS::CLAIMED;
    player.SetDailyMissionStatus(mission.m_id, mission.m_status);
    if (IsAllDailyGoal(mission)) {
        // The total goes up before the check, because quests of this same type measure their
        // progress by it. The check also takes in the daily goal itself, which may be back at
        // NONE.
        SessionManager::Instance().AddTotalDailyMissionsCompleted();
        CheckAchievementsByType(ACHIEVEMENT_TYPE::ALL_DAILY_MISSION_COMPLETE);
    }
    UpdateDailyAchievementNotificationCount();
}

void AchievementManager::ClaimQuest(AchievementBase& quest) {
    // The level is raised first and then compared. With m_totalLevels 3, a claim at level 0 gives
    // 1 and the quest runs on with status NONE; a claim at level 2 gives 3 and the quest is
    // CLAIMED.
    const bool isLastTier = ++quest.m_level >= quest.m_totalLevels;
    quest.m_status = isLastTier ? ACHIEVEMENT_STATUS::CLAIMED : ACHIEVEMENT_STATUS::NONE;
    if (isLastTier && quest.GetIsOnlineAchievement()) {
        spdlog::info("Submitting online achievement: {}", quest.GetTitle());
        ReportOnline(quest);
    }
    auto& player = ParseManager::Instance();
    player.SetQuestStatus(quest.m_id, quest.m_status);
    player.SetQuestLevel(quest.m_id, quest.m_level);
    // Progress may already meet the goal again after a tier is passed. The quest is then COMPLETED
    // at once and stays claimable, without waiting for the next general check. After the last tier
    // this changes nothing, as the status is CLAIMED.
    CheckQuestAchievement(quest);
    UpdateQuestNotificationCount();
}

void AchievementManager::UpdateDailyAchievementNotificationCount() {
    m_dailyCompleted = CountClaimable(GameTables::DailyMissionList);
    NotifyBadges();
}

void AchievementManager::UpdateQuestNotificationCount() {
    m_questCompleted = CountClaimable(GameTables::QuestList);
    NotifyBadges();
}

void AchievementManager::NotifyBadges() const {
    NotificationManager::Instance().NotifyAchievementUpdate(m_dailyCompleted, m_questCompleted);
}

void AchievementManager::ResetDailyAchievementList() {
    // The badge count keeps its old value until the next check or recount.
    for (const auto& mission : GameTables::DailyMissionList) mission->m_status = ACHIEVEMENT_STATUS::NONE;
}

std::shared_ptr<AchievementBase> AchievementManager::FindQuestAchievement(std::string_view id) const {
    return FindById(GameTables::QuestList, id);
}

std::shared_ptr<AchievementBase> AchievementManager::FindDailyAchievement(std::string_view id) const {
    return FindById(GameTables::DailyMissionList, id);
}

}  // namespace mv
