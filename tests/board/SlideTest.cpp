/*
 * Plays single swipes and compares the board, health, loot and walls with what they should leave.
 * A table of before and after pictures covers the common slides through one parameterized test,
 * and the other tests set up what a picture cannot show, such as seals, thorns, weapon kinds and
 * open wall portals. Robots, walls and level features have to be defined before the picture is
 * started, while worn powers and piece values are set after it. Slide stops once the movement is
 * over and returns the picture with its emptied cells, PlayTurn goes through the whole turn, and
 * FinishTurn plays what is left of one.
 */
#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "data/levels/LootCollectionData.h"
#include "support/BoardTest.h"

namespace mv {
namespace {

using enum DIRECTION;

// The alien swipes to the right.
struct SlideCase {
    // Also becomes the name of the generated test.
    const char* name;
    // A single row is the middle one, y = 3, and y grows upwards. A is the alien, _ an empty cell,
    // and % stands where a stone, a tower or dynamite was broken.
    Picture before;
    Picture after;
    // At the right end of the middle row.
    int wall = 0;
    // Left empty, the alien slides without a worn power.
    std::optional<ALIEN_POWER_TYPE> worn = {};
    // Expected after the slide, from a start of 100. Lava costs 25, which gives 75, and one blow
    // of the robot H costs 4, which gives 96.
    int health = 100;
};

// clang-format off
const std::vector<SlideCase> SLIDES = {
    {"StopsAtAnOpenBorder", {". A . $ . . ."}, {". _ _ _ _ _ A"}},
    {"BumpsTheBorderInPlace", {". . . . . . A"}, {". . . . . . A"}},
    {"BouncesOneCellMoreThanTheCount", {"A . . . . . ."}, {"_ _ _ _ A _ _"}, 2},
    {"BouncesOffAWallBesideIt", {". . . . . . A"}, {". . . A _ _ _"}, 3},
    {"BreaksAStoneAndStops", {"A . . # . . ."}, {"_ _ A % . . ."}},
    {"ReboundsOffABounceStone", {". . A . b . ."}, {"A _ _ _ % . ."}},
    {"StopsAtAStonePortal", {"A . X . . . ."}, {"_ A X . . . ."}},
    {"KillsOnUntilOneSurvives", {"A m . m . M ."}, {"_ _ _ _ A M ."}},
    {"IsPushedBackOverGoldIntoARobot", {"H $ A . P . ."}, {"H A _ _ P . ."}, 0, {}, 96},
    {"IsPushedBackByARobotItKills", {". . A . Q . ."}, {"A _ _ _ _ . ."}},
    {"IsNotPushedOntoAStonePortal", {"X . A . P . ."}, {"X A _ _ P . ."}},
    {"BurnsOnLavaAndBreaksATower", {"A ~ . T . # ."}, {"_ _ _ _ A % ."}, 0, {}, 75},
    {"FollowsArrows",
     {". . > . . # .",
      "A . ^ . . . .",
      ". . . . . . ."},
     {". . _ _ A % .",
      "_ _ _ . . . .",
      ". . . . . . ."}},
    {"HoversOverEverythingButArrows", {"A R $ M # > ."}, {"_ _ $ M # _ A"}},
    {"LandsFromAHoverInTheFirstFreeCell", {"A R $ $ . M M"}, {"_ _ $ $ A M M"}},
    {"LandsFromAHoverBeforeAStonePortal", {"A R $ $ X . ."}, {"_ _ $ A X . ."}},
    {"PassesThroughPortals",
     {". . . @ . # .",
      "A . @ . . . .",
      ". . . . . . ."},
     {". . . _ A % .",
      "_ _ _ . . . .",
      ". . . . . . ."}},
    {"JumpsAndStrikesAroundTheLanding",
     {". . . . m j .",
      "A j . . . . M",
      ". . . . . . ."},
     {". . . . _ A .",
      "_ _ . . . . M",
      ". . . . . . ."}},
    {"SetsOffAChainOfDynamite",
     {". . . # * . .",
      "A . . * . * m",
      ". . m . . . #"},
     {". . . % % . .",
      "_ _ A % . % _",
      ". . _ . . . %"}},
    {"MimicsCopyWhatIsTouched",
     {". ? ? ? . ? .",
      "A $ m > . M .",
      ". ? . . . . ."},
     {". $ m > . ? .",
      "_ _ _ _ A M .",
      ". $ . . . . ."}},
    {"MimicsLeaveALargeRobotAlone",
     {". . . . . S S",
      "A . . . . S S",
      ". . . . . . ?"},
     {". . . . . _ _",
      "_ _ _ _ _ _ A",
      ". . . . . . ?"}},
    {"GhostPassesThroughAndSettlesInAFreeCell", {"A M b . . M M"}, {"_ M % _ A M M"}, 0, ALIEN_POWER_TYPE::GHOST},
    {"HulkPushesAStoneIntoTheNext", {"A # . # . M ."}, {"A _ % _ % M ."}, 0, ALIEN_POWER_TYPE::HULK},
    {"HulksStoneBreaksOnTheAlienAfterABounce", {". . . A # . ."}, {". . . A % _ _"}, 4, ALIEN_POWER_TYPE::HULK},
};
// clang-format on

class SlidePictureTest : public BoardTest, public testing::WithParamInterface<SlideCase> {};

TEST_P(SlidePictureTest, EndsAsPictured) {
    const SlideCase& slide = GetParam();
    DefineRobot('H', {.attack = 4});
    DefineRobot('P', {.passive = PASSIVE_MONSTER_POWER_TYPE::PUSH_ALIEN});
    // One strike of 10 kills this robot, yet the push still happens. P has the same passive and
    // survives the strike.
    DefineRobot('Q', {.hp = 10, .passive = PASSIVE_MONSTER_POWER_TYPE::PUSH_ALIEN});
    DefineRobot('S', {.hp = 10, .type = MONSTER_TYPE::BOSS});
    // The count is the number of cells the alien is sent back from the border: with 2 it goes from
    // x = 6 to x = 4, with 3 to x = 3.
    AddWall(RIGHT, 3, slide.wall);
    Start(slide.before);
    // Worn only now, because the alien must already be on the board.
    if (slide.worn) Wear(*slide.worn);

    EXPECT_EQ(Slide(RIGHT), slide.after);
    EXPECT_EQ(Hero().Health(), slide.health);
    // Plays the refill and the robots' phases too, so the position left by the slide has to carry
    // the rest of the turn.
    FinishTurn();
}

INSTANTIATE_TEST_SUITE_P(Slides, SlidePictureTest, testing::ValuesIn(SLIDES),
                         [](const auto& info) { return info.param.name; });

using SlideTest = BoardTest;

TEST_F(SlideTest, ARealSwipeSlidesAndLongFramesSkipNoCell) {
    Start({"A $ $ $ $ # ."});
    device.Swipe({1, 0});
    ASSERT_EQ(Board().BoardState(), BOARD_STATE::MOVING);
    // A step of a quarter of a second can span several cells. The frame limit ends the loop even
    // if the alien never stops.
    for (int frame = 0; frame < 100 && Board().BoardState() == BOARD_STATE::MOVING; ++frame)
        device.GetEngine().Step(0.25f);
    EXPECT_EQ(Hero().Grid(), Vec2i(4, 3));
    // No gold may be left, so each of the four cells was handled although frames jumped across
    // them.
    EXPECT_EQ(Board().GetTilesByType(TILE_TYPE::SMALL_GOLD).size(), 0U);
}

TEST_F(SlideTest, ArrowsAddToTheStrikeForOneMove) {
    Start({"A > > M . . ."});
    StunRobots();
    PlayTurn(RIGHT);
    // The alien's 10 plus 5 for each of the two arrows. The next line shows that the bonus is gone
    // after the move.
    EXPECT_EQ(FindRobot('M')->Health(), 100 - (10 + 5 + 5));
    EXPECT_EQ(Hero().Damage(), 10);
}

TEST_F(SlideTest, ASealTakesTheFirstContact) {
    Start({"A . $ . . . ."});
    At(2, 3).SetIsSealed(true, false);
    // The seal stops the alien one cell short and is used up, while the gold under it stays.
    EXPECT_EQ(Slide(RIGHT), Picture({"_ A $ . . . ."}));
    EXPECT_FALSE(At(2, 3).IsSealed());
}

TEST_F(SlideTest, ABoostAndAThornServeOneBounce) {
    AddWall(RIGHT, 3, 2);
    Start({"A . . . . . ."});
    auto& wall = dynamic_cast<WallBounce&>(*Board().GetWall(RIGHT, 3));
    // The boost doubles the count from 2 to 4, so the alien goes from x = 6 back to x = 2. The
    // thorn's 9 comes off its health in the same bounce.
    Board().BoostWallsBounce();
    BoardManager::SpawnWallThorn(wall, 9);

    EXPECT_EQ(Slide(RIGHT), Picture({"_ _ A _ _ _ _"}));
    EXPECT_EQ(Hero().Health(), 91);
    // Both extras are spent: the count is back at 2, and the next lines find no thorn.
    EXPECT_EQ(wall.BounceCount(), 2);
    EXPECT_FALSE(wall.HasThorn());
}

// Puts up exactly the two walls that one portal pair needs, so the pair can only open between the
// right end of row 3 and the left end of row 4.
class WallPortalTest : public BoardTest {
protected:
    WallPortalTest() {
        AddWall(RIGHT, 3, 1);
        AddWall(LEFT, 4, 1);
        level.m_boardFeature = BOARD_FEATURE::WALL_PORTAL;
        level.m_wallPortalPairs = 1;
    }
    WALL_TYPE Entrance() const { return Board().GetWall(RIGHT, 3)->WallType(); }
};

TEST_F(WallPortalTest, LeadsInFromThePartnerAndCloses) {
    Start({". . . # . . .", ". . . . A . .", ". . . . . . ."});
    ASSERT_EQ(Entrance(), WALL_TYPE::PORTAL);
    // The alien leaves row 3 on the right, enters row 4 on the left and slides on to x = 2, where
    // the stone stops it.
    EXPECT_EQ(Slide(RIGHT), Picture({"_ _ A % . . .", ". . . . _ _ _", ". . . . . . ."}));
    EXPECT_EQ(Entrance(), WALL_TYPE::BOUNCE);
    FinishTurn();
    // The walls have moved one slot clockwise by now, so the wall from (RIGHT, 3) is looked up at
    // (RIGHT, 2).
    EXPECT_EQ(Board().GetWall(RIGHT, 2)->WallType(), WALL_TYPE::PORTAL) << "the upkeep opens a new pair";
}

TEST_F(WallPortalTest, SendsABlockedTravellerBack) {
    Start({"M . . . . . .", ". . . . A . .", ". . . . . . ."});
    // The robot stands in the cell behind the exit. It takes a strike of 10, the alien ends at the
    // border it left from, and the portal is spent all the same.
    EXPECT_EQ(Slide(RIGHT), Picture({"M . . . . . .", ". . . . _ _ A", ". . . . . . ."}));
    EXPECT_EQ(FindRobot('M')->Health(), 90);
    EXPECT_EQ(Entrance(), WALL_TYPE::BOUNCE);
}

TEST_F(WallPortalTest, DoesNotStrandATravellerThatIsLookingForAFreeCell) {
    // The ghost bumps the left border over a robot, and finds no free cell on its way back to the portal.
    Start({". . . . . . .", "M A . . . . .", ". . . . . . ."});
    Wear(ALIEN_POWER_TYPE::GHOST);
    Board().MoveAlien(LEFT);
    // Waits for the moment above the robot, because the way back must be blocked only after the
    // ghost has turned round there.
    device.WaitUntil([&] { return Hero().m_x == 0; }, "the ghost to reach the robot");
    // Stone portals now fill the rest of the row, so the only way to a free cell leads through the
    // wall portal.
    for (int x = 1; x < GameUtils::BOARD_WIDTH; ++x) Board().ModifyTile({x, 3}, TILE_TYPE::STONE_PORTAL, -1);
    device.WaitUntil([&] { return Board().BoardState() == BOARD_STATE::POST_PLAYER; }, "the slide to end");
    EXPECT_EQ(Hero().Grid(), Vec2i(0, 4));
}

TEST_F(SlideTest, AJumpStrikesALargeRobotOnceForEachCellInReach) {
    Start({". . . . . B B", "A j . . j B B", ". . . . . . ."});
    Slide(RIGHT);
    // The alien lands at (4, 3) and reaches two of the robot's four cells, (5, 3) and (5, 4), so
    // it loses 2 x 10.
    EXPECT_EQ(FindRobot('B')->Health(), 80);
}

TEST_F(SlideTest, ALargeRobotShotDownLeavesAllItsCellsAtOnce) {
    DefineRobot('B', {.hp = 6, .type = MONSTER_TYPE::BOSS});
    Start({". . B B . . .", "A w B B # . .", ". . . . . . ."});
    // The shot kills the robot before the alien gets there, so the slide runs through its cells up
    // to the stone. The kill counts once, not once per cell.
    EXPECT_EQ(Slide(RIGHT), Picture({". . _ _ . . .", "_ _ _ A % . .", ". . . . . . ."}));
    EXPECT_EQ(GameSession::Instance().GetTotalMonsterKills(), 1);
    FinishTurn();
}

TEST_F(SlideTest, EachKindOfPodHitsItsOwnTargets) {
    struct Pod {
        WEAPON_TYPE type;
        int bonus;
        // Lost by the nearest robot, by its neighbour and by the bystander, up to the next turn.
        std::array<int, 3> losses;
    };
    DefineRobot('N', {});
    for (const Pod& pod : {Pod{WEAPON_TYPE::BASIC, 50, {6, 0, 0}}, Pod{WEAPON_TYPE::ULTIMATE, 150, {9, 0, 0}},
                           Pod{WEAPON_TYPE::CHAIN_LIGHTNING, 50, {6, 6, 0}},
                           Pod{WEAPON_TYPE::SPLIT_ATTACK, 50, {9, 9, 9}}, Pod{WEAPON_TYPE::POISON, 0, {6 + 3, 0, 0}}}) {
        SCOPED_TRACE(EnumName(pod.type));
        // The stone portal stops the alien on the pod's cell, so the robots lose health to the
        // shot alone.
        Start({"A w X M . N ."});
        StunRobots();
        At<TileWeapon>(1, 3).SetWeaponType(pod.type, pod.bonus);
        At<TileWeapon>(1, 3).SetWeaponSecondValue(50);
        PlayTurn(RIGHT);
        // Z is not drawn in the picture. It is the bystander, the third entry of the losses.
        const auto loss = [&](char symbol) { return FindRobot(symbol)->MaxHealth() - FindRobot(symbol)->Health(); };
        EXPECT_EQ((std::array{loss('M'), loss('N'), loss('Z')}), pod.losses);
    }
}

TEST_F(SlideTest, PickupsPayAndPoisonOutlastsTheMove) {
    Start({"A p p c $ s X"});
    StunRobots();
    Hero().SetHealth(50);
    Hero().ConsumeMana(10);
    At<TilePotion>(1, 3).SetValue(8);
    // Only the first potion is poisoned. The second heals 20, which gives 50 + 20 - 8 = 62 after
    // the poison's damage.
    At<TilePotion>(1, 3).SetPotionType(POTION_TYPE::POISON, 0);

    PlayTurn(RIGHT);
    EXPECT_EQ(Hero().Health(), 50 + 20 - 8);
    EXPECT_EQ(Hero().Mana().m_min, 13);
    EXPECT_EQ(GameSession::Instance().GetGold(),
              GameTables::LootCollectionData->GetTileGoldValue(TILE_TYPE::SMALL_GOLD, 100));
    EXPECT_EQ(GameSession::Instance().GetTotalSparks(), 1);
    ASSERT_TRUE(Hero().IsPoisoned());

    // Lies just below the alien, which stopped at (5, 3), so the downward slide drinks it and ends
    // the poison.
    Board().ModifyTile({5, 2}, TILE_TYPE::POTION, -1);
    Slide(DOWN);
    EXPECT_FALSE(Hero().IsPoisoned());
}

TEST_F(SlideTest, AFullCrystalFillsTheManaAndIsPlainInItsNextUse) {
    Start({"A c X . . . ."});
    Hero().ConsumeMana(20);
    auto& crystal = At<TileCrystal>(1, 3);
    crystal.MakeFull();
    Slide(RIGHT);
    EXPECT_EQ(Hero().Mana().m_min, 20);
    // The assertion on the address matters: it proves that the used crystal came back from the
    // pool, so the value of 3 shows it was reset.
    ASSERT_EQ(Board().ModifyTile({0, 0}, TILE_TYPE::CRYSTAL, -1), &crystal);
    EXPECT_EQ(crystal.Value(), 3);
}

TEST_F(SlideTest, AnAlienThatDiesOnTheWayStopsInOneCell) {
    Start({"A ~ . M . . ."});
    Hero().SetHealth(1);
    // The lava takes the last health, and the alien still has to end in a single cell instead of
    // between two.
    EXPECT_EQ(Slide(RIGHT), Picture({"_ _ A M . . ."}));
    FinishTurn();
    EXPECT_EQ(Board().BoardState(), BOARD_STATE::GAME_END);
}

TEST_F(SlideTest, FourRidersSweepTheCrossWithoutSpendingTheTurn) {
    DefineRobot('H', {.attack = 5});
    Start({"$ m . A . H ."});
    Board().SummonFourRiders();
    FinishTurn();
    EXPECT_EQ(FindRobot('m'), nullptr);
    // The sweep strikes for 10 and the robot's attack of 5 is never returned: the alien is back in
    // its cell with full health.
    EXPECT_EQ(FindRobot('H')->Health(), 90);
    EXPECT_EQ(Hero().Grid(), Vec2i(3, 3));
    EXPECT_EQ(Hero().Health(), 100);
}

TEST_F(SlideTest, DaggersReachTheirWallsCountAndHitEachRobotOnce) {
    AddWall(RIGHT, 3, 2);
    AddWall(LEFT, 4, 1);
    Start({"* . # . . B B", "A . M # . B B", ". . . . . . ."});
    // Doubles the counts to 4 and 2. The right dagger covers x = 6 to 3 and breaks the stone at 3
    // but misses the robot at 2. The left one covers x = 0 and 1 and breaks the dynamite.
    Board().BoostWallsBounce();
    Board().Start(Board().LaunchWallDaggers());
    device.WaitUntil([&] { return Board().BoardState() == BOARD_STATE::WALL_POWER; }, "the daggers");
    FinishTurn();
    EXPECT_EQ(Look(), Picture({"% . # . . B B", "A . M % . B B", ". . . . . . ."}));
    // The dagger crosses two cells of the large robot and still takes 5 only once.
    EXPECT_EQ(FindRobot('B')->Health(), 95);
    EXPECT_EQ(FindRobot('M')->Health(), 100);
}

}  // namespace
}  // namespace mv
