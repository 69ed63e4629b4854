// Level records beyond the board's limits, and seeded random play with every kind of tile, robot and power.
#include <deque>

#include "board/BoardAudit.h"
#include "board/tiles/SpecialTiles.h"
#include "data/powers/Power.h"
#include "game/level/LevelManager.h"
#include "support/BoardTest.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

using enum DIRECTION;

// The four lowest flag bits together, 1 + 2 + 4 + 8, so one level can switch on four features at
// once.
constexpr auto ALL_FEATURES = static_cast<BOARD_FEATURE>(15);

// One way to damage a sound level record, paired with the text that some warning must then
// contain. An empty text matches whatever warning comes, yet at least one has to be logged.
struct BadLevel {
    const char* name;
    // The level's one wave holds a robot and a boss, at random places.
    void (*spoil)(LevelData& level);
    const char* warning;
};

// Makes the level take its pieces from a fixed list. A full board needs 49 entries, 7 x 7, so a
// list of one tile is too short.
void Preset(LevelData& level, const std::vector<DropTile>& tiles) {
    level.m_isFixedBoard = true;
    level.m_fixedDropTileList = tiles;
}

void FixStart(LevelMonsterData& monster, int x, int y) {
    monster.m_startX = x;
    monster.m_startY = y;
}

// Each entry breaks one rule. MoreBossesThanFit grows the wave to 20 units by copying the boss: 19
// bosses of four cells need 76 cells, and the board has 49. BossOverTheEdge anchors a two by two
// robot at the last column and row.
const std::vector<BadLevel> BAD_LEVELS = {
    {"EmptyFirstWave",
     [](LevelData& level) {
         // The wave with the robots moves to index 1, so the wave count must grow to 2 for it to
         // be reached.
         level.m_monsterLists.insert(level.m_monsterLists.begin(), std::vector<LevelMonsterData>{});
         level.m_totalWaves = 2;
     },
     "has no monster"},
    {"MoreBossesThanFit", [](LevelData& level) { level.m_monsterLists[0].resize(20, level.m_monsterLists[0][1]); },
     "Couldn't determine monster position"},
    {"BossOverTheEdge", [](LevelData& level) { FixStart(level.m_monsterLists[0][1], 6, 6); }, "leaves the board"},
    {"ShortPresetWithoutAlien", [](LevelData& level) { Preset(level, {{TILE_TYPE::POTION}}); }, "preset board"},
    {"PresetOfAliens", [](LevelData& level) { Preset(level, std::vector(49, DropTile{TILE_TYPE::ALIEN})); },
     "exactly one"},
    {"MonstersInThePreset", [](LevelData& level) { Preset(level, std::vector(49, DropTile{TILE_TYPE::MONSTER})); },
     "Monster shouldn't be here"},
    {"NoDrops",
     [](LevelData& level) {
         level.m_initialDropset = {};
         level.m_dropsetList.clear();
         level.m_obstacleDropsetList.clear();
     },
     ""},
    {"DropsThatNeedASpawner",
     [](LevelData& level) {
         level.m_initialDropset.m_dropList = {{TILE_TYPE::PORTAL, 10}, {TILE_TYPE::ROCKET, 10}, {TILE_TYPE::TOTAL, 30}};
         level.m_dropsetList[0].m_dropList = {
             {TILE_TYPE::MONSTER, 3}, {TILE_TYPE::ALIEN, 3}, {TILE_TYPE::ALL_TILES, 3}};
     },
     "cannot drop"},
    {"TooManyRandomWalls",
     [](LevelData& level) {
         // 20 + 20 walls are asked for, while four sides of seven slots hold 28.
         level.m_wallInfoList = {20, 20};
     },
     "more walls than"},
    {"WallsThatBounceForEver", [](LevelData& level) { level.m_fixedWallInfoList.assign(5, std::vector(8, 7)); },
     "too strong"},
    {"WallPortalsWithoutWalls",
     [](LevelData& level) {
         // Two portal pairs need four walls to open in, and the list brings a single one.
         level.m_wallInfoList = {1};
         level.m_boardFeature = BOARD_FEATURE::WALL_PORTAL;
         level.m_wallPortalPairs = 2;
     },
     "WALL_PORTAL"},
    {"TooManyOfEveryFeature",
     [](LevelData& level) {
         level.m_wallInfoList = {28};
         level.m_boardFeature = ALL_FEATURES;
         // Thirty pairs of board portals alone would take 60 of the 49 cells, before the jumpers
         // and mimics ask for theirs.
         level.m_boardPortalPairs = level.m_wallPortalPairs = level.m_tileJumperPairs = level.m_tileMimicCount = 30;
     },
     "the board holds"},
};

class RobustnessTest : public BoardTest {
protected:
    bool IsOver() const { return Board().BoardState() == BOARD_STATE::GAME_END; }
};

class BadLevelTest : public RobustnessTest, public testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelTest, WarnsAndPlays) {
    // The order matters: the spoilers reach the robot as entry 0 and the boss as entry 1. The high
    // health keeps both alive through the four swipes.
    level.m_monsterLists = {
        {DefineRobot('M', {.hp = 9999}), DefineRobot('B', {.hp = 9999, .type = MONSTER_TYPE::BOSS})}};
    // The record must be damaged before StartLevel, which builds the board from it.
    GetParam().spoil(level);
    StartLevel();
    for (const DIRECTION dir : EnumValues<DIRECTION>()) PlayTurn(dir);
    EXPECT_THAT(log.TakeWarnings(), testing::Contains(testing::HasSubstr(GetParam().warning)));
    // The count starts at 1, and one swipe in each of the four directions brings it to 5.
    EXPECT_EQ(Manager().Level().CurrentTurn(), 5);
}

INSTANTIATE_TEST_SUITE_P(Records, BadLevelTest, testing::ValuesIn(BAD_LEVELS),
                         [](const auto& info) { return info.param.name; });

// Boss 0 at (2, 2) would cover the alien's cell (3, 3), and bosses 1 and 2 overlap in column 5.
// All three must still be placed, which makes 3 x 4 = 12 cells.
TEST_F(RobustnessTest, FixedStartCellsGiveWayToTheAlienAndToEachOther) {
    std::vector wave(3, DefineRobot('B', {.type = MONSTER_TYPE::BOSS}));
    FixStart(wave[0], 2, 2);
    FixStart(wave[1], 5, 5);
    FixStart(wave[2], 4, 5);
    level.m_monsterLists = {wave};
    StartLevel();
    EXPECT_EQ(Board().TileAt({3, 3}), &Hero());
    EXPECT_EQ(Board().GetTilesByType(TILE_TYPE::MONSTER).size(), 12U);
}

TEST_F(RobustnessTest, ALaterWavesBossDoesNotLandOnTheAlien) {
    LevelMonsterData boss = DefineRobot('B', {.type = MONSTER_TYPE::BOSS});
    FixStart(boss, 2, 2);
    level.m_monsterLists = {{DefineRobot('m', {})}, {boss}};
    level.m_totalWaves = 2;
    StartLevel();
    // Kills the only robot of the first wave without a swipe, so the refill brings in the boss
    // while the alien still stands at (3, 3), a cell the boss asks for.
    Board().MonsterDestroyed(*FindRobot('m'));
    Board().RefillAllTiles(0);
    FinishTurn();
    EXPECT_NE(FindRobot('B'), nullptr);
    EXPECT_EQ(Board().TileAt({3, 3}), &Hero());
}

TEST_F(RobustnessTest, DynamiteThatLeavesDynamiteBurnsOut) {
    // Whatever a broken obstacle leaves is dynamite again, which could feed a chain without end.
    // The turn has to come back to the player.
    level.m_obstacleDropsetList[0].m_dropList = {{TILE_TYPE::OBSTACLE, 1, ToInt(OBSTACLE_TYPE::EXPLOSION)}};
    Start({"A . * * . . ."});
    PlayTurn(RIGHT);
    EXPECT_TRUE(Board().IsPlayerPhase());
}

TEST_F(RobustnessTest, TheAuditNoticesAPieceThatLeftItsCell) {
    Start({"A . M . . . ."});
    // Changes the cell the piece believes it is in, while the board still holds it at (2, 3). This
    // shows that the audit can report a fault at all.
    At(2, 3).SetGrid({3, 3});
    EXPECT_THAT(BoardAudit::FindFaults(Board()), testing::Contains(testing::HasSubstr("footprint")));
}

class RandomPlayTest : public RobustnessTest, public testing::WithParamInterface<int> {
protected:
    static DropSetData EveryDrop() {
        DropSetData set;
        // The third value of an obstacle entry selects its kind, so the three entries let kinds 0,
        // 1 and 2 all fall.
        set.m_dropList = {{TILE_TYPE::TILE, 14},       {TILE_TYPE::DIRECTION, 7},   {TILE_TYPE::DIRECTION, 3, -1, true},
                          {TILE_TYPE::OBSTACLE, 4, 0}, {TILE_TYPE::OBSTACLE, 3, 1}, {TILE_TYPE::OBSTACLE, 3, 2},
                          {TILE_TYPE::POTION, 4},      {TILE_TYPE::CRYSTAL, 4},     {TILE_TYPE::WEAPON, 4},
                          {TILE_TYPE::SMALL_GOLD, 2},  {TILE_TYPE::BIG_SPARK, 1},   {TILE_TYPE::SUPREME_SPARK, 1}};
        return set;
    }

    void MakeLevel() {
        level.m_initialDropset = EveryDrop();
        level.m_dropsetList = level.m_obstacleDropsetList = {EveryDrop()};
        // Stone portals join the first board only. The refill lists were filled by calls of their
        // own and stay without them.
        level.m_initialDropset.m_dropList.push_back({TILE_TYPE::STONE_PORTAL, 1});
        level.m_wallInfoList = {3, 3, 3, 2, 1, 1};
        level.m_boardFeature = ALL_FEATURES;
        level.m_boardPortalPairs = level.m_wallPortalPairs = level.m_tileMimicCount = 2;
        level.m_tileJumperPairs = 1;
        // Set before the wave list, which takes its length from it. There are more waves than the
        // 30 turns of the loop.
        level.m_totalWaves = 40;
        level.m_monsterLists.assign(level.m_totalWaves, std::vector<LevelMonsterData>(4));
        for (auto& wave : level.m_monsterLists) {
            for (LevelMonsterData& monster : wave) {
                monster.m_monsterIndex = GameUtils::PickRandom(GameTables::MonsterDataList).m_monsterIndex;
                monster.m_hp = Random::Range(5, 40);
                monster.m_atk = 4;
                monster.m_activePowerTurnRange = {0, 1};
            }
        }
    }

    // Any power of the table, aimed anywhere, as the scene would play it.
    void UseRandomPower() {
        // Builds a separate Power from the table entry, so the user and the target set below do
        // not change the table.
        Power& power = m_powers.emplace_back(*GameUtils::PickRandom(GameTables::PlayerPowerList));
        power.SetUser(&Hero());
        power.SetTargetGrid(GameUtils::GetRandomGrid());
        // The target is worked out from the user and the cell, so both must be set first.
        power.SetPowerTarget(Board().ShowPowerHighlights(power, true));
        Board().ClearPowerHighlights(true);
        Board().HidePowerSelection();
        if (!power.GetPowerTarget()->HasTarget()) return;

        SCOPED_TRACE(testing::Message() << "power " << power.m_powerInfo.m_powerIndex << " on" << Look());
        Board().SetIsOtherActionGoing(true);
        // The record has to be taken before the power changes the board, or a later revert would
        // return to the changed one.
        if (!power.GetIsBoardRecordDisabled()) Board().RecordBoard();
        Board().m_powerManager->ActivatePower(power);
        FinishTurn();
    }

private:
    // A deque leaves its elements in place when it grows, so references to earlier powers stay
    // valid. A vector would move them.
    std::deque<Power> m_powers;
};

TEST_P(RandomPlayTest, KeepsTheBoardSoundAndNeverStalls) {
    // Seeding comes before MakeLevel, which already draws robots and health, so that a seed
    // repeats the whole game.
    Random::Seed(GetParam());
    MakeLevel();
    EquipDejavu();
    StartLevel();

    for (int turn = 0; turn < 30 && !HasFailure(); ++turn) {
        if (Random::Range(0, 2) == 0) UseRandomPower();
        // The power may just have killed the alien, and then no swipe follows.
        if (!IsOver()) {
            const DIRECTION dir = GameUtils::GetRandomDirection();
            SCOPED_TRACE(testing::Message() << "turn " << turn << ", " << EnumName(dir) << " on" << Look());
            PlayTurn(dir);
            if (!IsOver() && Random::Range(0, 8) == 0) Revert();
        }
        // A lost game is revived and goes on, so a seed is not cut short by an early death.
        if (IsOver()) {
            Board().ReviveAlien();
            device.Wait(2);
            FinishTurn();
        }
    }
    EXPECT_THAT(log.TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("found no end"))));
}

// More seeds: MIRTHVANE_BOARD_SEEDS=200.
int SeedCount() {
    const char* count = std::getenv("MIRTHVANE_BOARD_SEEDS");
    // Without the variable the seeds are 0 to 5, as the range excludes its end. Text that does not
    // begin with a number makes stoi throw.
    return count != nullptr ? std::stoi(count) : 6;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, testing::Range(0, SeedCount()));

}  // namespace
}  // namespace mv
