#include "account/TimeManager.h"
#include "data/enums/BoardEnums.h"
#include "engine/layout/LayoutBuilder.h"
#include "foundation/UIUtils.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "ui/TouchInputUI.h"
#include "ui/UIBase.h"
#include "ui/effects/RotationWarpEffect.h"
#include "ui/effects/SequentialLightEffect.h"
#include "ui/widgets/NotificatorUI.h"
#include "ui/widgets/PooledList.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

class WidgetTest : public GameTest {
protected:
    LocalPlayer player;
    Scene& scene = Scenes::Active();
};

TEST_F(WidgetTest, FastTapsLeaveAButtonAtItsOwnSize) {
    auto& owner = scene.Add<UIBase>();
    auto& button = owner.Instantiate<Button>("theme/Buttons#Next");
    button.SetScale(1.5f);
    int clicks = 0;
    owner.BindButton(button, [&] { ++clicks; });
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
    area.TouchInputClickCallback.Subscribe(&area, [&] { seen += "tap"; });
    area.TouchInputHardDownCallback.Subscribe(&area, [&] { seen += "hold "; });
    area.TouchInputSwipeCallback.Subscribe(&area, [&](DIRECTION direction) { seen += EnumName(direction); });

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
    for (int index = 0; index < 1000; index += 37) {
        list.ScrollTo(index);
        ASSERT_NE(list.RowAt(index), nullptr);
        EXPECT_EQ(list.RowAt(index)->Tag(), std::to_string(index));
        EXPECT_TRUE(list.WorldBounds().Contains(list.RowAt(index)->WorldPosition()));
    }
    EXPECT_LE(rowsMade, 6);

    list.SetCount(2);
    EXPECT_NE(list.RowAt(0), nullptr);
    EXPECT_NE(list.RowAt(1), nullptr);
    EXPECT_EQ(list.RowAt(2), nullptr);
}

TEST_F(WidgetTest, APriceIsRedForAsLongAsItCannotBePaid) {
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
    const auto entry = nlohmann::json::parse(R"({"type": "NotificatorUI", "m_notifType": 24, "children": [
        {"name": "Bubble", "type": "Sprite", "children": [{"name": "Count", "type": "Label"}]}]})");
    const std::string file = "test";
    Node& mail = scene.Attach(LayoutBuilder::Build(Props(entry, file), &scene));
    EXPECT_EQ(mail.Child<Label>("Count").Text(), "6");
    counts.NotiftySocialUpdate(1, 0, 0);
    EXPECT_FALSE(mail.Child("Bubble").IsActive());
    mail.Destroy();
    device.Step();
    counts.NotiftySocialUpdate(1, 1, 1);

    auto& hatch = scene.Instantiate("theme/Widgets#HatchBadge");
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
    TimeManager::Instance().TimeUpdatedCallback.Raise(59.5f);
    device.ExpectText("StaminaTimer", "0:59");
    device.Tap("PlayerToolbar/Gems");
    device.ExpectText("MESSAGE_BOX", "shop is not open");
}

TEST_F(WidgetTest, EffectsRunAndEnd) {
    auto& lights = scene.Instantiate<SequentialLightEffect>("theme/Effects#Lights");
    lights.PlayEffect();
    device.Wait(5);
    EXPECT_THAT(lights.FindAll<Sprite>(), testing::SizeIs(testing::AllOf(testing::Ge(5), testing::Le(7))));
    lights.StopEffect();
    EXPECT_THAT(lights.FindAll<Sprite>(), testing::IsEmpty());

    auto& warp = scene.Add<RotationWarpEffect>();
    const Node& mote = warp.Add();
    int endings = 0;
    warp.OnRotationWarpEnded.Subscribe(&warp, [&] { ++endings; });
    warp.PlayAnimation();
    device.Wait(1);
    EXPECT_NEAR(glm::length(mote.Position()), 100, 4);
    device.Wait(3);
    EXPECT_EQ(endings, 1);
}

}  // namespace
}  // namespace mv
