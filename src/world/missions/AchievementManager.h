// Keeps the statuses of the daily missions and the quests, and the two badge counts that follow from them.
#pragma once

#include <memory>
#include <string_view>

#include "data/enums/MissionEnums.h"
#include "foundation/Singleton.h"

namespace mv {

class AchievementBase;
class ShopItem;

// A changed status is written to the player's record at once, and travels with its next save.
class AchievementManager : public Singleton<AchievementManager> {
public:
    AchievementManager();

    // The statuses live in the tables, which every start loads anew.
    void Reset() override {}

    // Copies the statuses and tiers from the record. The flag reports the finished quests to the game service again.
    void InitCompletedAchievementList(bool checkOnlineAchievement);

    void CheckAllAchievements();
    void CheckDailyAchievementList();
    void CheckQuestAchievementList();
    void CheckAchievementsByType(ACHIEVEMENT_TYPE type);
    // True while the reward waits to be claimed.
    bool CheckDailyAchievement(AchievementBase& mission);
    bool CheckQuestAchievement(AchievementBase& quest);

    // Moves a reached mission on, in the record and in its table, and answers the reward for the caller to credit.
    // Null when there is nothing to claim.
    std::shared_ptr<ShopItem> Claim(AchievementBase& mission);

    void UpdateDailyAchievementNotificationCount();
    void UpdateQuestNotificationCount();
    // In memory only.
    void ResetDailyAchievementList();

    // Null for an unknown id.
    std::shared_ptr<AchievementBase> FindQuestAchievement(std::string_view id) const;
    std::shared_ptr<AchievementBase> FindDailyAchievement(std::string_view id) const;

private:
    void ClaimDaily(AchievementBase& mission);
    void ClaimQuest(AchievementBase& quest);
    void NotifyBadges() const;

    int m_questCompleted = 0;
    int m_dailyCompleted = 0;
};

}  // namespace mv
