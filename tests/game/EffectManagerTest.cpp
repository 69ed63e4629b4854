/*
 * Plays effects in a small scene and checks what is counted, shown and left behind while time is
 * moved on by hand. The fixture hangs the effects' sprites below a bare node, so counting the
 * sprites there tells what is on show. RunningActions tells how many shots are still waited for.
 * Since sprites and particles are used again, many tests look both during an effect and after it.
 * Bolts and number labels are tested directly, without the manager.
 */
#include "game/effects/EffectManager.h"

#include "engine/scene/Scenes.h"
#include "foundation/Enum.h"
#include "game/effects/LightningController.h"
#include "game/effects/NumberLabelEffect.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

class EffectManagerTest : public EngineTest {
protected:
    // Both members are declared below but already built when this body runs, the board first.
    EffectManagerTest() { effects.SetTileRoot(board); }

    int ShownSprites() const { return static_cast<int>(board.FindAll<Sprite>().size()); }

    Node& board = Scenes::Active().Add<Node>();
    EffectManager& effects = Scenes::Active().Add<EffectManager>();
};

TEST_F(EffectManagerTest, TheBoardWaitsForEverySegmentOfAChainAndForNoOtherShot) {
    effects.ShootWeaponBullet(WEAPON_TYPE::CHAIN_LIGHTNING, {0, 0}, {{82, 0}, {82, 82}, {0, 82}}, 0.2f);
    effects.ShootMonsterBullet({0, 0}, {82, 82}, 0.05f, true);
    effects.ShootPowerBolt({0, 0}, {82, 82}, 0.05f);
    // Four points make three segments, all counted from the start, and one ends every 0.2 seconds.
    // The looks at 0.1, 0.3, 0.5 and 0.7 seconds fall midway between those ends, so a frame more
    // or less does not matter.
    for (const int inFlight : {3, 2, 1, 0}) {
        hands.Wait(0.1f);
        EXPECT_EQ(effects.RunningActions(), inFlight);
        hands.Wait(0.1f);
    }
    EXPECT_EQ(ShownSprites(), 0);
}

TEST_F(EffectManagerTest, ABladeWithoutRoomIsNeitherShownNorCounted) {
    // One blade gets a room of 0 and the other of 2, so a single sprite appears and a single
    // action is counted.
    effects.ShootDoubleBlades({0, 0}, DIRECTION::UP, 0, 2, 0.2f);
    EXPECT_EQ(ShownSprites(), 1);
    hands.Wait(0.6f);
    EXPECT_EQ(effects.RunningActions(), 1);
    hands.Wait(0.1f);
    EXPECT_EQ(effects.RunningActions(), 0);
}

TEST_F(EffectManagerTest, EveryFlyingSpriteReportsItsArrivalEvenBeyondThePool) {
    // The count is the amount that is collected, and arrivals the number of sprites expected for
    // it. They differ for some: one small gold flies as 6 sprites, while five fly as 5.
    struct Case {
        COLLECTIBLE_TYPE type;
        int count;
        int arrivals;
    };
    using enum COLLECTIBLE_TYPE;
    int arrivals = 0;
    // Subscribed once, outside the loop, or arrivals would be counted once more with each case.
    // The counter is set back per case instead.
    effects.OnSpriteDidFlyOutCallback.Subscribe(&board, [&] { ++arrivals; });
    for (const Case& flight :
         {Case{SMALL_GOLD, 1, 6}, Case{MEDIUM_GOLD, 1, 12}, Case{SMALL_GOLD, 5, 5}, Case{POTION, 3, 10},
          Case{SMALL_SPARK, 0, 0}, Case{BIG_SPARK, 1, 1}, Case{BIG_GOLD, 490, 490}}) {
        arrivals = 0;
        effects.FlyCollectibleToUI({0, 0}, {200, -400}, flight.type, 0, flight.count);
        hands.Wait(1);
        EXPECT_EQ(arrivals, flight.arrivals) << EnumName(flight.type);
        EXPECT_EQ(ShownSprites(), 0);
    }
}

TEST_F(EffectManagerTest, EveryEffectGivesItsSpritesBackCleanAndAtRest) {
    effects.ShootSpears({0, 0}, 0.2f);
    effects.LaunchAlienSaw({0, 0}, 0.4f);
    effects.LaunchRobotAim({0, 0}, 0.65f);
    effects.RotateInOutSprite({0, 0}, 0.5f);
    effects.ShootHealingWave({0, 0}, {150, 0}, 0.5f);
    effects.ShootTowerLaser({0, 0}, 3, DIRECTION::LEFT, 0.2f, 0.2f);
    effects.ShowMorphEffect({0, 0}, 0.3f);
    effects.RotateFadeInOutSprite(effects.GetPortalTransformFlash(), 0.5f, false);
    effects.MoveToAndFadeOut(effects.GetFistSprite(DIRECTION::RIGHT), {82, 0});
    effects.ShowDamageLabel({0, 0}, "-", 12, {});
    // Longer than the longest duration asked for above, 0.65 seconds.
    hands.Wait(1.1f);
    ASSERT_EQ(ShownSprites(), 0);
    EXPECT_TRUE(board.FindAll<Label>().empty());

    // Takes many sprites without giving any back, so that those used above come round again and
    // can be inspected.
    for (int i = 0; i < 60; ++i) effects.GetEffectSprite();
    // An animation left running on a sprite would move, turn or fade it in this time.
    hands.Wait(0.5f);
    for (const Sprite* sprite : board.FindAll<Sprite>()) {
        EXPECT_TRUE(sprite->Position() == Vec2(0) && sprite->Rotation() == 0 && sprite->Scale() == Vec2(1) &&
                    sprite->GetColor() == Color::White() && !sprite->IsAnimating());
    }
}

TEST_F(EffectManagerTest, ASpriteGivenBackTwiceIsHandedOutOnce) {
    Sprite& sprite = effects.GetShock();
    effects.OnEffectSpriteDone(sprite);
    effects.OnEffectSpriteDone(sprite);
    // Neither sprite is given back between the two calls, so equal addresses would mean that the
    // pool held one sprite twice.
    EXPECT_NE(&effects.GetShock(), &effects.GetShock());
}

TEST_F(EffectManagerTest, SixtyFiveParticleEffectsPlayAndAreReusedOnlyWhenPlayedOut) {
    int templates = 0;
    for (const FX fx : EnumValues<FX>()) {
        Particles* first = effects.GetFXObject(fx);
        // Some values have no particles to play; the total at the end counts only those that do.
        if (first == nullptr) continue;
        ++templates;
        hands.Wait(0.1f);
        EXPECT_TRUE(first->IsAlive()) << EnumName(fx);
        // The first is still playing, so it must not be handed out again.
        EXPECT_NE(effects.GetFXObject(fx), first);
        first->Stop();
        // Leaves the particles already in the air time to die after the stop; only then may the
        // same object return.
        hands.Wait(1.6f);
        EXPECT_EQ(effects.GetFXObject(fx), first) << EnumName(fx);
    }
    EXPECT_EQ(templates, 65);
}

TEST_F(EffectManagerTest, TheCameraComesToRestAfterOverlappingShakes) {
    effects.PunchCamera(1, 0, 7, 5);
    hands.Wait(0.03f);
    EXPECT_LT(Scenes::Camera().Position().x, 0);
    // This shake and the next punch begin while the camera may still be displaced. One that took
    // its starting place for the place of rest would leave the camera off centre.
    effects.ShakeCamera();
    hands.Wait(0.1f);
    effects.PunchCamera(0, 1, 0, 0);
    hands.Wait(0.3f);
    EXPECT_EQ(Scenes::Camera().Position(), Vec2(0));
}

TEST_F(EffectManagerTest, ABoltIsOneUnbrokenLineFromOriginToTarget) {
    const auto segments = LightningController::GenerateLightningPoints({10, 20}, {200, 300});
    ASSERT_EQ(segments.size(), 16);
    Vec2 reached{10, 20};
    // Compares the start with the point reached so far, and in the same step moves that point to
    // the segment's end. The first start must thus be the origin, and each later one exactly the
    // end before it.
    for (const auto& segment : segments) EXPECT_EQ(segment.start, std::exchange(reached, segment.end));
    EXPECT_EQ(reached, Vec2(200, 300));
}

TEST_F(EffectManagerTest, ANumberLabelCountsDownToZeroAtMostAndKeepsItsMaximum) {
    auto& label = board.Add<NumberLabelEffect>();
    int finished = 0;
    label.OnNumberLabelEffectDoneCallback.Subscribe(&board, [&] { ++finished; });
    label.SetValue(100, 120);
    // Goes below zero on purpose: the label must stop at 0, and still report that it is done just
    // once.
    label.UpdateValue(-5);
    hands.Wait(0.05f);
    // Partway through, the value must lie between the two ends, which shows that it counts down
    // and does not jump.
    EXPECT_TRUE(label.GetValue() > 0 && label.GetValue() < 100);
    hands.Wait(0.2f);
    EXPECT_EQ(label.Text(), "0 / 120");
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace mv
