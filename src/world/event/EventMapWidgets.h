// The pieces of the event map: a level's row, a reward box, and the panel that lists what a box holds.
#pragma once

#include <string>

#include "data/enums/CardEnums.h"
#include "data/enums/WorldEnums.h"
#include "engine/scene/Node.h"

namespace mv {

struct LevelData;

// The server names its event levels in English; those the game ships with, such as EVENT/christmas/2, have a title
// in every language under a key like event_christmas_2 in the sheet Planet.
std::string EventLevelTitleKey(const LevelData& level);

// The map binds its button "Play".
class EventMapContentUI : public Node {
public:
    // The opacity is that of the bar behind the title.
    void SetEventMapContentUI(const LevelData& level, POWER_CARD_COLOR color, float opacity);
    void UpdateLevelCompletionStatus(LEVEL_STATUS status);
    int LevelIndex() const { return m_levelIndex; }

private:
    int m_levelIndex = 0;
};

class EventMapRewardBox : public Node {
public:
    void SetRewardColor(POWER_CARD_COLOR color);
    void PlayOpenChestAnimation();
    void ResetChest();

protected:
    void OnCreate() override { m_defaultCapPos = Child("Cap").Position(); }

private:
    Vec2 m_defaultCapPos{0, 0};
};

class EventMapRewardInfoUI : public Node {
public:
    // For the running event's current box.
    void UpdateRewardInfoUI();
};

}  // namespace mv
