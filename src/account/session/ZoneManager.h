// Where the player stands on the world map, and the names that follow from the selection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/enums/CardEnums.h"
#include "data/enums/WorldEnums.h"
#include "foundation/Singleton.h"

namespace mv {

struct LevelData;
struct ParseQueryResults;

// TOTAL stands for "none" throughout.
class ZoneManager : public PersistentManager<ZoneManager> {
public:
    // Clears the selection; the catalogue stays.
    void Reset();

    ZONE_TYPE GetZone() const { return m_zone; }
    ZONE_DIFFICULTY_TYPE GetZoneDifficulty() const { return m_difficulty; }
    // A real zone also selects the main world.
    void SetZone(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    void ChangeToDailyEventZone() { ChangeToWorld(WORLD_TYPE::DAILY_WORLD, LEVEL_TYPE::DAILY); }
    void ChangeToColorPlanet() { ChangeToWorld(WORLD_TYPE::COLOR_WORLD, LEVEL_TYPE::COLOR); }
    void ChangeToEventPlanet() { ChangeToWorld(WORLD_TYPE::EVENT_WORLD, LEVEL_TYPE::EVENT); }
    WORLD_TYPE GetWorldType() const { return m_worldType; }
    void SetWorldType(WORLD_TYPE world) { m_worldType = world; }
    LEVEL_TYPE GetCurrentLevelType() const { return m_levelType; }
    POWER_CARD_COLOR GetSelectedColorWorld() const { return m_selectedColorWorld; }
    void SetSelectedColorWorld(POWER_CARD_COLOR color) { m_selectedColorWorld = color; }

    // What the last win opened, for the map to show.
    ZONE_TYPE GetNewUnlockedZone() const { return m_newUnlockedZone; }
    ZONE_DIFFICULTY_TYPE GetNewUnlockedDifficulty() const { return m_newUnlockedDifficulty; }
    void SetNewUnlockZone(ZONE_TYPE zone) { m_newUnlockedZone = zone; }
    void SetNewUnlockZoneDifficulty(ZONE_DIFFICULTY_TYPE difficulty) { m_newUnlockedDifficulty = difficulty; }
    void ResetNewUnlock();

    // Reads the level counts from the server (`ZoneLevels`) and the test levels from the resources.
    Routine InitZoneManager(std::shared_ptr<ParseQueryResults> result);
    const std::vector<std::shared_ptr<LevelData>>& GetTestLevels() const { return m_testLevelList; }

    // Sprite names for the selection
    std::string GetInGameBackgroundSpriteName() const;
    std::string GetPlanetMapMaterialName() const;
    std::string GetPlanetMapTileSpriteName(bool isUpDir) const;
    static std::string GetMapDataName(ZONE_TYPE zone);
    static std::string GetPlanetSpriteName(ZONE_TYPE zone);

    // Titles
    static std::string GetZoneTitle(WORLD_TYPE world, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    std::string GetZoneTitle() const { return GetZoneTitle(m_worldType, m_zone, m_difficulty); }
    static std::string GetStageName(int levelIndex);
    static std::string GetColorStageName(POWER_CARD_COLOR color);

private:
    void ChangeToWorld(WORLD_TYPE world, LEVEL_TYPE levelType);
    void FetchTestLevelData();
    bool IsOnPlanet() const;

    std::vector<std::shared_ptr<LevelData>> m_testLevelList;
    ZONE_TYPE m_zone = ZONE_TYPE::TOTAL;
    ZONE_DIFFICULTY_TYPE m_difficulty = ZONE_DIFFICULTY_TYPE::TOTAL;
    ZONE_TYPE m_newUnlockedZone = ZONE_TYPE::TOTAL;
    ZONE_DIFFICULTY_TYPE m_newUnlockedDifficulty = ZONE_DIFFICULTY_TYPE::TOTAL;
    POWER_CARD_COLOR m_selectedColorWorld = POWER_CARD_COLOR::TOTAL;
    LEVEL_TYPE m_levelType = LEVEL_TYPE::NORMAL;
    WORLD_TYPE m_worldType = WORLD_TYPE::NONE;
};

}  // namespace mv
