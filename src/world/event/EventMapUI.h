// The event world's panel: its levels, the spark of each day, and the reward box that the player's tickets fill.
#pragma once

#include <memory>
#include <vector>

#include "data/enums/CardEnums.h"
#include "ui/UIBase.h"

namespace mv {

class EventMapContentUI;
class EventMapRewardBox;
struct LevelData;

class EventMapUI : public UIBase {
public:
    Event<const std::shared_ptr<LevelData>&> OnEventPlayButtonClicked;

    // Reads the player's tickets again. Without `resetBoxColor`, a box of a new colour slides in.
    void InitEventMapUI(bool resetBoxColor);
    // From the claim of a box until the panel shows the next one.
    bool IsAnimating() const { return m_isAnimating; }

protected:
    void OnCreate() override;

private:
    void BuildRows();
    void ShowEventDays();
    Routine Refresh();
    void UpdateEventMapUI();
    void UpdateRewardBox();
    void SetInfoVisible(bool visible);
    Routine ClaimRewardBox();

    std::vector<EventMapContentUI*> m_contentList;
    Node* m_contentRoot = nullptr;
    Node* m_boxRoot = nullptr;
    EventMapRewardBox* m_rewardBox = nullptr;
    POWER_CARD_COLOR m_lastRewardBoxColor = POWER_CARD_COLOR::TOTAL;
    bool m_isAnimating = false;
};

}  // namespace mv
