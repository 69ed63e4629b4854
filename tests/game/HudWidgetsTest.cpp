// The power slot and the turn plate.
#include "data/cards/PowerCardFactory.h"
#include "data/items/ShopNoticeData.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "game/hud/GameTurnUI.h"
#include "game/hud/PowerSlot.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {
namespace {

class HudWidgetsTest : public GameTest {
protected:
    // Each callback adds its word, so a whole gesture reads back as one text. "release" has no
    // space after it because it ends a gesture; two gestures read at once would run together as
    // "releasedown".
    HudWidgetsTest() {
        slot.PowerSlotButtonDownCallback.Subscribe(&slot, [this] { events += "down "; });
        slot.PowerSlotButtonUpCallback.Subscribe(&slot, [this] { events += "up "; });
        slot.PowerSlotButtonReleaseCallback.Subscribe(&slot, [this] { events += "release"; });
        slot.PowerSlotShowInfoCallback.Subscribe(
            &slot, [this](PowerSlot&, bool show) { events += show ? "open " : "close "; });
    }

    // Lets two steps pass so that callbacks can arrive, then hands back the text and leaves it
    // empty. Each expectation therefore sees only what came since the last call.
    std::string TakeEvents() {
        device.Step(2);
        return std::exchange(events, {});
    }

    LocalPlayer player;
    PowerSlot& slot = Scenes::Active().Instantiate<PowerSlot>("effects/PowerSlot");
    std::string events;
};

TEST_F(HudWidgetsTest, OnlyAPressThatStaysOnTheSlotOpensTheInformation) {
    slot.UnlockPowerSlot();
    device.Hold("Socket", 1);
    EXPECT_EQ(TakeEvents(), "down open up close release");

    // The press begins on the slot and slides off it. No "open" comes, yet "close" still does, so
    // a listener cannot take "close" as a sign that something was open.
    device.DragAt({0, 0}, {0, 400}, 0, 60);
    EXPECT_EQ(TakeEvents(), "down up close release");

    slot.ManualTouchDown({0, 400}, true);
    slot.ManualTouchUp();
    EXPECT_EQ(TakeEvents(), "");
    slot.ManualTouchDown({0, 0}, true);
    device.Wait(1);
    slot.ManualTouchUp();
    EXPECT_EQ(TakeEvents(), "down up close release");
}

TEST_F(HudWidgetsTest, ALockedSlotTakesNoCardAndOnlyOneForSaleTakesTouches) {
    PowerSlot& second = Scenes::Active().Instantiate<PowerSlot>("effects/PowerSlot");
    const auto card = PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::RED, 0);
    // With a page count of 1 the first slot is unlocked and keeps the card, while the second
    // refuses it and still holds null.
    PowerSlot::UpdateLockState({&slot, &second}, 1);
    slot.SetPowerCardData(card);
    second.SetPowerCardData(card);
    EXPECT_EQ(slot.CardData(), card);
    EXPECT_EQ(second.CardData(), nullptr);
    EXPECT_FALSE(second.TouchArea().IsTouchable());

    PowerSlot::UpdateLockState({&slot, &second}, player->GetPowerPageCount());
    EXPECT_FALSE(slot.IsUnlocked());
    EXPECT_TRUE(second.TouchArea().IsTouchable());
}

TEST_F(HudWidgetsTest, ThePlateShowsTheMostValuableKindOfAReward) {
    auto& plate = Scenes::Active().Instantiate<GameTurnUI>("effects/TurnPlate#Bonus");
    const RewardIcon& icon = plate.Child<RewardIcon>("Reward");
    ShopNoticeData notice;
    plate.SetReward(notice);
    EXPECT_EQ(icon.m_label->Text(), "XX");
    notice.m_gold = 500;
    plate.SetReward(notice);
    EXPECT_EQ(icon.m_label->Text(), "x500");
    // Index 1 holds 4 and index 2 holds 9. The plate shows x4, so the lower index wins over the
    // larger count, and sparks win over the 500 gold still in the notice.
    notice.m_smallSparks = {0, 4, 9, 0, 0};
    plate.SetReward(notice);
    EXPECT_EQ(icon.m_label->Text(), "x4");
    EXPECT_EQ(icon.m_icon->SpriteName(), "tile_spark_blue_s");
}

}  // namespace
}  // namespace mv
