/*
 * Checks the rules of the game that follow from its data: formulas, drawn rewards, expeditions,
 * aliens, shop offers, card conditions, robot powers and the order of missions. Tests either build
 * small records of their own or change the tables in GameTables, which the rules read while they
 * run. Whatever a rule asks about the player goes through the functions in player, and a test
 * replaces those it needs. Rewards are mostly compared as texts, which show class, details and
 * amount together.
 */
#include <algorithm>
#include <set>

#include "data/GameData.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/PowerCardData.h"
#include "data/items/ShopCollectionData.h"
#include "data/items/ShopNoticeData.h"
#include "data/levels/LevelData.h"
#include "data/levels/LootCollectionData.h"
#include "data/missions/AchievementBase.h"
#include "data/missions/EventData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/powers/MonsterPower.h"
#include "data/units/AlienCollectionData.h"
#include "foundation/Enum.h"
#include "support/TablesTest.h"

namespace mv {
namespace {

using testing::ElementsAre;
using Item = SHOP_ITEM_TYPE;
using Rules = TablesTest;

std::vector<std::string> Texts(const ShopItemList& items) {
    std::vector<std::string> texts;
    // The items must not be null.
    for (const auto& item : items) texts.push_back(item->ToString());
    return texts;
}

// Makes a new card on each call, so a test can change its card without touching another's.
std::shared_ptr<ShopItemPowerCard> EpicCard() {
    auto card = std::make_shared<ShopItemPowerCard>();
    card->Value = 3;
    card->Rarity = POWER_CARD_RARITY::EPIC;
    card->IsSingleRarity = true;
    return card;
}

TEST_F(Rules, Formulas) {
    // Built from the defaults of the class, so these results do not depend on the shipped table.
    const GameData constants;
    EXPECT_EQ(constants.GetComboGoldValue(2, 7, /*perfectCombo=*/true), 8);
    EXPECT_FALSE(constants.IsPowerSlotUnlocked(0));
    EXPECT_TRUE(constants.IsPowerSlotUnlocked(10));
    // Both sides of each limit: the first tier opens at 15 and the second at 20.
    for (const auto& [level, tier] : {std::pair{14, 0}, {15, 1}, {19, 1}, {20, 2}})
        EXPECT_EQ(constants.GetTopTierUnlocked(level), tier);

    // 7 * 1.5 * 3 is 31.5, cut to 31 once at the end. Cutting after the first step would give 30.
    EXPECT_EQ((LootCollectionData{.m_monsterMultiplier = 1.5F, .m_monsterBossBonusMultiplier = 3}.GetMonsterGoldValue(
                  MONSTER_TYPE::BOSS, 7)),
              31);
    EXPECT_EQ(LevelMonsterData::GetHP(10, 3), 14);
    // 10 percent of 155 is 15.5, which rounds up to 16. Mana has no percentage and stays.
    EXPECT_EQ(PlayerUnitStat::ApplyPercentage({.m_hp = 155, .m_mana = 40}, {.m_hp = 10}),
              (PlayerUnitStat{.m_hp = 171, .m_mana = 40}));
    // An index past the end of the list adds up all of it, 5 + 7.
    EXPECT_EQ(EventData{.m_ticketReqList = std::vector({5, 7})}.GetPreviousTicketRequiredCount(10), 12);

    *GameTables::GameData = constants;
    const ExpeditionData craft{.m_alienCount = 3, .m_baseWeight = 31, .m_maxWeight = 100};
    EXPECT_EQ(craft.GetBaseCapacity(10), 45);
    EXPECT_EQ(craft.GetTotalCapacity(10), 68);
    // The total stops at m_maxWeight.
    EXPECT_EQ(craft.GetTotalCapacity(40), 100);
}

TEST_F(Rules, DrawnRewardsKeepTheirClass) {
    auto sparks = std::make_shared<ShopItemColorSpark>();
    sparks->Value = 10;
    sparks->MaxBigSparkCount = 2;
    GameData constants;
    // The two draws read different members of the same entry. An advert starts from the item's own
    // value and adds the increment, giving 10 or 15. A pouch takes a value from the minimum to the
    // maximum, here fixed at 4, and the card, which sets neither, comes as 1.
    constants.m_adRewardList = constants.m_pouchRewardList = {
        {.m_totalCount = 2, .m_increment = 5, .m_minValue = 4, .m_maxValue = 4, .m_rewardItem = sparks},
        {.m_totalCount = 1, .m_rewardItem = EpicCard()}};
    // The sum of the counts above, 2 + 1.
    constants.m_totalAdRewardCount = constants.m_totalPouchRewardCount = 3;

    // The sets drop repeats and sort the texts, so the order of the draws does not matter.
    std::set<std::string> adverts;
    std::set<std::string> pouches;
    // Enough draws that each possible result is all but certain to turn up, which ElementsAre
    // demands.
    for (int i = 0; i < 100; ++i) {
        adverts.insert(constants.GetRandomAdReward()->ToString());
        pouches.insert(constants.GetRandomPouchReward()->ToString());
    }
    EXPECT_THAT(adverts, ElementsAre("COLOR_SPARK : MinBig: 0, MaxBig: 2 (10)",
                                     "COLOR_SPARK : MinBig: 0, MaxBig: 2 (15)", "POWER_CARD : EPIC (3)"));
    EXPECT_THAT(pouches, ElementsAre("COLOR_SPARK : MinBig: 0, MaxBig: 2 (4)", "POWER_CARD : EPIC (1)"));
    // Without a reward list there is nothing to draw.
    EXPECT_FALSE(GameData().GetRandomAdReward());
}

TEST_F(Rules, CargoHoldsOneCardAndSkipsWeightlessRewards) {
    GameTables::ExpeditionCollectionData->m_rewardWeightList = {
        {.m_totalCount = 4, .m_rewardItem = EpicCard()},
        {.m_totalCount = 0, .m_rewardItem = ShopItem::Create(Item::GEM, 1)},
        {.m_totalCount = 5, .m_rewardItem = ShopItem::Create(Item::GOLD, 9)},
    };
    // Index 0 is in both lists, and 99 names no reward.
    const ExpeditionData craft{.m_singleRewardIndexList = {0}, .m_otherRewardIndexList = {0, 1, 2, 99}};

    // The card takes 4 of 18 and gold takes 5 twice, which leaves 4. A second card would fit
    // exactly, but one is the limit. The gem weighs nothing and could be loaded without end, so it
    // is skipped.
    EXPECT_THAT(Texts(craft.GetExpeditionRewardList(18)), ElementsAre("POWER_CARD : EPIC (3)", "GOLD (9)", "GOLD (9)"));
    // What is possible includes the weightless gem, names the card once and leaves out index 99.
    EXPECT_THAT(Texts(craft.GetPossibleRewardList()), ElementsAre("POWER_CARD : EPIC (3)", "GEM (1)", "GOLD (9)"));
}

TEST_F(Rules, AnOwnedAlienHasItsLevelsAndStars) {
    // A reference, so the changes below reach the table that CreateAlien reads.
    AlienCollectionData& aliens = *GameTables::AlienCollectionData;
    aliens.m_statIncrementList = {{.m_hp = 1}, {.m_hp = 10}, {.m_hp = 100}};
    AlienData& entry = aliens.m_alienList[6];
    entry.m_alienPassive.m_valueList = {{.m_valueList = {1, 55}}, {.m_valueList = {2, 66}}};

    const auto alien = aliens.CreateAlien(entry.m_alienId, 3, 2);

    // Level 3 has gained two increments, 1 + 10. The 100 would come with the next level.
    EXPECT_EQ(alien->m_baseStat.m_hp, entry.m_baseStat.m_hp + 11);
    // Two stars select the second value of each list, 55 and 66.
    EXPECT_THAT(alien->GetDescription(), testing::MatchesRegex(".*55%.*66%.*"));
    // The stars were set on the alien's own copy, so the entry in the table still gives its first
    // value.
    EXPECT_EQ(entry.m_alienPassive.m_valueList[0].GetValue(), 1);
    EXPECT_FALSE(aliens.CreateAlien("alien_99", 1, 1));
}

TEST_F(Rules, AskingForTooManyAliensGivesThoseThereAre) {
    const AlienCollectionData& aliens = *GameTables::AlienCollectionData;
    const auto drawn = aliens.GetRandomAlienDataList(99, {"alien_1"});
    // Counted through a set, so an alien drawn twice cannot stand in for a missing one.
    EXPECT_EQ(std::set(drawn.begin(), drawn.end()).size(), aliens.m_alienList.size() - 1);
    EXPECT_THAT(drawn, testing::Not(testing::Contains(aliens.FindAlienData("alien_1"))));
}

TEST_F(Rules, ATimedBundleOpensOneWindow) {
    const DateTime now = DateTime::FromUnixMilliseconds(0);
    const ShopBundleData bundle{.m_maxPurchaseCount = 1, .m_unlockedLevel = 3};
    EXPECT_FALSE(bundle.IsBundleWithinTime(now));

    std::optional<DateTime> end;
    // Levels are counted from 0 here: unlocking at level 3 asks for the one with index 2.
    player.IsLevelCompleted = [](auto, auto, int index) { return index == 2; };
    // Reads the variable that OpenOffer writes, so an offer opened by one call is seen by the
    // next.
    player.GetOfferEnd = [&](const auto&) { return end; };
    player.OpenOffer = [&](const auto&) { end = now + TimeSpan::FromHours(1); };
    // Asking has an effect: with the level done and no window yet, this call opens one that lasts
    // an hour. The next line needs the end it sets, and the end itself is already outside.
    EXPECT_TRUE(bundle.IsBundleWithinTime(now));
    EXPECT_FALSE(bundle.IsBundleWithinTime(end.value()));

    // One purchase reaches the limit of one and closes the bundle within its hour.
    player.GetPurchaseCount = [](const auto&) { return 1; };
    EXPECT_FALSE(bundle.IsBundleWithinTime(now));

    ShopBundleData seasonal = bundle;
    seasonal.m_eventId = "cny";
    EXPECT_FALSE(seasonal.IsBundleWithinTime(now));
    player.GetRunningEvent = [] { return PlayerQueries::RunningEvent{"cny", EVENT_TYPE::CNY}; };
    // The running event decides here: the purchase count still answers 1 and does not close the
    // bundle.
    EXPECT_TRUE(seasonal.IsBundleWithinTime(now));
}

TEST_F(Rules, OnlyASpecificTagNamesACardsColour) {
    const auto card = EpicCard();
    const std::string plain = card->GetItemName(false);
    for (const int tag : {ShopItem::TAG_FIXED_TYPE, ToInt(POWER_CARD_COLOR::TOTAL)}) {
        card->Tag = tag;
        EXPECT_EQ(card->GetItemName(false), plain) << "tag " << tag;
    }
    card->Tag = 0;
    EXPECT_EQ(card->GetItemName(false), plain + " (Red)");
}

TEST_F(Rules, ANoticeSumsAndListsWhatWasReceived) {
    // Only the number of cards is used, so null ones will do.
    ShopNoticeData notice{.m_gold = 100, .m_powerCardList = {nullptr, nullptr}};
    notice.SetDNA(0, 3, 0, /*relative=*/true);
    notice.AddSmallSparks(std::array{1, 0, 0, 0, 0});
    // Sparks add up by colour: 1 + 1 in the first and 4 in the third. Colours with none are left
    // out.
    notice.AddSmallSparks(std::array{1, 0, 4, 0, 0});
    EXPECT_THAT(Texts(notice.GenerateShopItemList()),
                ElementsAre("GOLD (100)", "DNA_Y (3)", "SMALL_SPARK (2)", "SMALL_SPARK (4)", "POWER_CARD (2)"));
}

TEST_F(Rules, ANoticeGivesAnUnknownKindOfDNAAsTheFirst) {
    ShopNoticeData notice;
    // There are three kinds, so the fourth amount has no name of its own. It is kept as DNA_X and
    // stays last.
    notice.AddDNA(std::array{0, 0, 2, 5});
    EXPECT_THAT(Texts(notice.GenerateShopItemList()), ElementsAre("DNA_Z (2)", "DNA_X (5)"));
}

TEST_F(Rules, AWindowComparesTheTimeOfDayAsOneValue) {
    const AppearTime window{1, 10, 15, 1, 12, 45};
    // The window runs from 10:15 to 12:45. Compared on their own, minute 50 would be too late and
    // minute 5 too early, although both times lie inside.
    EXPECT_TRUE(window.IsWithinTime(4, 11, 50));
    EXPECT_TRUE(window.IsWithinTime(4, 11, 5));
    EXPECT_FALSE(window.IsWithinTime(1, 12, 46));
}

TEST_F(Rules, ACopiedPassiveCountsTilesOnItsOwn) {
    auto condition = std::make_unique<ConditionTileTravelled>();
    condition->m_tilesTravelled = 1;
    // Counted before the copy is made, so the copy would be fulfilled as well if it took the count
    // along. It starts again from zero.
    condition->IncreaseTravelledCount();
    const CardPassive passive{.m_condition = std::move(condition)};

    const CardPassive copy = passive;

    EXPECT_TRUE(passive.m_condition->IsConditionFulfilled());
    EXPECT_FALSE(copy.m_condition->IsConditionFulfilled());
}

TEST_F(Rules, APercentThresholdRoundsUp) {
    player.GetUnitStat = [] { return PlayerUnitStat{.m_hp = 155}; };
    ConditionStat low;
    low.m_comparisonType = COMPARISON_TYPE::SMALLER_THAN;
    low.m_isPercent = true;
    // 30 percent of 155 is 46.5, rounded up to 47. A health of 46 is below that and 47 is not.
    low.m_value = 30;
    EXPECT_FALSE(low.IsConditionFulfilled());
    low.SetAlien(46, 0);
    EXPECT_TRUE(low.IsConditionFulfilled());
    low.SetAlien(47, 0);
    EXPECT_FALSE(low.IsConditionFulfilled());
}

TEST_F(Rules, TheRarityTestReplacesTheColourTest) {
    // The two cards differ in the third field alone, their colour.
    const auto red = PowerCardData::Parse("-1,0,0,2,0,0,-1,-1");
    const auto blue = PowerCardData::Parse("-1,0,1,2,0,0,-1,-1");
    std::vector<const PowerCardData*> slots{red.get(), blue.get()};
    player.GetSlotCards = [&] { return slots; };
    ConditionCardProperty condition;
    condition.m_colorAffect = condition.m_sameColor = condition.m_rarityAffect = condition.m_sameRarity = true;
    // Both tests are switched on, but the rarity asked for does not match yet.
    EXPECT_FALSE(condition.IsConditionFulfilled());
    condition.m_rarity = POWER_CARD_RARITY::EPIC;
    // The colours still differ, so the colour test cannot have been applied.
    EXPECT_TRUE(condition.IsConditionFulfilled());

    condition.m_voidCardOnly = true;
    EXPECT_TRUE(condition.IsConditionFulfilled());
    // The condition reads the slots through a reference and sees the added empty one at its next
    // call.
    slots.push_back(nullptr);
    EXPECT_FALSE(condition.IsConditionFulfilled());
}

TEST_F(Rules, ARobotPowerFiresTheTurnAfterItsDelay) {
    MonsterActivePower power;
    // Equal limits leave nothing to chance. 2.9 is cut to 2 whole turns, so two steps pass, the
    // power is then prepared, and the third step fires it. Reset follows the range because it
    // starts the delay from it.
    power.SetActivateTurnRange({2.9F, 2.9F});
    power.Reset();
    EXPECT_FALSE(power.StepActivePower());
    EXPECT_FALSE(power.StepActivePower());
    EXPECT_TRUE(power.IsPrepareToActivate());
    EXPECT_TRUE(power.StepActivePower());
}

TEST_F(Rules, MissionsSortByStatusThenProgress) {
    // Level 2 of 2 is measured by the second value, so progress of 10 completes a mission and 9
    // does not. CheckAchievement also gives the mission the progress that the sort compares.
    const auto mission = [](ACHIEVEMENT_STATUS status, int progress) {
        auto combo = std::make_shared<AchievementCombo>();
        combo->m_valueList = {5, 10};
        combo->m_totalLevels = combo->m_level = 2;
        combo->m_status = status;
        EXPECT_EQ(combo->CheckAchievement(progress), progress >= 10);
        return combo;
    };
    using enum ACHIEVEMENT_STATUS;
    const std::vector<std::shared_ptr<AchievementBase>> expected{mission(READY_TO_REFRESH, 0), mission(NONE, 9),
                                                                 mission(NONE, 2), mission(CLAIMED, 10)};
    // Starts from the reverse, so an order that treats the missions as equal does not pass by
    // luck.
    std::vector sorted(expected.rbegin(), expected.rend());
    std::ranges::sort(sorted, AchievementBase::SortByAchievementStatus);
    // Compares pointers: the very same missions must come back.
    EXPECT_EQ(sorted, expected);
}

}  // namespace
}  // namespace mv
