/*
 * Draws from the queues for a level's first fill, its refills and its items, and checks what comes
 * out in which order. A test builds a LevelData, mostly with LevelWith, makes DropQueues from it
 * and draws with Take. Drawing uses up the queue, so successive calls continue one another until
 * UpdateDropsetData moves on to another wave. Fixed sets are compared drop by drop, shuffled ones
 * by counts and gaps.
 */
#include "game/level/DropQueues.h"

#include <gmock/gmock.h>

#include "driver/LogWatch.h"

namespace mv {
namespace {

using enum TILE_TYPE;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Kinds = std::vector<TILE_TYPE>;

// Gives every wave the same two sets. The special lists are sized to match, with empty entries, so
// that each wave has one at its index.
LevelData LevelWith(const DropSetData& refill, const DropSetData& items = {false, {{POTION}}}, int waves = 1) {
    LevelData level;
    level.m_dropsetList.assign(waves, refill);
    level.m_obstacleDropsetList.assign(waves, items);
    level.m_specialDropsetList.resize(waves);
    level.m_specialObstacleDropsetList.resize(waves);
    return level;
}

Kinds Take(DropQueues& queues, DropTile (DropQueues::*next)(), int count) {
    Kinds kinds;
    while (std::ssize(kinds) < count) kinds.push_back((queues.*next)().TileType);
    return kinds;
}

TEST(DropQueues, SowsTheArrowsAFewDropsApartInEveryPass) {
    const LevelData level = LevelWith({false, {{TILE, 10}, {DIRECTION, 2}}});
    DropQueues queues(level, 8);
    for (int pass = 0; pass < 30; ++pass) {
        // Must be exactly one pass, 10 tiles and 2 arrows, or the later rounds would straddle two
        // passes.
        const Kinds drops = Take(queues, &DropQueues::NextRefill, 12);
        ASSERT_EQ(std::ranges::count(drops, DIRECTION), 2);
        const auto first = std::ranges::find(drops, DIRECTION);
        const auto second = std::find(first + 1, drops.end(), DIRECTION);
        EXPECT_THAT(first - drops.begin(), testing::AnyOf(2, 3, 4));
        // Counts the drops between the arrows: at places 3 and 7 there are 7 - 3 - 1 = 3.
        EXPECT_THAT(second - first - 1, testing::AnyOf(2, 3, 4));
    }
}

TEST(DropQueues, AFixedSetKeepsItsOrderAndGetsNoSpecialsInItsFirstPassOnly) {
    LevelData level = LevelWith({true, {{POTION}, {TILE, 2}, {WEAPON}}});
    level.m_specialDropsetList[0].m_specialDropList = {{0, 0, {BIG_GOLD}}, {1, 0, {BIG_SPARK}}};
    DropQueues queues(level, 8);
    // The set is 4 drops long, so the fifth opens the second pass, where the spark is due. The
    // gold was due at the start of the first pass and does not appear.
    EXPECT_THAT(Take(queues, &DropQueues::NextRefill, 5), ElementsAre(POTION, TILE, TILE, WEAPON, BIG_SPARK));
}

TEST(DropQueues, AWaveWithoutASetGoesOnWithTheLast) {
    LevelData level = LevelWith({false, {{TILE, 3}}}, {false, {{POTION}}}, 2);
    level.m_dropsetList[1] = {false, {{CRYSTAL, 3}}};
    DropQueues queues(level, 8);
    queues.UpdateDropsetData(1);
    // The lists end at index 1, so this wave has no set.
    queues.UpdateDropsetData(2);
    EXPECT_THAT(Take(queues, &DropQueues::NextRefill, 7), Each(CRYSTAL));
}

TEST(DropQueues, PastTheLootLimitOneLootItemAPassStillDropsAlsoInANewWave) {
    const LevelData level = LevelWith({false, {{TILE}}}, {true, {{BIG_SPARK, 4}, {POTION, 3}}}, 2);
    DropQueues queues(level, 2);
    // Two sparks reach the limit of 2, the other two are passed over, and the potions follow. The
    // new wave below does not lift the limit: it yields one spark, then its three potions.
    EXPECT_THAT(Take(queues, &DropQueues::NextItem, 4), ElementsAre(BIG_SPARK, BIG_SPARK, POTION, POTION));
    queues.UpdateDropsetData(1);
    EXPECT_THAT(Take(queues, &DropQueues::NextItem, 4), ElementsAre(BIG_SPARK, POTION, POTION, POTION));
}

TEST(DropQueues, AnItemQueueOfLootAloneFallsBackOnSmallGold) {
    const LevelData level = LevelWith({false, {{TILE}}}, {false, {{BIG_SPARK, 5}}});
    DropQueues queues(level, 1);
    EXPECT_THAT(Take(queues, &DropQueues::NextItem, 3), ElementsAre(BIG_SPARK, SMALL_GOLD, SMALL_GOLD));
}

TEST(DropQueues, FaultyListsGiveTilesAndAWarning) {
    LogWatch log;
    LevelData level;
    level.m_initialDropset = {true, {{POTION}, {WEAPON}}};
    level.m_dropsetList = {{false, {{DIRECTION, 4}}}, {false, {{TILE}}}};
    level.m_specialDropsetList = {{}, {{{0, 99, {BIG_GOLD}}}}};
    DropQueues queues(level, 8);
    const auto expectWarned = [&log](const Kinds& drops, const Kinds& expected) {
        EXPECT_EQ(drops, expected);
        EXPECT_THAT(log.TakeWarnings(), Not(IsEmpty()));
    };
    // Clears what building the queues has logged, so that each check below needs a warning of its
    // own.
    log.TakeWarnings();
    expectWarned(Take(queues, &DropQueues::NextInitial, 3), {POTION, WEAPON, POTION});
    expectWarned(Take(queues, &DropQueues::NextRefill, 2), {TILE, TILE});
    expectWarned(Take(queues, &DropQueues::NextItem, 2), {TILE, TILE});
    queues.UpdateDropsetData(1);
    // The special drop asks for place 99 in a set of one tile, and comes right after that tile.
    expectWarned(Take(queues, &DropQueues::NextRefill, 2), {TILE, BIG_GOLD});
}

}  // namespace
}  // namespace mv
