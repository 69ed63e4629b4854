// Upgrading, evolving, re-rolling, enchanting and disenchanting from the inventory.
#include "account/TimeManager.h"
#include "collection/CardsTest.h"
#include "collection/cards/PowerCardDetail.h"
#include "collection/cards/RuneContentUI.h"
#include "data/GameData.h"
#include "driver/OtherPlayer.h"
#include "driver/WriteWatch.h"
#include "foundation/Enum.h"
#include "guild/service/GuildManager.h"
#include "support/Requests.h"

namespace mv {
namespace {

using testing::ElementsAre;

// Helpers for changing a card whose details are open. Runes are compared by their serialized text,
// which still works after a relaunch, when the card is looked up again by its index.
class CardChangesTest : public CardsTest {
protected:
    // Waits for the panel, so it can also serve to wait for the offers. Read it before confirming,
    // because the panels leave with their popup.
    std::string RuneOn(std::string_view panel) {
        return device.WaitFor(panel).Child<RuneContentUI>("Content").Rune().value().GetSerializedString();
    }
    // Needs a card whose first rune slot is filled.
    static std::string FirstRune(const PowerCardPtr& card) {
        return card->Runes().value().front().value().GetSerializedString();
    }
    // The number of the card's first stat. It names the Kind button and is also cast to
    // SUPREME_SPARK_TYPE, so the two enums must agree in their numbers.
    static int MainStat(const PowerCardPtr& card) { return ToInt(card->m_statList.front()->GetStatType()); }

    // The card passed in just picks the button for the spark kind; the enchant goes to the card
    // whose details are open, so both must be the same card.
    void Enchant(const PowerCardPtr& card) {
        device.Tap("Actions/Enchant");
        device.Tap(fmt::format("CARD_ENCHANT/Kind{}", MainStat(card)));
        device.Tap("CARD_ENCHANT/Confirm");
        TapUntilGone("CARD_ENCHANT", "Close");
    }

    void Disenchant() {
        device.Tap("Actions/Disenchant");
        TapUntilGone("CARD_DISENCHANT", "Confirm");
    }
};

TEST_F(CardChangesTest, ACardIsUpgradedEvolvedAndRerolledForExactlyItsPrices) {
    const int index = GrantCard(Rarity::EPIC, CardColor::BLUE, 1, 19)->m_collectedIndex;
    // Levels are stored counting from 0: a card granted at 19 holds 18, which is the level the
    // price is looked up by, and after one upgrade m_level + 1 is 20.
    const LevelUpResources upgrade = PowerCardFactory::GetLevelUpResources(Rarity::EPIC, 18);
    const EvolveRequirements evolve = Balance().GetEvolveRequirements(Rarity::EPIC);
    const int gold = Player().GetGold() - upgrade.m_gold - evolve.m_gold;
    // Two rerolls are paid for below: one whose offers are abandoned and one whose rune is taken.
    const int gems = Player().GetGem() - 2 * Balance().m_runeRerollCost;
    const int bolts = Player().GetBoltSpark() - evolve.m_bolts;
    std::vector<int> bigSparks = Player().GetBigColorSparks();
    // The blue card draws its own colour for both the upgrade and the evolve, while the other
    // colours pay just their share of the evolve.
    for (const CardColor color : EnumValues<CardColor>()) {
        bigSparks[ToIndex(color)] -=
            color == CardColor::BLUE ? evolve.m_coreSparks + upgrade.m_bigSparks : evolve.m_otherSparks;
    }

    OpenInventory();
    OpenCard(device, Card(index));
    // Before the evolve the runes are still locked, so this tap must give a message instead of
    // opening them.
    device.Tap("Actions/Runes");
    DismissMessage("msg_rune_locked");
    device.Tap("Actions/Upgrade");
    device.Tap("CARD_UPGRADE/Upgrade");
    // Level 20 is as far as this epic card goes without evolving, so the upgrade popup closes and
    // the button's text changes to evolve.
    TapUntilGone("CARD_UPGRADE", "NextLevel");
    device.ExpectText("Actions/Upgrade", Language::Get("ui_evolve"));

    device.Tap("Actions/Upgrade");
    device.Tap("CARD_EVOLVE/Evolve");
    // Back pressed before an offer is picked must not lose the choice: the offers are still there
    // for the next tap.
    device.Back();
    device.Tap("Offers/Panel2");
    const std::string chosen = RuneOn("Offers/Panel2");
    device.Tap("ConfirmRune");
    device.WaitForGone("CARD_EVOLVE");
    EXPECT_EQ(FirstRune(Card(index)), chosen);

    device.Tap("Actions/Runes");
    device.Tap("Slots/Panel1");
    EXPECT_FALSE(Hands::Find("Reroll"));
    device.Tap("Slots/Panel0");
    device.Tap("Reroll");
    // Leaving after a reroll has to be confirmed. The old rune stays on the card, but the gems are
    // spent, as the total at the end shows.
    device.Tap("CARD_RUNE/Back");
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("Reroll");
    EXPECT_EQ(FirstRune(Card(index)), chosen);

    device.Tap("Slots/Panel0");
    device.Tap("Reroll");
    device.Tap("Offers/Panel0");
    // Cancelling the replacement returns to the same offers, so a different one can be picked
    // without paying again.
    device.Tap("CARD_RUNE_REPLACE/Cancel");
    device.Tap("Offers/Panel1");
    const std::string replacement = RuneOn("Offers/Panel1");
    device.Tap("CARD_RUNE_REPLACE/Confirm");
    device.WaitForGone("Reroll");

    // What follows is read after a restart, so it proves that the changes were saved and not just
    // held in memory.
    Relaunch();
    EXPECT_EQ(Card(index)->m_level + 1, 20);
    EXPECT_EQ(FirstRune(Card(index)), replacement);
    EXPECT_EQ(Player().GetGold(), gold);
    EXPECT_EQ(Player().GetGem(), gems);
    EXPECT_EQ(Player().GetBoltSpark(), bolts);
    EXPECT_EQ(Player().GetBigColorSparks(), bigSparks);
}

TEST_F(CardChangesTest, EvolvingNeedsEveryMaterialAndLeavingItsChoiceKeepsTheFirstOffer) {
    const int index = GrantCard(Rarity::RARE, CardColor::RED, 1, 20)->m_collectedIndex;
    const int gold = Player().GetGold();
    OpenInventory();
    OpenCard(device, Card(index));
    device.Tap("Actions/Upgrade");

    // Green is not the red card's own colour, so this tests the share that other colours pay.
    // Sparks and bolts are both missing at first, and the message names the sparks, which are
    // therefore checked before the bolts.
    Player().SetBigColorSparks(0, CardColor::GREEN, /*relative=*/false);
    Player().SetBoltSpark(0, /*relative=*/false);
    device.Tap("CARD_EVOLVE/Evolve");
    DismissMessage("msg_no_big_sparks");
    Player().SetBigColorSparks(9, CardColor::GREEN, /*relative=*/false);
    device.Tap("CARD_EVOLVE/Evolve");
    DismissMessage("msg_no_bolts");
    // Neither refused attempt may take gold.
    EXPECT_EQ(Player().GetGold(), gold);

    Player().SetBoltSpark(9, /*relative=*/false);
    device.Tap("CARD_EVOLVE/Evolve");
    // Picks the second offer without confirming it. Leaving now must keep the first offer, not the
    // one last tapped, which is why the rune is read from Panel0.
    device.Tap("Offers/Panel1");
    const std::string first = RuneOn("Offers/Panel0");
    device.Back();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("CARD_EVOLVE");
    device.ExpectText("Actions/Upgrade", Language::Get("ui_upgrade"));

    Relaunch();
    EXPECT_EQ(FirstRune(Card(index)), first);
}

TEST_F(CardChangesTest, TheUpgradeThatBringsASecondRuneLetsThePlayerChooseIt) {
    // One upgrade takes this card from 29 to 30, the level that brings its second rune.
    const int index = GrantCard(Rarity::RARE, CardColor::RED, 1, 29)->m_collectedIndex;
    const std::string first = FirstRune(Card(index));
    OpenInventory();
    OpenCard(device, Card(index));
    device.Tap("Actions/Upgrade");
    device.Tap("CARD_UPGRADE/Upgrade");
    device.Tap("Offers/Panel2");
    const std::string chosen = RuneOn("Offers/Panel2");
    device.Tap("ConfirmRune");
    // The rune choice uses the evolve popup even though this is an upgrade; once it is gone, the
    // upgrade popup must be reachable again.
    device.WaitForGone("CARD_EVOLVE");
    device.Reach("CARD_UPGRADE/NextLevel");

    Relaunch();
    EXPECT_EQ(FirstRune(Card(index)), first);
    EXPECT_EQ(Card(index)->Runes().value()[1].value().GetSerializedString(), chosen);
}

TEST_F(CardChangesTest, EnchantingAndDisenchantingChangeThePagesAndTheRecord) {
    // Card 2 is placed on page 3 as well as page 1, so that breaking it has to clear a slot on a
    // page that is not shown. The checks at the end expect -1 in both places.
    Player().SetEquippedPowers({nullptr, Card(4), Card(2)}, 3);
    const auto kind = static_cast<SUPREME_SPARK_TYPE>(MainStat(Card(1)));
    Player().SetSupremeSparks(1, kind, /*relative=*/false);
    // Exactly one spark and the gold for one enchant: the first enchant leaves both at 0, and the
    // second is refused for its missing spark.
    Player().SetGold(Balance().m_imbueCost, /*relative=*/false);
    // The expected value is worked out before the enchant, while the stat still lacks the bonus.
    const int stat = Card(1)->m_statList.front()->GetTotalValue() + PowerCardFactory::GetSupremeBonusValue(kind);
    const int sparks =
        Player().GetSmallColorSparks(CardColor::YELLOW) + PowerCardFactory::GetDisenchantCount(Rarity::EPIC, 0, false);
    OpenInventory();

    const PlayerUnitStat before = UserPlayer::Instance().UnitStat();
    device.Tap("Dock/Slot0");
    Enchant(Card(1));
    // The card is equipped, so the enchant must reach the player's live stats at once, without a
    // restart.
    EXPECT_NE(UserPlayer::Instance().UnitStat(), before);
    device.Tap("Actions/Enchant");
    device.Tap(fmt::format("CARD_ENCHANT/Kind{}", ToInt(kind)));
    device.Tap("CARD_ENCHANT/Confirm");
    DismissMessage("msg_no_sup_sparks");
    TapUntilGone("CARD_ENCHANT", "Close");

    device.Tap("Dock/Slot1");
    Disenchant();
    EXPECT_FALSE(Hands::Find("Details"));
    // The broken card must also leave the dock straight away.
    EXPECT_FALSE(Hands::Find("Dock/Slot1/Card"));
    device.ExpectText("CardCount", "17/");

    Relaunch();
    EXPECT_EQ(Card(1)->m_statList.front()->GetTotalValue(), stat);
    EXPECT_EQ(Player().GetSupremeSparks(kind), 0);
    EXPECT_EQ(Player().GetGold(), 0);
    EXPECT_EQ(Player().GetTotalCards(), 17);
    EXPECT_EQ(Player().GetSmallColorSparks(CardColor::YELLOW), sparks);
    EXPECT_THAT(Page(1), ElementsAre(1, -1, 3));
    EXPECT_THAT(Page(3), ElementsAre(-1, 4, -1));
}

// A fetch of the record, as the guild's chest makes, takes in what another copy of the game did to a card, as a save
// does: the card held from before is no longer the record's, and the record's is as the other copy left it.
TEST_F(CardChangesTest, AFetchTakesInAnotherCopysChangeOfACard) {
    const PowerCardPtr card = GrantCard(Rarity::EPIC, CardColor::BLUE, 1, 25);
    const PowerCardPtr other = Card(1);
    // The server must hold the new card before its line can be replaced in the stored inventory.
    SaveRecord(device);
    parse::Json lines = StoredUser()->Get("CardInventory");
    // The level is raised just while the other copy's line is written, then put back, so the card
    // held here stays as it was. GetParseData must still give the stored line at that moment,
    // because the replacement finds the old line by it.
    ++card->m_level;
    std::ranges::replace(lines, parse::Json(card->GetParseData()), parse::Json(card->GetSerializedString()));
    --card->m_level;
    OtherPlayer::Me().Request("PUT", "users/" + Player().GetUserId(), {{"CardInventory", lines}});

    ParseManager& player = Player();
    const RoutineHandle fetching =
        player.Start(player.FetchCurrentUser(std::make_shared<ParseResult>(), /*resetStamina=*/false));
    device.WaitUntil([&] { return !fetching.IsRunning(); }, "the record");
    EXPECT_FALSE(player.HoldsCard(card));
    // The old object keeps its level, so the record's card must be one above it.
    EXPECT_EQ(Card(card->m_collectedIndex)->m_level, card->m_level + 1);
    // Compares pointers: a card the other copy did not touch must remain the same object after the
    // fetch.
    EXPECT_EQ(Card(1), other);
}

// A popup of the workshop shows a card, and another copy of the game changes it (a level up) or breaks it: before the
// player pays here, with a save here taking that in (or the fetch that a reroll makes first), or after a paid change
// whose choice the player makes later (a reroll's rune, an evolve's). A choice that was paid for goes on the record's
// card, or a reroll's price comes back where the card is gone; any other change is not made, the player is told why,
// and the inventory shows the record's card. Nothing is lost or paid for nothing, here or after a restart.
struct Workshop {
    const char* name;
    POWER_CARD_RARITY rarity;
    // Decides what the upgrade button opens: a rare card at 20 is due to evolve, while an epic
    // card at 25 can still be upgraded.
    int level;
    // From the card's details to the tap that pays; "Kind" is the card's own kind of supreme spark.
    std::vector<std::string> open;
    // The test also recognizes the reroll rows by this name, so they must use exactly "Reroll".
    std::string pay;
    // What the player then chooses, for a change that offers a choice.
    std::vector<std::string> choose = {};
    bool isChangedAfterPaying = false;
};

// Order matters in both lists: the test reads the chosen rune from the first entry and waits for
// the last one to disappear. They must also be defined above WORKSHOPS, which copies them during
// initialization.
const std::vector<std::string> REPLACE_RUNE = {"Offers/Panel1", "CARD_RUNE_REPLACE/Confirm"};
const std::vector<std::string> CHOOSE_RUNE = {"Offers/Panel1", "ConfirmRune"};

const Workshop WORKSHOPS[] = {
    {"Upgrade", POWER_CARD_RARITY::EPIC, 25, {"Actions/Upgrade"}, "CARD_UPGRADE/Upgrade"},
    {"Evolve", POWER_CARD_RARITY::RARE, 20, {"Actions/Upgrade"}, "CARD_EVOLVE/Evolve"},
    {"Enchant", POWER_CARD_RARITY::EPIC, 25, {"Actions/Enchant", "Kind"}, "CARD_ENCHANT/Confirm"},
    {"Disenchant", POWER_CARD_RARITY::EPIC, 25, {"Actions/Disenchant"}, "CARD_DISENCHANT/Confirm"},
    {"RuneReroll", POWER_CARD_RARITY::EPIC, 25, {"Actions/Runes", "Slots/Panel0"}, "Reroll"},
    {"RuneRerolledThen", POWER_CARD_RARITY::EPIC, 25, {"Actions/Runes", "Slots/Panel0"}, "Reroll", REPLACE_RUNE, true},
    {"EvolvedThen", POWER_CARD_RARITY::RARE, 20, {"Actions/Upgrade"}, "CARD_EVOLVE/Evolve", CHOOSE_RUNE, true},
};

// GoogleTest finds this by its name and uses it to show the parameter in its messages, in place of
// a dump of bytes.
void PrintTo(const Workshop& workshop, std::ostream* out) { *out << workshop.name; }

// Runs each workshop row twice, by the flag in the parameter: once with the card upgraded by the
// other copy and once with it broken.
class ChangedElsewhere : public CardChangesTest, public testing::WithParamInterface<std::tuple<Workshop, bool>> {
protected:
    // What a change can cost or pay out, as stored on the server. Gems must stay second, because
    // the test adds a returned reroll price through std::get<1>. Spirit is left out, so the test
    // can alter it freely.
    static auto Wealth(const parse::Object& row) {
        return std::tuple(row.GetInt("Gold"), row.GetInt("Gem"), row.GetInt("BoltSpark"), row.Get("SmallSparks"),
                          row.Get("BigSparks"), row.Get("SupremeSparks"));
    }

    // The other copy's save of the card, as the server holds it now, upgraded or broken. Answers the lines it leaves.
    static parse::Json ChangeElsewhere(const PowerCardPtr& card, bool isBroken) {
        parse::Json lines = StoredUser()->Get("CardInventory");
        // Looks for the card by its index, which identifies it even where the rest of the line
        // differs from the card held here.
        const auto line = std::ranges::find_if(lines, [&](const parse::Json& held) {
            return PowerCardData::Parse(held.get<std::string>())->m_collectedIndex == card->m_collectedIndex;
        });
        EXPECT_NE(line, lines.end());
        // Raised just long enough to write the upgraded line; the game under test must not see the
        // other copy's change yet.
        ++card->m_level;
        const std::string upgraded = card->GetSerializedString();
        --card->m_level;
        // The casts to void give both branches one type, since erasing and assigning return
        // different things.
        isBroken ? void(lines.erase(line)) : void(*line = upgraded);
        OtherPlayer::Me().Request("PUT", "users/" + Player().GetUserId(), {{"CardInventory", lines}});
        return lines;
    }
};

TEST_P(ChangedElsewhere, TheChangeGoesOnTheRecordsCardOrIsNotMade) {
    const auto& [workshop, isBroken] = GetParam();
    // A reroll fetches the record itself before paying, so it needs no save beforehand to learn of
    // the other copy's change.
    const bool isReroll = workshop.pay == "Reroll";
    const PowerCardPtr card = GrantCard(workshop.rarity, CardColor::BLUE, 1, workshop.level);
    const int index = card->m_collectedIndex;
    const int level = card->m_level;
    // Supplies the spark for the Enchant rows, whose price must be affordable if the refusal is to
    // come from the changed card.
    Player().SetSupremeSparks(1, static_cast<SUPREME_SPARK_TYPE>(MainStat(card)), /*relative=*/false);
    SaveRecord(device);
    OpenInventory();
    OpenCard(device, card);
    for (const std::string& tap : workshop.open) {
        device.Tap(tap == "Kind" ? fmt::format("CARD_ENCHANT/Kind{}", MainStat(card)) : tap);
    }

    parse::Json lines;
    if (!workshop.isChangedAfterPaying) {
        lines = ChangeElsewhere(card, isBroken);
        if (!isReroll) {
            // Gives the save something to write, so that it goes out and takes in the other copy's
            // change while the popup is still open.
            Player().SetSpirit(1, /*relative=*/true);
            SaveRecord(device);
        }
    }
    // Taken after the other copy's change and before the tap, so a change that is refused must
    // leave exactly this.
    auto wealth = Wealth(*StoredUser());
    device.Tap(workshop.pay);
    std::string chosen;
    if (workshop.isChangedAfterPaying) {
        // This first read is there to wait for the offers to appear; the rune compared at the end
        // is read again just before it is tapped.
        chosen = RuneOn(workshop.choose.front());
        // The payment must have reached the server first. Otherwise the wealth measured next would
        // lack the price, and the other copy would change a card from before the payment.
        device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the paid save");
        wealth = Wealth(*StoredUser());
        lines = ChangeElsewhere(Card(index), isBroken);
    }
    // A choice can be made only where the card still exists; a broken card ends in a message even
    // though the change was paid for.
    const bool isChoiceMade = workshop.isChangedAfterPaying && !isBroken;
    if (workshop.isChangedAfterPaying) {
        chosen = RuneOn(workshop.choose.front());
        for (const std::string& tap : workshop.choose) device.Tap(tap);
    }
    if (isChoiceMade) {
        device.WaitForGone(workshop.choose.back());
    } else {
        DismissMessage(isBroken ? "msg_card_broken_elsewhere" : "msg_card_changed_elsewhere");
        EXPECT_FALSE(Hands::Find(workshop.pay));
        if (isBroken) {
            EXPECT_FALSE(Hands::Find("Details"));
        } else {
            // Compares pointers: the details must have moved from the old object to the record's
            // card.
            EXPECT_EQ(dynamic_cast<PowerCardDetail&>(device.WaitFor("DetailCard")).Data(), Card(index));
        }
    }
    // A change not made leaves the card's mark of being seen to the next save.
    device.Wait(0.5f);
    device.WaitUntil([] { return !Player().User().IsBusy(); }, "the saves");

    // The same checks run on the running game and again after a restart, so a result that is right
    // just in memory fails the second pass.
    for (const bool isRelaunched : {false, true}) {
        if (isRelaunched) Relaunch();
        SCOPED_TRACE(isRelaunched ? "after a restart" : "before");
        auto paid = wealth;
        // A reroll paid for a card that is gone gives its price back.
        if (isReroll && workshop.isChangedAfterPaying && isBroken) std::get<1>(paid) += Balance().m_runeRerollCost;
        EXPECT_EQ(Wealth(*StoredUser()), paid);
        // The list the other copy left is the measure: a broken card must not come back, and no
        // other card may be lost.
        EXPECT_EQ(Player().GetTotalCards(), std::ssize(lines));
        if (isBroken) {
            EXPECT_FALSE(std::ranges::any_of(Player().GetInventoryCardList(), [&](const PowerCardPtr& held) {
                return held->m_collectedIndex == index;
            }));
            continue;
        }
        ASSERT_TRUE(Card(index));
        // Exactly one level, the other copy's. A card granted at 25 holds 24 and must end at 25;
        // the player's own refused upgrade would have made it 26.
        EXPECT_EQ(Card(index)->m_level, level + 1);
        if (isChoiceMade) EXPECT_EQ(FirstRune(Card(index)), chosen);
    }
}

// Seven rows with two outcomes give fourteen tests, with names such as EvolvedThenBroken. Row
// names must be unique and fit for a test name.
INSTANTIATE_TEST_SUITE_P(OtherCopy, ChangedElsewhere, testing::Combine(testing::ValuesIn(WORKSHOPS), testing::Bool()),
                         [](const auto& info) {
                             return fmt::format("{}{}", std::get<0>(info.param).name,
                                                std::get<1>(info.param) ? "Broken" : "Upgraded");
                         });

// The player leads a guild. They and a warrior each lend their card number 5.
class GuildDeckTest : public CardChangesTest {
protected:
    // Both lenders use the same number on purpose, so a lookup by number without the owner would
    // find the wrong card.
    static constexpr int LENT = 5;

    void SetUp() override {
        CardChangesTest::SetUp();
        auto& guilds = GuildManager::Instance();
        const auto result = std::make_shared<ParseGuildResult>();
        Run(GuildManager::CreateGuild(result, "G" + Player().GetUserId(), "Cards", {}, GUILD_TYPE::PUBLIC));
        Run(guilds.InitGuildManager());
        ASSERT_TRUE(guilds.GetHasGuild());
        Run(guilds.AssignGuildCard(result, Player().GetUserId(), Card(LENT)));

        const OtherPlayer warrior("Ally");
        m_warriorId = warrior.Id();
        // The warrior's card is a copy of the player's, so the two differ by owner alone.
        warrior.Request("PUT", "users/" + m_warriorId, {{"CardInventory", {Card(LENT)->GetSerializedString()}}});
        warrior.Call("joinGuild", {{"GuildId", guilds.Guild()->ObjectId()}});
        Run(GuildManager::AssignWarrior(result, m_warriorId));
        warrior.Call("assignGuildCard", {{"UserId", m_warriorId}, {"CardIndex", LENT}});
        // The warrior joined and lent through calls of their own, so the guild is loaded again to
        // bring both cards into this game.
        Run(guilds.InitGuildManager());
        ASSERT_EQ(guilds.GuildCardList().size(), 2);
    }

    // Starts the routine and keeps the device running until it ends. The outcome is not checked
    // here, so callers have to check the state it leaves.
    void Run(Routine routine) {
        WriteWatch::End();
        const RoutineHandle running = GuildManager::Instance().Start(std::move(routine));
        device.WaitUntil([&] { return !running.IsRunning(); }, "the guild's answer");
    }

    static PowerCardPtr LentBy(const std::string& userId) {
        return GuildManager::Instance().GetGuildCard(userId, LENT);
    }

    std::string m_warriorId;
};

TEST_F(GuildDeckTest, TheLentCardFollowsItsOwnerAndAnothersCardOfTheSameNumberStays) {
    OpenInventory();
    // On the page shown first a guild member's card is refused; the page before it, page 0,
    // accepts it.
    device.TapAt(ReachCard(device, LentBy(m_warriorId)));
    DismissMessage("msg_guild_card_not_available");
    device.Tap("PreviousPage");
    LongPressOntoSlot(LentBy(m_warriorId), 0);
    LongPressOntoSlot(Card(LENT), 1);
    device.Tap("Dock/Slot0");
    // Another member's card can be equipped but not changed, so its details offer no actions.
    EXPECT_FALSE(Hands::Find("Actions"));
    device.Tap("Dock/Slot1");
    Enchant(Card(LENT));

    Relaunch();
    EXPECT_THAT(Page(0), ElementsAre(LENT, LENT, -1));
    EXPECT_EQ(LentBy(Player().GetUserId())->GetImbueCount(), 1);
    OpenInventory();
    device.Tap("Dock/Slot1");
    Disenchant();

    Relaunch();
    // Just the player's own slot is emptied, although the other slot holds a card of the same
    // number.
    EXPECT_THAT(Page(0), ElementsAre(LENT, -1, -1));
    EXPECT_THAT(GuildManager::Instance().GuildCardList(), ElementsAre(LentBy(m_warriorId)));
}

// The guild's copy of the lent card follows its change, and its disenchant, in the save that makes them: no call of
// the game's own comes after, that a game stopped in between would never make, and the watch hears one write a tap.
TEST_F(GuildDeckTest, TheSaveOfAChangeToTheLentCardLendsItAsItNowIs) {
    // Set after SetUp, which needs this call to lend the cards. From here on a separate call to
    // lend again would fail, so the guild's copy can be current only if the card's own save
    // updates it.
    Spoil("POST", "functions/assignGuildCard", NoConnection());
    WriteWatch::Start();
    OpenInventory();
    device.Tap("PreviousPage");
    LongPressOntoSlot(Card(LENT), 1);
    device.Tap("Dock/Slot1");
    Enchant(Card(LENT));

    Relaunch();
    // Stops here if the lent card is missing, because the next line dereferences it.
    ASSERT_TRUE(LentBy(Player().GetUserId()));
    EXPECT_EQ(LentBy(Player().GetUserId())->GetImbueCount(), 1);
    OpenInventory();
    device.Tap("Dock/Slot1");
    Disenchant();

    Relaunch();
    WriteWatch::Stop();
    EXPECT_THAT(GuildManager::Instance().GuildCardList(), ElementsAre(LentBy(m_warriorId)));
}

TEST_F(GuildDeckTest, GemsEndTheCoolDownAndBoughtCardsFillTheChest) {
    Player().SetGuildDeckRefreshTime(TimeManager::Instance().GetCurrentDate() + TimeSpan::FromMinutes(30));
    // The timer is started again after the new time is set, so that the overlay counts down from
    // it.
    TimeManager::Instance().InitGuildDeckTimer();
    const int gems = Player().GetGem() - Global::GameData->GUILD_DECK_REFRESH_COST;
    OpenInventory();
    device.Tap("PreviousPage");
    // Some time has passed since the 30 minutes were set, so the timer already shows 29 and some
    // seconds.
    device.ExpectText("GuildDeckOverlay/Timer", "29:");
    device.Tap("GuildDeckOverlay/Refresh");
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("GuildDeckOverlay");
    EXPECT_EQ(Player().GetGem(), gems);
    EXPECT_TRUE(Player().IsGuildDeckAvailable());

    GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
    device.WaitFor("GuildChestHint");
    device.Tap("Pack3");
    device.Tap("Pack3");
    BreakPlate(device);
    // The space after the digit keeps a number such as 50 from matching.
    device.ExpectText("GuildPoints", "5 ");

    Relaunch();
    // The device's stepped clock has run some seconds ahead of the server's.
    EXPECT_LT(Player().GetGuildDeckRefreshTime(), TimeManager::Instance().GetCurrentDate() + TimeSpan::FromMinutes(5));
    // The chest is loaded again after the restart, so the points compared come from the server and
    // not from the earlier session.
    Run(GuildManager::Instance().InitGuildChest(std::make_shared<ParseResult>()));
    EXPECT_EQ(GuildManager::Instance().GetChestPoints(), 5);
}

}  // namespace
}  // namespace mv
