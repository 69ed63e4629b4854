/*
 * Tests how cards are parsed, written, copied, sorted, drawn and improved, mostly by building a
 * card from its string and comparing the outcome. The fixture fixes the imbue numbers after the
 * base set-up, and some tests change the tables further before they create cards. Random draws are
 * either forced by the data or repeated many times.
 */
#include <algorithm>
#include <set>

#include "data/cards/CardBalanceData.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/CardPassiveFactory.h"
#include "data/cards/PowerCardFactory.h"
#include "data/powers/Power.h"
#include "data/powers/PowerFactory.h"
#include "foundation/Enum.h"
#include "support/TablesTest.h"

namespace mv {
namespace {

using testing::ElementsAre;
using Rarity = POWER_CARD_RARITY;
using Stat = CARD_STAT_TYPE;

class Cards : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // The totals and limits below are worked out from these two numbers: 20 imbues to begin
        // with, and 15 points for each one.
        Balance().m_defaultImbueCount = 20;
        Balance().m_imbueValues.assign(ENUM_COUNT<SUPREME_SPARK_TYPE>, 15);
    }

    static CardBalanceData& Balance() { return *GameTables::CardBalanceData; }
    static PowerCardPtr Draw(Rarity rarity) {
        return PowerCardFactory::CreateNewPowerCardData(rarity, POWER_CARD_COLOR::TOTAL);
    }
    static std::vector<CardPassive>& Passives() { return GameTables::CardPassiveData->m_passiveList; }
};

// Semicolons divide a card into its header, stats, imbues and runes. Of the eight header numbers,
// the last two are the passive's index and its value. Stats and imbues are written as type:number,
// and a slash separates the three rune places, where 0 is an empty one.
TEST_F(Cards, StringsSurviveARoundTrip) {
    for (const char* text : {"-1,0,1,0,4,3,-1,-1;0:25;", "12,19,2,3,4,57,5,8;0:480,2:120;0:3,2:1;0:10,2:5/0/1:7",
                             "1,19,0,0,0,0,-1,-1;0:1;;0/0/0", "1,0,0,0,0,0,-1,-1;;"}) {
        const auto card = PowerCardData::Parse(text);
        ASSERT_TRUE(card) << text;
        EXPECT_EQ(card->GetSerializedString(), text);
    }
    // Missing parts are read as empty. Writing puts the stat and imbue separators back but adds no
    // rune part.
    EXPECT_EQ(PowerCardData::Parse("1,0,0,0,0,0,-1,-1")->GetSerializedString(), "1,0,0,0,0,0,-1,-1;;");
}

TEST_F(Cards, AHeaderOfALaterVersionIsReadByItsFirstEightNumbers) {
    // Extra header fields are not parsed at all, so even the "x" does no harm. They are lost when
    // the card is written again.
    for (const char* text : {"1,2,3,1,4,5,-1,-1,99;0:10;", "1,2,3,1,4,5,-1,-1,99,x;0:10;"}) {
        const auto card = PowerCardData::Parse(text);
        ASSERT_TRUE(card) << text;
        EXPECT_EQ(std::tuple(card->m_powerIndex, card->m_level, card->m_color, card->m_rarity, card->m_collectedIndex),
                  std::tuple(1, 2, POWER_CARD_COLOR::PURPLE, Rarity::RARE, 5));
        EXPECT_EQ(card->GetSerializedString(), "1,2,3,1,4,5,-1,-1;0:10;");
    }
}

TEST_F(Cards, MalformedStringsGiveNoCard) {
    // A card is refused as a whole when one field is bad. The imbues 0:99,1:-90 show why each
    // count is checked: they add up to 9, below the limit of 20.
    for (const char* text : {
             "", "1,0,0,0,0,0,-1", "1,0,0,0,0,x,-1,-1",
             "999,0,0,0,0,0,-1,-1",               // power
             "-2,0,0,0,0,0,-1,-1",                // power
             "1,40,0,0,0,0,-1,-1",                // level
             "1,0,5,0,0,0,-1,-1",                 // colour
             "1,0,0,-1,0,0,-1,-1",                // rarity
             "1,0,0,0,5,0,-1,-1",                 // state
             "1,0,0,0,0,0,999,1",                 // passive
             "1,0,0,0,0,0,-1,-1;14:1",            // stat type
             "1,0,0,0,0,0,-1,-1;0:2147483647",    // would overflow
             "1,0,0,0,0,0,-1,-1;0:1,",            // empty entry
             "1,0,0,0,0,0,-1,-1;0:1;7:1",         // spark type
             "1,0,0,0,0,0,-1,-1;0:1;0:99,1:-90",  // would slip under the imbue limit
             "1,0,0,0,0,0,-1,-1;0:1;;0/0/0/0",    // a fourth rune
             "1,0,0,0,0,0,-1,-1;0:1;;20:5/0/0",   // rune type
         }) {
        EXPECT_FALSE(PowerCardData::Parse(text)) << text;
    }
}

TEST_F(Cards, ImbuesAndRunesRaiseTheTotal) {
    // The base of 200 gains 2 imbues of 15 each, making 230. The runes add 4 and 6 percent to
    // health, and 230 * 1.10 = 253. The rune value for stat 2 has no such stat on the card to
    // raise. The separate stat 7:10 comes out in the percent result instead.
    const auto card = PowerCardData::Parse("1,19,0,0,0,0,-1,-1;0:200,7:10;0:2;0:4/0:6,2:50/0");
    EXPECT_EQ(PlayerUnitStat::CreatePlayerUnitStatFromPowerCardData(*card), PlayerUnitStat{.m_hp = 253});
    EXPECT_EQ(PlayerUnitStat::CreatePlayerUnitStatPercentFromPowerCardData(*card), PlayerUnitStat{.m_hp = 10});

    const RuneData rune{{Stat::HP}, {10}};
    // The return value is the place that was filled, here the third, numbered 2. With no place
    // left it is -1. The new rune lifts the bonus to 20 percent: 230 * 1.20 = 276.
    EXPECT_EQ(card->EvolveCard(rune), 2);
    EXPECT_EQ(card->EvolveCard(rune), -1);
    EXPECT_EQ(card->m_statList[0]->GetTotalValue(), 276);
}

TEST_F(Cards, ImbuesAboveTheLimitAreDroppedWhole) {
    // At level 0 the limit is 20, and 12 + 12 = 24 is over it. Neither entry is kept, not even the
    // first, which would fit alone.
    const auto card = PowerCardData::Parse("1,0,0,0,0,0,-1,-1;0:200;0:12,2:12");
    EXPECT_EQ(card->GetImbueCount(), 0);
    EXPECT_EQ(card->m_statList[0]->GetTotalValue(), 200);
    for (const auto& [level, limit] : {std::pair{19, 20}, {20, 30}, {29, 30}, {30, 40}, {39, 40}, {40, 50}})
        EXPECT_EQ(Balance().GetMaxImbueCount(level), limit);
    // The steps below the top level are the table's.
    Balance().m_imbueStepLevels = {10};
    // With one step at 10 the limit is 30 from there on, and level 40 still adds its own 10.
    for (const auto& [level, limit] : {std::pair{9, 20}, {10, 30}, {39, 30}, {40, 40}})
        EXPECT_EQ(Balance().GetMaxImbueCount(level), limit);
}

TEST_F(Cards, ACopySharesStatsButCopiedStatsAreTheCardsOwn) {
    const auto card = PowerCardData::Parse("1,19,0,0,0,0,-1,-1;0:200;;0/0/0");
    const auto copy = card->CreateCopy();
    PowerCardData lent;
    lent.CopyCardStats(*card);
    // The change comes after both copies were made, so it shows who shares the stat: the copy now
    // reads 7, while the lent card keeps 200.
    card->m_statList[0]->SetBaseValue(7);

    EXPECT_EQ(copy->GetSerializedString(), "1,19,0,0,0,0,-1,-1;0:7;");
    EXPECT_EQ(lent.m_statList[0]->GetBaseValue(), 200);
}

TEST_F(Cards, TwoCardsOfOnePowerKeepTheirOwnCosts) {
    // The table's cost of 7 loses 1 for both cards, giving 6. The second card's passive takes off
    // 2 more, the last number of its header, giving 4.
    GameTables::PlayerPowerList[0]->m_powerInfo.m_manaCost = 7;
    Passives()[0].m_passiveType = CARD_PASSIVE_TYPE::REDUCE_MANA_SINGLE;
    const auto plain = PowerCardData::Parse("0,0,0,0,0,0,-1,-1");
    const auto discounted = PowerCardData::Parse("0,0,0,3,0,1,0,2");
    plain->SetManaReduction(1);
    discounted->SetManaReduction(1);

    const auto first = PowerFactory::CreatePower(*plain);
    const auto second = PowerFactory::CreatePower(*discounted);

    EXPECT_EQ(first->GetManaCost(), 6);
    EXPECT_EQ(second->GetManaCost(), 4);
    // The attributes must point back to the new power, or they would read another power's cost.
    EXPECT_EQ(first->m_powerAtt->GetPowerSource(), first.get());
}

TEST_F(Cards, TiesIgnoreTheDirectionOfTheOrder) {
    PowerCardList cards;
    for (const char* text : {"1,0,1,0,0,0,-1,-1", "1,0,1,3,0,1,-1,-1", "1,5,0,0,0,2,-1,-1", "1,0,1,0,0,3,-1,-1;;0:2"})
        cards.push_back(PowerCardData::Parse(text));
    // Cards are named by their collected index, 0 to 3. They are sorted in place, so each order
    // starts from the result of the one before.
    const auto sorted = [&](const PowerCardData::Order& order) {
        std::ranges::stable_sort(cards, order);
        std::vector<int> dates;
        for (const auto& card : cards) dates.push_back(card->m_collectedIndex);
        return dates;
    };
    // Cards 1, 0 and 3 share a colour and keep that order whichever way the colours run; only card
    // 2 changes ends.
    EXPECT_THAT(sorted(PowerCardData::SortByColor(true)), ElementsAre(2, 1, 0, 3));
    EXPECT_THAT(sorted(PowerCardData::SortByColor(false)), ElementsAre(1, 0, 3, 2));
    EXPECT_THAT(sorted(PowerCardData::SortByRarity(true)), ElementsAre(2, 0, 3, 1));
    EXPECT_THAT(sorted(PowerCardData::SortByDate(false)), ElementsAre(3, 2, 1, 0));
    EXPECT_THAT(sorted(PowerCardData::SortByCommonRules()), ElementsAre(1, 2, 3, 0));
}

TEST_F(Cards, APackHonoursItsMinimumAndOnlyLowRaritiesAreVoid) {
    // Rates of 100 leave nothing to chance. The rows ask for two commons and an epic, but the
    // first card is raised to legendary, and of the three only the common turns void.
    const CardPackData pack{
        .m_voidRate = 100,
        .m_cardDropDataList = {{.m_count = 2, .m_commonDropRate = 100}, {.m_count = 1, .m_epicDropRate = 100}}};
    std::vector<std::pair<Rarity, bool>> drawn;
    for (const auto& card : PowerCardFactory::CreateNewPowerCardsByPack(pack, -1, 1))
        drawn.emplace_back(card->m_rarity, PowerCardFactory::IsVoidCard(*card));

    EXPECT_THAT(drawn, ElementsAre(std::pair(Rarity::LEGENDARY, false), std::pair(Rarity::COMMON, true),
                                   std::pair(Rarity::EPIC, false)));
}

TEST_F(Cards, DrawnLegendariesGrowWithoutRepeatingAStat) {
    for (int i = 0; i < 200; ++i) {
        const auto card = Draw(Rarity::LEGENDARY);
        EXPECT_EQ(card->GetPowerInfo()->m_powerTier, POWER_TIER::TIER_1);
        EXPECT_THAT(
            card->InitCardPassive()->m_passiveType,
            testing::Not(testing::AnyOf(CARD_PASSIVE_TYPE::POTION_OVERFLOW, CARD_PASSIVE_TYPE::REDUCE_MANA_SINGLE)));
        for (const int level : Balance().m_bonusStages) {
            // Bonus stages are counted from 1 and m_level from 0, so stage 10 is reached at
            // m_level 9.
            card->m_level = level - 1;
            PowerCardFactory::EvolvePowerCardData(*card);
        }
        std::set<Stat> types;
        for (const auto& stat : card->m_statList) types.insert(stat->GetStatType());
        // A repeated type would collapse in the set and leave fewer than five.
        ASSERT_EQ(types.size(), 5U) << card->GetSerializedString();
    }
}

TEST_F(Cards, RunesLeadWithTheCardsOwnStatAndComeTwiceAtMostInEachSize) {
    std::multiset<std::size_t> sizes;
    for (const RuneData& rune :
         Balance().GetRandomRuneDataList(*PowerCardData::Parse("1,0,0,0,0,0,-1,-1;5:3,0:9"), 9)) {
        // Stat 5 comes first on the card, yet no rune leads with it; health does.
        EXPECT_EQ(rune.m_statList.front(), Stat::HP);
        EXPECT_EQ(std::set(rune.m_statList.begin(), rune.m_statList.end()).size(), rune.m_valueList.size());
        sizes.insert(rune.m_statList.size());
    }
    // Nine runes were asked for, but two of each size from 1 to 3 make six at most.
    EXPECT_THAT(sizes, ElementsAre(1, 1, 2, 2, 3, 3));
}

TEST_F(Cards, DrawsWithNoCandidateAddNothing) {
    // Each case removes every candidate: a card whose only stat cannot lead a rune, one that
    // already has the stats it could gain, and a table whose passives are all of a type that is
    // not drawn.
    EXPECT_TRUE(Balance().GetRandomRuneDataList(*PowerCardData::Parse("1,0,0,0,0,0,-1,-1;5:3"), 3).empty());
    EXPECT_FALSE(PowerCardFactory::EvolvePowerCardData(*PowerCardData::Parse("1,0,0,0,0,0,-1,-1;0:1,2:1,3:1,4:1")));
    for (CardPassive& passive : Passives()) passive.m_passiveType = CARD_PASSIVE_TYPE::POTION_OVERFLOW;
    EXPECT_FALSE(Draw(Rarity::LEGENDARY)->HasCardPassive());
}

TEST_F(Cards, FixingTheFirstStatSwapsADuplicateAway) {
    const auto card = PowerCardData::Parse("1,0,0,2,0,0,-1,-1;0:40,3:7");
    // Type 3 already sits in the second place. The old first stat, 0:40, moves there with its
    // value, and the former 3:7 is gone.
    PowerCardFactory::SetPowerCardStatData(*card, 0, Stat::WEAPON_DAMAGE, 5);
    EXPECT_EQ(card->GetSerializedString(), "1,0,0,2,0,0,-1,-1;3:5,0:40;");
}

TEST_F(Cards, PassiveValuesComeInWholeSteps) {
    // From 10 in steps of 5 the values are 10, 15 and 20; 25 would pass the maximum of 24, which
    // itself is never drawn.
    const CardPassive passive{.m_values = {{10, 24, 5}}};
    std::set<int> values;
    for (int i = 0; i < 100; ++i) values.insert(passive.GetRandomPassiveValue(0));
    EXPECT_THAT(values, ElementsAre(10, 15, 20));
}

}  // namespace
}  // namespace mv
