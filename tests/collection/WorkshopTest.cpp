/*
 * Upgrades cards and converts sparks through the workshop popups, then compares the player's saved
 * record with costs and gains taken from the game's tables. The fixture grants a card of one
 * colour and opens the upgrade popup on it, and the tests set or read sparks of that same colour.
 * Expected costs and old values are taken before the tap, because the upgrade changes the card.
 * ReadBackRecord comes before the checks that concern what was saved.
 */
#include "account/FeatureHooks.h"
#include "backend/ParseUtils.h"
#include "collection/upgrade/PopupUpgradeUI.h"
#include "collection/upgrade/UpgradeBarUI.h"
#include "data/GameData.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "driver/Cards.h"
#include "foundation/Global.h"
#include "support/OnlineTest.h"

namespace mv {
namespace {

constexpr auto COLOR = POWER_CARD_COLOR::RED;

class WorkshopTest : public OnlineTest {
protected:
    // shownLevel is the level as the popup displays it, one more than the card's m_level. The
    // returned card is the one that the popup works on, so a test sees the upgrade through it.
    static PowerCardPtr OpenUpgrade(int shownLevel) {
        auto card = GrantCard(POWER_CARD_RARITY::COMMON, COLOR, /*powerIndex=*/0, shownLevel);
        auto& popup = Popups().GetPopup<PopupUpgradeUI>(POPUP_TYPE::CARD_UPGRADE);
        popup.SetTargetCard(card);
        Popups().ShowPopup(popup);
        return card;
    }
};

TEST(UpgradeBar, TheGainGrowsAlongTheBarAndHalvesGoToTheEvenNeighbour) {
    // The gain is interpolated between the two ends: halfway along {2, 7} is 4.5 and along {2, 5}
    // is 3.5, and both round to the even 4.
    EXPECT_EQ(UpgradeBarUI::IncrementAt(0, {2, 7}), 2);
    EXPECT_EQ(UpgradeBarUI::IncrementAt(0.5f, {2, 7}), 4);
    EXPECT_EQ(UpgradeBarUI::IncrementAt(0.5f, {2, 5}), 4);
    EXPECT_EQ(UpgradeBarUI::IncrementAt(1, {2, 7}), 7);
}

TEST_F(WorkshopTest, ABoltSparkGivesTheTopGainAndABonusStageANewStat) {
    const int stage = Global::CardBalanceData->m_bonusStages.front();
    const auto card = OpenUpgrade(stage - 1);
    // A copy, not a reference: the upgrade raises the card's own stat, and the old value is needed
    // for the comparison.
    const CardStatData before = *card->m_statList.front();
    const auto cost = PowerCardFactory::GetLevelUpResources(card->m_rarity, card->m_level);
    const int topGain = PowerCardFactory::GetIncrementRange(card->m_rarity, card->m_level, before.GetStatType()).m_max;
    const int gold = Player().GetGold();
    const int sparks = Player().GetSmallColorSparks(COLOR);
    const int bolts = Player().GetBoltSpark();

    device.Tap("CARD_UPGRADE/Bolt");
    // The position is read once and tapped twice in a row. The checks on gold and sparks below
    // demand that the two taps pay for one upgrade.
    const Vec2 upgrade = device.Reach("CARD_UPGRADE/Upgrade").WorldPosition();
    device.TapAt(upgrade);
    device.TapAt(upgrade);
    device.ExpectText("CARD_UPGRADE/Card/Level", std::to_string(stage));
    device.Tap("CARD_UPGRADE/NextLevel");
    device.ExpectText("CARD_UPGRADE/From", std::to_string(stage));

    ReadBackRecord();
    const auto saved = PowerCardData::Parse(ParseUtils::GetUserInventoryDataList(Player().User()).back());
    // The saved level counts from 0, so it is one below the stage shown.
    EXPECT_EQ(saved->m_level + 1, stage);
    ASSERT_EQ(saved->m_statList.size(), 2);
    EXPECT_EQ(saved->m_statList.front()->GetBaseValue(), before.GetBaseValue() + topGain);
    EXPECT_EQ(Player().GetGold(), gold - cost.m_gold);
    EXPECT_EQ(Player().GetSmallColorSparks(COLOR), sparks - cost.m_smallSparks);
    EXPECT_EQ(Player().GetBoltSpark(), bolts - 1);
}

TEST_F(WorkshopTest, AnUpgradeNeedsItsSparksAndEndsAtTheEvolveLevel) {
    const auto card = OpenUpgrade(Global::CardBalanceData->m_evolveLevel - 1);
    const int gold = Player().GetGold();
    // Small and big sparks are both emptied, so neither kind can pay, and the refusal must leave
    // the gold alone.
    Player().SetSmallColorSparks(0, COLOR, /*relative=*/false);
    Player().SetBigColorSparks(0, COLOR, /*relative=*/false);
    device.Tap("CARD_UPGRADE/Upgrade");
    device.Tap("MESSAGE_BOX/Ok");
    EXPECT_EQ(Player().GetGold(), gold);

    Player().SetSmallColorSparks(999, COLOR, /*relative=*/false);
    Player().SetBigColorSparks(999, COLOR, /*relative=*/false);
    device.Tap("CARD_UPGRADE/Upgrade");
    device.ExpectText("CARD_UPGRADE/Card/Level", std::to_string(Global::CardBalanceData->m_evolveLevel));
    device.ExpectText("CARD_UPGRADE/NextLevel", "Done");
    device.Tap("CARD_UPGRADE/NextLevel");
    device.WaitForGone("CARD_UPGRADE");
}

TEST_F(WorkshopTest, LevelThirtySavesItsFirstRuneOfferAsTheGuildIsToldAndThePlayerChooses) {
    int lendings = 0;
    // Runs during the save: the record's last card must already equal the lent one, so the record
    // has to be updated before the hook is called.
    FeatureHooks::Instance().UpdateLentCard = [&](const PowerCardPtr& lent) {
        EXPECT_EQ(ParseUtils::GetUserInventoryDataList(Player().User()).back(), lent->GetSerializedString())
            << "the save lends the card as the record holds it";
        ++lendings;
    };
    const auto card = OpenUpgrade(29);
    Player().SetSmallColorSparks(999, COLOR, /*relative=*/false);
    Player().SetBigColorSparks(999, COLOR, /*relative=*/false);
    device.Tap("CARD_UPGRADE/Upgrade");
    device.WaitFor("CARD_EVOLVE/Offers");
    // The offer is saved and lent once before the player has chosen, while the card on screen
    // still shows no rune in this slot. Leaving through the confirmation fills it.
    EXPECT_EQ(lendings, 1);
    EXPECT_FALSE(card->Runes().value()[1].has_value());

    device.Back();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("CARD_EVOLVE");
    const std::string shown = card->GetSerializedString();
    EXPECT_TRUE(card->Runes().value()[1].has_value());
    ReadBackRecord();
    EXPECT_EQ(ParseUtils::GetUserInventoryDataList(Player().User()).back(), shown);
}

TEST_F(WorkshopTest, ExactlyOneBatchAndItsPriceMakeABigSpark) {
    const GameData& rules = *Global::GameData;
    // Gold and small sparks match one conversion exactly, so both end at 0 and the big sparks go
    // from 6 to 7.
    Player().SetGold(rules.CONVERT_SMALL_TO_BIG_PRICE, /*relative=*/false);
    Player().SetSmallColorSparks(rules.CONVERT_TO_BIG_SPARKS, COLOR, /*relative=*/false);
    Player().SetBigColorSparks(6, COLOR, /*relative=*/false);
    Popups().ShowPopup(POPUP_TYPE::SPARK_MENU);
    device.Tap("SPARK_MENU/Small0");
    device.Tap("SPARK_CONVERT/Confirm");
    device.WaitForGone("SPARK_CONVERT");
    device.Back();
    EXPECT_EQ(Popups().PopupCount(), 1) << "it stays open while the new spark flies";
    device.ExpectText("SPARK_MENU/Big0", "7");

    // The second attempt lacks gold as well as sparks, and the message must speak of the sparks.
    device.Tap("SPARK_MENU/Small0");
    device.Tap("SPARK_CONVERT/Confirm");
    device.ExpectText("MESSAGE_BOX", "enough sparks");
    ReadBackRecord();
    EXPECT_EQ(Player().GetGold(), 0);
    EXPECT_EQ(Player().GetSmallColorSparks(COLOR), 0);
    EXPECT_EQ(Player().GetBigColorSparks(COLOR), 7);
}

}  // namespace
}  // namespace mv
