/*
 * Fires powers on small drawn boards and compares the tiles, robots and alien afterwards with what
 * the power's attributes promise. One fixture holds a power built by hand, aims it through the
 * power manager and waits until it has settled. The fixture derived from it plays real cards by
 * touch and picks its checks by the type of the attributes. Both measure differences, so the board
 * or its counts must be noted before a power goes off. Cells are given as column and row, with
 * rows counted from the bottom.
 */
#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "data/cards/PowerCardData.h"
#include "data/powers/Power.h"
#include "data/powers/PowerFactory.h"
#include "driver/bot/LevelBot.h"
#include "support/BoardTest.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

class PlayerPowersTest : public BoardTest {
protected:
    PlayerPowersTest() {
        player->SetPlayerLevel(30);
        // The left wall that wall powers act on. It is set up with a 4, and the check of wall
        // powers below expects a bounce count of 8 on it.
        AddWall(DIRECTION::LEFT, 1, 4);
    }

    template <class Att>
    Power& Hold(const Att& att) {
        // Keeps a copy under its full type, so a test may pass a local and the power still finds
        // the right kind of attributes. Call it after Start, as the user is the alien of the board
        // at hand.
        m_power.m_powerAtt = std::make_shared<Att>(att);
        m_power.SetUser(&Hero());
        return m_power;
    }

    GridList Aim(Vec2i cell) {
        // The cell has to be set before the target is worked out from it, and the target stored
        // before the power is activated, since ActivatePower is given nothing but the power. The
        // cells returned are empty if nothing can be picked there.
        m_power.SetTargetGrid(cell);
        m_power.SetPowerTarget(Board().m_powerManager->GetPowerTarget(m_power));
        return m_power.GetPowerTarget()->m_gridList;
    }

    void Fire(Vec2i cell = {0, 0}) {
        Aim(cell);
        bool isSettled = false;
        // Subscribed before the activation, so a power that settles at once is noticed too. The
        // handler writes to a local of this call and is therefore removed again before the method
        // returns.
        Board().m_powerManager->PowerActivatedCallback.Subscribe(&Hero(), [&] { isSettled = true; });
        Board().m_powerManager->ActivatePower(m_power);
        device.WaitUntil([&] { return isSettled; }, "the power to settle");
        Board().m_powerManager->PowerActivatedCallback.Unsubscribe(&Hero());
        device.Step();
        FinishTurn();
    }

    // The robot must still be on the board; one that died cannot be asked.
    int Lost(char robot) const { return FindRobot(robot)->MaxHealth() - FindRobot(robot)->Health(); }
    int Count(TILE_TYPE type) const { return static_cast<int>(Board().GetTilesByType(type).size()); }

private:
    Power m_power;
};

// Plays a card of the table through touches, and knows what each kind of power must have done.
class EveryPowerTest : public PlayerPowersTest {
protected:
    void PlayAndCheck(int index) {
        cards[0] = std::make_shared<PowerCardData>();
        // The card goes into the first slot before the level starts, and its power is read from
        // that slot afterwards. A failed ASSERT in here leaves just this method, so the remaining
        // powers are still tried.
        cards[0]->m_powerIndex = index;
        Start({". . p . w . .",  //
               ". # . . . B B", ". . w . $ B B", ". p . A . . .", ". . # . w . .", ". . . M . $ .", ". . . . . . p"});
        LevelBot bot(device);
        const Power& power = *Manager().EquippedPower(0);
        // Taken before the extra turn below. A dejavu power needs a turn to undo and has to bring
        // back this picture, whereas the counts are taken after that turn and so show what the
        // card alone changed.
        m_before = Look();
        if (PowerManager::IsPowerDejavu(&power)) PlayTurn(DIRECTION::RIGHT);
        for (const TILE_TYPE type : EnumValues<TILE_TYPE>()) m_counts.at(ToIndex(type)) = Count(type);

        const bool aimsAtRobots = power.m_powerAtt->GetTargetRange() != nullptr;
        // Column 3 in the second row from the bottom is where M stands. Powers without a range for
        // targets are aimed at the corner.
        bot.AimCard(0, aimsAtRobots ? Vec2i(3, 1) : Vec2i(0, 0));
        ASSERT_TRUE(power.GetPowerTarget());
        // Target and tile count are noted while the finger is still down, because lifting it fires
        // the card and changes the very tiles that are counted. Cells with units on them are left
        // out of the count.
        m_target = *power.GetPowerTarget();
        m_targetTileCount = static_cast<int>(
            std::ranges::count_if(m_target.m_gridList, [this](Vec2i cell) { return !Board().TileAt(cell)->IsUnit(); }));
        device.Lift();
        ASSERT_FALSE(Board().IsPlayerPhase());
        FinishTurn();
        ASSERT_TRUE(Board().IsPlayerPhase());
        EXPECT_EQ(Hero().Mana().m_min, stats.m_mana - cards[0]->GetManaCost());

        const PowerAttBase* att = power.m_powerAtt.get();
        // Exactly one kind must match. A sum of 0 means a kind of power that has no check here,
        // and 2 would mean attributes that pass for two kinds.
        const int kindsChecked = CheckAs<BoardPowerAtt>(att) + CheckAs<WallPowerAtt>(att) +
                                 CheckAs<TransformPowerAtt>(att) + CheckAs<RobotPowerAtt>(att) +
                                 CheckAs<ModifyPowerAtt>(att) + CheckAs<AlienPowerAtt>(att) +
                                 CheckAs<AlienShellAtt>(att) + CheckAs<ReinforcementPowerAtt>(att);
        EXPECT_EQ(kindsChecked, 1);
    }

private:
    template <class Att>
    int CheckAs(const PowerAttBase* att) {
        const auto* kind = dynamic_cast<const Att*>(att);
        if (kind) Check(*kind);
        return kind ? 1 : 0;
    }

    // Negative when tiles of the type were used up.
    int Gained(TILE_TYPE type) const { return Count(type) - m_counts.at(ToIndex(type)); }
    int Refilled() const { return Gained(TILE_TYPE::COLLECTION); }
    int Drawn() const {
        // A power that picks at random cannot take more than there is: 3 out of 2 tiles gives 2. A
        // random count of 0 stands for the whole target.
        return m_target.m_randomCount > 0 ? std::min(m_target.m_randomCount, m_targetTileCount) : m_targetTileCount;
    }

    // The robots of the picture have 100 hit points.
    int AmountOf(const UnitStatValue& value) const {
        const int reference = value.m_referenceUser == USER_TYPE::MONSTER ? 100 : stats[value.m_referenceType];
        // Whole numbers, rounded down: 59 percent of 10 is 5.
        return reference * value.m_percentage / 100;
    }

    void Check(const BoardPowerAtt& att) {
        switch (att.m_boardType) {
            case BOARD_POWER_TYPE::DESTROY: {
                const int damage = att.m_affectHP ? AmountOf(att.m_unitStatValue) : 0;
                EXPECT_GE(Refilled(), m_targetTileCount / 2);
                EXPECT_EQ(Lost('M'), damage);
                // A self explosion costs the alien as much as it costs the robot; other powers of
                // destruction must leave its health alone.
                EXPECT_EQ(stats.m_hp - Hero().Health(), att.m_fxType == FX::SELF_EXPLOSION ? damage : 0);
                break;
            }
            case BOARD_POWER_TYPE::COLLECT:
                EXPECT_EQ(Count(att.m_tileType), 0);
                EXPECT_EQ(Refilled(), m_targetTileCount);
                break;
            case BOARD_POWER_TYPE::REVEAL: EXPECT_EQ(Gained(TILE_TYPE::MEDIUM_GOLD), 2); break;
            case BOARD_POWER_TYPE::SHUFFLE:
                EXPECT_NE(Look(), m_before);
                // Shuffling may move tiles but not change how many there are of any type, which a
                // new picture alone would not prove.
                for (const TILE_TYPE type : EnumValues<TILE_TYPE>()) EXPECT_EQ(Gained(type), 0) << EnumName(type);
                break;
            case BOARD_POWER_TYPE::DEJAVU: EXPECT_EQ(Look(), m_before); break;
            case BOARD_POWER_TYPE::FOUR_RIDERS: EXPECT_EQ(Lost('M'), stats.m_baseDamage); break;
        }
    }

    void Check(const WallPowerAtt& att) {
        if (att.m_wallType == WALL_POWER_TYPE::WALL_DAGGER) {
            EXPECT_EQ(Lost('M'), stats.m_baseDamage / 2);
        } else {
            EXPECT_EQ(static_cast<WallBounce*>(Board().GetWall(DIRECTION::LEFT, 1))->BounceCount(), 8);
        }
    }

    void Check(const TransformPowerAtt& att) {
        // When both types are the same, the counts cannot show a change, so the tags of the target
        // cells are compared.
        if (att.m_fromType == att.m_toType) {
            for (const Vec2i& cell : m_target.m_gridList) EXPECT_EQ(Board().TileAt(cell)->TileTag(), att.m_tag);
            return;
        }
        EXPECT_EQ(-Gained(att.m_fromType), Drawn());
        // With all tiles as the goal there is no single type whose gain could be foretold, so only
        // the number of new crystals is limited.
        if (att.m_toType == TILE_TYPE::ALL_TILES) {
            EXPECT_LE(Gained(TILE_TYPE::CRYSTAL), 2);
        } else {
            EXPECT_EQ(Gained(att.m_toType), Drawn());
        }
    }

    void Check(const RobotPowerAtt& att) {
        const TileMonster& robot = *FindRobot('M');
        const TileMonster& boss = *FindRobot('B');
        EXPECT_EQ(Lost('M'), AmountOf(att.m_unitStatValue));
        // The boss is hurt only if the target has more cells than the one aimed at, and even then
        // it must take on no state.
        EXPECT_EQ(Lost('B'), m_target.m_gridList.size() > 1 ? Lost('M') : 0);
        EXPECT_TRUE(boss.IsNormal());
        using enum ROBOT_POWER_TYPE;
        // Comparing every state with the power's type checks both sides: the power brings its own
        // state and none of the others.
        EXPECT_EQ(robot.IsStunned(), att.m_robotType == STUN);
        EXPECT_EQ(robot.IsFrozen(), att.m_robotType == FREEZE);
        EXPECT_EQ(robot.IsConfused(), att.m_robotType == CONFUSE);
        EXPECT_EQ(robot.IsDeadShock(), att.m_robotType == DEAD_SHOCK);
        EXPECT_EQ(robot.IsRobotLinked(), att.m_robotType == ROBOT_LINKED);
        EXPECT_EQ(Board().m_monsterManager->WeaponTargetMonster() == &robot, att.m_robotType == TARGET_BY_WEAPON);
        // The robot is defined with an attack of 7. A reduction of 50 percent takes 350 / 100 = 3
        // off and leaves 4.
        EXPECT_EQ(robot.Damage(), att.m_robotType == DAMAGE_REDUCTION ? 7 - 7 * att.m_percentage / 100 : 7);
    }

    void Check(const ModifyPowerAtt& att) {
        // A tile that is no weapon is read as a potion, so this holds only for powers that modify
        // one of these two.
        const auto isUpgraded = [&att](const Tile* tile) {
            const auto* weapon = dynamic_cast<const TileWeapon*>(tile);
            return weapon ? weapon->WeaponType() == att.m_weaponType
                          : static_cast<const TilePotion*>(tile)->PotionType() == att.m_potionType;
        };
        EXPECT_EQ(std::ranges::count_if(Board().GetTilesByType(att.m_tileType), isUpgraded), Drawn());
        // Aims the same power a second time. Tiles that have been upgraded are no longer targets,
        // so just those that were not drawn remain.
        Hold(att);
        EXPECT_EQ(std::ssize(Aim({0, 0})), m_targetTileCount - Drawn());
    }

    void Check(const AlienPowerAtt& att) {
        EXPECT_TRUE(Hero().HasAlienPower(att.m_alienPowerType));
        // A worn power, like a shell, lasts for one turn and must be gone after it.
        PlayTurn(DIRECTION::DOWN);
        EXPECT_FALSE(Hero().AlienPower());
    }

    void Check(const AlienShellAtt& att) {
        EXPECT_EQ(Hero().PowerShell(), att.m_alienShellType);
        PlayTurn(DIRECTION::DOWN);
        EXPECT_EQ(Hero().PowerShell(), POWER_SHELL_TYPE::NONE);
    }

    void Check(const ReinforcementPowerAtt& att) {
        // The new tiles are counted after the alien's next slide, not right after the card.
        Slide(DIRECTION::RIGHT);
        EXPECT_EQ(Gained(att.m_tileType), 3);
    }

    Picture m_before;
    PerTileType<int> m_counts{};
    PowerTarget m_target;
    int m_targetTileCount = 0;
};

TEST_F(EveryPowerTest, CanBeAimedAndFiredAndGivesTheBoardBack) {
    // Set once for all the boards below, as the check of robot powers counts on this attack. The
    // trace names the power, since a failure in a shared check would not.
    DefineRobot('M', {.attack = 7});
    for (int index = 0; index < PowerFactory::TotalPowers(); ++index) {
        SCOPED_TRACE(testing::Message() << "power " << index);
        PlayAndCheck(index);
    }
}

TEST_F(PlayerPowersTest, AWornPowerActsAtItsMoment) {
    using enum ALIEN_POWER_TYPE;
    using enum TRIGGER_STATE;
    struct Case {
        ALIEN_POWER_TYPE form;
        TRIGGER_STATE moment;
        TILE_TYPE triggerTile;
        // What the struck robot, the boss beside the path and the alien lose.
        int struck;
        int boss;
        int alien;
    };
    // The form deals or heals 59 percent of 10, so 5. On a crystal, at column 2, it reaches the
    // boss above but not the robot at column 4. A bomb on stopping reaches both, 10 + 5 = 15 for
    // the robot. Healing on plain tiles happens twice on the way, so the alien is short of 40 and
    // not 50. The robot is no obstacle, and the other healing does nothing.
    for (const Case& test : {Case{BLADE, ON_MOVE, TILE_TYPE::CRYSTAL, 10, 5, 50},
                             {BLADE, ON_MOVE, TILE_TYPE::ALL_TILES, 10, 0, 50},
                             {BOMB, ON_ATTACK, TILE_TYPE::MONSTER, 10, 5, 50},
                             {BOLT, ON_MOVE, TILE_TYPE::CRYSTAL, 10, 5, 50},
                             {HEAL, ON_MOVE, TILE_TYPE::TILE, 10, 0, 40},
                             {HEAL, ON_ATTACK, TILE_TYPE::OBSTACLE, 10, 0, 50},
                             {BOMB_ASSAULT, ON_STOP, TILE_TYPE::ALL_TILES, 15, 5, 50},
                             {DOUBLE_DAMAGE, NONE, TILE_TYPE::ALL_TILES, 20, 0, 50}}) {
        SCOPED_TRACE(EnumName(test.form) + " on " + EnumName(test.triggerTile));
        Start({". . B B . . .",  //
               ". . B B . . .", "A . c . M . .", ". . . . . . .", ". . . . . . ."});
        AlienPowerAtt att;
        att.m_alienPowerType = test.form;
        att.m_triggerState = test.moment;
        att.m_triggerTileType = test.triggerTile;
        att.m_unitStatValue = {.m_referenceType = UNIT_STAT_TYPE::MELEE_DAMAGE, .m_percentage = 59};
        att.m_range.SetRangeType(RANGE_TYPE::SQUARE, 1);
        // At full health there would be no room for healing to show.
        Hero().SetHealth(50);
        // Handed over by address, so the attributes have to live until the turn is over.
        Hero().SetAlienPower(&att);
        Slide(DIRECTION::RIGHT);
        EXPECT_EQ(Lost('M'), test.struck);
        EXPECT_EQ(Lost('B'), test.boss);
        EXPECT_EQ(stats.m_hp - Hero().Health(), test.alien);
        FinishTurn();
    }
}

TEST_F(PlayerPowersTest, TheFrostAndMagnetFormsReachBesideThePath) {
    // Used for both forms, each on a fresh board. The alien stops before the obstacle at column 3.
    // The two gold tiles next to its path are collected, and the one in the last column is out of
    // reach.
    const Picture lane{". $ M . . . .", "A . . . # . .", ". . . $ . . $"};
    Start(lane);
    Wear(ALIEN_POWER_TYPE::FROZEN);
    Slide(DIRECTION::RIGHT);
    EXPECT_TRUE(FindRobot('M')->IsFrozen());
    EXPECT_FALSE(FindRobot('Z')->IsFrozen());

    Start(lane);
    Wear(ALIEN_POWER_TYPE::COLLECTOR);
    EXPECT_EQ(Slide(DIRECTION::RIGHT), Picture({". _ M . . . .", "_ _ _ A % . .", ". . . _ . . $"}));
}

TEST_F(PlayerPowersTest, AnAreaTakesABossOnceAndASpawnerCannotBePicked) {
    DefineRobot('S', {.type = MONSTER_TYPE::SPAWNER});
    Start({"B B . . . S S", "B B M A . S S", ". . . . . . ."});
    BoardPowerAtt meteor;
    meteor.m_affectHP = true;
    meteor.m_unitStatValue = {USER_TYPE::MONSTER, USER_TYPE::PLAYER, UNIT_STAT_TYPE::MELEE_DAMAGE, 100};
    meteor.m_range.SetRangeType(RANGE_TYPE::SQUARE, 1);
    Hold(meteor);
    Fire({1, 4});
    // The area covers all four cells of the boss, which still loses 10 and not 40.
    EXPECT_EQ(Lost('B'), 10);
    EXPECT_EQ(Lost('M'), 10);

    Start({"B B . . . S S", "B B M A . S S", ". . . . . . ."});
    RobotPowerAtt stun;
    stun.m_selectionType = POWER_SELECTION_TYPE::SINGLE_SPECIFIC_TARGET;
    Hold(stun);
    // Any cell of the boss leads to its lower left one, so (1, 4) gives (0, 3). A spawner gives no
    // target, and neither does an empty cell.
    EXPECT_THAT(Aim({1, 4}), UnorderedElementsAre(Vec2i(0, 3)));
    EXPECT_THAT(Aim({5, 3}), IsEmpty());
    EXPECT_THAT(Aim({4, 3}), IsEmpty());
}

TEST_F(PlayerPowersTest, ADeadShockChainsThroughRobotsAndTheirDefences) {
    DefineRobot('a', {.hp = 10, .attack = 5});
    DefineRobot('l', {.hp = 3, .attack = 9, .passive = PASSIVE_MONSTER_POWER_TYPE::LIFE_CORE});
    Start({"A a # . l . M"});
    RobotPowerAtt shock;
    shock.m_robotType = ROBOT_POWER_TYPE::DEAD_SHOCK;
    shock.m_percentage = 50;
    Hold(shock);
    Fire();
    Slide(DIRECTION::RIGHT);
    EXPECT_FALSE(FindRobot('l'));
    // The first robot's death strikes for half its attack of 5, counted as 3. That is just enough
    // to kill the next one, life core or not, which strikes for half of 9, counted as 5.
    EXPECT_EQ(Lost('M'), 3 + 5);
}

TEST_F(PlayerPowersTest, APowerThatCannotActStillSettles) {
    // There is a single potion to turn into portals, and it must stay as it is. Fire waits for the
    // power to report that it has settled, so one that gave up silently would fail there.
    Start({"A . . p . . ."});
    const Picture before = Look();
    TransformPowerAtt portals;
    portals.m_fromType = TILE_TYPE::POTION;
    portals.m_toType = TILE_TYPE::PORTAL;
    Hold(portals);
    Fire();

    ReinforcementPowerAtt unknown;
    // A type the game does not name. It too has to settle and leave the board alone.
    unknown.m_powerType = static_cast<POWER_ATT_TYPE>(42);
    Hold(unknown);
    Fire();
    EXPECT_EQ(Look(), before);
}

}  // namespace
}  // namespace mv
