/*
 * Shows one mission as a row with its kind, reward, tier stars and either a progress bar or a
 * claim button. SetContentUIObject stores the mission and redraws the whole row from it. The other
 * methods read that stored mission without a null check, so it has to be set first, and the star
 * sprites are gathered earlier, in OnCreate.
 */
#include "world/missions/AchievementContentUI.h"

#include <fmt/format.h>

#include "data/missions/AchievementBase.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/widgets/ProgressBar.h"

namespace mv {
namespace {

constexpr float STAR_GAP = 16;

const char* IconOf(const AchievementBase& mission) {
    if (!mission.m_isDaily) return "ui_mission_quest";
    const bool isAllDaily = mission.m_achievementType == ACHIEVEMENT_TYPE::ALL_DAILY_MISSION_COMPLETE;
    return isAllDaily ? "ui_mission_daily_complete" : "ui_mission_daily";
}

}  // namespace

MV_NODE_TYPE(AchievementContentUI);

void AchievementContentUI::OnCreate() { m_starIcons = NumberedChildren<Sprite>("Star"); }

// The mission must not be null and must have a reward item, as both are dereferenced at once. To
// show a change in the mission, call this again.
void AchievementContentUI::SetContentUIObject(std::shared_ptr<AchievementBase> mission) {
    m_data = std::move(mission);
    Child<Sprite>("Kind").SetSprite(IconOf(*m_data));
    Child<Label>("Description").SetText(m_data->GetDescription(/*replaceValue=*/true));
    const ShopItem& reward = *m_data->GetRewardItem();
    Child<Sprite>("Gift").SetSprite(UIUtils::GetGiftIconName(reward.ItemType));
    Child<Label>("GiftCount").SetText(fmt::format("x{}", reward.Value));
    UpdateTiers();
    UpdateClaimButton();
}

void AchievementContentUI::UpdateTiers() {
    const int tiers = m_data->m_totalLevels;
    std::string title = m_data->GetTitle();
    // m_level counts the tiers passed, so the heading names the one in progress, capped at the
    // last. With 3 tiers, level 1 reads 2 and lights one star; level 3 still reads 3 and lights
    // all three. A mission with a single tier gets neither a number nor stars.
    if (tiers > 1) title += fmt::format(" {}", std::min(m_data->m_level + 1, tiers));
    Child<Label>("Heading").SetText(title);

    UIUtils::AlignSpritesHorizontally(m_starIcons, tiers > 1 ? std::min<int>(tiers, std::ssize(m_starIcons)) : 0,
                                      STAR_GAP);
    for (int i = 0; i < std::ssize(m_starIcons); ++i) {
        m_starIcons[i]->SetSprite(i < m_data->m_level ? "ui_mission_star_on" : "ui_mission_star_off");
    }
}

// NONE means still running and shows the bar. Any other status shows the button, which CLAIMED
// disables and covers with the overlay.
void AchievementContentUI::UpdateClaimButton() {
    const bool isRunning = m_data->m_status == ACHIEVEMENT_STATUS::NONE;
    const bool isClaimed = m_data->m_status == ACHIEVEMENT_STATUS::CLAIMED;
    Child("Overlay").SetActive(isClaimed);

    auto& bar = Child<ProgressBar>("Progress");
    bar.SetActive(isRunning);
    if (isRunning) {
        bar.SetProgress(m_data->GetProgressCompletion());
        bar.SetText(fmt::format("{}/{}", m_data->m_cacheProgress, m_data->GetRequiredProgress()));
    }
    auto& button = Child<Button>("Claim");
    button.SetActive(!isRunning);
    button.Child<Label>("Label").SetText(Language::Get(isClaimed ? "ui_claimed" : "ui_claim"));
    UIUtils::SetButtonEnabled(button, !isClaimed, BUTTON_STYLE::BLUE);
}

// Gives the star of the tier passed last: level 2 yields index 1. The result is null for a single
// tier, before the first tier is passed, or when there are fewer sprites than tiers passed, so
// callers must check it.
const Node* AchievementContentUI::CurrentStar() const {
    const int passed = m_data->m_level - 1;
    return m_data->m_totalLevels > 1 && passed >= 0 && passed < std::ssize(m_starIcons) ? m_starIcons[passed] : nullptr;
}

}  // namespace mv
