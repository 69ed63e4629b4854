/*
 * Reads levels.json and checks that its levels can be played and that the tables agree with it.
 * Campaign, daily, colour and event rows pass through ExpectPlayable, which parses the level and
 * then checks its board, its waves and, for two level types, its reward. The tests add what holds
 * between rows, such as unbroken numbering, and between tables, such as promotions and quests that
 * name a level. Failed expectations are collected under a trace of the entry, whereas an
 * unreadable level throws and ends its test.
 */
#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

#include "content/ContentTest.h"
#include "data/GameData.h"
#include "data/TableEntry.h"
#include "data/items/PromotionCollectionData.h"
#include "data/items/ShopCollectionData.h"
#include "data/levels/LevelData.h"
#include "data/levels/LootCollectionData.h"
#include "data/missions/AchievementBase.h"
#include "data/missions/EventData.h"
#include "data/units/MonsterData.h"
#include "engine/platform/Resources.h"
#include "foundation/Enum.h"
#include "foundation/FileUtils.h"
#include "foundation/GameUtils.h"
#include "foundation/Language.h"
#include "world/event/EventMapWidgets.h"

namespace mv {
namespace {

using Json = nlohmann::json;
using testing::AllOf;
using testing::Each;
using testing::Le;
using testing::SizeIs;

constexpr int CELLS = GameUtils::BOARD_WIDTH * GameUtils::BOARD_HEIGHT;
constexpr int MOST_ROBOTS = 7;
constexpr int MOST_BOUNCES = 6;  // two facing walls of 7 would bounce for ever

class LevelContent : public Content {
protected:
    // Zones are looked up by index and difficulties by name. A missing entry makes at() throw,
    // which fails the test instead of passing as a count of 0.
    int LevelCount(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) const {
        return catalogue.at("ZoneData").at(ToIndex(zone)).at(EnumName(difficulty));
    }

    // The level is itself a JSON text inside the row's "Data". It throws because a function that
    // returns a value cannot use ASSERT, and there is no level to go on with.
    static LevelData ReadLevel(const Json& row) {
        // The log names the member at fault.
        const auto level = LevelData::ReadPlayable(row.at("Data").get<std::string>());
        if (!level) throw std::runtime_error("Unplayable level: " + row.dump());
        return *level;
    }

    // Returns the level so that the caller can check more of it. The trace set here ends with the
    // call, which is why callers set their own.
    static LevelData ExpectPlayable(const Json& row) {
        const LevelData level = ReadLevel(row);
        ENTRY("level {}", level.m_name);
        ExpectBoard(level);
        for (int wave = 0; wave < level.m_totalWaves; ++wave) ExpectWave(level, wave);
        if (level.m_levelType == LEVEL_TYPE::NORMAL || level.m_levelType == LEVEL_TYPE::EVENT)
            ExpectItem(level.m_rewardItem);
        return level;
    }

    static void ExpectDrops(const DropSetData& drops) {
        EXPECT_FALSE(drops.IsEmpty());
        for (const DropData& line : drops.m_dropList) {
            using enum TILE_TYPE;
            EXPECT_TRUE(GameUtils::IsTileCollectible(line.m_type) || line.m_type == TILE || line.m_type == OBSTACLE ||
                        line.m_type == DIRECTION)
                << EnumName(line.m_type) << " cannot drop";
            EXPECT_GT(line.m_count, 0);
        }
    }

    // A fixed board lists its tiles cell by cell, with exactly one ALIEN. Any other board is
    // filled from the initial drops, which must cover all cells but one.
    static void ExpectBoard(const LevelData& level) {
        if (level.m_isFixedBoard) {
            EXPECT_THAT(level.m_fixedDropTileList, SizeIs(CELLS));
            EXPECT_EQ(std::ranges::count(level.m_fixedDropTileList, TILE_TYPE::ALIEN, &DropTile::TileType), 1);
            EXPECT_EQ(std::ranges::count(level.m_fixedDropTileList, TILE_TYPE::MONSTER, &DropTile::TileType), 0)
                << "Robots come from the waves";
        } else {
            ExpectDrops(level.m_initialDropset);
            EXPECT_GE(level.m_initialDropset.GetTotalTilesCount(), CELLS - 1);
        }
        if (!level.m_fixedWallInfoList.empty()) {
            EXPECT_THAT(level.m_fixedWallInfoList,
                        AllOf(SizeIs(ENUM_COUNT<DIRECTION>), Each(SizeIs(GameUtils::BOARD_WIDTH))))
                << "A side of the board for each direction, a place for each cell";
        }
        // This stands outside the condition because an empty list passes it anyway.
        EXPECT_THAT(level.m_fixedWallInfoList, Each(Each(Le(MOST_BOUNCES))));
        EXPECT_THAT(level.m_wallInfoList, SizeIs(Le(MOST_BOUNCES)));
        // The entries of m_wallInfoList are added up as numbers of places around the board, and a
        // portal pair takes two more. Walls of {3, 2} with 2 pairs need 3 + 2 + 4 = 9 places, and
        // four sides offer 4 * BOARD_WIDTH.
        EXPECT_LE(std::reduce(level.m_wallInfoList.begin(), level.m_wallInfoList.end()) + 2 * level.m_wallPortalPairs,
                  4 * GameUtils::BOARD_WIDTH);
        EXPECT_LE(std::max(level.m_boardPortalPairs, level.m_wallPortalPairs), 5);
        EXPECT_LE(level.m_tileJumperPairs, 2);
        EXPECT_LE(level.m_tileMimicCount, 10);
    }

    static void ExpectWave(const LevelData& level, int wave) {
        ENTRY("wave {}", wave + 1);
        ExpectDrops(level.m_dropsetList.at(wave));
        ExpectDrops(level.m_obstacleDropsetList.at(wave));

        // Robots of group -1 count in full, while a numbered group adds just its picks. With 2 of
        // the former and groups that pick 3 and 2, the wave has 7, the most allowed.
        std::size_t robots = level.GetMonsterListByGroup(wave, -1).size();
        for (int group = 0; group < level.GetMonsterGroupCount(wave); ++group) {
            const int picks = level.m_groupCountLists[wave][group];
            // A group may repeat its members up to three times on average: two entries allow 6
            // picks, and an empty group allows none.
            EXPECT_LE(picks, 3 * level.GetMonsterListByGroup(wave, group).size());
            robots += picks;
        }
        EXPECT_TRUE(robots >= 1 && robots <= MOST_ROBOTS) << robots << " robots";

        for (const LevelMonsterData& robot : level.m_monsterLists.at(wave)) {
            const MonsterData& kind = GameTables::MonsterDataList.at(robot.m_monsterIndex);
            if (kind.m_monsterType == MONSTER_TYPE::SPAWNER) {
                EXPECT_EQ(level.m_levelType, LEVEL_TYPE::SURVIVE) << "A spawner cannot be destroyed";
                // Loot, health and position are not checked for a spawner.
                continue;
            }
            EXPECT_TRUE(GameTables::LootCollectionData->FindLootSet(robot.m_lootName))
                << "No loot set " << robot.m_lootName;
            EXPECT_GT(robot.m_hp, 0);
            // The start position is tested with the robot's size, 2 for a boss, so that its whole
            // body must fit. Without a fixed position there is nothing to test.
            const Vec2i size(kind.m_monsterType == MONSTER_TYPE::BOSS ? 2 : 1);
            if (robot.GetIsFixedPos())
                EXPECT_TRUE(GameUtils::IsTileWithinBoundary(robot.m_startX, robot.m_startY, size));
        }
    }

    // Looks at the last wave alone, so a boss in an earlier wave does not count. The level must
    // have at least one wave.
    static bool HasBoss(const LevelData& level) {
        return std::ranges::any_of(level.m_monsterLists.back(), [](const LevelMonsterData& robot) {
            return GameTables::MonsterDataList.at(robot.m_monsterIndex).m_monsterType == MONSTER_TYPE::BOSS;
        });
    }

    // GoogleTest builds a new fixture for each test, so each one parses the catalogue afresh. A
    // missing file throws here, before the test body runs.
    const Json catalogue = Json::parse(Resources::ReadText("levels.json").value());
};

TEST_F(LevelContent, Campaign) {
    for (const auto zone : EnumValues<ZONE_TYPE>()) {
        // One running count per difficulty, so rows of different difficulties may be mixed as long
        // as each difficulty's own levels stay in order.
        std::array<int, ENUM_COUNT<ZONE_DIFFICULTY_TYPE>> counts{};
        for (const Json& row : catalogue.at(EnumName(zone))) {
            const LevelData level = ExpectPlayable(row);
            ENTRY("level {}", level.m_name);
            EXPECT_EQ(row.at("LevelIndex"), level.m_levelIndex);
            // The count before the increment is the index expected next, so a gap, a duplicate or
            // a swap fails.
            EXPECT_EQ(level.m_levelIndex, counts.at(row.at("DifficultyIndex"))++);
            // Bosses belong to indices 4, 9, 14 and so on: every fifth level must have one, and
            // the others must not.
            EXPECT_EQ(HasBoss(level), (level.m_levelIndex + 1) % 5 == 0);
        }
        for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>())
            EXPECT_EQ(counts[ToIndex(difficulty)], LevelCount(zone, difficulty)) << EnumName(zone);
    }
}

TEST_F(LevelContent, DailyAndColorWorlds) {
    int nextPlayerLevel = 1;
    for (const Json& row : catalogue.at("ZONE_DAILY")) {
        const LevelData level = ExpectPlayable(row);
        ENTRY("level {}", level.m_name);
        // The player level ranges must join without gap or overlap, starting at 1: after a row
        // that ends at 10, the next must begin at 11.
        EXPECT_EQ(row.at("MinPlayerLevel"), nextPlayerLevel);
        nextPlayerLevel = row.at("MaxPlayerLevel").get<int>() + 1;
        EXPECT_TRUE(
            FindEntry(level.m_monsterLists.at(0), &LevelMonsterData::m_monsterIndex, LevelData::COMMON_MONSTER_INDEX));
        for (int weekday = 0; weekday < 7; ++weekday) {
            for (const int visit : {0, 1}) ExpectItems(level.GetDailyRewards(visit, weekday));
        }
    }
    // nextPlayerLevel is one past the last range, so this holds when that range reaches
    // DAILY_MAX_PLAYER_LEVEL or beyond.
    EXPECT_GT(nextPlayerLevel, GameTables::GameData->DAILY_MAX_PLAYER_LEVEL);
    ExpectPlayable(catalogue.at("ZONE_COLOR").at(0));
}

TEST_F(LevelContent, Events) {
    for (const Json& row : catalogue.at("ZONE_EVENT")) {
        const LevelData level = ExpectPlayable(row);
        EXPECT_GT(level.m_ticketPoint, 0);
        EXPECT_TRUE(Language::Has(EventLevelTitleKey(level), "Planet")) << level.m_name << " has no title";
    }

    for (const Json& row : catalogue.at("EventData")) {
        const std::string id = row.at("EventId");
        ENTRY("events.mjs: {}", id);
        const auto event = FileUtils::ParseDataFromJSON<EventData>(row.at("Data").get<std::string>());
        ASSERT_TRUE(event);
        // The event becomes the running one before its boxes and titles are read, since the player
        // queries answer for the event in progress.
        player.GetRunningEvent = [&] { return PlayerQueries::RunningEvent{id, event->m_eventType}; };

        // The stored total must equal the sum of the weights, so changing a weight means changing
        // the total too.
        EXPECT_EQ(ExpectWeighted(event->m_eventBoxRewardList), event->m_totalEventBoxRewardCount);
        EXPECT_LE(event->m_ticketReqList.size(), event->m_dayColors.size());
        for (int box = 0; box < event->GetTotalRewardCount(); ++box) ExpectItems(event->GetRewardBoxItemList(box));
        // The day is an index shared by the colours, promotions and bundles. A promotion or bundle
        // list shorter than the colours makes at() throw.
        for (std::size_t day = 0; day < event->m_dayColors.size(); ++day) {
            EXPECT_TRUE(FindEntry(GameTables::PromotionCollectionData->m_promotionDataList, &PromotionData::m_promoId,
                                  event->m_promoIdList.at(day)));
            const ShopBundleData* const bundle =
                GameTables::ShopCollectionData->GetBundleDataByBundleId(event->m_bundleIdList.at(day));
            ASSERT_TRUE(bundle);
            // The reference must hold both ways: the event names the bundle, and the bundle names
            // this event.
            EXPECT_EQ(bundle->m_eventId, id);
            ExpectText(bundle->GetBundleTitle());
        }
    }
}

TEST_F(LevelContent, TablesNameLevelsThatExist) {
    for (const PromotionData& promotion : GameTables::PromotionCollectionData->m_promotionDataList) {
        ENTRY("promo_data.json: {}", promotion.m_promoId);
        ExpectSprite(promotion.m_iconName);
        // A level equal to the zone's count passes and one above it fails, so removing levels from
        // the catalogue can break a promotion here.
        EXPECT_LE(promotion.m_level, LevelCount(promotion.m_zoneType, promotion.m_difficultyType));
        if (!promotion.m_stringData.empty())
            EXPECT_TRUE(GameTables::ShopCollectionData->GetBundleDataByBundleId(promotion.m_stringData));
    }
    for (const ShopBundleData& bundle : GameTables::ShopCollectionData->m_bundleList) {
        EXPECT_LE(bundle.m_unlockedLevel, LevelCount(bundle.m_unlockedZone, bundle.m_unlockedDifficulty))
            << "shop_data.json: " << bundle.m_bundleId;
    }
    for (const auto& quest : GameTables::QuestList) {
        // The cast gives null for other kinds of quest, and goals that name no specific level have
        // nothing to look up.
        const auto* const goal = dynamic_cast<const AchievementLevelComplete*>(quest.get());
        if (goal && goal->m_isSpecificLevel)
            EXPECT_LE(goal->GetValue(), LevelCount(goal->m_zone, goal->m_difficulty))
                << "quest_data.json: " << quest->m_id;
    }
}

TEST_F(LevelContent, EveryGateCanBeOpenedWithTheSpeedRewardsBeforeIt) {
    const GameData& constants = *GameTables::GameData;
    // Carried across zones and difficulties in the order of the loops, never reset. It holds the
    // reward levels met before the current zone.
    int rewards = 0;
    for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
        for (const auto zone : EnumValues<ZONE_TYPE>()) {
            ENTRY("game_data.json: {} {}", EnumName(zone), EnumName(difficulty));
            // Compared before the zone's own rewards are added, as they cannot help to open it. A
            // gate of 8 needs 8 reward levels in earlier zones, and the very first zone can ask
            // for none.
            EXPECT_LE(constants.GetParallelUnlockCount(zone, difficulty), rewards);
            if (zone == ZONE_TYPE::ZONE_4) EXPECT_LE(constants.m_secondWorldUnlockCount, rewards);
            for (const Json& row : catalogue.at(EnumName(zone))) {
                // The difficulty is tested first, so the level is parsed only in the pass that it
                // belongs to.
                if (row.at("DifficultyIndex") == ToInt(difficulty) && ReadLevel(row).m_rewardItem) ++rewards;
            }
        }
    }
}

}  // namespace
}  // namespace mv
