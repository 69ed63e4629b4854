// The map's ways into the colour, daily and event worlds.
#pragma once

#include "backend/RecordEntries.h"
#include "engine/widgets/Button.h"

namespace mv {

// Hidden until the player has come far enough, and dark while the colour world rests.
class ColorPlanet : public Button {
public:
    void SetIsColorPlanetUnlocked(bool value) { SetSprite(value ? "color_planet" : "color_planet_off"); }

protected:
    void OnStart() override;
};

// Shows how much of today's two levels is left. Layout key: "m_unlockKey", the tutorial that opens it.
class DailyPlanet : public Button {
public:
    static constexpr int LEVELS_PER_DAY = DAILY_STAGES_A_DAY;

    bool IsUnlocked() const;

protected:
    // The look follows its tutorial also when that is done while the map is on screen.
    void OnStart() override;

private:
    void UpdateLook();
};

// Chooses how often the event ship blinks in a row: once or twice, and never the same three times running.
class BlinkPlanner {
public:
    int NextBurst();

private:
    static constexpr int MAX_REPEATED_BLINK_COUNT = 2;

    int m_lastBlinkCount = -1;
    int m_repeatedBlinkCount = 0;
};

// Bobs and blinks on the map while an event runs.
class EventSpaceshipUI : public Button {
protected:
    void OnEnable() override;
    void OnStart() override;

private:
    Routine Blink();
};

}  // namespace mv
