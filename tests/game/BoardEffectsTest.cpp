// The effects that follow what stands on the board.
#include "game/effects/PathEffect.h"
#include "game/effects/RobotLinkController.h"
#include "support/BoardTest.h"

namespace mv {
namespace {

class BoardEffectsTest : public BoardTest {
protected:
    // The length in cells of each strip that the preview lays.
    std::vector<int> PathStrips(DIRECTION dir, bool blockedByRobot) {
        // Each call adds an effect of its own and searches only below it, so strips laid by
        // earlier calls are not counted.
        auto& path = Scenes::Active().Add<PathEffect>();
        path.InitPathEffect(Board());
        path.ShowPathEffects(dir, blockedByRobot);
        std::vector<int> lengths;
        for (const Sprite* strip : path.FindAll<Sprite>())
            lengths.push_back(RoundToInt(strip->Size().y / GameUtils::TILE_SIZE));
        return lengths;
    }

    // Steps the device once before counting, so that a change the test has just made can reach the
    // chains.
    std::size_t ShownChains() {
        device.Step();
        return Board().FindAll<RobotLinkEffect>().size();
    }
};

TEST_F(BoardEffectsTest, ThePathBendsOnceAtEachArrowAndStopsAtARobotOnlyWhenAsked) {
    Start({"...v...",  //
           "A#.v.m.",  //
           "...^..."});
    EXPECT_EQ(PathStrips(DIRECTION::RIGHT, false), (std::vector{2, 1, 4}));
    // The alien stands in the leftmost column, so there is no cell on this side to lay a strip on.
    EXPECT_EQ(PathStrips(DIRECTION::LEFT, false), std::vector<int>{});
    EXPECT_EQ(PathStrips(DIRECTION::UP, false), std::vector{3});
    // The same way as above with only the flag changed: the strip ends one cell sooner, 2 instead
    // of 3.
    EXPECT_EQ(PathStrips(DIRECTION::UP, true), std::vector{2});
}

TEST_F(BoardEffectsTest, ARobotsBarStaysStillWhileItShakesAndGoesWithItWhenItFalls) {
    Start({"A.M...."});
    auto& robot = At<TileMonster>(2, 3);
    const Node& bar = robot.Child("HpBar");
    const Vec2 resting = bar.WorldPosition();

    robot.TakeDamage(1, nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
    device.Wait(0.04f);
    // Without this the next check would prove nothing, since a bar on a robot that is not shaking
    // stays still anyway.
    ASSERT_NE(robot.Rotation(), 0);
    EXPECT_EQ(bar.WorldPosition(), resting);

    Board().MonsterDestroyed(robot);
    // Compares addresses: the bar must be the very node found at the start, and a child of the
    // robot again.
    EXPECT_EQ(robot.FindChild("HpBar"), &bar);
    EXPECT_EQ(robot.Rotation(), 0) << "or the next robot would stand askew";
}

TEST_F(BoardEffectsTest, PotionsFlyToTheEndOfTheFilledBar) {
    Start({"A.M...."});
    // Measured before the damage, as the mark that the later position is compared with.
    const float full = Board().GetUITargetPos(COLLECTIBLE_TYPE::POTION).x;
    Hero().TakeDamage(75, nullptr, DAMAGE_TYPE::DIRECT, DAMAGE_EFFECT_TYPE::NONE);
    device.Wait(1);
    EXPECT_LT(Board().GetUITargetPos(COLLECTIBLE_TYPE::POTION).x, full - 200);
}

TEST_F(BoardEffectsTest, TheRingOfChainsShrinksWithItsRobotsAndNeverUsesChainsItLacks) {
    Start({"A.M.M.M"});
    const std::vector robots{&At<TileMonster>(2, 3), &At<TileMonster>(4, 3), &At<TileMonster>(6, 3)};
    RobotLinkController& links = RobotLinkController::Instance();
    links.LinkRobots(robots);
    EXPECT_EQ(ShownChains(), 3);

    for (TileMonster* robot : robots) robot->AddStatusEffect({STATUS_EFFECT_TYPE::ROBOT_LINKED, 1}, false);
    // Linking the same three again must leave three chains, not six.
    links.LinkRobots(robots);
    EXPECT_EQ(ShownChains(), 3);

    // Only the robots' states change here. The controller is not told, so it has to notice by
    // itself when the device steps.
    robots[0]->SetTileState(TILE_STATE::DESTROYED);
    robots[1]->SetTileState(TILE_STATE::DESTROYED);
    EXPECT_EQ(ShownChains(), 1);
    links.ClearRobotLinks();
    EXPECT_EQ(ShownChains(), 0);
}

}  // namespace
}  // namespace mv
