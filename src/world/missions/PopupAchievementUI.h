// The missions popup: today's missions and the quests, each with its progress and its reward to claim.
#pragma once

#include <memory>
#include <vector>

#include "ui/popup/PopupUIBase.h"

namespace mv {

class AchievementBase;
class AchievementContentUI;
class PooledList;
class ToggleGroup;

enum class ACHIEVEMENT_MENU_VIEW_TYPE { DAILY, QUEST };

class PopupAchievementUI : public PopupUIBase {
public:
    // Holds for the next opening only.
    void SetDefaultViewType(ACHIEVEMENT_MENU_VIEW_TYPE view) { m_defaultView = view; }
    // Since it was opened.
    int RewardClaimedCount() const { return m_rewardClaimedCount; }

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    std::vector<std::shared_ptr<AchievementBase>>& ShownTable() const;
    void ShowSelectedTab();
    void UpdateAchievementMenuUI();
    void Claim(AchievementContentUI& row);
    void CelebrateTier(AchievementContentUI& row);

    PooledList* m_list = nullptr;
    ToggleGroup* m_tabGroup = nullptr;
    ACHIEVEMENT_MENU_VIEW_TYPE m_defaultView = ACHIEVEMENT_MENU_VIEW_TYPE::DAILY;
    int m_rewardClaimedCount = 0;
};

}  // namespace mv
