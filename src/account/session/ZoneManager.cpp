/*
 * Keeps which world, zone, difficulty and level type are selected, and derives from them the names
 * of sprites, materials and titles. SetZone and ChangeToWorld set the selection; the background
 * and map names read it, while the titles and the other names work from their arguments.
 * InitZoneManager fills ZoneLevels with the level counts from the backend and then loads the local
 * test levels.
 */
#include "account/session/ZoneManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "backend/ParseManager.h"
#include "data/PlayerQueries.h"
#include "data/cards/PowerCardFactory.h"
#include "data/levels/LevelData.h"
#include "data/levels/ZoneLevels.h"
#include "engine/platform/Resources.h"
#include "foundation/Enum.h"
#include "foundation/FileUtils.h"
#include "foundation/Language.h"

namespace mv {

namespace {

constexpr int DAILY_STAGE_COUNT = 2;

// The first two zones lie on one planet.
int PlanetNumber(ZONE_TYPE zone) { return IsRealValue(zone) ? std::max(1, ToInt(zone)) : 1; }

std::string PlanetText(const std::string& key) { return Language::Get(key, "Planet"); }

}  // namespace

void ZoneManager::Reset() {
    m_selectedColorWorld = POWER_CARD_COLOR::TOTAL;
    ChangeToWorld(WORLD_TYPE::NONE, LEVEL_TYPE::NORMAL);
    ResetNewUnlock();
}

// Choosing a real zone also selects MAIN_WORLD, at any difficulty, while TOTAL clears the zone and
// leaves the world as it was. The level type falls back to NORMAL in both cases.
void ZoneManager::SetZone(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    m_zone = zone;
    m_difficulty = difficulty;
    m_levelType = LEVEL_TYPE::NORMAL;
    if (zone != ZONE_TYPE::TOTAL) m_worldType = WORLD_TYPE::MAIN_WORLD;
}

void ZoneManager::ChangeToWorld(WORLD_TYPE world, LEVEL_TYPE levelType) {
    // Must come first, since SetZone resets the level type that is set below.
    SetZone(ZONE_TYPE::TOTAL, ZONE_DIFFICULTY_TYPE::TOTAL);
    m_worldType = world;
    m_levelType = levelType;
}

void ZoneManager::ResetNewUnlock() {
    m_newUnlockedZone = ZONE_TYPE::TOTAL;
    m_newUnlockedDifficulty = ZONE_DIFFICULTY_TYPE::TOTAL;
}

// The shared pointer is held by value, so the result outlives the wait. Rows are matched by the
// enumerator's name and the counts read from columns named after the difficulties, so renaming an
// enumerator breaks the match. Rows with an unknown zone name are passed over.
Routine ZoneManager::InitZoneManager(std::shared_ptr<ParseQueryResults> result) {
    co_await ParseManager::Instance().QueryZoneData(result);
    for (const parse::ObjectPtr& row : result->Results) {
        for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
            if (row->GetString("ZoneName") != EnumName(zone)) continue;
            for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
                ZoneLevels::SetCount(zone, difficulty, row->GetInt(EnumName(difficulty)));
            }
        }
    }
    spdlog::info(result->Success ? "Successully fetched Zone Data" : "Failed to fetched Zone Data");
    // Runs whether or not the query succeeded, as the test levels come from the game's own
    // resources.
    FetchTestLevelData();
}

void ZoneManager::FetchTestLevelData() {
    // Emptied first, so that loading again doesn't list each level twice.
    m_testLevelList.clear();
    for (const std::string& file : Resources::List("LevelData/ZONE_TEST")) {
        auto level = FileUtils::ParseDataFromJSON<LevelData>(Resources::ReadText(file).value_or(""));
        if (level) m_testLevelList.push_back(std::move(level));
    }
    spdlog::info("Loaded Test Level Data");
}

bool ZoneManager::IsOnPlanet() const {
    return m_worldType == WORLD_TYPE::MAIN_WORLD || m_worldType == WORLD_TYPE::PARALLEL_WORLD;
}

std::string ZoneManager::GetInGameBackgroundSpriteName() const {
    if (IsOnPlanet()) {
        // Zones 0 and 1 both give z01_planet_bg, and zone 2 on EXTREME gives z02_planet_bg_hell.
        // Without a real zone, the first planet is used.
        return fmt::format("z{:02}_planet_bg{}", PlanetNumber(m_zone),
                           m_difficulty == ZONE_DIFFICULTY_TYPE::EXTREME ? "_hell" : "");
    }
    if (m_worldType == WORLD_TYPE::DAILY_WORLD) return "z01_mid_planet_bg";
    if (m_worldType == WORLD_TYPE::EVENT_WORLD) return "robotship_christmas_bg";
    // COLOR_WORLD takes this background by right; any other world that gets here shares it, with a
    // warning.
    if (m_worldType != WORLD_TYPE::COLOR_WORLD)
        spdlog::warn("{}: Map background material not found!", EnumName(m_worldType));
    return "color_planet_bg";
}

// Off a planet the answer is an empty name. The suffix for EXTREME is _ex here, where the sprites
// have _hell, so the two can't be built by one helper as they stand.
std::string ZoneManager::GetPlanetMapMaterialName() const {
    if (!IsOnPlanet()) {
        spdlog::warn("{} planet map material not found!", EnumName(m_worldType));
        return {};
    }
    return fmt::format("mat_bg{:02}_map{}", PlanetNumber(m_zone),
                       m_difficulty == ZONE_DIFFICULTY_TYPE::EXTREME ? "_ex" : "");
}

std::string ZoneManager::GetPlanetMapTileSpriteName(bool isUpDir) const {
    if (!IsOnPlanet()) {
        spdlog::warn("{} map tile not found!", EnumName(m_worldType));
        return {};
    }
    // Zone 2 on EXTREME, going up, gives z02_map_hell_tile_up.
    return fmt::format("z{:02}_map{}_tile_{}", PlanetNumber(m_zone),
                       m_difficulty == ZONE_DIFFICULTY_TYPE::EXTREME ? "_hell" : "", isUpDir ? "up" : "down");
}

// Uses the zone's own number and not the planet's, so zones 0 and 1 have separate map data
// although they share a planet.
std::string ZoneManager::GetMapDataName(ZONE_TYPE zone) { return fmt::format("map_data_{}", ToInt(zone)); }

std::string ZoneManager::GetPlanetSpriteName(ZONE_TYPE zone) {
    if (IsRealValue(zone)) return fmt::format("z{:02}_planet", PlanetNumber(zone));
    spdlog::warn("{} isn't available!", EnumName(zone));
    return {};
}

std::string ZoneManager::GetZoneTitle(WORLD_TYPE world, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    switch (world) {
        case WORLD_TYPE::DAILY_WORLD: {
            const int stage = ParseManager::Instance().GetDailyEventLevel();
            // Stages 0 and 1 have titles of their own, planet_daily_0 and planet_daily_1; from 2
            // on, the general planet_daily is used.
            return PlanetText(stage < DAILY_STAGE_COUNT ? fmt::format("planet_daily_{}", stage) : "planet_daily");
        }
        case WORLD_TYPE::COLOR_WORLD: return PlanetText("planet_color");
        case WORLD_TYPE::EVENT_WORLD: {
            const auto event = PlayerQueries::Instance().GetRunningEvent();
            // With no event running, the title is that of the Christmas event.
            return PlanetText("planet_event_" + LowerEnumName(event ? event->m_type : EVENT_TYPE::CHRISTMAS));
        }
        case WORLD_TYPE::MAIN_WORLD:
        case WORLD_TYPE::PARALLEL_WORLD:
            // Zone and difficulty stand side by side in the key: zone 2 with difficulty 1 is
            // looked up as planet_21.
            if (IsRealValue(zone)) return PlanetText(fmt::format("planet_{}{}", ToInt(zone), ToInt(difficulty)));
            spdlog::warn("Zone shouldn't be TOTAL in Main World!");
            return {};
        default: spdlog::warn("{} not found!", EnumName(world)); return {};
    }
}

// The pattern comes from the language texts, so fmt can check it only at run time, and a malformed
// one throws. Index 0 is shown as 1.
std::string ZoneManager::GetStageName(int levelIndex) {
    return fmt::format(fmt::runtime(PlanetText("planet_stage_name")), levelIndex + 1);
}

std::string ZoneManager::GetColorStageName(POWER_CARD_COLOR color) {
    return fmt::format(fmt::runtime(PlanetText("planet_color_district")), PowerCardFactory::GetColorNameInText(color));
}

}  // namespace mv
