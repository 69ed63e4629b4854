// The world map, with its maps and popups.
#include "account/TimeManager.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseResult.h"
#include "data/levels/ZoneLevels.h"
#include "driver/Players.h"
#include "driver/screens/Screen.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Enum.h"
#include "parse/Http.h"
#include "world/event/EventLevelManager.h"

namespace mv {
namespace {

using enum ZONE_TYPE;
using ZONE_DIFFICULTY_TYPE::EXTREME;
using ZONE_DIFFICULTY_TYPE::NORMAL;

// Helpers that change the player's record call this afterwards, so that the map is entered again
// with the new values.
void Reenter(Device& device) { GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE); }

// The cast is to a reference, so a node of another type under that name throws std::bad_cast
// instead of giving a null pointer.
void ScrollPlanets(Device& device, float value) {
    dynamic_cast<ScrollArea&>(device.WaitFor("PlanetScroll")).SetValue(value);
}

// Every planet open, with that many levels won on each, most of them with a star.
void OpenEveryPlanet(int won) {
    auto& player = ParseManager::Instance();
    player.SetIsPlanetGateUnlocked(true);
    for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
        for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            std::vector levels(ZoneLevels::Count(zone, difficulty), LEVEL_STATUS::LOCKED);
            // The entry at index `won` is tested first and becomes the open level. With won = 3
            // and five levels the row is best, best, completed, unlocked, locked. With won = 0
            // only the first level is open, and with `won` at or above the count every level is
            // won and none is left merely unlocked.
            for (int i = 0; i <= won && i < std::ssize(levels); ++i) {
                levels[i] = i == won ? LEVEL_STATUS::UNLOCKED
                            : i == 2 ? LEVEL_STATUS::COMPLETED
                                     : LEVEL_STATUS::BEST_COMPLETED;
            }
            // A planet may have no levels at some difficulty; its progress is then left alone.
            if (!levels.empty()) player.SetLevelProgress(zone, difficulty, levels);
        }
    }
}

// The screens share one player, so those that need the locks put them back.
void LoseEveryStar(Device& device) {
    // This wipes the wins but leaves the first level of each planet unlocked and the gate open.
    // The steps below must therefore follow it: they close the gate and lock the first level of
    // zones 4 to 6 again.
    OpenEveryPlanet(0);
    auto& player = ParseManager::Instance();
    player.SetIsPlanetGateUnlocked(false);
    for (const ZONE_TYPE zone : {ZONE_4, ZONE_5, ZONE_6}) {
        for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            player.SetLevelProgress(zone, difficulty, 0, LEVEL_STATUS::LOCKED);
        }
    }
    Reenter(device);
}

// Both the progress and the chosen zone are set before the map scene is entered, since the scene
// is loaded last and nothing here refreshes it afterwards.
void ShowLevelMap(Device& device, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, int won) {
    OpenEveryPlanet(won);
    ZoneManager::Instance().SetZone(zone, difficulty);
    Reenter(device);
}

// Pages count from 1. Page 1 needs no tap on the story, and page 7 takes six. Each tap waits for
// the hint first, and the last wait makes sure that the wanted page has its hint too.
void ShowStoryPage(Device& device, int page) {
    device.Tap("ExtraButton");
    device.Tap("StoryButton");
    for (int i = 1; i < page; ++i) {
        device.WaitFor("Story/Hint");
        device.TapAt({0, 0});
    }
    device.WaitFor("Story/Hint");
}

// The wins are saved before the ship is tapped, so the event opens with them counted. Each pass
// asks for a report of its own.
void WinFirstEventLevel(Device& device, int times) {
    auto& event = EventLevelManager::Instance();
    for (int i = 0; i < times; ++i) SaveWin(device, event.WinReport(true, 0, 5));
    device.Tap("EventShip");
}

}  // namespace

DRIVER_SCREEN(world_planets) {}
DRIVER_SCREEN(world_planets_middle) { ScrollPlanets(device, 0.55f); }
// The scroll comes after LoseEveryStar because that loads the scene again, and a position set
// earlier would belong to the old scene.
DRIVER_SCREEN(world_planets_locked) {
    LoseEveryStar(device);
    ScrollPlanets(device, 0.25f);
}
DRIVER_SCREEN(world_planets_far) {
    OpenEveryPlanet(20);
    Reenter(device);
    ScrollPlanets(device, 0);
}
DRIVER_SCREEN(world_submenu_crew) { device.Tap("AlienButton"); }
DRIVER_SCREEN(world_submenu_more) { device.Tap("ExtraButton"); }

// Here the open level has index 2. OpenEveryPlanet checks for the open level before its special
// case for index 2, so both won levels are best completed.
DRIVER_SCREEN(world_map_0) { ShowLevelMap(device, ZONE_0, NORMAL, 2); }
DRIVER_SCREEN(world_map_1) { ShowLevelMap(device, ZONE_1, NORMAL, 6); }
DRIVER_SCREEN(world_map_2) { ShowLevelMap(device, ZONE_2, NORMAL, 9); }
DRIVER_SCREEN(world_map_3) { ShowLevelMap(device, ZONE_3, NORMAL, 10); }
DRIVER_SCREEN(world_map_4) { ShowLevelMap(device, ZONE_4, NORMAL, 19); }
DRIVER_SCREEN(world_map_5) { ShowLevelMap(device, ZONE_5, NORMAL, 13); }
DRIVER_SCREEN(world_map_6) { ShowLevelMap(device, ZONE_6, NORMAL, 16); }
DRIVER_SCREEN(world_map_extreme) { ShowLevelMap(device, ZONE_2, EXTREME, 15); }

DRIVER_SCREEN(world_level) {
    device.Tap("Planet1/Globe");
    device.Tap("LevelMap/Level17");
}
// The server holds an empty record for the level.
DRIVER_SCREEN(world_level_damaged) {
    // Only requests whose address contains ZONE_1 get the prepared answer; for the others the
    // fault is returned without one. The interceptor must be in place before the level is opened,
    // or the real record would be fetched.
    parse::Http::Instance().SetInterceptor([](const parse::HttpRequest& request) {
        parse::HttpFault fault;
        const auto* const row = R"({"results":[{"objectId":"level","Data":"{}"}]})";
        if (request.url.find("ZONE_1") != std::string::npos) fault.answer = parse::HttpResponse{200, row};
        return fault;
    });
    // Runs the steps of the world_level screen above, whose taps go to the planet that the
    // interceptor watches for.
    Open_world_level(device);
    device.WaitFor("MESSAGE_BOX");
    // An empty function takes the interceptor away, once the message box shows that the answer has
    // arrived. Left in place, it would also answer the screens that run later.
    parse::Http::Instance().SetInterceptor({});
}
DRIVER_SCREEN(world_level_guild_deck) {
    Open_world_level(device);
    // The number of taps depends on the deck that is equipped at the start, so the loop asks the
    // player's record after each one. It taps nothing if the guild deck is already chosen.
    while (ParseManager::Instance().GetEquippedIndex() != PlayerRecord::GUILD_DECK_PAGE)
        device.Tap("LEVEL_INFO/Previous");
}
DRIVER_SCREEN(world_level_survive) {
    ShowLevelMap(device, ZONE_2, NORMAL, 18);
    device.Tap("LevelMap/Level18");
}
DRIVER_SCREEN(world_level_daily) { device.Tap("DailyPlanet"); }
DRIVER_SCREEN(world_colors) {
    device.Tap("ColorPlanet");
    device.Wait(2);
}
DRIVER_SCREEN(world_colors_level) {
    device.Tap("ColorPlanet");
    device.Tap("ColorMap/Color1");
}
DRIVER_SCREEN(world_colors_waiting) {
    // The completion is dated with TimeManager's current date, the game's own notion of now, and
    // the map is entered again before the planet is tapped.
    ParseManager::Instance().SetIsColorPlanetCompleted(true, TimeManager::Instance().GetCurrentDate());
    Reenter(device);
    device.Tap("ColorPlanet");
}
DRIVER_SCREEN(world_gate) { device.Tap("PlanetGate/Gate"); }
DRIVER_SCREEN(world_speed_rewards) {
    LoseEveryStar(device);
    device.Tap("Planet3/Moon0/Globe");
}
DRIVER_SCREEN(world_supply) { device.Tap("PlanetShip/Hull"); }

DRIVER_SCREEN(world_vip_reward) {
    // No tap opens this notice: with the reward marked as not yet given, entering the map brings
    // it up.
    ParseManager::Instance().SetIsVIPRewarded(false);
    Reenter(device);
    device.WaitFor("SHOP_NOTICE");
}

DRIVER_SCREEN(world_missions) { device.Tap("AchievementButton"); }
DRIVER_SCREEN(world_quests) {
    device.Tap("AchievementButton");
    device.Tap("QuestTab");
}

DRIVER_SCREEN(world_event) { WinFirstEventLevel(device, 1); }
DRIVER_SCREEN(world_event_contents) {
    WinFirstEventLevel(device, 1);
    device.Tap("EventMap/Info");
}
DRIVER_SCREEN(world_event_full_box) { WinFirstEventLevel(device, 5); }

DRIVER_SCREEN(world_story) { ShowStoryPage(device, 1); }
DRIVER_SCREEN(world_story_guild) { ShowStoryPage(device, 7); }

}  // namespace mv
