/*
 * These tests cover the inventory, its dock of three slots per page, and the gallery of found
 * powers. Cards are dragged, sorted and scrolled on the device, and the outcome is read from the
 * player's record, mostly after a relaunch so that only what was saved counts. Cards are named by
 * their collected index: the fixture's run from 0 to 17, and the next one granted gets 18. Page 1
 * is the page in use at the start.
 */
#include <gmock/gmock.h>

#include "backend/ParseUtils.h"
#include "collection/CardsTest.h"
#include "collection/cards/PowerCard.h"
#include "collection/inventory/InventoryGrid.h"
#include "data/GameData.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/CommonUtils.h"
#include "support/Decoding.h"
#include "support/HeldWorkers.h"

namespace mv {
namespace {

using testing::ElementsAre;

class InventoryTest : public CardsTest {
protected:
    // Hands out the grid's own list in the order shown, so it has to be asked for again after each
    // change of sorting.
    const PowerCardList& Listed() { return dynamic_cast<InventoryGrid&>(device.WaitFor("Grid")).Cards(); }

    void SortBy(SORTING_OPTION option) {
        device.Tap("Sort");
        device.Tap(fmt::format("SortOption{}", static_cast<int>(option)));
    }
};

TEST_F(InventoryTest, CardsAreEquippedByDraggingAndStayEquippedAfterARelaunch) {
    const PowerCardPtr sturdy = GrantCard(Rarity::COMMON, CardColor::RED, 1);
    PowerCardFactory::SetPowerCardStatData(*sturdy, 0, CARD_STAT_TYPE::HP, 500);
    Player().UpdateCardFromInventory(sturdy);
    device.Tap("AlienButton");
    device.Tap("HiveButton");
    WaitForScene(device, SCENE_TYPE::HIVE_MENU_SCENE);

    // The comparison promises what the drop then gives.
    const int health = UserPlayer::Instance().UnitStat().m_hp;
    OpenCard(device, sturdy);
    device.Press(device.WaitFor("DetailCard").WorldPosition());
    device.MoveTo(device.WaitFor("Dock/Slot0").WorldPosition());
    const std::string promised = dynamic_cast<Label&>(device.WaitFor("Change0")).Text();
    // The back key is pressed while the finger still holds the card. The drop must count all the
    // same: card 18 is found in slot 0 after the relaunch.
    device.Back();
    device.Lift();
    device.WaitForGone("Details");
    EXPECT_EQ(promised, fmt::format("+{}", UserPlayer::Instance().UnitStat().m_hp - health));
    EXPECT_FALSE(Hands::Find("Change0"));

    // Two cards of one colour are not enough for the bonus. It appears when card 5 fills the third
    // slot, making the whole page red.
    LongPressOntoSlot(Card(10), 1);
    EXPECT_FALSE(Hands::Find("ColorBonus"));
    LongPressOntoSlot(Card(5), 2);
    device.ExpectText("ColorBonus",
                      fmt::format("+{}%", UserPlayer::Instance().CalculateCardBonusValue(CardColor::RED)));

    // Neither a card that is on the page already nor a drop beside the slots changes anything.
    LongPressOntoSlot(Card(5), 0);
    device.DragAt(ReachCard(device, Card(7)), {0, 300}, 0.7f);
    EXPECT_FALSE(Hands::Find("Details"));

    device.Tap("NextPage");
    // A card may lie on several pages. Seen from page 2, card 5 is marked as equipped elsewhere
    // and can still be dropped here.
    ReachCard(device, Card(5));
    EXPECT_EQ(Card(5)->m_cardState, CARD_STATE::OTHER_EQUIP);
    LongPressOntoSlot(Card(5), 1);

    Relaunch();
    EXPECT_THAT(Page(1), ElementsAre(18, 10, 5));
    EXPECT_THAT(Page(2), ElementsAre(-1, 5, -1));
    EXPECT_EQ(Player().GetEquippedIndex(), 2);
    // Card 18 had its details opened, which counts as viewed. Card 7 was only dragged and is still
    // new.
    EXPECT_EQ(Card(18)->m_cardState, CARD_STATE::VIEWED);
    EXPECT_EQ(Card(7)->m_cardState, CARD_STATE::BRAND_NEW);
}

// A card shows whole or not at all: while the pictures of its face still decode, as the first time a window shows that
// card large, none of its words stand on an empty frame, and once they can be drawn it appears.
TEST_F(InventoryTest, ACardsDetailShowsNoneOfItsWordsUntilItsPicturesCanBeDrawn) {
    OpenInventory();
    OpenCard(device, Card(7));
    device.Wait(0.5f);
    // The words of a complete card, taken while its pictures are ready, are the measure for the
    // end of the test. Were the list empty, the last comparison would prove nothing.
    const std::vector<std::string> whole = SeenTexts(device.WaitFor("DetailCard"));
    ASSERT_FALSE(whole.empty());
    const std::vector<Texture*> pages = PagesBelow(device.WaitFor("DetailCard"));
    device.Back();
    device.WaitForGone("Details");

    {
        // The workers are held before the pictures are sent to decode again, so none can finish
        // early. They are let go at the end of the block, and only then can the wait below
        // succeed.
        const HeldWorkers held;
        DecodeAnew(pages);
        OpenCard(device, Card(7));
        device.Wait(0.5f);
        EXPECT_THAT(SeenTexts(device.WaitFor("DetailCard")), testing::IsEmpty())
            << "on a card whose pictures are still decoding";
    }
    WaitUntilDecoded(pages);
    device.WaitUntil([&] { return SeenTexts(device.WaitFor("DetailCard")) == whole; },
                     "the card to show whole once its pictures can be drawn");
}

TEST_F(InventoryTest, LockedSlotsTakeNoCardsAndPagesAndRoomAreBoughtWithGems) {
    const GameData& rules = *Global::GameData;
    const int gemsLeft = 3;
    // Enough for one page and one enlargement with 3 gems over, so a price charged twice or not at
    // all would show in the rest.
    Player().SetGem(rules.POWER_PAGE_PRICE + rules.INVENTORY_CAP_PRICE + gemsLeft, /*relative=*/false);
    const int capacity = Player().GetInventoryCap();
    const int step = rules.INVENTORY_CAP_UPGRADE;
    OpenInventory();

    // Page 0 lies before page 1 and belongs to the guild deck, which takes no cards here. One more
    // step back goes round to the last page, 5, which is still locked.
    device.Tap("PreviousPage");
    device.WaitFor("GuildDeckOverlay/Message");
    LongPressOntoSlot(Card(5), 0);
    device.Tap("PreviousPage");
    ASSERT_EQ(Player().GetEquippedIndex(), 5);
    LongPressOntoSlot(Card(5), 0);

    // Tapping a slot of a locked page offers the next page for sale. Though bought from page 5,
    // the page gained is 4, and the menu turns to it, so the next card lands there.
    device.Tap("Dock/Slot0");
    device.Tap("INVENTORY_EXPAND/Confirm");
    device.WaitForGone("INVENTORY_EXPAND");
    EXPECT_EQ(Player().GetEquippedIndex(), 4);
    LongPressOntoSlot(Card(6), 2);

    ReachExpandButton(device);
    device.Tap("Grid/Expand");
    device.Tap("INVENTORY_EXPAND/Confirm");
    device.ExpectText("CardCount", fmt::format("18/{}", capacity + step));

    Relaunch();
    EXPECT_THAT(Page(0), ElementsAre(-1, -1, -1));
    EXPECT_THAT(Page(4), ElementsAre(-1, -1, 6));
    EXPECT_THAT(Page(5), ElementsAre(-1, -1, -1));
    EXPECT_EQ(Player().GetPowerPageCount(), 5);
    EXPECT_EQ(Player().GetInventoryCap(), capacity + step);
    EXPECT_EQ(Player().GetGem(), gemsLeft);
}

TEST_F(InventoryTest, TheChosenOrderIsRememberedOnTheDevice) {
    OpenInventory();
    EXPECT_TRUE(std::ranges::is_sorted(Listed(), {}, &PowerCardData::m_color));
    SortBy(SORTING_OPTION::BY_RARITY);
    // Rarity sorts downwards, hence std::greater, while the colours above sort upwards. Cards of
    // equal rarity may come in any order.
    EXPECT_TRUE(std::ranges::is_sorted(Listed(), std::greater(), &PowerCardData::m_rarity));
    SortBy(SORTING_OPTION::BY_IN_USE);
    // The three equipped cards come first, the highest index leading.
    EXPECT_THAT(PowerCardList(Listed().begin(), Listed().begin() + 3), ElementsAre(Card(3), Card(2), Card(1)));
    SortBy(SORTING_OPTION::BY_DATE);

    Relaunch();
    OpenInventory();
    // By date the newest card leads: 17, the last of the fixture's 18. Seeing it first after the
    // relaunch shows that the choice was kept.
    EXPECT_EQ(dynamic_cast<PowerCard&>(device.WaitFor("#PowerCard0")).Data(), Card(17));
}

TEST_F(InventoryTest, LeavingKeepsACopyOfEveryCardOnTheDevice) {
    OpenInventory();
    ASSERT_FALSE(KeyValueStore::Has("CardInventory"));
    device.Back();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);

    KeyValueStore::Reload();
    const std::string stored = KeyValueStore::GetString("CardInventory");
    // The pieces are views into the stored text, which must outlive them. They are turned into
    // strings to be compared with the lines.
    const std::vector<std::string_view> copy = CommonUtils::Split(stored, '|');
    const std::vector<std::string> lines = ParseUtils::GetUserInventoryDataList(Player().User());
    EXPECT_EQ(std::vector<std::string>(copy.begin(), copy.end()), lines);
    EXPECT_EQ(std::ssize(lines), Player().GetTotalCards());
}

TEST_F(InventoryTest, AFullInventoryScrollsThroughEveryCardWithoutMakingNodes) {
    const int capacity = Global::GameData->INVENTORY_CAP_MAX;
    // Exactly as many cards as are missing from the largest inventory, so the list ends up full
    // and not a card over.
    PowerCardList cards(capacity - Player().GetTotalCards());
    std::ranges::generate(cards,
                          [] { return PowerCardFactory::CreateNewPowerCardData(Rarity::TOTAL, CardColor::TOTAL); });
    Player().AddCardsToInventory(cards);
    Player().SetInventoryCap(capacity, /*relative=*/false);
    OpenInventory();

    auto& list = dynamic_cast<ScrollArea&>(device.WaitFor("Grid/List"));
    // Hidden nodes are counted too, or a widget merely switched on while scrolling would look like
    // a new one.
    const auto nodes = Scenes::Active().FindAll<Node>(/*includeInactive=*/true);
    // Equal counts alone would miss a node that was destroyed and replaced. The handles show that
    // every node from the start is still alive.
    const std::vector<Handle<Node>> handles(nodes.begin(), nodes.end());
    std::set<PowerCardPtr> seen;
    const auto look = [&] {
        for (PowerCard* widget : list.FindAll<PowerCard>()) {
            // Only widgets inside the list's frame count, so a card prepared beyond its edge is
            // not taken as seen. The set drops repeats, as the same widgets show one card after
            // another.
            if (list.WorldBounds().Contains(widget->WorldPosition())) seen.insert(widget->Data());
        }
    };
    // A swipe covers 500 units in steps of 100 and looks after each step, so no row passes unseen.
    // The limit of 500 swipes ends the loop if the list never reaches its end.
    for (int swipes = 0; list.Value() < 1 && swipes < 500; ++swipes) {
        device.Press({0, -200});
        for (float y = -200; y <= 300; y += 100) {
            device.MoveTo({0, y});
            look();
        }
        device.Lift();
    }

    EXPECT_EQ(std::ssize(seen), capacity);
    EXPECT_EQ(Scenes::Active().FindAll<Node>(/*includeInactive=*/true).size(), nodes.size());
    EXPECT_TRUE(std::ranges::all_of(handles, &Handle<Node>::Get));
    // At the largest size there is nothing left to buy, so the button answers with a message
    // instead of the offer.
    device.Tap("Grid/Expand");
    DismissMessage("msg_max_inv_cap");
}

// The list of cards ends where the dock's plate begins, as the menu opens and as the screen's height changes under it:
// it once reached under the plate, so that the stats of the cards at its lower edge ran under the dock.
TEST_F(InventoryTest, TheListEndsWhereTheDocksPlateBeginsAtEveryHeight) {
    Screen::SetHeight(Screen::MAX_HEIGHT);
    OpenInventory();
    const Node& list = device.WaitFor("Grid/List");
    const Node& plate = device.WaitFor("Dock").ChildAt(0);
    for (const float height : {Screen::MAX_HEIGHT, Screen::MIN_HEIGHT, 1138.f}) {
        Screen::SetHeight(height);
        // One frame lets the layout follow the new height before the edges are measured.
        device.Step();
        // Upwards is positive, so the list's lower edge is its min.y and the plate's upper edge
        // its max.y.
        EXPECT_NEAR(list.WorldBounds().min.y, plate.WorldBounds().max.y, 0.5f) << height << " high";
    }
}

TEST_F(InventoryTest, TheGalleryOpensOnlyWhatWasFoundAndTheBackKeyClosesItsPreviewFirst) {
    GoToScene(device, SCENE_TYPE::GALLERY_MENU_SCENE);
    // Each power has two places, one in the normal grid and one in the legend grid, hence twice
    // the number of powers.
    device.ExpectText("CardCount", fmt::format("18/{}", 2 * Global::PlayerPowerList.size()));
    const auto isPreviewOpen = [] { return Hands::FindTouchable("Preview/Background") != nullptr; };
    device.TapAt(device.WaitFor("NormalGrid/Power1").WorldPosition());
    EXPECT_FALSE(isPreviewOpen());

    // Nodes count from 0 and the names of powers from 1, so Power6 shows the text of P7.
    device.Tap("LegendGrid/Power6");
    device.ExpectText("Preview/PowerName", Language::Get("pow_P7", "PowerCard"));
    EXPECT_TRUE(isPreviewOpen());
    device.Back();
    // Time for the preview to close. The gallery must still be there afterwards, and only the
    // second press of the back key leaves it.
    device.Wait(1);
    EXPECT_FALSE(isPreviewOpen());
    ASSERT_TRUE(Hands::Find("Gallery"));
    device.Back();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

}  // namespace
}  // namespace mv
