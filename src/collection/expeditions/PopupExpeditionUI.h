// Lists the expeditions. From here the player prepares one, watches it fly, and claims its loot.
#pragma once

#include <vector>

#include "ui/popup/PopupUIBase.h"

namespace mv {

class CountdownTimer;
class CraftContentUI;

class PopupExpeditionUI : public PopupUIBase {
public:
    // Before each showing: one timer for each expedition, in table order. They run on while the popup is closed.
    void SetTimerReferences(const std::vector<CountdownTimer*>& timers);
    // Since it was last shown.
    int RewardClaimCount() const { return m_rewardClaimedCount; }

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;

private:
    void OpenCraft(CraftContentUI& content);
    void ClaimExpeditionLoot(CraftContentUI& content);

    std::vector<CraftContentUI*> m_contentList;
    int m_rewardClaimedCount = 0;
};

}  // namespace mv
