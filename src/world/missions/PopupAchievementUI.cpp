/*
 * Shows the daily missions or the quests in a pooled list and carries a claim through to its
 * reward. The selected tab decides which GameTables list is shown; showing a tab sorts that list
 * and fills the rows from it. A tap on a row's button has AchievementManager move the mission on,
 * credits the reward under an id that is unique to this claim, and saves. What follows the save
 * presents the reward, plays the star effect and refreshes the rows.
 */
#include "world/missions/PopupAchievementUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "data/GameTables.h"
#include "data/items/ShopNoticeData.h"
#include "data/missions/AchievementBase.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/ToggleGroup.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Enum.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/screens/PopupRewardUI.h"
#include "ui/widgets/PooledList.h"
#include "world/missions/AchievementContentUI.h"
#include "world/missions/AchievementManager.h"

namespace mv {
namespace {

// Only two kinds of claim are reported: a daily mission other than the one that counts the rest,
// and an invitation quest.
void ReportClaim(const AchievementBase& mission) {
    const ACHIEVEMENT_TYPE type = mission.m_achievementType;
    if (mission.m_isDaily && type != ACHIEVEMENT_TYPE::ALL_DAILY_MISSION_COMPLETE) {
        AnalyticManager::Instance().SendDailyQuestCompleted(mission.m_id);
    } else if (!mission.m_isDaily && type == ACHIEVEMENT_TYPE::INVITE_FRIEND) {
        AnalyticManager::Instance().SendFriendAchievementCompleted(mission.m_id);
    }
}

// A daily mission still to claim from an earlier day is claimed by that day's id.
bool IsFromEarlierDay(const AchievementBase& mission) {
    // Asks the record, which the claim overwrites, so the answer is right only before
    // AchievementManager::Claim.
    return mission.m_isDaily &&
           ParseManager::Instance().GetDailyMissionStatus(mission.m_id) == ACHIEVEMENT_STATUS::READY_TO_REFRESH;
}

// A daily mission is claimed once a day, and a quest's tier once, which the claim has just passed.
std::string ClaimIdOf(const AchievementBase& mission, bool isFromEarlierDay) {
    // The level has already gone up when this runs: claims at levels 0 and 1 give ids ending in -1
    // and -2. Each tier thus has an id of its own.
    if (!mission.m_isDaily) return fmt::format("{}-{}", mission.m_id, mission.m_level);
    const ParseManager& player = ParseManager::Instance();
    return isFromEarlierDay ? player.CarriedDailyClaimId(mission.m_id) : player.DailyClaimId(mission.m_id);
}

// Claimed once over every copy of the record.
ShopNoticeData CreditReward(const AchievementBase& mission, const std::string& claimId, const ShopItemPtr& reward) {
    ParseManager& player = ParseManager::Instance();
    return mission.m_isDaily ? player.CreditDailyClaim(claimId, {reward}) : player.CreditClaim(claimId, {reward});
}

}  // namespace

MV_NODE_TYPE(PopupAchievementUI);

void PopupAchievementUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_list = &Child<PooledList>("List");
    // Subscribed before any entries are set, so that no row is missed. The button is bound once
    // per row, while the row's mission changes with each fill; Claim therefore asks the row for
    // its mission at the time of the tap.
    m_list->RowCreated.Subscribe(this, [this](Node& node) {
        auto& row = dynamic_cast<AchievementContentUI&>(node);
        BindButton(row.Child<Button>("Claim"), [this, &row] { Claim(row); });
    });
    m_tabGroup = &Child<ToggleGroup>("Tabs");
    m_tabGroup->Changed.Subscribe(this, [this] {
        // A tab change while the popup is closed makes no click and no refresh. PopupAboutToShow
        // selects the tab and fills the list itself.
        if (!IsOpen()) return;
        ButtonClicked();
        ShowSelectedTab();
    });
    TimeManager::Instance().NextDayCountdownTimerCallback.Subscribe(
        this, [this](CountdownTimer& timer) { Child<Label>("Timer").SetText(timer.ToString()); });
}

void PopupAchievementUI::PopupAboutToShow() {
    // Taking the default view also sets it back to DAILY for later openings. The tab must be
    // selected before ShowSelectedTab, which reads the selection to find its table.
    m_tabGroup->Select(ToInt(std::exchange(m_defaultView, ACHIEVEMENT_MENU_VIEW_TYPE::DAILY)));
    PopupUIBase::PopupAboutToShow();
    m_rewardClaimedCount = 0;
    // Filled in at once, so that the label does not show an old time until the timer's next
    // callback.
    Child<Label>("Timer").SetText(TimeManager::Instance().GetNextDayTimer().ToString());
    ShowSelectedTab();
}

// Answers the shared table itself, not a copy: sorting it reorders the table for all its users,
// and ShowSelectedTab compares its address to tell the tabs apart.
std::vector<std::shared_ptr<AchievementBase>>& PopupAchievementUI::ShownTable() const {
    const bool isDaily = m_tabGroup->Selected() == ToInt(ACHIEVEMENT_MENU_VIEW_TYPE::DAILY);
    return isDaily ? GameTables::DailyMissionList : GameTables::QuestList;
}

void PopupAchievementUI::ShowSelectedTab() {
    Child("DayClock").SetActive(&ShownTable() == &GameTables::DailyMissionList);
    // Stable, so entries that the comparison holds equal keep their order. Sorting happens only
    // here, so a refresh after a claim does not reorder the table.
    std::ranges::stable_sort(ShownTable(), AchievementBase::SortByAchievementStatus);
    UpdateAchievementMenuUI();
    m_list->SetValue(0);
}

void PopupAchievementUI::UpdateAchievementMenuUI() {
    const auto& table = ShownTable();
    // The lambda holds its own copy of the list of pointers, so a later sort of the table cannot
    // shift the indexes under the rows. The missions themselves are shared, not copied.
    m_list->SetEntries<AchievementContentUI>(
        static_cast<int>(table.size()), [table](auto& row, int index) { row.SetContentUIObject(table.at(index)); });
    const auto reached = std::ranges::count_if(table, &AchievementBase::GetIsAchievementCompleted);
    Child<Label>("Count").SetText(fmt::format("{}/{}", reached, table.size()));
}

void PopupAchievementUI::Claim(AchievementContentUI& row) {
    const std::shared_ptr<AchievementBase> mission = row.AchievementData();
    // Before the claim, which moves the mission on.
    const bool isFromEarlierDay = IsFromEarlierDay(*mission);
    const ShopItemPtr reward = AchievementManager::Instance().Claim(*mission);
    // Null means that there was nothing to claim, so nothing is credited or saved.
    if (!reward) return;
    const std::string claimId = ClaimIdOf(*mission, isFromEarlierDay);
    // The notice is built along with the lambda, so the reward is credited before SaveThen starts
    // and goes into that save. The lambda shares the mission, as the row may hold another one by
    // the time it runs.
    SaveThen([this, &row, mission, claimId, notice = CreditReward(*mission, claimId, reward)] {
        ReportClaim(*mission);
        ++m_rewardClaimedCount;
        // Another copy of the game that claimed it first showed the reward.
        if (!ParseManager::Instance().IsCreditedElsewhere(claimId)) PopupRewardUI::Present(*m_manager, notice);
        CelebrateTier(row);
        UpdateAchievementMenuUI();
    });
}

void PopupAchievementUI::CelebrateTier(AchievementContentUI& row) {
    const Node* star = row.CurrentStar();
    if (!star) return;
    auto& burst = Child<Particles>("Achieved");
    // Placed by world position, because the burst belongs to the popup and the star to a row, each
    // with its own local coordinates.
    burst.SetWorldPosition(star->WorldPosition());
    burst.Play();
}

}  // namespace mv
