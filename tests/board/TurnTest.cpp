/*
 * Plays whole turns and checks what happens around the slide: the order of the board's states, the
 * walking walls, refills, waves, robots' powers, the player's passives, and the revert of a turn.
 * TurnTest adds helpers for poison, further waves and recorded game results, and RevertTest
 * extends it with the equipment that lets a turn be taken back. Waves, passives, features and
 * robot definitions must be in place before the board starts, and poison, stuns and piece values
 * follow on the running board. Several tests count events or compare frame times, because doing
 * something twice would leave the same picture.
 */
#include <set>
#include <tuple>

#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "board/walls/WallManager.h"
#include "data/levels/LootCollectionData.h"
#include "data/powers/Power.h"
#include "engine/core/Time.h"
#include "game/level/LevelManager.h"
#include "support/BoardTest.h"

namespace mv {
namespace {

using enum DIRECTION;
using ACTIVE = ACTIVE_MONSTER_POWER_TYPE;
using PASSIVE = PASSIVE_MONSTER_POWER_TYPE;
using testing::ElementsAre;

class TurnTest : public BoardTest {
protected:
    int Turn() const { return Manager().Level().CurrentTurn(); }
    static void Poison(Tile& unit, int damage) {
        // The poison never runs out by itself, so it strikes at every upkeep the test plays.
        unit.AddStatusEffect({STATUS_EFFECT_TYPE::POISON, StatusEffect::ENDLESS, damage}, false);
    }
    // The list and the count have to grow together. Call this before the start.
    void AddWave(const std::vector<LevelMonsterData>& monsters) {
        level.m_monsterLists.push_back(monsters);
        ++level.m_totalWaves;
    }
    void RecordResults() {
        // Keeps every result in order, so a test that expects one element also proves that the
        // game ended only once.
        Board().GameOverCallback.Subscribe(&Manager(), [this](bool win) { results.push_back(win); });
    }

    std::vector<bool> results;
};

TEST_F(TurnTest, PassesThroughEveryStateAndWalksTheWallsClockwise) {
    DefineRobot('H', {.attack = 4});
    for (const auto& [side, index] : {WallSlot{UP, 6}, {RIGHT, 6}, {RIGHT, 0}, {DOWN, 0}, {LEFT, 6}})
        AddWall(side, index, 1);
    Start({"A . X . . H ."});
    std::vector<BOARD_STATE> states;
    Board().StateChangedCallback.Subscribe(&Manager(), [&](BOARD_STATE state) {
        // Drops a repeated report of the same state, so that the list holds the changes alone.
        if (states.empty() || states.back() != state) states.push_back(state);
    });

    PlayTurn(RIGHT);
    using enum BOARD_STATE;
    EXPECT_THAT(states,
                ElementsAre(MOVING, POST_PLAYER, TILE_FILLING, MONSTER_ATTACK, MONSTER_ACTIVATE_POWER, UPKEEP, PLAYER));
    EXPECT_EQ(Turn(), 2);
    EXPECT_EQ(Hero().Health(), 96);
    EXPECT_NE(FindRobot('H')->Grid(), Vec2i(5, 3));
    // Each wall has moved one slot, corners included: the last slot on top goes to (RIGHT, 6),
    // (RIGHT, 6) to 5, (RIGHT, 0) to (DOWN, 6), (DOWN, 0) to (LEFT, 0), and (LEFT, 6) to (UP, 0).
    for (const auto& [side, index] : {WallSlot{RIGHT, 6}, {RIGHT, 5}, {DOWN, 6}, {LEFT, 0}, {UP, 0}}) {
        EXPECT_NE(Board().GetWall(side, index), nullptr) << EnumName(side) << index;
    }
}

TEST_F(TurnTest, WallsWalkAnticlockwiseAroundTheCorners) {
    for (const auto& [side, index] : {WallSlot{UP, 0}, {RIGHT, 6}, {DOWN, 6}, {LEFT, 0}, {LEFT, 3}})
        AddWall(side, index, 1);
    Start({"A . . . . . ."});
    Board().MoveBounceWalls(/*clockwise=*/false);
    // The reverse walk: (UP, 0) goes to (LEFT, 6), (RIGHT, 6) to (UP, 6), (DOWN, 6) to (RIGHT, 0),
    // (LEFT, 0) to (DOWN, 0), and (LEFT, 3) to 2.
    for (const auto& [side, index] : {WallSlot{LEFT, 6}, {UP, 6}, {RIGHT, 0}, {DOWN, 0}, {LEFT, 2}}) {
        EXPECT_NE(Board().GetWall(side, index), nullptr) << EnumName(side) << index;
    }
}

TEST_F(TurnTest, AWallComesBackFromItsPoolWithoutThornOrBoost) {
    Start({"A . . . . . ."});
    WallManager& walls = *Board().m_wallManager;
    WallBounce& bounce = walls.GetWallBounceFromPool({UP, 0}, 2);
    WallPortal& portal = walls.GetWallPortalFromPool({UP, 1});
    bounce.SetIsBounceBoost(true);
    for (WallBase* wall : std::array<WallBase*, 2>{&bounce, &portal}) {
        BoardManager::SpawnWallThorn(*wall, 9);
        walls.AddWallToPool(*wall);
    }

    // The checks below mean something only if the pools hand back the same two objects, hence the
    // comparison of addresses.
    ASSERT_EQ(&walls.GetWallBounceFromPool({DOWN, 0}, 3), &bounce);
    ASSERT_EQ(&walls.GetWallPortalFromPool({DOWN, 1}), &portal);
    EXPECT_EQ(bounce.BounceCount(), 3);
    EXPECT_FALSE(bounce.HasThorn());
    EXPECT_FALSE(portal.HasThorn());
}

TEST_F(TurnTest, APresetMakesPlainArrowsOfHoverArrows) {
    Describe({"A . R . . . ."});
    // StartLevel builds the board from the preset itself. In tests that use Start, R does stand
    // for a hover arrow.
    StartLevel();
    EXPECT_EQ(Look(), Picture({"A . > . . . ."}));
}

TEST_F(TurnTest, ARefillTakesMorePiecesThanTheirPoolHolds) {
    const std::string_view empty = "_ _ _ _ _ _ _";
    Start({empty, empty, "_ _ _ A _ _ _", empty, empty});
    Board().SetDropTileType(TILE_TYPE::SMALL_GOLD);
    Board().RefillAllTiles(0);
    FinishTurn();
    // Five rows of seven cells minus the alien's own.
    EXPECT_EQ(Board().GetTilesByType(TILE_TYPE::SMALL_GOLD).size(), 34U);
}

TEST_F(TurnTest, TheRefillClosesInOnTheAlienFromBothSides) {
    Start({"$ _ p _ c . _", "p A . X _ c _", ". . _ . . . ."});
    Slide(RIGHT);
    // In the alien's row both sides move towards it: the potion goes from x = 0 to 1 and the
    // crystal from 5 to 4. The other rows move right here. New pieces, shown as o, enter at the
    // ends that come free.
    EXPECT_EQ(Look(), Picture({"o o o $ p c .", "o p A X c o o", "o . . . . . ."}));
}

TEST_F(TurnTest, AForcedKindLastsOneRefill) {
    Start({"A . . X . . ."});
    StunRobots();
    // Holds for the next refill only: the first swipe brings potions into both freed cells, the
    // second brings the usual drops again.
    Board().SetDropTileType(TILE_TYPE::POTION);
    PlayTurn(RIGHT);
    EXPECT_EQ(Look(), Picture({"p p A X . . ."}));
    PlayTurn(LEFT);
    EXPECT_EQ(Look(), Picture({"A X . . . o o"}));
}

TEST_F(TurnTest, TappingAnArrowCostsManaOncePerChoice) {
    stats.m_mana = 2;
    Start({"A . ^ . ^ . ."});
    int refusals = 0;
    Board().NotEnoughManaCallback.Subscribe(&Manager(), [&] { ++refusals; });
    // The first tap on x = 2 costs 1 mana and the second is free, as the arrow is still the chosen
    // one. x = 4 costs the other 1, and coming back to x = 2 is a new choice that can't be paid.
    for (const int x : {2, 2, 4, 2}) device.TapAt(WorldPoint(x, 3));
    EXPECT_EQ(Look(), Picture({"A . v . > . ."}));
    EXPECT_EQ(Hero().Mana().m_min, 0);
    EXPECT_EQ(refusals, 1);
}

TEST_F(TurnTest, AWaveClearedInTheMonstersPhaseStartsOneUpkeep) {
    const LevelMonsterData robot = DefineRobot('N', {});
    AddWave({robot});
    AddWave({robot});
    // The waiting tower makes the phase run although no monster is left.
    Start({"T . . . . . .", ". . . . . . .", ". . . . . . .", "A m X . . . .", ". . . . . . .", ". . . . . . .",
           ". . . . . . ."});
    Poison(Hero(), 1);
    PlayTurn(RIGHT);
    EXPECT_EQ(Manager().Level().CurrentWave(), 1);
    // One upkeep raises the turn from 1 to 2 and lets the poison take 1 health. A second one would
    // show in both numbers.
    EXPECT_EQ(Turn(), 2);
    EXPECT_EQ(Hero().Health(), 99);
}

TEST_F(TurnTest, TheLastKillWinsOnce) {
    level.m_monsterLists = {{DefineRobot('m', {.hp = 1})}};
    StartLevel();
    RecordResults();
    Poison(*FindRobot('m'), 1);
    PlayTurn(RIGHT);
    // Leaves time for a second report of the win, which would add another element.
    device.Wait(1);
    EXPECT_THAT(results, ElementsAre(true));
}

TEST_F(TurnTest, NoSwipeIsTakenWhileAPoisonKillWaitsForItsRefill) {
    Start({"A X . . m . ."});
    StunRobots();
    Poison(*FindRobot('m'), 10);
    Slide(RIGHT);
    // The poison kills the robot at the upkeep, so the player's state begins while its cell is
    // still empty.
    device.WaitUntil([&] { return Board().BoardState() == BOARD_STATE::PLAYER; }, "the player's state");
    Board().MoveAlien(UP);
    // The swipe is dropped: the state does not become MOVING, and the alien stays in its cell
    // until the refill is done.
    EXPECT_EQ(Board().BoardState(), BOARD_STATE::PLAYER);
    FinishTurn();
    EXPECT_EQ(Hero().Grid(), Vec2i(0, 3));
    EXPECT_NE(Board().TileAt({4, 3}), nullptr);
}

TEST_F(TurnTest, DyingWithARefillPendingIsOneLossAndARevivalSpendsNoTurn) {
    Start({"A X . . m . ."});
    StunRobots();
    RecordResults();
    Poison(*FindRobot('m'), 10);
    // Kills the alien in the same upkeep that kills the robot, so the loss meets a refill that has
    // yet to run.
    Poison(Hero(), 100);
    PlayTurn(RIGHT);
    // Long enough for the pending refill to finish, and for a second loss to show if it raised
    // one.
    device.Wait(4);
    EXPECT_THAT(results, ElementsAre(false));

    Board().ReviveAlien();
    device.Wait(2);
    FinishTurn();
    EXPECT_EQ(Hero().Health(), 100);
    // The upkeep before the death already counted turn 2, and the revival adds none.
    EXPECT_EQ(Turn(), 2);
}

TEST_F(TurnTest, APowerWithoutATargetDoesNotHurryTheOtherRobots) {
    DefineRobot('F', {.active = ACTIVE::ARROW_FREEZER});
    Start({"M . M . A X F"});
    std::vector<std::int64_t> actedAt;
    // Each entry into this state belongs to one robot whose turn it is, so the gaps between the
    // frames tell how long each one took.
    Board().StateChangedCallback.Subscribe(&Manager(), [&](BOARD_STATE state) {
        if (state == BOARD_STATE::MONSTER_ACTIVATE_POWER) actedAt.push_back(Time::Frame());
    });
    At<TileMonster>(6, 3).ActivePower()->m_isDynamic = true;
    PlayTurn(RIGHT);

    // The bystander, the freezer, the other two, and the empty queue.
    ASSERT_EQ(actedAt.size(), 5U);
    // There is no arrow to freeze, so the next robot follows one frame later. That haste must not
    // carry over: the two robots after it each take more than 20 frames.
    EXPECT_EQ(actedAt[2] - actedAt[1], 1);
    EXPECT_GT(actedAt[3] - actedAt[2], 20);
    EXPECT_GT(actedAt[4] - actedAt[3], 20);
}

TEST_F(TurnTest, ADasherPloughsUpToTheAlienOrAStonePortal) {
    DefineRobot('H', {.attack = 10, .type = MONSTER_TYPE::BOSS, .active = ACTIVE::DASH, .value = 150});
    Start({". . $ # . H H", "A . . . . H H", ". . . . . . ."});
    PlayTurn(LEFT);
    // The two by two robot clears everything in both of its rows and stops beside the alien.
    EXPECT_EQ(Look(), Picture({". H H _ _ _ _", "A H H _ _ _ _", ". . . . . . ."}));
    // A plain blow of 10, and the dash at 150 percent of it, which is 15.
    EXPECT_EQ(Hero().Health(), 100 - 10 - 15);

    // Replaces the large H with one of a single cell. It clears the gold on its way and stops in
    // front of the stone portal.
    DefineRobot('H', {.active = ACTIVE::DASH});
    Start({"A . X . $ . H"});
    PlayTurn(LEFT);
    EXPECT_EQ(Look(), Picture({"A . X H _ _ _"}));
}

TEST_F(TurnTest, ADashThatStartsAfterTheAliensDeathLeavesNoCellBehind) {
    DefineRobot('B', {.type = MONSTER_TYPE::BOSS, .active = ACTIVE::DASH});
    // Its dash deals 10 x 1000 percent = 100, which is the alien's whole health.
    DefineRobot('H', {.attack = 10, .active = ACTIVE::DASH, .value = 1000});
    Start({"B B . X . . .", "B B . A . . H", ". . . . . . ."});
    PlayTurn(UP);
    ASSERT_TRUE(Hero().IsDied());
    // The large robot has moved one column as a whole and its old column is empty, so no cell
    // still points to it. Nothing is refilled while the game is over.
    EXPECT_EQ(Look(), Picture({"_ B B X . . .", "_ B B A H _ _", ". . . . . . ."}));

    // The revival has to take the interrupted turn to its end, with the emptied cells still open.
    Board().ReviveAlien();
    device.Wait(2);
    FinishTurn();
    EXPECT_TRUE(Board().IsPlayerPhase());
}

TEST_F(TurnTest, ARocketBlastsTilesAndTheAlienButNotRobots) {
    Start({"$ M . . . . .", "A . . T # . .", ". p . . . . ."});

    // Flies left from (5, 3) with a damage of 12 and bursts over a square of range 1.
    Board().LaunchRobotRocket(At(5, 3), LEFT, 12, {RANGE_TYPE::SQUARE, 1}, std::nullopt);
    device.WaitUntil([&] { return Board().BoardState() == BOARD_STATE::POST_PLAYER; }, "the blast");
    // The blast is centred on (1, 3), just before the alien, and covers columns 0 to 2 of rows 2
    // to 4. The robot inside it stays. On the way the stone is broken and the tower is not.
    EXPECT_EQ(Look(), Picture({"_ M _ . . . .", "A _ _ T _ . .", "_ _ _ . . . ."}));
    EXPECT_EQ(Hero().Health(), 88);
}

TEST_F(TurnTest, TowersFireThroughPiecesAndTrappersShockTheCellAhead) {
    DefineRobot('H', {.attack = 8, .passive = PASSIVE::TRAPPER, .value = 50});
    Start({". H . . . T .", "A . . # . . T", ". . . . . . ."});
    // The shocked cell is the one ahead of the robot, so facing down from (1, 4) it is (1, 3), on
    // the alien's path.
    FindRobot('H')->SetSpriteFacing(DOWN);
    Slide(RIGHT);
    // Half of the robot's attack of 8.
    EXPECT_EQ(Hero().Health(), 96);
    // Keeps the robot's own attack out of the second sum, which leaves the tower in the alien's
    // row as the one that hits.
    StunRobots();
    FinishTurn();
    EXPECT_EQ(Hero().Health(), 96 - TOWER_DAMAGE);
}

TEST_F(TurnTest, CrystalsAreCrackedWhileTheirEnemyLives) {
    DefineRobot('H', {.hp = 10, .passive = PASSIVE::DISABLE_CRYSTAL});
    Start({"A c H c X . ."});
    Hero().ConsumeMana(10);
    Slide(RIGHT);
    // The first crystal gives nothing because the robot still lives. The strike kills it, and the
    // second crystal adds 3 to the 10 that were left.
    EXPECT_EQ(Hero().Mana().m_min, 13);
}

TEST_F(TurnTest, TheUpkeepKeepsUpTheFeaturesAndMimickedPortalsLeakNoPair) {
    level.m_boardFeature =
        static_cast<BOARD_FEATURE>(ToInt(BOARD_FEATURE::BOARD_PORTAL) | ToInt(BOARD_FEATURE::TILE_JUMPER));
    Start({". ? . . . @ X", "A @ . . . . .", ". j . . . j ."});
    StunRobots();
    // Leaves a jumper without its partner. The swipe meanwhile touches a portal beside a mimic,
    // which gives the upkeep a surplus portal to deal with.
    Board().DestroyTile(&At(5, 2), DESTROYED_EFFECT_TYPE::NONE);
    PlayTurn(RIGHT);
    for (const TILE_TYPE type : {TILE_TYPE::PORTAL, TILE_TYPE::JUMP}) {
        const std::vector<Tile*> pair = Board().GetTilesByType(type);
        ASSERT_EQ(pair.size(), 2U) << Look();
        EXPECT_EQ(static_cast<PairedTile*>(pair[0])->Partner(), pair[1]);
        // The number 0 is in use again for each kind, so the pairs that went away gave theirs
        // back.
        EXPECT_EQ(static_cast<PairedTile*>(pair[0])->Pair(), 0);
    }
}

TEST_F(TurnTest, PairsBeyondTheFreeNumbersAreLinkedWithoutOne) {
    level.m_boardFeature =
        static_cast<BOARD_FEATURE>(ToInt(BOARD_FEATURE::BOARD_PORTAL) | ToInt(BOARD_FEATURE::TILE_JUMPER));
    // One pair more than there are numbers, for each kind, so exactly one pair has to go without.
    level.m_boardPortalPairs = GameUtils::MAX_PORTAL_COUNT + 1;
    level.m_tileJumperPairs = GameUtils::MAX_TILE_JUMPER_COUNT + 1;
    const std::array kinds{std::tuple{TILE_TYPE::PORTAL, level.m_boardPortalPairs, "tile_portal_broken"},
                           std::tuple{TILE_TYPE::JUMP, level.m_tileJumperPairs, "tile_jump_0"}};
    // Answers one piece of each kind that has no pair number.
    const auto expectPairs = [&] {
        std::vector<PairedTile*> unnumbered;
        for (const auto& [type, wanted, sprite] : kinds) {
            const std::vector<Tile*> tiles = Board().GetTilesByType(type);
            EXPECT_EQ(std::ssize(tiles), 2 * wanted) << Look();
            int withoutNumber = 0;
            for (Tile* tile : tiles) {
                auto* paired = static_cast<PairedTile*>(tile);
                if (paired->Partner() == nullptr) ADD_FAILURE() << EnumName(type) << " without a partner";
                if (paired->Pair() != PairedTile::NO_PAIR) continue;
                EXPECT_EQ(paired->SpriteName(), sprite);
                if (paired->Partner()) EXPECT_EQ(paired->Partner()->Pair(), PairedTile::NO_PAIR);
                ++withoutNumber;
                unnumbered.push_back(paired);
            }
            EXPECT_EQ(withoutNumber, 2) << EnumName(type);
            // Both halves of the pair were added, and one is kept: with 2 found, the list shrinks
            // by 2 - 1. Destroying both would leave no survivor to pair up again.
            unnumbered.resize(unnumbered.size() - withoutNumber + 1);
        }
        return unnumbered;
    };
    Start({"A . . . . . X"});
    StunRobots();
    PlayTurn(RIGHT);
    const std::vector<PairedTile*> unnumbered = expectPairs();

    // Every number is still taken, so each survivor's new partner has none either.
    for (PairedTile* tile : unnumbered) Board().DestroyTile(tile, DESTROYED_EFFECT_TYPE::NONE);
    PlayTurn(LEFT);
    expectPairs();
    log.TakeWarnings();
}

TEST_F(TurnTest, StonePortalsAndUnitsAreNeverReplaced) {
    Start({"A X M X . . ."});
    EXPECT_EQ(Board().ModifyTile({1, 3}, TILE_TYPE::POTION, -1), nullptr);
    EXPECT_EQ(Board().SpawnLavaTile({0, 3}, 5), nullptr);
    EXPECT_EQ(Board().SpawnRobotTower({2, 3}, 5), nullptr);
    // One end falls on a stone portal, so neither end may appear: the plain tile at (4, 3) has to
    // stay as well.
    Board().SpawnPortalPair({3, 3}, {4, 3}, 0.2f);
    Board().MoveToTargetTile(At(2, 3), {3, 3}, true);
    EXPECT_EQ(Look(), Picture({"A X M X . . ."}));
}

TEST_F(TurnTest, OnlyPiecesOfOneCellAreSwapped) {
    Start({". . . . . B B", "A $ m _ . B B", ". . . . . . ."});
    // The only swap of the three that goes through. The second meets a cell of a large robot, the
    // third an empty cell, and both leave the board as it was.
    Board().SwapTile({1, 3}, {2, 3});
    Board().SwapTile({4, 3}, {5, 3});
    Board().SwapTile({0, 3}, {3, 3});
    FinishTurn();
    EXPECT_EQ(Look().rows[1], "Am$_.BB");
}

TEST_F(TurnTest, AShuffleKeepsEveryPieceHoweverCrowdedTheBoard) {
    Start({"_ _ $ . . . A", "B B B B B B .", "B B B B B B .", "B B B B B B p", "B B B B B B .", "B B B B . . .",
           "B B B B . . #"});
    // Sorts the letters of the whole board, so two boards compare equal when they hold the same
    // pieces, wherever these lie.
    const auto census = [&] {
        std::string letters;
        for (const std::string& row : Look().rows) letters += row;
        std::ranges::sort(letters);
        return letters;
    };
    const Picture before = Look();
    const std::string pieces = census();
    // Repeats the shuffle, as each round draws its own arrangement. Eight large robots leave few
    // places to move them to.
    for (int round = 0; round < 10; ++round) {
        Board().ShuffleBoard(true, 0.1f);
        device.Wait(0.2f);
        FinishTurn();
        EXPECT_EQ(census(), pieces);
    }
    // Without this a shuffle that did nothing would pass.
    EXPECT_NE(Look(), before);
}

CardPassive Passive(CARD_PASSIVE_TYPE type, int value) {
    CardPassive passive;
    passive.m_passiveType = type;
    passive.m_passiveValue = value;
    return passive;
}

TEST_F(TurnTest, RegenerationOfPeriodTwoFiresAtEveryThirdUpkeep) {
    CardPassive regeneration = Passive(CARD_PASSIVE_TYPE::REGEN_HP, 5);
    // A period of 2 leaves two quiet upkeeps between two heals: 5 health come at turn 3 and again
    // at turn 6.
    regeneration.m_turns = 2;
    EquipPassive(regeneration);
    Start({"A X . . . . ."});
    StunRobots();
    Hero().SetHealth(50);
    std::vector<int> health;
    for (int turn = 2; turn <= 6; ++turn) {
        PlayTurn(RIGHT);
        health.push_back(Hero().Health());
    }
    EXPECT_THAT(health, ElementsAre(50, 55, 55, 55, 60));
}

TEST_F(TurnTest, TravelledTilesRaisePotionsWhoseOverflowBecomesMana) {
    CardPassive bonus = Passive(CARD_PASSIVE_TYPE::BUFF_TILE_PROP, 4);
    bonus.m_tileType = TILE_TYPE::POTION;
    auto everyTwoCoins = std::make_unique<ConditionTileTravelled>();
    everyTwoCoins->m_tileType = TILE_TYPE::SMALL_GOLD;
    everyTwoCoins->m_tilesTravelled = 2;
    everyTwoCoins->m_repeatable = true;
    // The condition takes over the object given up by release, so nothing else may delete it.
    bonus.m_condition = OwnedCondition(everyTwoCoins.release());
    EquipPassive(bonus);
    EquipPassive(Passive(CARD_PASSIVE_TYPE::POTION_OVERFLOW, 0));
    Start({"A $ $ $ $ $ p"});
    Hero().SetHealth(Hero().MaxHealth() - 22);
    // Empties the mana, so what is found at the end comes from the overflow alone.
    Hero().ConsumeMana(Hero().Mana().m_min);

    Slide(RIGHT);
    EXPECT_EQ(Hero().Health(), Hero().MaxHealth());
    // Five coins complete two pairs, and each raises the potion of 20 by 4. Of the 28, 22 fill the
    // missing health and 6 become mana.
    EXPECT_EQ(Hero().Mana().m_min, 20 + 2 * 4 - 22);
}

TEST_F(TurnTest, PassivesFollowWallHitsAndLowHealth) {
    CardPassive onBounce = Passive(CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT, 50);
    onBounce.m_statType = UNIT_STAT_TYPE::WEAPON_DAMAGE;
    onBounce.m_isPercentage = true;
    onBounce.m_condition = std::make_unique<ConditionHitWall>();
    EquipPassive(onBounce);

    CardPassive whenHurt = Passive(CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT, 7);
    whenHurt.m_statType = UNIT_STAT_TYPE::MELEE_DAMAGE;
    auto belowEighty = std::make_unique<ConditionStat>();
    belowEighty->m_comparisonType = COMPARISON_TYPE::SMALLER_THAN;
    belowEighty->m_value = 80;
    whenHurt.m_condition = std::move(belowEighty);
    EquipPassive(whenHurt);

    AddWall(RIGHT, 3, 1);
    Start({"A ~ . . . . ."});
    StunRobots();
    PlayTurn(RIGHT);
    // Half of the weapon damage of 6, gained by the bounce.
    EXPECT_EQ(Hero().BonusWeaponDamage(), 3);
    // The lava brings the alien to 75, below 80, so 7 is added to its 10.
    EXPECT_EQ(Hero().Damage(), 17);

    // Raises the health to 95, and the swipe down meets no wall, so the upkeep finds neither
    // condition met and both bonuses are gone.
    Hero().Heal(20, false);
    PlayTurn(DOWN);
    EXPECT_EQ(Hero().BonusWeaponDamage(), 0);
    EXPECT_EQ(Hero().Damage(), 10);
}

TEST_F(TurnTest, AKillPaysLootOnlyWhileTheLevelStillRewards) {
    const LootSet threeSparks{
        "three", 1, {{ShopItem::Create(SHOP_ITEM_TYPE::BIG_SPARK, 3, ToInt(POWER_CARD_COLOR::GREEN)), 100}}};
    const int gold = GameTables::LootCollectionData->GetMonsterGoldValue(MONSTER_TYPE::BASIC, level.m_baseGoldValue);
    EquipPassive(Passive(CARD_PASSIVE_TYPE::KILL_STEAL_HP, 3));
    EquipPassive(Passive(CARD_PASSIVE_TYPE::KILL_STEAL_HP, 5));
    const GameSession& session = GameSession::Instance();

    // The first round plays the level as not yet completed and marks it completed at its end, so
    // the second finds the rewards reduced.
    for (const bool hasRewards : {true, false}) {
        Start({"A m X . . . ."});
        ASSERT_EQ(session.GetHasRewards(), hasRewards);
        TileMonster& robot = *FindRobot('m');
        robot.SetMonsterData(GameTables::MonsterDataList.at(robot.MonsterId()), 10, 0, &threeSparks,
                             robot.UniqueObjectId());
        Hero().SetHealth(50);
        Slide(RIGHT);
        // The robot already died in the slide. Reporting it again must not pay gold, sparks or
        // health a second time.
        Board().MonsterDestroyed(robot);

        // A level without rewards pays half, rounded up: 5 would become 3.
        EXPECT_EQ(session.GetGold(), hasRewards ? gold : (gold + 1) / 2);
        EXPECT_EQ(session.GetBigSparks(POWER_CARD_COLOR::GREEN), hasRewards ? 3 : 0);
        // Both passives count for the one kill, 3 + 5.
        EXPECT_EQ(Hero().Health(), 58);
        player->SetLevelProgress(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL, level.m_levelIndex,
                                 LEVEL_STATUS::COMPLETED);
    }
}

TEST_F(TurnTest, AimingMarksALargeRobotOnceAndLeavesNothingBehind) {
    Start({". . . . B B .", "A . . $ B B .", ". . . . . . ."});
    auto blast = std::make_shared<BoardPowerAtt>();
    blast->m_selectionType = POWER_SELECTION_TYPE::SINGLE_AREA_SPECIFIC;
    blast->m_tileType = TILE_TYPE::SMALL_GOLD;
    blast->m_range.SetRangeType(RANGE_TYPE::HORIZONTAL, 1);
    Power power;
    power.m_powerAtt = blast;
    power.SetUser(&Hero());
    // With a horizontal range of 1 the blast covers x = 3 to 5. The last two cells belong to the
    // same large robot, so it gets one big mark instead of two.
    power.SetTargetGrid(4, 3);
    const auto marks = [&] {
        std::vector<std::string> names;
        for (const Sprite* sprite : Board().Child("PowerHighlights").FindAll<Sprite>())
            names.push_back(sprite->SpriteName());
        return names;
    };

    Board().ShowPowerHighlights(power, true);
    EXPECT_THAT(marks(),
                testing::UnorderedElementsAre("board_halo_aim", "HL_pwr_ready", "HL_pwr_ready_big", "HL_pwr_target"));
    Board().ClearPowerHighlights(true);
    EXPECT_THAT(marks(), testing::IsEmpty());
}

class RevertTest : public TurnTest {
protected:
    // Equipped here so that it is in place before a test starts its level, which is when the
    // recording has to be possible.
    RevertTest() { EquipDejavu(); }
};

TEST_F(RevertTest, BringsBackAllButGoldSparksAndTheKilledOnce) {
    DefineRobot('H', {.hp = 10, .passive = PASSIVE::TRAPPER});
    AddWall(UP, 2, 3);
    Start({"B B . . . . .", "B B R # . j .", "A $ s p H b _", ". @ . @ . j .", ". . * . ~ . ."});
    Board().BoostWallsBounce();
    BoardManager::SpawnWallThorn(*Board().GetWall(UP, 2), 9);
    PlayTurn(RIGHT);
    Revert();

    // The potion, the broken stone and the arrow are back. The gold, the spark and the killed
    // robot are replaced by plain tiles, so nothing can be collected twice.
    const Picture reverted{"B B . . . . .", "B B R # . j .", "A . . p . b _", ". @ . @ . j .", ". . * . ~ . ."};
    EXPECT_EQ(Look(), reverted);
    // The restored portals have to be linked to each other again, not to pieces of the board that
    // was taken back.
    EXPECT_EQ(At<TilePortal>(1, 2).Partner(), &At(3, 2));
    EXPECT_EQ(At<TileLava>(4, 1).GetLavaDamagePercent(), LAVA_PERCENT);
    const auto* wall = dynamic_cast<WallBounce*>(Board().GetWall(UP, 2));
    ASSERT_NE(wall, nullptr);
    // The doubled count of 3. The wall is back in its slot, with boost and thorn still unspent.
    EXPECT_EQ(wall->BounceCount(), 6);
    EXPECT_EQ(wall->ThornDamage(), 9);

    log.TakeWarnings();
    // A record serves for one revert. The warnings taken just before leave only the one that this
    // second try logs.
    Revert();
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(testing::HasSubstr("isn't recorded")));
}

TEST_F(RevertTest, KeepsValuesAndTheAlienLeavesACellThatWasEmpty) {
    Start({"A p w _ X . T"});
    StunRobots();
    // A poison of 3 and a weapon value of 250 differ from what a new piece has, so a revert that
    // only restored the kinds would be noticed.
    At<TilePotion>(1, 3).SetValue(3);
    At<TilePotion>(1, 3).SetPotionType(POTION_TYPE::POISON, 0);
    At<TileWeapon>(2, 3).SetWeaponType(WEAPON_TYPE::POISON, 250);
    At<TileWeapon>(2, 3).SetWeaponSecondValue(40);
    PlayTurn(RIGHT);
    Revert();

    // The alien had stopped in the empty cell at x = 3. The revert empties it again and puts no
    // tile there.
    EXPECT_EQ(Look(), Picture({"A p w _ X . T"}));
    EXPECT_EQ(At<TilePotion>(1, 3).Value(), 3);
    // The value set is a percentage of the full damage, so the bonus over 100 is 150.
    EXPECT_EQ(At<TileWeapon>(2, 3).PowerBonus(), 150);
    EXPECT_EQ(At<TileWeapon>(2, 3).SecondValue(), 40);
    const int health = Hero().Health();
    // The alien already stands at the left border and does not move, so the loss comes from the
    // tower and the poison alone.
    PlayTurn(LEFT);
    EXPECT_EQ(Hero().Health(), health - TOWER_DAMAGE - 3) << "the restored tower fires, and the poison stays";
}

TEST_F(RevertTest, UndoesANewWaveWithWhatItDidToTheBoard) {
    const std::vector wave{DefineRobot('H', {.passive = PASSIVE::TRAPPER}),
                           DefineRobot('N', {.passive = PASSIVE::DISABLE_CRYSTAL})};
    AddWave(wave);
    AddWave(wave);
    // Drawn in full to leave no bystander, so killing m starts the next wave in the same turn.
    Start({". . . . . . .", ". . . . . . .", ". . . . . . .", "A m X . c . .", ". . . . . . .", ". . . . . . .",
           ". . . . . . ."});
    PlayTurn(RIGHT);
    ASSERT_TRUE(Board().IsCrystalDisabled());
    Revert();

    EXPECT_EQ(Manager().Level().CurrentWave(), 0);
    // The robots of the new wave are gone, and m stays dead, with a plain tile in its cell.
    EXPECT_EQ(Look().rows[3], "A.X.c..");
    EXPECT_FALSE(Board().IsCrystalDisabled());
    PlayTurn(UP);
    // The wave comes again on the cleared board. Four robots here would mean that the first
    // arrival was never fully removed.
    EXPECT_EQ(Board().m_monsterManager->MonsterCount(), 2);
}

}  // namespace
}  // namespace mv
