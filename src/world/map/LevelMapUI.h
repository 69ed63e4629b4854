// The surface of the selected planet: a winding road of level buttons.
#pragma once

#include <vector>

#include "data/enums/WorldEnums.h"
#include "ui/UIBase.h"

namespace mv {

class ScrollArea;
class SpaceshipUI;

class LevelButtonUI : public Button {
public:
    void SetLevelButtonUI(int levelIndex, LEVEL_STATUS status, bool isBoss);
    void SetSpeedRewardVisible(bool visible) { Child("Star").SetActive(visible); }
    int LevelIndex() const { return m_levelIndex; }
    LEVEL_STATUS LevelStatus() const { return m_status; }

private:
    int m_levelIndex = -1;
    LEVEL_STATUS m_status = LEVEL_STATUS::LOCKED;
};

// The buttons are named "Level0", "Level1" and so on; the first five also bear the tags "LevelBtn0" to "LevelBtn4".
class LevelMapUI : public UIBase {
public:
    static constexpr int MAX_LEVELS = 30;

    // With the level's index.
    Event<int> LevelChosen;

    // A point for each level, counted from the middle of the map.
    static std::vector<Vec2> LoadPath(ZONE_TYPE zone);

    // For the zone and difficulty that `ZoneManager` has selected.
    void Show(bool animate);
    void Hide();
    // From when it starts to fade in until it starts to leave, nothing beneath it shows: it and the world map beneath
    // never show their texts together, as it fades in or out.
    bool HidesWhatIsBeneath() const { return IsActive() && !m_isLeaving && !m_appearing.IsRunning(); }

protected:
    void OnCreate() override;

private:
    void InitLevelButtons();
    void UpdateLevelButtonsUI(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    void ScrollToOpenLevel(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    Routine FadeInOnceDrawable();

    std::vector<LevelButtonUI*> m_levelButtonList;
    ScrollArea* m_mapScrollable = nullptr;
    Node* m_alienSprite = nullptr;
    SpaceshipUI* m_spaceshipMap = nullptr;
    Tween m_fade;
    RoutineHandle m_appearing;
    bool m_isLeaving = false;
};

}  // namespace mv
