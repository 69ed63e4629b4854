/*
 * Covers separate pieces of the world map: the texts and pictures of the planets, the rounding of
 * costs, the paging of the story, the movement of background layers and the rhythm of blinks. The
 * planet and story tests work on shared managers and need a local player; the cost, layer and
 * blink checks call plain functions or a planner and compare numbers.
 */
#include "account/session/ZoneManager.h"
#include "data/levels/LevelData.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "world/level/PopupLevelUI.h"
#include "world/map/BackgroundManager.h"
#include "world/map/ColorMapUI.h"
#include "world/map/LevelMapUI.h"
#include "world/planets/SpecialPlanets.h"
#include "world/story/StoryController.h"

namespace mv {
namespace {

class MapPiecesTest : public GameTest {
protected:
    LocalPlayer player;
};

TEST_F(MapPiecesTest, EveryPlanetHasItsPathTitleAndPictures) {
    auto& zones = ZoneManager::Instance();
    for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
        // The first zone has a shorter path, at least 7 points instead of 20, and is checked in
        // NORMAL whatever the difficulty of the loop.
        const bool isFirst = zone == ZONE_TYPE::ZONE_0;
        EXPECT_GE(LevelMapUI::LoadPath(zone).size(), isFirst ? 7 : 20);
        for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            // The getters below answer for the current zone, so it has to be set first.
            zones.SetZone(zone, isFirst ? ZONE_DIFFICULTY_TYPE::NORMAL : difficulty);
            EXPECT_FALSE(zones.GetZoneTitle().starts_with(Language::MISSING_MARKER)) << zones.GetZoneTitle();
            for (const std::string& sprite :
                 {zones.GetInGameBackgroundSpriteName(), zones.GetPlanetMapMaterialName(),
                  zones.GetPlanetMapTileSpriteName(true), zones.GetPlanetMapTileSpriteName(false),
                  ZoneManager::GetPlanetSpriteName(zone)}) {
                EXPECT_NE(Atlas::Find(sprite), nullptr) << sprite;
            }
        }
    }
}

// A refresh costs a quarter gem a minute, rounded up and at least 1: 95 minutes make 23.75 and
// cost 24, and 0 minutes cost 1. The daily level's stamina is rounded down: 59 percent of 20 is
// 11.8 and costs 11. Other levels ignore the percentage.
TEST_F(MapPiecesTest, CostsAreRoundedInTheirOwnDirections) {
    for (const auto& [minutes, gems] : {std::pair(240, 60), {95, 24}, {8, 2}, {3, 1}, {0, 1}}) {
        EXPECT_EQ(ColorMapUI::GetRefreshCost(TimeSpan::FromMinutes(minutes)), gems) << minutes;
    }
    LevelData level;
    level.m_staminaCost = 20;
    EXPECT_EQ(PopupLevelUI::GetStaminaCost(level, 59), 20);
    level.m_levelType = LEVEL_TYPE::DAILY;
    EXPECT_EQ(PopupLevelUI::GetStaminaCost(level, 59), 11);
}

TEST_F(MapPiecesTest, TheStoryIgnoresHastyTouchesAndGoesOnIntoTheGuildStory) {
    auto& story = LoadingManager::Instance().InitStoryController();
    int endings = 0;
    story.OnStoryEndedCallback.Subscribe(nullptr, [&] { ++endings; });
    story.SetStoryType(STORY_TYPE::MAIN, /*showAllStory=*/true);

    std::vector<std::string> seen;
    // The limit of ten pages ends the loop even if the story never does.
    while (endings == 0 && seen.size() < 10) {
        // This touch comes at once after the one that turned the page and must be ignored; if it
        // counted, a page would be missing from the list.
        device.TapAt({0, 0});
        device.Wait(2);
        for (const Sprite* page : story.NumberedChildren<Sprite>("Page")) {
            if (page->IsActiveInHierarchy() && page->Opacity() > 0) seen.push_back(page->SpriteName());
        }
        device.TapAt({0, 0});
    }
    EXPECT_THAT(seen, testing::ElementsAre("story_pg_1", "story_pg_2", "story_pg_3", "story_pg_4", "guild_pg_1",
                                           "guild_pg_2", "guild_pg_3"));
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(story.IsActive());
}

// At -9000, beyond the end, the BG layer stops at -1536, its whole range. At -2688 it is at -768,
// half of that, and the MID layer is likewise halfway at -1536.
TEST(BackgroundManagerTest, LayersMoveByTheSameShareOfTheirOwnRange) {
    EXPECT_FLOAT_EQ(BackgroundManager::LayerX(BackgroundManager::MID_WIDTH, -2688, 768), -1536);
    EXPECT_FLOAT_EQ(BackgroundManager::LayerX(BackgroundManager::BG_WIDTH, -2688, 768), -768);
    EXPECT_FLOAT_EQ(BackgroundManager::LayerX(BackgroundManager::BG_WIDTH, -9000, 768), -1536);
}

TEST(BlinkPlannerTest, NeverRepeatsABurstThreeTimes) {
    BlinkPlanner planner;
    std::string bursts;
    for (int i = 0; i < 300; ++i) bursts += std::to_string(planner.NextBurst());
    // A pair must occur, so strict alternation between 1 and 2 would fail as well.
    EXPECT_THAT(bursts, testing::HasSubstr("11"));
    EXPECT_THAT(bursts, testing::Not(testing::ContainsRegex("111|222|[^12]")));
}

}  // namespace
}  // namespace mv
