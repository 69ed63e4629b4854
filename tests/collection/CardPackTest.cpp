/*
 * These tests play the card pack shop as a player would, by taps and drags on the device, and then
 * check the player's record. A pack is bought, its plate is broken open, and the cards are taken
 * one by one from the holders they lie in. TakeCards only works once BreakPlate has opened the
 * pack, and the shop can be tapped again only after the last card has gone. The card counts
 * expected build on the fixture's 18 cards.
 */
#include "account/session/GameSession.h"
#include "collection/CardsTest.h"
#include "collection/cards/PowerCardDetail.h"
#include "data/cards/CardPackCollectionData.h"
#include "engine/scene/Scenes.h"
#include "foundation/LoadingManager.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

class CardPackTest : public CardsTest {
protected:
    static int Price(std::string_view id) { return Global::CardPackCollectionData->GetCardPackPrice(id); }

    // The first tap picks the pack and the second opens it, so a single tap on a pack spends
    // nothing.
    void Buy(std::string_view pack) {
        device.Tap(pack);
        device.Tap(pack);
    }

    // Taps the cards away, and answers them in the order shown.
    PowerCardList TakeCards(int count) {
        // The five holders are used again in turn: for 12 cards, i % 5 runs through 0 to 4 twice
        // and then 0 and 1. Each card is read before the tap that takes it away.
        PowerCardList cards;
        for (int i = 0; i < count; ++i) {
            device.Reach("NextCard");
            cards.push_back(dynamic_cast<PowerCardDetail&>(device.WaitFor(fmt::format("Holder{}/Card", i % 5))).Data());
            device.Tap("NextCard");
        }
        device.WaitForGone("Plate/Stack");
        return cards;
    }
};

TEST_F(CardPackTest, BoughtPacksAreRevealedBestLastAndKeptForTheirPrice) {
    const int gems = Player().GetGem() - Price("supreme_pack");
    const int spirit = Player().GetSpirit() - Price("social_pack");
    device.Tap("ShopsButton");
    device.Tap("CardButton");
    WaitForScene(device, SCENE_TYPE::CARD_MENU_SCENE);

    // Pack1 is only picked here. Buying Pack0 next moves the choice, and the gems checked at the
    // end show that Pack1 was never paid for.
    device.Tap("Pack1");
    Buy("Pack0");
    // Let go half way, the plate springs back and stays shut.
    device.Reach("Plate/Handle");
    device.DragAt({0, 200}, {0, 50});
    EXPECT_LT(device.WaitFor("Part3").Position().y, -100);
    // The back key must not skip the reveal: the handle is still there afterwards and both parts
    // rest at 0.
    device.Back();
    device.Reach("Plate/Handle");
    for (const char* part : {"Part0", "Part3"}) EXPECT_EQ(device.WaitFor(part).Position().y, 0);
    BreakPlate(device);
    PowerCardList gained = TakeCards(1);

    Buy("Pack3");
    BreakPlate(device);
    const PowerCardList supreme = TakeCards(5);
    EXPECT_TRUE(std::ranges::is_sorted(supreme, {}, &PowerCardData::m_rarity));
    EXPECT_EQ(supreme.back()->m_rarity, Rarity::LEGENDARY);
    gained.insert(gained.end(), supreme.begin(), supreme.end());

    // 24 cards are more than there is room for.
    Buy("Pack1");
    device.Tap("INVENTORY_FULL/Disenchant");
    WaitForScene(device, SCENE_TYPE::HIVE_MENU_SCENE);

    // The relaunch makes the comparison one with cards loaded again, looked up by their collected
    // index. The total is 18 + 1 + 5 = 24, without the refused pack.
    Relaunch();
    EXPECT_EQ(Player().GetTotalCards(), 24);
    for (const PowerCardPtr& card : gained)
        EXPECT_EQ(Card(card->m_collectedIndex)->GetParseData(), card->GetParseData());
    EXPECT_EQ(Player().GetGem(), gems);
    EXPECT_EQ(Player().GetSpirit(), spirit);
    EXPECT_EQ(Player().GetBuyCardPacksCount(), 1);
}

TEST_F(CardPackTest, TheTutorialsCardIsFreeOnceAndNothingIsSoldOnCredit) {
    Player().Record().Edit("TutorialDict").erase(Global::KEY_UNLOCK_FREE_CARD);
    // Both purses are one short of the cheapest thing they could buy, so the first Pack0 can only
    // succeed by being free.
    Player().SetSpirit(Price("social_pack") - 1, /*relative=*/false);
    Player().SetGem(Price("small_pack") - 1, /*relative=*/false);
    GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
    device.WaitFor("Pack0/Free");
    Buy("Pack0");
    BreakPlate(device);
    const PowerCardPtr card = TakeCards(1).front();
    EXPECT_EQ(card->m_powerIndex, 2);
    EXPECT_EQ(card->GetCardStatData(CARD_STAT_TYPE::WEAPON_DAMAGE)->GetTotalValue(), 5);

    Buy("Pack0");
    DismissMessage("msg_no_spirits");
    Buy("Pack1");
    DismissMessage("msg_no_gems");
    // Only the free card was added, 18 + 1, and the refused packs left both purses untouched.
    EXPECT_EQ(Player().GetTotalCards(), 19);
    EXPECT_EQ(Player().GetSpirit(), Price("social_pack") - 1);
    EXPECT_EQ(Player().GetGem(), Price("small_pack") - 1);
}

// The first tap picks the free pack and the second opens it: the hand shows each of them, and the pack reads free.
TEST_F(CardPackTest, TheHandShowsBothTapsThatOpenTheFreePack) {
    auto& tutorials = Player().Record().Edit("TutorialDict");
    tutorials.erase(Global::KEY_UNLOCK_BUY_CARD);
    tutorials.erase(Global::KEY_UNLOCK_FREE_CARD);
    GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
    const Node& pack = device.WaitFor("#FreePack");
    device.WaitFor("Pack0/Free");
    for (const char* tap : {"picks", "opens"}) {
        SCOPED_TRACE(tap);
        // The step is looked up afresh for each tap, and the null checks come before the target is
        // used because the popup may not be there yet.
        PopupTutorialControlUI* step = nullptr;
        device.WaitUntil(
            [&] {
                step = Scenes::Find<PopupTutorialControlUI>();
                return step && step->IsActiveInHierarchy() && step->StepTarget() &&
                       Hands::CanTouch(*step->StepTarget());
            },
            fmt::format("the step of the tap that {} it", tap));
        ASSERT_EQ(step->StepTarget(), &pack);
        const Node& hand = step->Child("Hand/Hand");
        ASSERT_TRUE(hand.IsActiveInHierarchy()) << "the hand shows the tap";
        EXPECT_TRUE(pack.WorldBounds().Contains(step->Child("Hand/Ripple").WorldPosition()));
        device.TapAt(step->StepTarget()->WorldBounds().Centre());
    }
    BreakPlate(device);
    EXPECT_EQ(TakeCards(1).front()->m_powerIndex, 2);
}

TEST_F(CardPackTest, MoreThanFiveWaitingCardsAreAllRevealedOverTheSceneThatGaveThem) {
    PowerCardList waiting;
    // The rarities go round in fours, three cards of each, so the order of reveal may differ from
    // the order of granting and the cards are compared unordered.
    for (int i = 0; i < 12; ++i) waiting.push_back(GrantCard(static_cast<Rarity>(i % 4), CardColor::RED, i));
    auto& session = GameSession::Instance();
    session.CollectPowerCards(waiting);
    session.SetIsSelfUnload(true);
    LoadingManager::Instance().LoadCardMenuSceneAdditive();

    BreakPlate(device);
    EXPECT_THAT(session.GetPowerCards(), testing::IsEmpty());
    EXPECT_THAT(TakeCards(12), testing::UnorderedElementsAreArray(waiting));
    device.Reach("AlienButton");
    EXPECT_FALSE(LoadingManager::Instance().IsCardSceneOnTop());
}

}  // namespace
}  // namespace mv
