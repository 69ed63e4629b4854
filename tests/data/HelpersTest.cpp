/*
 * Pins down the results of board geometry, rounding, slow motion, enum names, bars with a limit,
 * and the checks on typed names and addresses. Nearly all of it calls a function and compares the
 * answer with a worked one. Slow motion alone needs the running engine, because it changes the
 * clock that Time shares with everything else.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "foundation/Enum.h"
#include "foundation/FileUtils.h"
#include "foundation/GameUtils.h"
#include "foundation/MinMax.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using enum DIRECTION;

TEST(GameUtils, RangeShapesListTheirCellsInOrder) {
    using enum RANGE_TYPE;
    // The board has 7 columns and 7 rows, numbered 0 to 6, and shapes are clipped to it: a SQUARE
    // around {6, 6} keeps three neighbours of eight. The lists are compared in order, so a change
    // in the order of the search fails too.
    const struct {
        RANGE_TYPE type;
        Vec2i start;
        // With -1, HORIZONTAL from {0, 1} runs to the edge, x from 1 to 6.
        int reach;
        // BESIDE depends on it: facing LEFT gives the cells above and below, facing UP those to
        // the left and right.
        DIRECTION facing;
        bool includeSelf;
        GridList cells;
    } cases[] = {
        {CROSS, {3, 3}, 1, TOTAL, false, {{2, 3}, {4, 3}, {3, 2}, {3, 4}}},
        {CROSS, {3, 3}, 1, TOTAL, true, {{2, 3}, {3, 3}, {4, 3}, {3, 2}, {3, 4}}},
        {SPECIAL_SQUARE, {0, 0}, 2, TOTAL, false, {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}},
        {SQUARE, {6, 6}, 1, TOTAL, false, {{5, 5}, {6, 5}, {5, 6}}},
        {DIAGONAL_LEFT, {3, 3}, 1, TOTAL, false, {{2, 4}, {4, 2}, {5, 1}, {6, 0}}},
        {X_CROSS, {5, 2}, 1, TOTAL, true, {{4, 3}, {5, 2}, {6, 1}, {6, 3}, {4, 1}, {3, 0}}},
        {BESIDE, {3, 3}, 1, LEFT, false, {{3, 2}, {3, 4}}},
        {BESIDE, {3, 3}, 1, UP, false, {{2, 3}, {4, 3}}},
        {HORIZONTAL, {0, 1}, -1, TOTAL, false, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {SELF, {3, 3}, 1, TOTAL, true, {}},
    };
    for (const auto& [type, start, reach, facing, includeSelf, cells] : cases) {
        EXPECT_EQ(GameUtils::GetGridListByRangeType(start.x, start.y, type, reach, facing, includeSelf), cells)
            << EnumName(type);
    }
    // All 49 cells less the start.
    EXPECT_EQ(GameUtils::GetGridListByRangeType(0, 0, ALL, 0, false).size(), 48U);
}

TEST(GameUtils, ListsKeepTheEarlierCell) {
    // Cells of the second list are dropped if the first has them, but repeats within the second
    // stay.
    EXPECT_EQ(GameUtils::CombineTwoGridLists({{1, 1}}, {{1, 1}, {2, 2}, {2, 2}}), GridList({{1, 1}, {2, 2}, {2, 2}}));
    // The distances from {3, 3} are 3, 1, 3 and 1, so both searches below meet a tie, and the
    // earlier cell wins. With no cells the start itself comes back.
    const GridList cells{{0, 3}, {3, 4}, {6, 3}, {2, 3}};
    EXPECT_EQ(GameUtils::GetGridByDistance(DISTANCE_TYPE::NEAREST, {3, 3}, cells), Vec2i(3, 4));
    EXPECT_EQ(GameUtils::GetGridByDistance(DISTANCE_TYPE::FARTHEST, {3, 3}, cells), Vec2i(0, 3));
    EXPECT_EQ(GameUtils::GetGridByDistance(DISTANCE_TYPE::NEAREST, {3, 3}, {}), Vec2i(3, 3));
}

TEST(GameUtils, DirectionsAndPositions) {
    // The diagonals are the limits: going counterclockwise, a quarter owns the angle it begins
    // with, so 45 is already UP and 135 already LEFT. NAN fits no quarter and gives TOTAL.
    const std::pair<float, DIRECTION> swipes[] = {{45, UP},     {-45, RIGHT}, {135, LEFT},
                                                  {-180, LEFT}, {-135, DOWN}, {NAN, TOTAL}};
    for (const auto& [angle, direction] : swipes)
        EXPECT_EQ(GameUtils::GetTouchDirectionFromAngle(angle), direction) << angle;

    EXPECT_EQ(GameUtils::GetMoveDirection(1, 1), RIGHT);
    EXPECT_EQ(GameUtils::RotateDirectionCCW(UP), LEFT);
    EXPECT_EQ(GameUtils::GetOppositeDirection(TOTAL), UP);
    // The first direction is relative to the second: left of someone facing right is up, one row
    // higher.
    EXPECT_EQ(GameUtils::GetMoveFromDirectionWithFacing(LEFT, RIGHT), Vec2i(0, 1));
    EXPECT_EQ(GameUtils::GetMaxTileLength({0, 3}, LEFT, UP), 0);
    // UP while facing RIGHT means right, and from column 0 there are six more columns.
    EXPECT_EQ(GameUtils::GetMaxTileLength({0, 3}, UP, RIGHT), 6);
    EXPECT_EQ(GameUtils::GetTilePosition(2, 5, {2, 2}), Vec2(205, 451));
    EXPECT_EQ(GameUtils::ConvertPositionToTile({205, 287}), Vec2i(2, 4));
    // Two columns wide from column 6 would need a column 7.
    EXPECT_FALSE(GameUtils::IsTileWithinBoundary(6, 0, {2, 2}));
}

TEST(GameUtils, TheTwoPercentagesRoundUpAndDiffer) {
    EXPECT_EQ(GameUtils::GetValueByPercentage(50, 3), 2);
    // Rounding up goes towards the larger number: -3.5 becomes -3, not -4.
    EXPECT_EQ(GameUtils::GetStatPercentage(-7, 50), -3);
    // 0.3 is a little too large in single precision.
    EXPECT_EQ(GameUtils::GetValueByPercentage(100, 30), 31);
    // The same input as above gives 30 here, so exchanging one function for the other can shift a
    // result by one.
    EXPECT_EQ(GameUtils::GetStatPercentage(100, 30), 30);
}

using SlowMotion = EngineTest;

TEST_F(SlowMotion, SlowsTheClockAndRestoresItInRealTime) {
    GameUtils::BeginSlowMo(0.2F, 0.1F, 1.F, 0.F);
    hands.Wait(0.5F);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2F);
    // At a fifth of the speed, the 1.4 seconds waited are about 0.3 on the slowed clock, too few
    // for a restore that counted by it.
    hands.Wait(0.9F);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.F);
}

TEST(Enum, NamesValuesAndNumbersTheRest) {
    EXPECT_EQ(EnumName(TILE_TYPE::ALL_TILES), "ALL_TILES");
    EXPECT_EQ(LowerEnumName(FOLLOW_US_TYPE::TWITTER), "twitter");
    // A value without a name gives its number, also when negative or far beyond the named ones.
    EXPECT_EQ(EnumName(static_cast<DIRECTION>(9)), "9");
    EXPECT_EQ(EnumName(static_cast<DIRECTION>(-1)), "-1");
    EXPECT_EQ(EnumName(static_cast<DIRECTION>(500)), "500");
}

TEST(MinMax, CarriesTheExcessAndStopsAtZeroUnlessNegative) {
    // The result is the new total less the maximum: 3 + 6 is one short of 10, 3 + 7 fills it, and
    // 3 + 9 leaves 2 to carry over.
    EXPECT_EQ(MinMax(3, 10).AddOver(6), -1);
    EXPECT_EQ(MinMax(3, 10).AddOver(7), 0);
    EXPECT_EQ(MinMax(3, 10).AddOver(9), 2);

    MinMax bar(10);
    bar.Substract(15);
    EXPECT_EQ(bar.GetMin(true), 0);
    // The earlier 15 stopped at 0 and left no debt, so taking 5 more now gives -5. The percentage
    // still stays at 0.
    bar.m_negative = true;
    bar.Substract(5);
    EXPECT_EQ(bar.GetMin(true), -5);
    EXPECT_EQ(bar.GetPercent(), 0.F);
}

TEST(MinMax, ACopyNeverGoesBelowZero) {
    MinMax source(10);
    source.m_negative = true;
    // The copy takes the limits but not m_negative. With it, 10 - 15 would give -5.
    MinMax copy(source);
    copy.Substract(15);
    EXPECT_EQ(copy.GetMin(true), 0);
    EXPECT_EQ(copy.GetMax(), 10);
}

TEST(FileUtils, ChecksTypedNamesAndAddresses) {
    // Letters of different scripts and digits pass. Spaces, underscores, line ends and broken
    // UTF-8 do not.
    for (const char* name : {"Zed42", "외계인", "外星人", "Élan"}) EXPECT_TRUE(FileUtils::IsNameValid(name)) << name;
    for (const char* name : {"", "a b", "a_b", "a\n", "\xFF"}) EXPECT_FALSE(FileUtils::IsNameValid(name)) << name;
    for (const char* email : {"A.B@example.com", "x+y@a-b.c.org"}) EXPECT_TRUE(FileUtils::IsEmailValid(email)) << email;
    for (const char* email :
         {"a..b@example.com", "a@example", "a@-x.com", "@x.com", "a@b@x.com", "a@x.com.", "a b@x.com"}) {
        EXPECT_FALSE(FileUtils::IsEmailValid(email)) << email;
    }
    EXPECT_EQ(FileUtils::TrimMultipleSpaces("a   b  cc d"), "a b cc d");
}

}  // namespace
}  // namespace mv
