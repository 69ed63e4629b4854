#include "account/FeatureHooks.h"
#include "account/TimeManager.h"
#include "account/login/LoginKeys.h"
#include "backend/ParseUtils.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/items/ShopCollectionData.h"
#include "data/items/ShopNoticeData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/PlayerExperienceData.h"
#include "engine/platform/KeyValueStore.h"
#include "guild/service/GuildUtils.h"
#include "parse/Object.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "support/RawRecord.h"

namespace mv {
namespace {

using enum ZONE_TYPE;
using parse::Json;
using testing::ElementsAre;
using Item = SHOP_ITEM_TYPE;

constexpr auto NORMAL = ZONE_DIFFICULTY_TYPE::NORMAL;

class Record : public GameTest {
protected:
    static PowerCardPtr Card(int power, POWER_CARD_RARITY rarity = POWER_CARD_RARITY::COMMON) {
        return PowerCardFactory::CreateNewPowerCardData(rarity, POWER_CARD_COLOR::RED, power);
    }
    static int Sum(const std::vector<int>& counts) { return std::reduce(counts.begin(), counts.end()); }

    LocalPlayer player;
};

TEST_F(Record, CountersMayGoNegativeAndStaminaIsCappedButNotFloored) {
    std::vector<int> heard;
    player->GoldUpdatedCallback.Subscribe(nullptr, [&](int value) { heard.push_back(value); });
    player->DNASetUpdatedCallback.Subscribe(nullptr, [&](int value) { heard.push_back(value); });
    player->SetGold(50, false);
    player->SetGold(-100, true);
    player->SetDNA({3, 0, 5}, false);
    player->AddDNA(2, ALIEN_DNA::TOTAL);
    player->SetDNA({1, 1}, true);
    player->Reset();
    player->SetGold(1, false);
    EXPECT_THAT(heard, ElementsAre(50, -50, 0, 2, 3));
    EXPECT_EQ(player->User().GetString("DNA"), "6,3,7");

    player->SetStamina(5, true);
    EXPECT_EQ(player->GetStaminaLost(), 0);
    player->SetStamina(-30, false);
    EXPECT_EQ(player->GetStamina(), -30);
    player->Record().Remove("SupremeSparks");
    player->SetSupremeSparks(1, SUPREME_SPARK_TYPE::ATTACK_SPARK, true);
    EXPECT_EQ(player->User().GetString("SupremeSparks"), "0,0,1,0,0,0,0");
}

TEST_F(Record, OnlyANameThatKeepsTheRulesAndFitsTheFieldNamesTheRecord) {
    const std::pair<std::string, bool> cases[] = {
        {"Nova", true}, {"小星星", true}, {std::string(12, 'x'), true},  {"", false},
        {"ab", false},  {"a b c", false}, {std::string(13, 'x'), false}, {std::string(100'000, 'x'), false},
    };
    for (const auto& [name, isNamed] : cases) {
        player->SetPlayerName(name);
        EXPECT_EQ(player->IsPlayerNameCreated(), isNamed) << name.substr(0, 20);
    }
}

TEST_F(Record, LevelListsArePaddedWhenReadAndCounted) {
    using enum LEVEL_STATUS;
    player->SetLevelProgress(ZONE_0, NORMAL, {BEST_COMPLETED, COMPLETED, UNLOCKED});
    EXPECT_EQ(player->GetTotalLevelCompleted(ZONE_0, NORMAL), 2);
    EXPECT_EQ(player->GetDataDict()["lvl_00"].size(), LocalPlayer::LEVELS_PER_ZONE);
    EXPECT_FALSE(player->IsZoneCompleted(ZONE_0, NORMAL));
    EXPECT_EQ(player->GetLevelStatus(ZONE_0, NORMAL, LocalPlayer::LEVELS_PER_ZONE), LOCKED);
    EXPECT_FALSE(player->IsZoneUnlocked(ZONE_0, ZONE_DIFFICULTY_TYPE::HARD));
    EXPECT_FALSE(player->GetDataDict().contains("lvl_01"));

    player->UnlockSecondWorldLevelProgresses();
    EXPECT_TRUE(player->IsZoneUnlocked(ZONE_4, NORMAL));
    player->SetLevelProgress(ZONE_4, ZONE_DIFFICULTY_TYPE::HARD, 19, BEST_COMPLETED);
    player->UpdateTotalSpeedRewardsCount();
    EXPECT_EQ(player->GetTotalSpeedRewardsCount(), 2);
    EXPECT_EQ(ParseUtils::GetUserTotalLevelCompleted(player->User()), 3);
}

// Another player's record may list more levels cleared than the game has, as a changed game may write: they count as
// the game's levels at most.
TEST_F(Record, AnotherPlayersLevelsClearedCountNoMoreThanTheGameHas) {
    using enum LEVEL_STATUS;
    const parse::ObjectPtr other = parse::Object::Create("_User");
    const Json cleared(std::vector<int>(9000, ToInt(COMPLETED)));
    other->Set("DataDict",
               {{"lvl_00", cleared}, {"lvl_10", cleared}, {"lvl_01", Json::array({ToInt(BEST_COMPLETED)})}});
    EXPECT_EQ(ParseUtils::GetUserTotalLevelCompleted(*other), 2 * LocalPlayer::LEVELS_PER_ZONE + 1);
}

TEST_F(Record, NewCardsAreNumberedMarkedAndFoundAgainByTheirLines) {
    player->SetCollectedCardIndex(7);
    player->AddCardFoundStatus(4);
    const PowerCardList cards{Card(4), Card(4, POWER_CARD_RARITY::LEGENDARY), Card(9), Card(9)};
    player->AddCardsToInventory(cards);
    std::vector<CARD_STATE> states;
    for (const auto& card : cards) states.push_back(card->m_cardState);
    EXPECT_THAT(states, ElementsAre(CARD_STATE::NEW, CARD_STATE::BRAND_NEW, CARD_STATE::BRAND_NEW, CARD_STATE::NEW));
    EXPECT_EQ(player->GetCollectedCardIndex(), 11);

    cards[2]->m_level = 3;
    player->UpdateCardFromInventory(cards[2]);
    player->RemoveCardFromInventory(cards[0]);
    player->SetEquippedPowers({cards[1], nullptr, cards[2]}, 2);
    player->SetEquippedPowers({nullptr, cards[3], nullptr}, 0);
    EXPECT_EQ(player->User().Get("EquippedPowers"), Json({"-1,me:10,-1", "", "8,-1,9", "", "", ""}));

    player->Reset();
    EXPECT_EQ(player->GetTotalCards(), 3);
    EXPECT_EQ(player->GetEquippedPowers(2)[2]->m_level, 3);
    const PowerCardPtr lent = Card(1);
    const FeatureHooks hooks = FeatureHooks::Instance();
    FeatureHooks::Instance().GetGuildCard = [&](const std::string& owner, int index) {
        return owner == "u1" && index == 5 ? lent : nullptr;
    };
    player->Record().Edit("EquippedPowers")[0] = "u1:5,8,me:10";
    EXPECT_THAT(player->GetEquippedPowers(0), ElementsAre(lent, nullptr, player->GetInventoryCardData(10)));
    FeatureHooks::Instance() = hooks;
}

TEST_F(Record, RenumberingAtTheLargestIndexSurvivesAReload) {
    player->SetCollectedCardIndex(INT_MAX - 2);
    const PowerCardList cards{Card(1), Card(2)};
    player->AddCardsToInventory(cards);
    player->SetEquippedPowers({cards[1], nullptr, cards[0]}, 1);
    player->AddCardsToInventory({Card(3)});
    EXPECT_EQ(player->GetCollectedCardIndex(), 3);

    player->Reset();
    const PowerPage page = player->GetEquippedPowers(1);
    ASSERT_TRUE(page[0] && page[2]);
    EXPECT_EQ(page[0]->m_powerIndex, 2);
    EXPECT_EQ(page[2]->m_powerIndex, 1);
}

TEST_F(Record, RewardsAreCreditedAndSummed) {
    const int gold = player->GetGold();
    const int sparks = Sum(player->GetSmallColorSparks()) + Sum(player->GetBigColorSparks());
    player->SetDNA({0, 0, 0}, false);
    const auto mixed = std::make_shared<ShopItemColorSpark>();
    mixed->Value = 10;
    mixed->MinBigSparkCount = 2;
    mixed->MaxBigSparkCount = 4;
    const auto singles = std::make_shared<ShopItemPowerCard>();
    singles->Value = 3;
    singles->IsSingleRarity = true;
    const auto pack = std::make_shared<ShopItemPowerCard>();
    const CardPackData& packData = GameTables::CardPackCollectionData->m_cardPackList.back();
    pack->CardPackId = packData.m_id;

    const ShopNoticeData summary = player->ReceiveItems(
        {ShopItem::Create(Item::GOLD, 200), ShopItem::Create(Item::STAMINA, 10), ShopItem::Create(Item::DNA_X, 5),
         ShopItem::Create(Item::DNA_SET, 2), ShopItem::Create(Item::SUPREME_SPARK, 3, ShopItem::TAG_FIXED_TYPE), mixed,
         singles, pack});
    EXPECT_EQ(player->GetGold(), gold + 200);
    EXPECT_EQ(summary.m_stamina, 10);
    EXPECT_EQ(player->GetStaminaLost(), 0);
    EXPECT_THAT(player->GetDNA(), ElementsAre(7, 2, 2));
    EXPECT_EQ(summary.m_dna, player->GetDNA());
    EXPECT_THAT(summary.m_supremeSparks, testing::Contains(3));
    EXPECT_THAT(Sum(summary.m_bigSparks), testing::AllOf(testing::Ge(2), testing::Le(4)));
    EXPECT_EQ(Sum(player->GetSmallColorSparks()) + Sum(player->GetBigColorSparks()), sparks + 10);
    EXPECT_EQ(player->GetTotalCards(), 3 + packData.GetTotalCardsCount());
    EXPECT_EQ(summary.m_powerCardList, player->GetInventoryCardList());
}

TEST_F(Record, ForgedItemsAreNeitherShownNorCredited) {
    const auto unknownPack = std::make_shared<ShopItemPowerCard>();
    unknownPack->CardPackId = "no_such_pack";
    const auto unknownPower = std::make_shared<ShopItemPowerCard>();
    unknownPower->Value = 1;
    unknownPower->IsSingleRarity = true;
    unknownPower->PowerId = 9999;
    const ShopItemList forged{ShopItem::Create(Item::GEM, -500),
                              ShopItem::Create(Item::SMALL_SPARK, INT_MAX),
                              ShopItem::Create(Item::BIG_SPARK, 1, 5),
                              std::make_shared<ShopItem>(Item::POWER_CARD, 1),
                              std::make_shared<ShopItem>(Item::COLOR_SPARK, 1),
                              unknownPack,
                              unknownPower};
    for (const ShopItemPtr& item : forged) {
        EXPECT_FALSE(ParseUtils::GetGiftItem(*ParseUtils::CreateGiftRequest(nullptr, item)));
    }
    EXPECT_EQ(player->ReceiveItems(forged).GetTotalTypes(), 0);

    const parse::ObjectPtr gift = ParseUtils::CreateNPCGiftRequest(10);
    EXPECT_EQ(ParseUtils::GetGiftItem(*gift)->Value, 10);
    for (const char* text : {"NONE", "{", R"({"$type":"LevelData"})"}) {
        gift->Set("Item", text);
        EXPECT_FALSE(ParseUtils::GetGiftItem(*gift)) << text;
    }
}

// A request holds the player as a pointer only: the row it hands back is not the player's own, which would be a
// road to write the record past its checked names.
TEST_F(Record, ARequestNamesThePlayerWithoutHandingOutTheRow) {
    const parse::ObjectPtr other = parse::Object::Decode(parse::USER_CLASS, {{"objectId", "other"}});
    const parse::ObjectPtr sent = ParseUtils::CreateNewFriendRequest(other);
    const parse::ObjectPtr fromTheGame = ParseUtils::CreateNPCFriendRequest();
    const Json gold = player->User().Get("Gold");
    for (const parse::ObjectPtr& named : {ParseUtils::GetSender(*sent), ParseUtils::GetReceiver(*fromTheGame)}) {
        ASSERT_TRUE(named);
        EXPECT_EQ(named->ObjectId(), player->GetUserId());
        EXPECT_NE(named.get(), &player->User());
        named->Set("Gold", -12345);
    }
    EXPECT_EQ(ParseUtils::GetReceiver(*sent), other);
    EXPECT_TRUE(ParseUtils::IsNPC(ParseUtils::GetSender(*fromTheGame)));
    EXPECT_EQ(player->User().Get("Gold"), gold);
}

// Another player's row may have been written before the server bounded its numbers: their level and their alien's
// level and stars are read within what the game makes, so that every screen draws them as the game's own.
TEST_F(Record, AnAliensLevelAndStarsAreReadWithinWhatTheGameMakes) {
    const int mostStars = GameTables::AlienCollectionData->GetMaxAlienStars();
    const int mostLevel = GameTables::GetMaxAlienUpgrade();
    const int topPlayerLevel = GameTables::PlayerExpData->GetMaxLevel();
    struct Case {
        Json playerLevel;
        Json level;
        Json stars;
        int readPlayerLevel;
        AlienLevelInfo read;
    };
    for (const Case& written :
         {Case{12, 7, 3, 12, {7, 3}},
          Case{2'147'483'647, 2'147'483'647, 2'147'483'647, topPlayerLevel, {mostLevel, mostStars}},
          Case{-5, -5, -1, 1, {0, 0}},
          Case{topPlayerLevel, mostLevel, mostStars, topPlayerLevel, {mostLevel, mostStars}}}) {
        const parse::ObjectPtr other = parse::Object::Create("_User");
        other->Set("PlayerLevel", written.playerLevel);
        other->Set("EquippedAlien", "alien_3");
        other->Set("AliensLevel", {{"alien_3", written.level}});
        other->Set("AliensStar", {{"alien_3", written.stars}});
        EXPECT_EQ(ParseUtils::GetUserLevel(*other), written.readPlayerLevel) << written.playerLevel;
        EXPECT_EQ(GuildUtils::GetUserLevel(*other), written.readPlayerLevel) << written.playerLevel;
        const AlienLevelInfo read = ParseUtils::GetUserAlienLevelInfo(*other);
        EXPECT_EQ(read.level, written.read.level) << written.level;
        EXPECT_EQ(read.star, written.read.star) << written.stars;
    }
}

TEST_F(Record, ExpeditionsShareNoBonusAliensAndAMissingOneIsSetUp) {
    const auto& expeditions = GameTables::ExpeditionCollectionData->m_dataList;
    const ExpeditionData& last = expeditions.back();
    player->Record().Edit("Expedition").erase(last.m_expeditionId);
    EXPECT_EQ(player->GetExpeditionState(last.m_expeditionId), EXPEDITION_STATE::NEW);
    std::set<std::string> bonus;
    for (const ExpeditionData& expedition : expeditions) {
        const auto aliens = player->GetExpeditionBonusAliens(expedition.m_expeditionId);
        EXPECT_EQ(aliens.size(), expedition.m_bonusAlienCount);
        for (const std::string& alien : aliens) EXPECT_TRUE(bonus.insert(alien).second);
    }

    player->StartExpedition(last);
    EXPECT_FALSE(player->GetIsExpeditionCompleted(last.m_expeditionId));
    TimeManager::Instance().SetServerDate(DateTime::Now() + TimeSpan::FromMinutes(last.m_expeditionMins));
    EXPECT_TRUE(player->GetIsExpeditionCompleted(last.m_expeditionId));
}

TEST_F(Record, AnExpeditionWithoutAStateKeepsItsCargoAndBonus) {
    const std::string id = GameTables::ExpeditionCollectionData->m_dataList.front().m_expeditionId;
    player->Record().Edit("Expedition")[id] = {{"cargo", {{"alien_b", 4}}}, {"bonus", {"alien_c"}}};

    EXPECT_EQ(player->GetExpeditionState(id), EXPEDITION_STATE::NEW);
    const auto cargo = player->GetExpeditionAlienDict(id);
    ASSERT_EQ(cargo.size(), 1U);
    EXPECT_EQ(std::pair(cargo[0].id, cargo[0].level), std::pair(std::string("alien_b"), 4));
    EXPECT_THAT(player->GetExpeditionBonusAliens(id), ElementsAre("alien_c"));
}

TEST_F(Record, AnotherPlayersRecordWithoutAnAlienOfTheRosterShowsTheFirst) {
    const auto& roster = GameTables::AlienCollectionData->m_alienList;
    const std::string first = roster.front().GetBigAlienSpriteName();
    const std::string second = roster.at(1).GetBigAlienSpriteName();
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
        {std::nullopt, first}, {"Strike", first}, {roster.at(1).m_alienId, second}};
    for (const auto& [equipped, sprite] : cases) {
        parse::Object other(parse::USER_CLASS);
        if (equipped) other.Set("EquippedAlien", *equipped);
        EXPECT_EQ(ParseUtils::GetUserAlienSpriteName(other), sprite) << equipped.value_or("none");
    }
}

TEST_F(Record, AStatusIsStoredAsItsTextAndAnUnknownOneReadsAsNormalWithAWarning) {
    const struct {
        USER_STATUS status;
        const char* text;
        std::vector<std::string> warnings;
    } cases[] = {
        {USER_STATUS::NORMAL, "safe", {}},
        {USER_STATUS::BANNED, "ban", {}},
        {static_cast<USER_STATUS>(5), "", {"UserStatus 5 not implemented yet!"}},
    };
    for (const auto& [status, text, warnings] : cases) {
        EXPECT_EQ(ParseUtils::GetUserStatusString(status), text);
        EXPECT_EQ(log.TakeWarnings(), warnings);
    }
    EXPECT_EQ(ParseUtils::GetUserStatus("ban"), USER_STATUS::BANNED);
    EXPECT_EQ(ParseUtils::GetUserStatus(""), USER_STATUS::NORMAL);
    EXPECT_EQ(ParseUtils::GetUserStatus("frozen"), USER_STATUS::NORMAL);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(testing::HasSubstr("frozen user status not found!")));
}

TEST_F(Record, OfferWindowsReopenAsTheirBundleSays) {
    const DateTime now = DateTime::Now();
    const DateTime expiry = now + TimeSpan::FromHours(48);
    ShopBundleData bundle{.m_bundleId = "offer", .m_durationHours = 48};
    for (const auto& [days, refresh] :
         {std::pair{7, now + TimeSpan::FromDays(7)}, {0, expiry + TimeSpan::FromSeconds(1)}, {-1, DateTime::Max()}}) {
        bundle.m_refreshDays = days;
        player->SetIAPExpiryRefreshDates(bundle, now);
        EXPECT_EQ(player->GetIAPExpiryDate("offer"), expiry);
        EXPECT_EQ(player->GetIAPRefreshDate("offer"), refresh);
    }

    player->AddIAPPurchaseCount("event");
    player->SetEventBundlePurchaseDate("event", now);
    EXPECT_FALSE(player->ResetEventBundlePurchaseDate("event", now + TimeSpan::FromHours(24)));
    EXPECT_TRUE(player->ResetEventBundlePurchaseDate("event", now + TimeSpan::FromHours(25)));
    EXPECT_EQ(player->GetIAPPurchaseCount("event"), 0);

    player->SetIsVIP(true, 30);
    player->SetIsVIP(true, 30);
    EXPECT_EQ(player->GetVIPExpiryDate(), now.LocalMidnight(30));
    EXPECT_EQ(player->GetVIPLevel(), 2);
}

TEST_F(Record, ANewDayKeepsUnclaimedMissionsClaimable) {
    player->Record().Set("DoneDailyDict", {{"a", 2}, {"b", 1}, {"c", 3}, {"d", 0}});
    player->EditDailyStatistic(TallyKey("total_combo")) = 4;
    player->SetPlayerLevel(57);
    player->AddGiftSentUser(player->User(), [] {});
    player->RefreshNewDay();
    EXPECT_EQ(player->GetDoneDailyDict(), Json({{"a", 3}, {"b", 0}, {"c", 3}, {"d", 0}}));
    EXPECT_EQ(player->GetDailySessionDict(), Json::object());
    EXPECT_FALSE(player->IsGiftSentToUser(player->User()));
    EXPECT_EQ(player->GetDailyPlayerLevel(), 50);
}

// A copy that has not read the row since a claim may come back with it for as long as the row knows its saves: new
// days on this copy keep each claim listed till then, whether its id names a day (the VIP's reward) or not (a loot, a
// state bought for gems), so that the repeat credits nothing; after that the claims age out.
TEST_F(Record, ANewDayKeepsEveryClaimListedForAsLongAsAStaleCopyMayRepeatIt) {
    const DateTime day = player->GetLastLoginDate();
    const std::vector<std::string> claims = {player->DailyClaimId("vip"), "exp-neo-20261231T120000000Z", "stamina-0"};
    int credited = 0;
    const auto claimAll = [&] {
        for (const std::string& claim : claims)
            player->CreditOnceToday(claim, [&] {
                ++credited;
                return ShopNoticeData();
            });
    };
    claimAll();
    for (const int days : {1, 2, parse::KEPT_SAVE_DAYS - 1}) {
        player->StartNewDay(day + TimeSpan::FromDays(days));
        claimAll();
        EXPECT_EQ(credited, 3) << days << " days later";
    }
    player->StartNewDay(day + TimeSpan::FromDays(parse::KEPT_SAVE_DAYS + 1));
    claimAll();
    EXPECT_EQ(credited, 6);
}

TEST_F(Record, AVeryOldRecordIsMigratedThroughEveryStep) {
    EXPECT_FALSE(player->VerifySaveVersion());
    const PowerCardPtr card = Card(1);
    PowerCardFactory::SetPowerCardStatData(*card, 0, CARD_STAT_TYPE::HP, 40);
    card->m_imbueSparks[0] = 2;
    player->AddCardsToInventory({card});
    parse::Object& user = RawRecord();
    user.Set("UserVersion", "1.0.0");
    user.Set("DataDict", {{"lvl_00", std::vector(7, 2)},
                          {"lvl_01", {1}},
                          {"lvl_30", {2, 1}},
                          {"power_pages", 3},
                          {"buy_card_packs", 1},
                          {"unique_iap_power_suit", true}});
    user.Set("TotalSessionDict", {{"total_level_00", 7}});
    user.Set("EquippedPowers", {"0,-1,-1", "", "", "", ""});
    user.Set("EquippedIndex", 0);
    user.Remove("Expedition");
    player->SetPlayerLevel(10);
    KeyValueStore::SetString(LoginKeys::GUEST_SESSION_TOKEN, "token");
    KeyValueStore::SetString(LoginKeys::GUEST_SESSION_APPLICATION, "application");
    KeyValueStore::SetInt("setting", 1);

    EXPECT_TRUE(player->VerifySaveVersion());
    EXPECT_TRUE(player->IsZoneCompleted(ZONE_0, NORMAL));
    EXPECT_THAT(parse::ToIntList(player->GetDataDict()["lvl_10"]), testing::IsSupersetOf({3, 3, 2, 2, 2, 2, 2}));
    EXPECT_TRUE(player->IsZoneUnlocked(ZONE_1, ZONE_DIFFICULTY_TYPE::HARD));
    EXPECT_FALSE(player->IsZoneUnlocked(ZONE_4, NORMAL));
    EXPECT_EQ(player->GetTotalSessionDict(), Json({{"total_level_10", 7}}));
    EXPECT_EQ(user.Get("TutorialDict").size(), 14U);
    EXPECT_EQ(player->GetPowerPageCount(), 4);
    EXPECT_EQ(player->GetEquippedPowers()[0]->GetCardStatData(CARD_STAT_TYPE::HP)->GetBaseValue(), 30);
    EXPECT_EQ(player->GetIAPPurchaseCount("power_suit"), 1);
    EXPECT_FALSE(player->GetDataDict().contains("buy_card_packs"));
    EXPECT_EQ(user.Get("Expedition").size(), GameTables::ExpeditionCollectionData->m_dataList.size());
    EXPECT_FALSE(KeyValueStore::Has("setting"));
    EXPECT_EQ(KeyValueStore::GetString(LoginKeys::GUEST_SESSION_TOKEN), "token");
    EXPECT_EQ(KeyValueStore::GetString(LoginKeys::GUEST_SESSION_APPLICATION), "application");
}

TEST_F(Record, AResetWipesProgressAndFriendsButKeepsTheNameAndThePlayTime) {
    const parse::Object& user = player->User();
    player->SetTotalPlayTime(90, /*relative=*/false);
    player->AddFriend(user);
    player->SetDailyEventSeed(7);
    player->SetIsColorPlanetCompleted(true, TimeManager::Instance().GetCurrentDate());
    player->ResetParseUserPlayerData("");

    EXPECT_EQ(player->GetPlayerName(), "Tester");
    EXPECT_EQ(player->GetTotalPlayTime(), 90);
    EXPECT_TRUE(player->GetFriendIdList().empty());
    EXPECT_EQ(player->GetDailyEventSeed(), -1);
    EXPECT_FALSE(player->IsColorPlanetCompleted());
    const Json& data = player->GetDataDict();
    EXPECT_EQ(data["color_map_completed"], 0);
    EXPECT_EQ(data["lvl_00"], Json::array({1}));
    EXPECT_EQ(data["lvl_11"], Json::array({0}));
    EXPECT_EQ(data["lvl_62"], Json::array({0}));
    EXPECT_FALSE(data.contains("lvl_01") || data.contains("lvl_02") || data.contains("lvl_70"));
    EXPECT_EQ(user.Get("EquippedPowers"), Json(std::vector<std::string>(6)));
    EXPECT_EQ(player->GetPowerPageCount(), 4);
}

TEST_F(Record, StampsThatWereNeverWrittenAndFirstMeetingsReadAsNew) {
    EXPECT_TRUE(player->IsGuildDeckAvailable());
    player->EraseTime("guild_deck_refresh_time");
    EXPECT_TRUE(player->IsGuildDeckAvailable());
    player->SetGuildDeckRefreshTime(TimeManager::Instance().GetCurrentDate() + TimeSpan::FromHours(1));
    EXPECT_FALSE(player->IsGuildDeckAvailable());
    player->EraseTime("last_stamina_timer");
    EXPECT_EQ(player->GetLastStaminaTimer(), -1);

    EXPECT_TRUE(player->GetIsNewMonster(7));
    EXPECT_FALSE(player->GetIsNewMonster(7));
    EXPECT_FALSE(player->GetIsNewMonster(21));
    EXPECT_EQ(player->GetDataDict()["new_monster_info"], Json::array({7}));

    using enum FOLLOW_US_TYPE;
    for (const auto type : {FACEBOOK, TWITTER, YOUTUBE}) player->SetFollowUsStatus(type, FOLLOW_US_STATUS::FOLLOWED);
    player->SetFollowUsStatus(INSTAGRAM, FOLLOW_US_STATUS::PROCESSING);
    EXPECT_FALSE(player->GetIsUserFollowedAll());
    player->SetFollowUsStatus(INSTAGRAM, FOLLOW_US_STATUS::FOLLOWED);
    EXPECT_TRUE(player->GetIsUserFollowedAll());
}

TEST_F(Record, TheZoneShiftEmptiesTheThirdSlotOfEveryOldPageTheFirstIncluded) {
    player->AddCardsToInventory({Card(1), Card(2), Card(3)});
    parse::Object& user = RawRecord();
    user.Set("UserVersion", "1.1.5");
    user.Set("DataDict", {{"lvl_00", std::vector(7, 2)}, {"power_pages", 3}});
    user.Set("EquippedPowers", {"0,-1,1", "-1,-1,2", "", "", ""});
    player->SetPlayerLevel(6);

    EXPECT_TRUE(player->VerifySaveVersion());
    EXPECT_EQ(user.Get("EquippedPowers"), Json({"", "0,-1,-1", "-1,-1,-1", "", "", ""}));
}

TEST_F(Record, AnOldRecordWithLittleProgressStartsAgainUnderItsName) {
    player->Record().Set("UserVersion", "1.1.5");
    player->SetPlayerLevel(3);
    EXPECT_TRUE(player->VerifySaveVersion());
    EXPECT_EQ(player->GetPlayerName(), "Tester");
    EXPECT_EQ(player->GetPlayerLevelIndex(), 0);
    EXPECT_EQ(std::pair(player->GetPowerPageCount(), player->GetEquippedIndex()), std::pair(4, 1));
}

}  // namespace
}  // namespace mv
