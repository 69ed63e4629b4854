/*
 * Plays small hand-drawn boards to check what robots' active and passive powers do to the alien,
 * the tiles and the robots themselves. A test defines the robot behind a letter, draws a board
 * using that letter with Start, adjusts health, statuses or power fields on the live pieces, and
 * then plays a turn, slides the alien or calls the monster manager directly. The letter is defined
 * before the board is drawn, and the adjustments come after, since they need the pieces that Start
 * creates. Outcomes are read back as lost health, grid positions and tile types.
 */
#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "support/BoardTest.h"

namespace mv {
namespace {

using enum ACTIVE_MONSTER_POWER_TYPE;
using enum PASSIVE_MONSTER_POWER_TYPE;

// Each helper looks at the board anew, so the same call answers for whichever board the latest
// Start drew.
class RobotPowersTest : public BoardTest {
protected:
    MonsterManager& Robots() const { return *Board().m_monsterManager; }
    // The result of FindRobot is dereferenced unchecked, so the board must hold an 'r' whenever
    // this or a helper built on it is called.
    TileMonster& Subject() const { return *FindRobot('r'); }
    // Measured from the maximum, not from the start of the turn, so several hits add up: a bullet
    // of 10 and a power's 25 read as 35.
    int AlienLoss() const { return Hero().MaxHealth() - Hero().Health(); }
    int SubjectLoss() const { return Subject().MaxHealth() - Subject().Health(); }
    int Count(TILE_TYPE type) const { return static_cast<int>(Board().GetTilesByType(type).size()); }
    // The alien stands at the left edge, and bumps into it.
    void PassTurn() { PlayTurn(DIRECTION::LEFT); }

    // Hits the robot without playing a turn, so a case can follow its move with further shots. The
    // cases expect false while a shield, a block or a core withstands the shot, and true for the
    // one that gets through.
    bool Shoot(int damage) const {
        return Robots().ResolveMonsterBeingAttacked(Subject(), damage, nullptr, DAMAGE_TYPE::WEAPON,
                                                    DAMAGE_EFFECT_TYPE::WEAPON, true);
    }
};

// The meaning of a value depends on the power. With an attack of 10, SPIT_FIRE's 250 and DASH's
// 300 act as percentages and give 25 and 30, while DAMAGE_AMPLIFIER's 3 is a plain factor and
// gives 30. HEALER's 15 is a percentage of the 60 maximum health, so 40 rises by 9.
TEST_F(RobotPowersTest, EveryActivePowerFiresInTheRobotsTurn) {
    struct Case {
        // Also compared with DASH in the loop, so the order of the enumerators decides which
        // powers get three bullets.
        ACTIVE_MONSTER_POWER_TYPE power;
        int value;
        // Run after the turn and captures by reference, so it sees the board of its own case, not
        // the one present when the table was built.
        std::function<bool()> hasActed;
    };
    // Columns count from the left and rows from the bottom, both from 0. The 'r' is second in the
    // middle row, hence (1, 3); the potion in the second row from the top is at (4, 5), with the
    // arrow at (5, 5).
    const Vec2i start{1, 3};
    // Every turn also brings a bullet of 10.
    const std::vector<Case> cases{
        {SPIT_FIRE, 250, [&] { return AlienLoss() == 10 + 25; }},
        {TRANSFORM_TILE, 20, [&] { return At<TileLava>(4, 5).GetLavaDamagePercent() == 20; }},
        {ARROW_FREEZER, 0, [&] { return At<TileDirection>(5, 5).IsDisabled(); }},
        {HEALER, 15, [&] { return Subject().Health() == 40 + 9; }},
        {SEAL_ITEM, 0, [&] { return At(4, 5).IsSealed(); }},
        {POISON_POTION, 3, [&] { return At<TilePotion>(4, 5).PotionType() == POTION_TYPE::POISON; }},
        {DASH, 300, [&] { return AlienLoss() == 10 + 30; }},
        {JUMP, 0, [&] { return Subject().Grid() != start && std::ssize(Board().AllTiles()) <= 49 - 3; }},
        {DRILL, 0, [&] { return glm::distance(Vec2(Subject().Grid()), Vec2(start)) == 1; }},
        {DESERTIFY, 0, [&] { return At(4, 5).TileType() == TILE_TYPE::TILE; }},
        {SPAWN_MONSTER, 0, [&] { return Robots().MonsterCount() == 1 && Subject().Grid() == start; }},
        {DAMAGE_AMPLIFIER, 3, [&] { return AlienLoss() == 10 + 30; }},
        // The wall has moved on by one since.
        {SPAWN_WALL_THORN, 6, [&] { return Board().GetWall(DIRECTION::UP, 3)->ThornDamage() == 6; }},
        {ROCKET, 100, [&] { return std::ssize(Board().AllTiles()) < 49; }},
        {SPAWN_TOWER, 4, [&] { return Count(TILE_TYPE::TOWER) == 1; }},
    };
    // Added before the first Start and used by every case's board, though only the thorn case
    // reads it.
    AddWall(DIRECTION::UP, 2, 1);
    for (const Case& test : cases) {
        SCOPED_TRACE(EnumName(test.power));
        DefineRobot('r', {.hp = 60, .attack = 10, .active = test.power, .value = test.value});
        Start({". . . . . . .",  //
               ". . . . p > .", ". . . . . . .", "A r . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . ."});
        // Leaves 20 health missing, so that a healing of 9 isn't cut off at the maximum.
        Subject().SetHealth(40);
        MonsterActivePower& power = *Subject().ActivePower();
        // The conversion is set on the live power: the board's only potion, at (4, 5), has to
        // become the lava that the TRANSFORM_TILE case looks for.
        power.m_fromType = TILE_TYPE::POTION;
        power.m_toType = TILE_TYPE::LAVA;
        // More than there are robots, potions or arrows.
        if (test.power < DASH) power.m_bulletCount = 3;
        PassTurn();
        EXPECT_TRUE(test.hasActed()) << "the alien lost " << AlienLoss() << Look();
    }
}

// A robot that doesn't interfere loses 16, the pod's 6 and the strike's 10. WEAKEN_WEAPON halves
// the pod to 3, which gives 13; STEAL_CRYSTAL takes the crystal's 3 off the 16, also 13.
// BLOCK_WEAPON stops the pod but not the strike, then one shot of 99, and lets the next one in.
TEST_F(RobotPowersTest, EveryPassivePowerAnswersTheAlien) {
    struct Case {
        PASSIVE_MONSTER_POWER_TYPE power;
        std::function<bool()> hasActed;
    };
    // The alien takes a crystal of 3 and a pod of 6, and strikes for 10.
    const std::vector<Case> cases{
        {REFLECT_ATTACK, [&] { return AlienLoss() == 10 && SubjectLoss() == 16; }},
        {PUSH_ALIEN, [&] { return Hero().Grid() == Vec2i(0, 3); }},
        {INVINCIBLE_SHIELD, [&] { return !Shoot(99) && SubjectLoss() == 16; }},
        {STEAL_ENERGY, [&] { return Hero().Mana().m_min == 13 - 4; }},
        {MIMIC_ENERGY, [&] { return Subject().Damage() == 13; }},
        {ABSORB_WEAPON, [&] { return Subject().Damage() == 4 + 6 && SubjectLoss() == 16; }},
        {WEAKEN_WEAPON, [&] { return SubjectLoss() == 3 + 10; }},
        {STEAL_CRYSTAL, [&] { return SubjectLoss() == 16 - 3; }},
        {DISABLE_CRYSTAL, [&] { return Hero().Mana().m_min == 10; }},
        {LIFE_CORE, [&] { return !Shoot(99) && Subject().IsLifeCore() && !Shoot(99); }},
        {TRAPPER, [&] { return AlienLoss() == 8; }},
        {BLOCK_WEAPON, [&] { return SubjectLoss() == 10 && !Shoot(99) && Shoot(99); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(EnumName(test.power));
        DefineRobot('r', {.attack = 4, .passive = test.power, .value = 200});
        Start({"A w c . r . ."});
        // Brings the mana down to 10, the figure the energy cases start from: the crystal makes it
        // 13, a disabled crystal leaves 10, and a theft of 4 gives 9.
        Hero().ConsumeMana(10);
        Subject().SetSpriteFacing(DIRECTION::LEFT);
        // Only the alien's move is wanted here: the expected losses leave no room for a bullet of
        // the robot's 4.
        Slide(DIRECTION::RIGHT);
        EXPECT_TRUE(test.hasActed()) << "the alien lost " << AlienLoss() << ", the robot " << SubjectLoss();
    }
}

TEST_F(RobotPowersTest, AStunnedRobotNeitherAnswersNorShootsNorCharges) {
    DefineRobot('r', {.attack = 4, .passive = REFLECT_ATTACK, .active = SPIT_FIRE});
    Start({"A r . . . . ."});
    Subject().AddStatusEffect({STATUS_EFFECT_TYPE::STUN, 1}, false);
    // Bumps into the robot instead of the wall, so there is a strike to reflect. A loss of 0 then
    // rules out both the reflection and the bullet of 4.
    PlayTurn(DIRECTION::RIGHT);
    EXPECT_EQ(AlienLoss(), 0);
    // A stun of one turn has worn off by the end of that turn, yet the charged power is still
    // waiting.
    EXPECT_TRUE(Subject().IsNormal());
    EXPECT_TRUE(Subject().ActivePower()->IsPrepareToActivate());
}

TEST_F(RobotPowersTest, AConfusedRobotShootsAnotherInsteadOfTheAlien) {
    DefineRobot('r', {.attack = 4});
    Start({"A . . r . . ."});
    Subject().AddStatusEffect({STATUS_EFFECT_TYPE::CONFUSE, 1}, false);
    PassTurn();
    EXPECT_EQ(AlienLoss(), 0);
    // The bullet of 4 isn't lost but lands on the other robot.
    EXPECT_EQ(FindRobot('Z')->MaxHealth() - FindRobot('Z')->Health(), 4);
}

TEST_F(RobotPowersTest, AFallenCoreGetsUpAtTheSecondUpkeepAndFiresItsPowerAgain) {
    DefineRobot('r', {.attack = 10, .passive = LIFE_CORE, .active = DAMAGE_AMPLIFIER, .value = 2});
    Start({"A . . r . . ."});
    // Keeps the other robot out of all three turns, so that the alien's loss comes from the core
    // alone.
    FindRobot('Z')->AddStatusEffect({STATUS_EFFECT_TYPE::STUN, StatusEffect::ENDLESS}, false);
    // Takes exactly the full health of 100. The robot stays a core through the first turn, is back
    // at 100 after the second without having fired, and in the third deals its bullet of 10 and an
    // amplified 2 x 10.
    Shoot(100);
    PassTurn();
    EXPECT_TRUE(Subject().IsLifeCore());
    PassTurn();
    EXPECT_EQ(Subject().Health(), 100);
    EXPECT_EQ(AlienLoss(), 0);
    PassTurn();
    EXPECT_EQ(AlienLoss(), 10 + 20);
}

TEST_F(RobotPowersTest, ALargeDrillerNeedsRoomForItsWholeFootprint) {
    DefineRobot('r', {.type = MONSTER_TYPE::BOSS, .active = DRILL});
    Start({". . . . . . .",  //
           ". . . . . . .", ". . . . . . .", ". . . . . . .", ". M . . . . .", "r r A . . . .", "r r . . . . ."});
    // The driller fills (0, 0) to (1, 1). To the right the alien blocks (2, 1) though (2, 0) is
    // free; above, the robot at (1, 2) blocks although (0, 2) is free. Half the room isn't enough,
    // so no power is triggered.
    EXPECT_EQ(Robots().TriggerMonsterActivePower(*Subject().ActivePower()), 0);
    EXPECT_EQ(Subject().Grid(), Vec2i(0, 0));
}

TEST_F(RobotPowersTest, ChargedPowersThatAreNotDynamicActLast) {
    DefineRobot('d', {.active = DASH});
    DefineRobot('r', {.active = SPIT_FIRE});
    Start({"A . d . r . M"});
    FindRobot('d')->ActivePower()->m_isDynamic = true;
    FindRobot('Z')->AddStatusEffect({STATUS_EFFECT_TYPE::FREEZE, 1}, false);
    // ElementsAre checks membership and order together: the frozen robot is absent, and 'r' comes
    // before 'd' although 'd' stands nearer the alien.
    EXPECT_THAT(Robots().GetActivePowerMonsters(), testing::ElementsAre(&Subject(), FindRobot('d'), FindRobot('M')));
}

// The same piece object is handed to a new robot, so whatever the first one left on it would show
// up on the second.
TEST_F(RobotPowersTest, APieceForgetsItsLastRobot) {
    DefineRobot('r', {.passive = BLOCK_WEAPON});
    Start({"A . . r . . ."});
    TileMonster& piece = Subject();
    const int firstSpawn = piece.UniqueObjectId();
    piece.SetMonsterTag(3);
    using enum STATUS_EFFECT_TYPE;
    for (const auto status :
         {STUN, CONFUSE, DAMAGE_MODIFIER, TARGETED_BY_WEAPON, FREEZE, POISON, DEAD_SHOCK, INVINCIBLE}) {
        EXPECT_TRUE(piece.AddStatusEffect({status, 2, -1}, false));
    }
    // Not every status can be put on a robot: this one is refused, and the return value says so.
    EXPECT_FALSE(piece.AddStatusEffect({REFLECT_DAMAGE, 2}, false));

    LevelMonsterData next = DefineRobot('M', {});
    next.m_isAtkPercentage = true;
    Robots().AssignMonsterProperties(piece, next, 50, 7, /*reset=*/true);
    device.Wait(0.5f);
    EXPECT_TRUE(piece.IsNormal() && piece.IsHit() && !piece.IsPoisoned() && !piece.IsDeadShock() && !piece.HasPower());
    EXPECT_EQ(piece.Damage(), 7);
    EXPECT_EQ(piece.MonsterTag(), -1);
    // The pointer is still the same, so only the spawn id tells a holder that the robot it knew is
    // gone.
    EXPECT_FALSE(Robots().FindMonster(&piece, firstSpawn));
    std::vector<std::string> shown;
    for (const Sprite* sprite : piece.FindAll<Sprite>()) shown.push_back(sprite->SpriteName());
    // Exactly these three sprites in this order, so no picture of the eight statuses may remain on
    // the piece.
    EXPECT_THAT(shown, testing::ElementsAre(piece.RobotSpriteName(), "unit_bar_back", "unit_bar"));
}

}  // namespace
}  // namespace mv
