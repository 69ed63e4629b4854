/*
 * Drives single widgets and effects with simulated touches and passing time, and compares what
 * they show with the values behind them. A test puts a node into the active scene, changes a
 * record or touches the screen, lets frames run through the device and reads the node's text,
 * colour, position or children. Some values are read with no frame in between, which demands that
 * the widget answers at once; others are read after a step or a wait. Prices, badges and the
 * toolbar take their values from the local player and from shared managers, so their tests set
 * these first.
 */
#include <deque>

#include "account/TimeManager.h"
#include "data/enums/BoardEnums.h"
#include "engine/layout/LayoutBuilder.h"
#include "foundation/UIUtils.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "ui/TouchInputUI.h"
#include "ui/UIBase.h"
#include "ui/effects/EvolveUpgradeEffect.h"
#include "ui/effects/HoverEffect.h"
#include "ui/effects/LockParentAxis.h"
#include "ui/effects/RotationWarpEffect.h"
#include "ui/effects/SequentialLightEffect.h"
#include "ui/widgets/NotificatorUI.h"
#include "ui/widgets/PooledList.h"
#include "ui/widgets/PowerIndicatorUI.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

class WidgetTest : public GameTest {
protected:
    LocalPlayer player;
    Scene& scene = Scenes::Active();

    // Nodes keep referring to their layout, so it lives as long as the test.
    Node& Build(const char* layout) {
        return scene.Attach(
            LayoutBuilder::Build(Props(m_layouts.emplace_back(nlohmann::json::parse(layout)), m_file), &scene));
    }

private:
    // Grows without moving its elements, which the Props of layouts built earlier in the same test
    // depend on.
    std::deque<nlohmann::json> m_layouts;
    std::string m_file = "test";
};

TEST_F(WidgetTest, FastTapsLeaveAButtonAtItsOwnSize) {
    auto& owner = scene.Add<UIBase>();
    auto& button = owner.Instantiate<Button>("theme/Buttons#Next");
    // A scale other than 1 tells a button that returns to its own size from one that is simply
    // reset to 1.
    button.SetScale(1.5f);
    int clicks = 0;
    owner.BindButton(button, [&] { ++clicks; });
    // Only two frames lie between a lift and the next press. A button that took its size in the
    // middle of an animation for its own would drift further from 1.5 with each tap.
    for (int i = 0; i < 4; ++i) {
        device.Press({0, 0});
        device.Step(6);
        device.Lift();
        device.Step(2);
    }
    device.Wait(0.5f);
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(button.Scale(), Vec2(1.5f));
}

TEST_F(WidgetTest, APressedButtonComesBackWhenTheFingerSlidesOff) {
    auto& owner = scene.Add<UIBase>();
    // The click handler is itself the check: a finger lifted away from the button must not count
    // as a click. The label's place is noted before the press, so that it can be compared once the
    // button is let go.
    auto& button = owner.BindButton(owner.Instantiate<Button>("theme/Buttons#Green"), [] { ADD_FAILURE(); });
    const Vec2 face = button.Child("Label").Position();
    device.Press({0, 0});
    EXPECT_EQ(button.SpriteName(), "ui_btn_b04_prs");
    device.MoveTo({0, 300});
    device.Lift();
    EXPECT_EQ(button.SpriteName(), "ui_btn_b04");
    EXPECT_EQ(button.Child("Label").Position(), face);
}

TEST_F(WidgetTest, TouchesAreToldApart) {
    auto& area = scene.Add<TouchInputUI>();
    area.SetSize({600, 600});
    std::string seen;
    // All three callbacks write to one string, which shows their order and any that come twice, as
    // well as which of them ran.
    area.TouchInputClickCallback.Subscribe(&area, [&] { seen += "tap"; });
    area.TouchInputHardDownCallback.Subscribe(&area, [&] { seen += "hold "; });
    area.TouchInputSwipeCallback.Subscribe(&area, [&](DIRECTION direction) { seen += EnumName(direction); });

    // A travel of 80 is a swipe and 79 still a tap. The longer axis gives the direction, so (-20,
    // 100) is UP. The same finger moving 100 after 20 frames is too slow for a swipe and taps.
    // After 60 frames the hold is reported while the finger is down, and the lift adds its tap,
    // hence "hold tap".
    const struct {
        Vec2 travel;
        int frames;
        const char* expected;
    } cases[] = {{{80, 0}, 5, "RIGHT"},  {{79, 0}, 5, "tap"},    {{-20, 100}, 5, "UP"},
                 {{0, -400}, 5, "DOWN"}, {{-100, 0}, 20, "tap"}, {{0, 0}, 60, "hold tap"}};
    for (const auto& touch : cases) {
        seen.clear();
        device.Press({0, 0});
        device.Step(touch.frames);
        device.MoveTo(touch.travel);
        device.Lift();
        EXPECT_EQ(seen, touch.expected);
    }
}

TEST_F(WidgetTest, AListShowsAnyEntryWithAFewRows) {
    auto& list = scene.Instantiate<PooledList>("theme/Widgets#List");
    int rowsMade = 0;
    list.RowCreated.Subscribe(&list, [&] { ++rowsMade; });
    list.SetEntries<Sprite>(1000, [](Sprite& row, int index) { row.SetTag(std::to_string(index)); });
    // Steps of 37 end exactly on the last entry, as 27 * 37 = 999. That makes 28 stops, yet at
    // most 6 rows may be made for all of them, so rows are reused and the tag shows that a reused
    // row was filled again for its new index.
    for (int index = 0; index < 1000; index += 37) {
        list.ScrollTo(index);
        ASSERT_NE(list.RowAt(index), nullptr);
        EXPECT_EQ(list.RowAt(index)->Tag(), std::to_string(index));
        EXPECT_TRUE(list.WorldBounds().Contains(list.RowAt(index)->WorldPosition()));
    }
    EXPECT_LE(rowsMade, 6);

    // The list still stands at its far end when it shrinks to two entries, so it has to come back
    // to where rows 0 and 1 can be seen.
    list.SetCount(2);
    EXPECT_NE(list.RowAt(0), nullptr);
    EXPECT_NE(list.RowAt(1), nullptr);
    EXPECT_EQ(list.RowAt(2), nullptr);
}

TEST_F(WidgetTest, APriceIsRedForAsLongAsItCannotBePaid) {
    // One gold short of the price. The relative call below adds 1 and makes it exactly 1,500,
    // which must be enough to pay.
    player->SetGold(1499, /*relative=*/false);
    auto& price = scene.Instantiate<PriceLabel>("theme/Widgets#Price");
    price.SetPrice(SHOP_ITEM_TYPE::GOLD, 1500);
    const auto& label = price.Child<Label>("Label");
    EXPECT_EQ(label.Text(), "1,500");
    EXPECT_EQ(label.GetColor(), UIUtils::WARNING_COLOR);
    player->SetGold(1, /*relative=*/true);
    device.Step();
    EXPECT_EQ(label.GetColor(), Color::White());
}

TEST_F(WidgetTest, BadgesFollowTheirCountAndMayBeDestroyed) {
    auto& counts = NotificationManager::Instance();
    counts.NotiftySocialUpdate(/*friends=*/1, /*gift=*/2, /*notice=*/4);
    Node& mail = Build(R"({"type": "NotificatorUI", "m_notifType": 24, "children": [
        {"name": "Bubble", "type": "Sprite", "children": [{"name": "Count", "type": "Label"}]}]})");
    // The 6 is gifts and notices, 2 + 4. The one friend is left out, which is also why the bubble
    // goes when only the friend remains.
    EXPECT_EQ(mail.Child<Label>("Count").Text(), "6");
    counts.NotiftySocialUpdate(1, 0, 0);
    EXPECT_FALSE(mail.Child("Bubble").IsActive());
    mail.Destroy();
    device.Step();
    // No expectation follows, because the call is the check: the count changes after its badge has
    // been destroyed and must not reach it.
    counts.NotiftySocialUpdate(1, 1, 1);

    auto& hatch = scene.Instantiate("theme/Widgets#HatchBadge");
    // With one kind of DNA at 0 the badge stays off, and it comes on as soon as a DNA_Z is added,
    // without a frame in between.
    player->SetDNA({1, 1, 0}, /*relative=*/false);
    EXPECT_FALSE(hatch.Child("Bubble").IsActive());
    player->AddDNA(1, ALIEN_DNA::DNA_Z);
    EXPECT_TRUE(hatch.Child("Bubble").IsActive());
}

TEST_F(WidgetTest, ThePlayerToolbarFollowsTheRecord) {
    scene.Instantiate("ui/Toolbars#Player");
    player->SetGold(1234567, /*relative=*/false);
    device.ExpectText("PlayerToolbar/Gold", "1,234,567");
    EXPECT_EQ(Hands::Find("StaminaTimer"), nullptr);
    player->SetStamina(3, /*relative=*/false);
    // The seconds are cut, not rounded: 59.5 reads 0:59. The timer is not to be found until the
    // stamina has been set to 3.
    TimeManager::Instance().TimeUpdatedCallback.Raise(59.5f);
    device.ExpectText("StaminaTimer", "0:59");
    device.Tap("PlayerToolbar/Gems");
    device.ExpectText("MESSAGE_BOX", "shop is not open");
}

TEST_F(WidgetTest, EffectsRunAndEnd) {
    auto& lights = scene.Instantiate<SequentialLightEffect>("theme/Effects#Lights");
    lights.PlayEffect();
    device.Wait(5);
    // The number of lights is given as a range, and stopping must take them all away at once.
    EXPECT_THAT(lights.FindAll<Sprite>(), testing::SizeIs(testing::AllOf(testing::Ge(5), testing::Le(7))));
    lights.StopEffect();
    EXPECT_THAT(lights.FindAll<Sprite>(), testing::IsEmpty());

    for (int position = 0; position < 40; ++position) lights.ShowLightEffect(position);
    EXPECT_THAT(lights.FindAll<Sprite>(), testing::SizeIs(40)) << "more than the pool holds";

    auto& warp = scene.Add<RotationWarpEffect>();
    const Node& mote = warp.Add();
    int endings = 0;
    warp.OnRotationWarpEnded.Subscribe(&warp, [&] { ++endings; });
    warp.PlayAnimation();
    device.Wait(1);
    // A second in, the mote is about 100 from the centre, with 4 to spare for the frame it is
    // caught in. The end has to be reported once, not on each frame after it.
    EXPECT_NEAR(glm::length(mote.Position()), 100, 4);
    device.Wait(3);
    EXPECT_EQ(endings, 1);
}

TEST_F(WidgetTest, ACardHoversWithinItsBoundsWhileItsShadowStaysCentred) {
    auto& card = scene.Add<HoverEffect>();
    card.SetPosition({50, 100});
    auto& shadow = card.Add<LockParentAxis>();
    shadow.Lock();
    card.PlayEffect(1.5f, 4.5f, 1.5f, 10, 30, 0.25f);
    Vec2 furthest(0);
    for (int second = 0; second < 120; ++second) {
        device.Wait(1);
        // Packs the tilt and the height above or below the start at y 100 into one vector and
        // keeps the largest of each. The upper limits are the 4.5 and 30 given to PlayEffect with
        // a little room for rounding, and the lower ones prove that the card moved at all.
        furthest = glm::max(furthest, glm::abs(Vec2(card.Rotation(), card.Position().y - 100)));
    }
    EXPECT_THAT(furthest.x, testing::AllOf(testing::Gt(1), testing::Le(4.51f)));
    EXPECT_THAT(furthest.y, testing::AllOf(testing::Gt(8), testing::Le(30.01f)));
    // The card stands at x 50, so a shadow that merely followed its parent would be at 50 as well.
    EXPECT_NEAR(shadow.WorldPosition().x, 0, 0.01f);

    card.StopEffect();
    const Vec2 stopped = card.Position();
    device.Wait(3);
    EXPECT_EQ(card.Position(), stopped);
}

TEST_F(WidgetTest, AnIndicatorLightsUpInOrderAndStartsOver) {
    auto& indicator = scene.Instantiate<PowerIndicatorUI>("theme/Effects#Indicator");
    const auto lights = indicator.FindAll<Sprite>();
    // Gives the index of the brightest light, the first one if several are equal.
    const auto brightest = [&] { return std::ranges::max_element(lights, {}, &Sprite::Alpha) - lights.begin(); };
    indicator.PlayAnim();
    // The waits add up: the lights are read at 0.3, 0.45, 0.6 and 1.2 seconds, by which time the
    // first is lit again.
    for (const auto& [wait, light] : {std::pair{0.3f, 0}, {0.15f, 1}, {0.15f, 2}, {0.6f, 0}}) {
        device.Wait(wait);
        EXPECT_EQ(brightest(), light);
    }
    indicator.SetVisible(false);
    device.Wait(0.2f);
    // If even the brightest light is at 0, none is lit.
    EXPECT_EQ(lights[brightest()]->Alpha(), 0);
}

TEST_F(WidgetTest, OnlyStatsThatGrewShowTheirGainOneAfterTheOther) {
    auto made = std::make_unique<EvolveUpgradeEffect>();
    // The gain labels are put in place before the effect joins the scene, so they are there from
    // its first moment.
    for (const char* name : {"Gain0", "Gain1", "Gain2"}) made->Instantiate("theme/Effects#Gain").SetName(name);
    auto& effect = dynamic_cast<EvolveUpgradeEffect&>(scene.Attach(std::move(made)));
    const auto shown = [&] {
        std::string text;
        for (const Label* label : effect.FindAll<Label>()) text += label->Text();
        return text;
    };
    // Stat 1 gains 0 and must never show. After 0.3 seconds there is "+4" alone, after 0.5 also
    // the "+7" of stat 2, and playing again clears both at once.
    for (const auto& [gain, stat] : {std::pair{4, 0}, {0, 1}, {7, 2}}) effect.SetLabel(gain, stat);
    effect.Play(0.2f);
    device.Wait(0.3f);
    EXPECT_EQ(shown(), "+4");
    device.Wait(0.2f);
    EXPECT_EQ(shown(), "+4+7");
    effect.Play(0.2f);
    EXPECT_EQ(shown(), "");
}

TEST_F(WidgetTest, LayoutsCanClampAndPulseANode) {
    const Node& high = Build(R"({"type": "AnchorConstraint", "pos": [10, 700]})");
    const Node& pulsing = Build(R"({"type": "FadingEffect"})");
    device.Wait(0.5f);
    // Only the height is clamped, from 700 to 620, while x stays at 10.
    EXPECT_EQ(high.WorldPosition(), Vec2(10, 620));
    EXPECT_LT(pulsing.Opacity(), 0.1f);
    device.Wait(0.5f);
    EXPECT_GT(pulsing.Opacity(), 0.9f);
}

}  // namespace
}  // namespace mv
