/*
 * Checks both ways to refill stamina, by gems and by a video, against what the server has stored.
 * The tests of the popup open it with known gems and 2 stamina, act on it and, where something was
 * gained, read the record back so that an unsaved result would show. Another test covers that
 * reading itself.
 */
#include <gtest/gtest-spi.h>

#include "data/GameData.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "support/OnlineTest.h"
#include "support/Requests.h"

namespace mv {
namespace {

class StaminaPopupTest : public OnlineTest {
protected:
    static void Open(int gems) {
        Player().SetGem(gems, /*relative=*/false);
        Player().SetStamina(2, /*relative=*/false);
        Popups().ShowPopup(POPUP_TYPE::STAMINA_REFILL);
    }
    static int Price() { return Global::GameData->STAMINA_FULL_REFILL; }
};

TEST_F(StaminaPopupTest, GemsRefillItOnceHoweverOftenOneTaps) {
    Open(/*gems=*/3 * Price());
    // The button's place is kept, so that taps go on landing there until the popup is off the
    // stack and once more after; just one price may be paid, 3 - 1 = 2.
    const Vec2 confirm = device.Reach("STAMINA_REFILL/Confirm").WorldPosition();
    while (Popups().PopupCount() > 0) device.TapAt(confirm);
    device.TapAt(confirm);
    device.WaitForGone("STAMINA_REFILL");

    ReadBackRecord();
    EXPECT_EQ(Player().GetGem(), 2 * Price());
    EXPECT_EQ(Player().GetStamina(), Player().GetMaxStamina());
}

TEST_F(StaminaPopupTest, AVideoGivesItsShareOnlyWhenWatchedToTheEnd) {
    Open(/*gems=*/0);
    device.Tap("STAMINA_REFILL/Watch");
    device.Tap("SkipAdvert");
    device.WaitForGone("AdvertScreen");
    EXPECT_EQ(Player().GetStamina(), 2);

    device.Tap("STAMINA_REFILL/Watch");
    device.WaitForGone("STAMINA_REFILL");
    ReadBackRecord();
    const int share = GameUtils::GetValueByPercentage(Player().GetMaxStamina(), Global::GameData->STAMINA_ADS_REFILL);
    EXPECT_EQ(Player().GetStamina(), 2 + share);
}

// The checks above read the record back; they must not pass on what never left the device.
TEST_F(StaminaPopupTest, ARecordReadBackIsTheServersOrTheReadingFails) {
    const int stored = Player().GetGem();
    // Changed in memory and not saved, so reading back must undo it.
    Player().SetGem(stored + Price(), /*relative=*/false);
    ReadBackRecord();
    EXPECT_EQ(Player().GetGem(), stored);

    Player().SetGem(stored + Price(), /*relative=*/false);
    Spoil("", "", ServerError());
    // The failure raised inside the helper is the expected result here, so it is caught and the
    // test passes.
    EXPECT_NONFATAL_FAILURE(ReadBackRecord(), "not read back");
    StopSpoiling();
}

TEST_F(StaminaPopupTest, TooFewGemsAreExplainedAndCostNothing) {
    // One gem short is the closest case that must be refused.
    Open(/*gems=*/Price() - 1);
    device.Tap("STAMINA_REFILL/Confirm");
    EXPECT_EQ(Popups().PopupCount(), 2);
    EXPECT_EQ(Player().GetGem(), Price() - 1);
    EXPECT_EQ(Player().GetStamina(), 2);
}

}  // namespace
}  // namespace mv
