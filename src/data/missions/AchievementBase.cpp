/*
 * Works out a mission's current goal, reward, texts and place in the popup. Goal and reward both
 * come from the entry of the current tier, while progress is what CheckAchievement last stored.
 * That call therefore has to come before sorting or reading the completion, or they work with an
 * old value.
 */
#include "data/missions/AchievementBase.h"

#include <spdlog/spdlog.h>

#include <tuple>

#include "data/TableEntry.h"
#include "foundation/CommonUtils.h"
#include "foundation/Language.h"

namespace mv {
namespace {

template <class T>
const T& EntryOfTier(const AchievementBase& mission, const std::vector<T>& list) {
    // With three tiers, levels 0, 1 and 2 take their own entries, and level 3, all done, stays on
    // entry 2.
    return TableEntry(list, mission.m_level < mission.m_totalLevels ? mission.m_level : std::ssize(list) - 1);
}

}  // namespace

bool AchievementBase::SortByAchievementStatus(const std::shared_ptr<AchievementBase>& a,
                                              const std::shared_ptr<AchievementBase>& b) {
    const auto rank = [](const AchievementBase& mission) {
        // Compared left to right: status first, then the higher completion thanks to the minus
        // sign, then the lower sorting index.
        return std::tuple(mission.GetStatusComparerOrder(), -mission.GetProgressCompletion(), mission.m_sortingIndex);
    };
    return rank(*a) < rank(*b);
}

std::string AchievementBase::GetTitle() const { return Language::Get("ach_title_" + m_id, "Achievement"); }

std::string AchievementBase::GetDescription(bool replaceValue) const {
    const std::string text = Language::Get("ach_desc_" + m_id, "Achievement");
    return replaceValue ? CommonUtils::ReplaceAll(text, "_", std::to_string(GetRequiredProgress())) : text;
}

int AchievementBase::GetValue() const { return EntryOfTier(*this, m_valueList); }

const ShopItemPtr& AchievementBase::GetRewardItem() const { return EntryOfTier(*this, m_rewardItemList); }

bool AchievementBase::CheckAchievement(int currentProgress) {
    m_cacheProgress = currentProgress;
    return m_cacheProgress >= GetRequiredProgress();
}

float AchievementBase::GetProgressCompletion() const {
    const int required = GetRequiredProgress();
    // Guards the division; the result is not capped, so 15 of 10 gives 1.5.
    if (required > 0) return static_cast<float>(m_cacheProgress) / static_cast<float>(required);
    spdlog::warn("Required Progress value is 0");
    return 0.F;
}

int AchievementBase::GetRewardsCount() const {
    int total = 0;
    // Sums over all tiers, claimed or not.
    for (const ShopItemPtr& item : m_rewardItemList) total += item->Value;
    return total;
}

int AchievementBase::GetStatusComparerOrder() const {
    if (m_status == ACHIEVEMENT_STATUS::NONE) return 0;
    // Completed but unclaimed missions come first (-1), unfinished ones next (0), claimed ones
    // last (1).
    return m_status == ACHIEVEMENT_STATUS::CLAIMED ? 1 : -1;
}

}  // namespace mv
