// Another copy of the record, newer or older than the device's, never takes back what the player earned.
#include <fmt/ranges.h>

#include <array>
#include <future>
#include <numeric>
#include <set>

#include "account/TimeManager.h"
#include "account/session/GameSession.h"
#include "backend/DeploymentSettings.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "collection/aliens/AlienSlot.h"
#include "collection/inventory/Equipment.h"
#include "data/GameData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/PlayerExperienceData.h"
#include "driver/Hands.h"
#include "driver/OtherPlayer.h"
#include "driver/Players.h"
#include "driver/Programs.h"
#include "driver/TempFolder.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "engine/platform/Files.h"
#include "engine/text/Label.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "parse/Client.h"
#include "social/service/SpiritGifts.h"
#include "support/FaultProxy.h"
#include "support/GameTest.h"
#include "support/Requests.h"
#include "world/event/EventLevelManager.h"
#include "world/planets/SpecialPlanets.h"

namespace mv {
namespace {

// The row as the server holds it, and as this game does.
std::array<const parse::Object*, 2> BothRows(const parse::ObjectPtr& stored) {
    return {stored.get(), &ParseManager::Instance().User()};
}

using parse::Json;

class NewerRecord : public GameTest {
protected:
    static ParseManager& Player() { return ParseManager::Instance(); }

    static PowerCardPtr NewCard() {
        return PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::RARE, POWER_CARD_COLOR::RED);
    }

    // A purchase as the shop makes it: gems spent on a card, and saved.
    void BuyCard(int gems) {
        const auto result = std::make_shared<ParseResult>();
        Player().Start(Player().GainPowerCards({NewCard()}, gems, /*isSpirit=*/false, result));
        device.WaitUntil([&] { return result->IsCompleted; }, "the purchase");
        EXPECT_TRUE(result->Success);
    }

    // What a won level leaves in the record.
    void WinLevel(int gold) {
        Player().SetGold(gold, /*relative=*/true);
        Player().SetExp(40, /*relative=*/true);
        Player().SetStamina(-5, /*relative=*/true);
        SaveRecord(device);
    }

    // Another copy of the game on the same login saves what it holds.
    static void SaveFromAnotherCopy(const Json& changes) {
        const OtherPlayer copy = OtherPlayer::Me();
        copy.Request("PUT", "users/" + copy.Id(), changes);
    }

    void ExpectBox(const char* key) { device.ExpectText("MESSAGE_BOX", Language::Get(key, "Message")); }

    // Another game on the login, started from this device's folder as it is now, plays beside this one; its first save
    // of the record waits on the way, short of the server, until the proxy lets it through.
    static std::future<void> StartAnotherCopyBeside(FaultProxy& proxy, const std::vector<std::string>& lines,
                                                    const std::filesystem::path& home) {
        proxy.KeepBackNext("PUT /parse/users/");
        return std::async(std::launch::async, PlayAnotherCopy, home, proxy.SettingsFile(), lines);
    }
    // This game goes on until that save waits.
    void AwaitKeptBack(FaultProxy& proxy, std::future<void>& copy) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (proxy.KeptBack() == 0) {
            if (copy.wait_for(std::chrono::milliseconds(16)) == std::future_status::ready) copy.get();
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The other copy did not save");
            device.Step();
        }
    }
    std::future<void> PlayAnotherCopyBeside(FaultProxy& proxy, const std::vector<std::string>& lines,
                                            std::filesystem::path home = {}) {
        std::future<void> copy = StartAnotherCopyBeside(proxy, lines, home.empty() ? device.Home() : home);
        AwaitKeptBack(proxy, copy);
        return copy;
    }
    // This game looks at the record as the server holds it, and takes what other copies changed there.
    void LookAtTheRecord() {
        const auto followed = std::make_shared<ParseResult>();
        Player().Start(Player().FollowServerWrites(followed));
        device.WaitUntil([&] { return followed->IsCompleted; }, "the look at the record");
    }
    // This game goes on until the other copy ends.
    void Await(std::future<void>& copy) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (copy.wait_for(std::chrono::milliseconds(16)) != std::future_status::ready) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The other copy did not end");
            device.Step();
        }
        copy.get();
    }

    // Offline, a won level's save fails and its retry box shows, and a purchase of 4,500 coins for 20 gems follows it:
    // both go when the box is confirmed.
    void WinThenBuyCoinsOffline() {
        Spoil("PUT", "users", NoConnection());
        Player().SetGold(300, /*relative=*/true);
        Player().SetExp(40, /*relative=*/true);
        Player().Start(Player().SaveUser());
        ExpectBox("msg_error_parse_retry");
        Player().SetGold(4500, /*relative=*/true);
        Player().SetGem(-20, /*relative=*/true);
        Player().Start(Player().SaveUser());
        device.Wait(1);
        StopSpoiling();
    }

    struct Progress {
        int gold;
        int gems;
        int stamina;
        int exp;
        size_t cards;
        bool operator==(const Progress&) const = default;
    };
    static Progress Of(const parse::Object& row) {
        return {row.GetInt("Gold"), row.GetInt("Gem"), row.GetInt("Stamina"),
                parse::ToInt(parse::At(row.Get("DataDict"), "exp")), row.Get("CardInventory").size()};
    }
    static Progress Held() {
        return {Player().GetGold(), Player().GetGem(), Player().GetStamina(), Player().GetExp(),
                Of(Player().User()).cards};
    }
};

// Two other copies save after this one last did: one wins a level, the other buys; then this one buys.
TEST_F(NewerRecord, ASaveOnAnOlderRecordLaysItsChangesOverWhatOtherCopiesSaved) {
    StartAsVeteran(device);
    SaveRecord(device);
    const Progress before = Of(*StoredUser());
    Json dataDict = StoredUser()->Get("DataDict");
    dataDict["exp"] = before.exp + 100;
    SaveFromAnotherCopy({{"Gold", before.gold + 500}, {"Stamina", before.stamina - 5}, {"DataDict", dataDict}});
    SaveFromAnotherCopy({{"Gem", before.gems - 7}, {"CardInventory", {{"__op", "Add"}, {"objects", {"1;2;3;4"}}}}});

    BuyCard(30);
    const Progress expected{before.gold + 500, before.gems - 37, before.stamina - 5, before.exp + 100,
                            before.cards + 2};
    EXPECT_EQ(Of(*StoredUser()), expected);
    EXPECT_EQ(Held(), expected);
}

// Other runs of the game on this device (copies started from its folder) each buy: their saves, newer than this run's
// in the row's list, are no restore. Their purchases and this one's all count, and nobody is told of a record kept.
TEST_F(NewerRecord, OtherRunsOfThisDeviceAreNoRestore) {
    constexpr int RUNS = 6;
    constexpr int PRICE = 20;
    StartAsVeteran(device);
    SaveRecord(device);
    const Progress before = Of(*StoredUser());
    for (int run = 1; run <= RUNS; ++run) {
        const std::string saveId = fmt::format("{}:later-run-{}:1", parse::Client::Instance().InstallationId(), run);
        SaveFromAnotherCopy({{"Gem", before.gems - run * PRICE}, {"RecordSave", saveId}});
    }
    BuyCard(10);
    Progress expected = before;
    expected.gems -= RUNS * PRICE + 10;
    ++expected.cards;
    EXPECT_EQ(Of(*StoredUser()), expected);
    EXPECT_EQ(Held(), expected);
    device.Wait(1);
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
}

// Both copies play the same from one base: a purchase of coins for gems, a hatch paid in gold and DNA, a level won
// with its experience, card and spark. The other copy saves first; each play counts.
TEST_F(NewerRecord, TheSamePlayOnTwoCopiesCountsTwice) {
    StartAsVeteran(device);
    Player().SetGem(50, /*relative=*/false);
    SaveRecord(device);
    const parse::ObjectPtr base = StoredUser();
    const auto play = [](parse::Object& row) {
        row.Set("Gem", row.GetInt("Gem") - 20);
        row.Set("Gold", row.GetInt("Gold") + 4500);
        std::vector<int> dna = parse::ToIntList(parse::ParseJson("[" + row.GetString("DNA") + "]"));
        dna.at(0) -= 1;
        row.Set("DNA", fmt::format("{}", fmt::join(dna, ",")));
        row.Edit("DataDict")["exp"] = parse::ToInt(parse::At(row.Get("DataDict"), "exp")) + 40;
        std::vector<int> sparks = parse::ToIntList(parse::ParseJson("[" + row.GetString("SmallSparks") + "]"));
        sparks.at(1) += 2;
        row.Set("SmallSparks", fmt::format("{}", fmt::join(sparks, ",")));
    };
    parse::ObjectPtr theirs = StoredUser();
    play(*theirs);
    SaveFromAnotherCopy({{"Gem", theirs->Get("Gem")},
                         {"Gold", theirs->Get("Gold")},
                         {"DNA", theirs->Get("DNA")},
                         {"DataDict", theirs->Get("DataDict")},
                         {"SmallSparks", theirs->Get("SmallSparks")},
                         {"CardInventory", {{"__op", "Add"}, {"objects", {"1;2;3;4"}}}}});
    parse::ObjectPtr twice = StoredUser();
    play(*twice);

    Player().SetGem(-20, /*relative=*/true);
    Player().SetGold(4500, /*relative=*/true);
    Player().SetDNA({-1, 0, 0}, /*relative=*/true);
    Player().SetExp(40, /*relative=*/true);
    Player().SetSmallColorSparks(2, static_cast<POWER_CARD_COLOR>(1), /*relative=*/true);
    BuyCard(0);
    for (const char* column : {"Gem", "Gold", "DNA", "SmallSparks"}) {
        EXPECT_EQ(StoredUser()->Get(column), twice->Get(column)) << column;
        EXPECT_EQ(Player().User().Get(column), twice->Get(column)) << column;
    }
    EXPECT_EQ(Of(*StoredUser()).exp, Of(*base).exp + 80);
    EXPECT_EQ(Of(*StoredUser()).cards, Of(*base).cards + 2);
    EXPECT_EQ(Held(), Of(*StoredUser()));
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
}

// Each copy wins a level while the others cannot see it, and this one's save loses its answer, so that it is sent
// again after the other copies': no box asks, and every win is kept whole.
class Wins : public NewerRecord, public testing::WithParamInterface<int> {};

TEST_P(Wins, OnTwoOrThreeCopiesAreAllKeptWithoutABox) {
    const int otherCopies = GetParam();
    StartAsVeteran(device);
    Player().EditData("lvl_90") = Json::array({1, 0, 0});
    SaveRecord(device);
    const Progress before = Of(*StoredUser());
    for (int copy = 1; copy <= otherCopies; ++copy) {
        parse::ObjectPtr theirs = StoredUser();
        theirs->Edit("DataDict")["exp"] = Of(*theirs).exp + 100;
        theirs->Edit("DataDict")["lvl_90"] = Json::array({3, 0, 0});
        SaveFromAnotherCopy({{"Gold", theirs->GetInt("Gold") + 500},
                             {"DataDict", theirs->Get("DataDict")},
                             {"CardInventory", {{"__op", "Add"}, {"objects", {fmt::format("1;2;3;{}", copy)}}}}});
    }

    Spoil("PUT", "users", AnswerLost());
    Player().SetGold(300, /*relative=*/true);
    Player().SetExp(40, /*relative=*/true);
    Player().SetStamina(-5, /*relative=*/true);
    Player().AddCardsToInventory({NewCard()});
    Player().EditData("lvl_90") = Json::array({2, 1, 0});
    Player().Start(Player().SaveUser());
    ExpectBox("msg_error_parse_retry");
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("MESSAGE_BOX");
    device.WaitUntil([&] { return !Player().User().IsBusy(); }, "the retry");
    device.Wait(1);
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    const Progress expected{before.gold + 500 * otherCopies + 300, before.gems, before.stamina - 5,
                            before.exp + 100 * otherCopies + 40, before.cards + otherCopies + 1};
    EXPECT_EQ(Of(*StoredUser()), expected);
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(parse::At(StoredUser()->Get("DataDict"), "lvl_90"), Json::array({3, 1, 0}));
}

INSTANTIATE_TEST_SUITE_P(Copies, Wins, testing::Values(1, 2),
                         [](const auto& info) { return fmt::format("{}Others", info.param); });

// Another copy wins a level that raises the player's level, and saves; this game, which has not read the record since,
// wins one too and rises the same level. Both wins' experience counts, and the level's gold and full bar are the
// level's, paid once.
TEST_F(NewerRecord, ALevelRisenOnTwoCopiesPaysItsGoldAndFillsTheBarOnce) {
    StartAsVeteran(device);
    Player().SetExp(Global::GetMaxExp() - 10, /*relative=*/false);
    Player().SetStamina(10, /*relative=*/false);
    TimeManager::Instance().UpdateStaminaTimer();
    SaveRecord(device);
    const int level = Player().GetPlayerLevelIndex() + 1;
    const int gold = StoredUser()->GetInt("Gold");
    const int exp = Player().GetExp();
    PlayAnotherCopy(device.Home(), device.GetBackend().SettingsFile(),
                    {"wait-for MainMenu", "wait 1", "win-level ZONE_1/NORMAL/1", "wait 2"});
    ASSERT_EQ(StoredUser()->GetInt("PlayerLevel"), level + 1);

    EnterLevel(device, FindLevel("ZONE_1/NORMAL/1"));
    mv::WinLevel(device);
    const int earned = GameSession::Instance().GetExpEarned();
    ASSERT_EQ(GameSession::Instance().GetGold(), 0);
    device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the win's save");
    const int levelGold = Global::PlayerExpData->GetLevelUpGold(level);
    const int full = Global::PlayerExpData->GetMaxStamina(level);
    const parse::ObjectPtr stored = StoredUser();
    for (const parse::Object* row : BothRows(stored)) {
        SCOPED_TRACE(row == &Player().User() ? "this game" : "the server");
        EXPECT_EQ(row->GetInt("PlayerLevel"), level + 1);
        EXPECT_EQ(parse::ToInt(parse::At(row->Get("DataDict"), "exp")),
                  exp + 2 * earned - Global::PlayerExpData->GetRequiredExp(level - 1));
        EXPECT_EQ(row->GetInt("Gold"), gold + levelGold) << "the level's gold twice";
        EXPECT_EQ(row->GetInt("Stamina"), full) << "the bar filled twice";
    }
}

// A level won in time for the first time gives its reward once over every copy: another copy won it in time first and
// saved, and this game, which has not read the record since, wins it in time too. A campaign level's reward and an
// event level's: the game and the server end with what the other copy saved and this win's own take, and no second
// reward.
TEST_F(NewerRecord, ALevelFirstWonInTimeOnTwoCopiesGivesItsRewardOnce) {
    StartAsVeteran(device);
    const std::string event = EventLevelManager::Instance().GetEventId();
    ASSERT_FALSE(event.empty());
    // The counts that a reward may credit: gold, gems, spirit, and each kind of spark.
    using Counts = std::array<int, 6>;
    const auto sum = [](const std::vector<int>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); };
    const auto countsOf = [&](const parse::Object& row) {
        const auto text = [&](const char* column) {
            return sum(parse::ToIntList(parse::ParseJson("[" + row.GetString(column) + "]")));
        };
        return Counts{row.GetInt("Gold"),  row.GetInt("Gem"), row.GetInt("Spirit"),
                      text("SmallSparks"), text("BigSparks"), text("SupremeSparks")};
    };
    for (const std::string& name : {std::string("ZONE_1/NORMAL/1"), "EVENT/" + event + "/1"}) {
        SCOPED_TRACE(name);
        const CatalogueLevel& level = FindLevel(name);
        ASSERT_TRUE(level.data->m_rewardItem);
        if (level.zone != ZONE_TYPE::TOTAL) {
            Player().SetLevelProgress(level.zone, level.difficulty, level.data->m_levelIndex, LEVEL_STATUS::COMPLETED);
        }
        // Two wins' experience raise no level, whose gold would count too.
        Player().SetExp(0, /*relative=*/false);
        SaveRecord(device);
        const Counts before = countsOf(*StoredUser());
        PlayAnotherCopy(device.Home(), device.GetBackend().SettingsFile(),
                        {"wait-for MainMenu", "wait 1", "win-level " + name, "wait 2"});
        const Counts other = countsOf(*StoredUser());
        ASSERT_NE(other, before) << "the other copy's win";

        EnterLevel(device, level);
        LevelBot(device).WaitForMove();
        mv::WinLevel(device);
        const GameSession& session = GameSession::Instance();
        ASSERT_EQ(session.GetBonusStatus(), BONUS_REWARD_STATUS::AVAILABLE) << "this win was in time";
        const Counts take{session.GetGold(),
                          0,
                          0,
                          sum(session.GetSmallSparks()),
                          sum(session.GetBigSparks()),
                          sum(session.GetSupremeSparks())};
        device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the win's save");
        Counts expected;
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = other[i] + take[i];
        EXPECT_EQ(countsOf(Player().User()), expected) << "this game";
        EXPECT_EQ(countsOf(*StoredUser()), expected) << "the server";
        device.Tap("END_GAME/Confirm");
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }
}

// Each copy wins a level that raises the player's level, and the level-up takes the level's experience off what was
// gained into it: every win's experience counts, the level is worked out from all of it, and no box says that a copy
// spent too much. Offline, this device wins first and saves last; online, it wins after the others.
struct LevelUps {
    int otherCopies;
    bool isOffline;
};

class LevelUp : public NewerRecord, public testing::WithParamInterface<LevelUps> {};

TEST_P(LevelUp, OnEveryCopyCountsEachWinsExperience) {
    const auto [otherCopies, isOffline] = GetParam();
    constexpr int EARNED = 15;
    StartAsVeteran(device);
    const int level = Player().GetPlayerLevelIndex() + 1;
    const int toRise = Global::GetMaxExp();
    Player().SetExp(toRise - 10, /*relative=*/false);
    SaveRecord(device);
    const int gold = StoredUser()->GetInt("Gold");
    const auto winHere = [&] {
        Player().SetExp(EARNED - toRise, /*relative=*/true);
        Player().IncreasePlayerLevel();
        Player().SetGold(100, /*relative=*/true);
        Player().Start(Player().SaveUser());
    };
    if (isOffline) {
        Spoil("PUT", "users", NoConnection());
        winHere();
        ExpectBox("msg_error_parse_retry");
        StopSpoiling();
    }
    for (int copy = 0; copy < otherCopies; ++copy) {
        parse::ObjectPtr theirs = StoredUser();
        const bool rises = theirs->GetInt("PlayerLevel") == level;
        theirs->Edit("DataDict")["exp"] = Of(*theirs).exp + EARNED - (rises ? toRise : 0);
        SaveFromAnotherCopy({{"PlayerLevel", level + 1},
                             {"Gold", theirs->GetInt("Gold") + 100},
                             {"DataDict", theirs->Get("DataDict")}});
    }
    if (isOffline) {
        device.Tap("MESSAGE_BOX/Confirm");
        device.WaitForGone("MESSAGE_BOX");
    } else {
        winHere();
    }
    device.WaitUntil([&] { return !Player().User().IsBusy(); }, "the save");
    device.Wait(1);
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    const int wins = otherCopies + 1;
    EXPECT_EQ(StoredUser()->GetInt("PlayerLevel"), level + 1);
    EXPECT_EQ(Of(*StoredUser()).exp, EARNED * wins - 10);
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold + 100 * wins);
    EXPECT_EQ(Player().GetPlayerLevelIndex() + 1, level + 1);
    EXPECT_EQ(Player().GetExp(), EARNED * wins - 10);
    EXPECT_EQ(Player().GetGold(), gold + 100 * wins);
}

INSTANTIATE_TEST_SUITE_P(Copies, LevelUp,
                         testing::Values(LevelUps{1, false}, LevelUps{1, true}, LevelUps{2, false}, LevelUps{2, true}),
                         [](const auto& info) {
                             return fmt::format("{}Others{}", info.param.otherCopies,
                                                info.param.isOffline ? "Offline" : "Online");
                         });

// Two copies each win short of the next level, and only together reach it: the level rises, with the experience past
// it, and pays its gold and fills the bar once, online or with this copy's save sent again after the other's.
TEST_F(NewerRecord, TwoWinsThatReachALevelOnlyTogetherRiseItAndPayItOnce) {
    StartAsVeteran(device);
    for (const bool isOffline : {false, true}) {
        SCOPED_TRACE(isOffline ? "offline" : "online");
        const int level = Player().GetPlayerLevelIndex();
        const int toRise = Global::GetMaxExp();
        Player().SetExp(toRise - 10, /*relative=*/false);
        Player().SetStamina(10, /*relative=*/false);
        TimeManager::Instance().UpdateStaminaTimer();
        SaveRecord(device);
        const int gold = StoredUser()->GetInt("Gold");
        const auto winHere = [] {
            Player().SetExp(6, /*relative=*/true);
            Player().SetGold(100, /*relative=*/true);
            Player().Start(Player().SaveUser());
        };
        if (isOffline) {
            Spoil("PUT", "users", NoConnection());
            winHere();
            ExpectBox("msg_error_parse_retry");
            StopSpoiling();
        }
        parse::ObjectPtr theirs = StoredUser();
        theirs->Edit("DataDict")["exp"] = Of(*theirs).exp + 6;
        SaveFromAnotherCopy({{"Gold", theirs->GetInt("Gold") + 100}, {"DataDict", theirs->Get("DataDict")}});
        if (isOffline) {
            device.Tap("MESSAGE_BOX/Confirm");
            device.WaitForGone("MESSAGE_BOX");
        } else {
            winHere();
        }
        device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the saves");
        const int paid = gold + 200 + Global::PlayerExpData->GetLevelUpGold(level + 1);
        const int full = Global::PlayerExpData->GetMaxStamina(level + 1);
        const parse::ObjectPtr stored = StoredUser();
        for (const parse::Object* row : BothRows(stored)) {
            SCOPED_TRACE(row == &Player().User() ? "this game" : "the server");
            EXPECT_EQ(row->GetInt("PlayerLevel"), level + 2);
            EXPECT_EQ(parse::ToInt(parse::At(row->Get("DataDict"), "exp")), 2);
            EXPECT_EQ(row->GetInt("Gold"), paid) << "the level's gold";
            EXPECT_EQ(row->GetInt("Stamina"), full) << "the bar filled";
        }
        EXPECT_EQ(Player().GetGold(), paid);
        EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    }
}

// This copy rises a level that is not saved yet when it follows another copy's save that rose two: the level is the one
// that all the experience gained reaches, however much each level takes to rise.
TEST_F(NewerRecord, ALevelRisenBeforeAnotherCopysRisesIsWorkedOutFromAllTheExperience) {
    constexpr int EARNED = 15;
    StartAsVeteran(device);
    const int level = Player().GetPlayerLevelIndex() + 1;
    const auto toRise = [](int from) { return Global::PlayerExpData->GetRequiredExp(from - 1); };
    ASSERT_NE(toRise(level), toRise(level + 1));
    Player().SetExp(toRise(level) - 10, /*relative=*/false);
    SaveRecord(device);

    Player().SetExp(EARNED - toRise(level), /*relative=*/true);
    Player().IncreasePlayerLevel();
    parse::ObjectPtr theirs = StoredUser();
    theirs->Edit("DataDict")["exp"] = 5;
    SaveFromAnotherCopy({{"PlayerLevel", level + 2}, {"DataDict", theirs->Get("DataDict")}});
    LookAtTheRecord();
    SaveRecord(device);

    EXPECT_EQ(Player().GetPlayerLevelIndex() + 1, level + 2);
    EXPECT_EQ(Player().GetExp(), 5 + EARNED);
    EXPECT_EQ(StoredUser()->GetInt("PlayerLevel"), level + 2);
    EXPECT_EQ(Of(*StoredUser()).exp, 5 + EARNED);
}

// A start on a new day sets the day's tallies, flags and daily stage back. Whichever copy began the new day, the
// later day's entries stand, without a box; two copies that both began it add up what each played since.
enum class NewDayOn { THIS_COPY, THE_OTHER, BOTH };

class NewDay : public NewerRecord, public testing::WithParamInterface<NewDayOn> {
protected:
    static constexpr const char* KILLS = "total_monster_kill";
};

TEST_P(NewDay, LeavesTheLaterDaysEntriesWithoutABox) {
    const NewDayOn began = GetParam();
    StartAsVeteran(device);
    Player().EditDailyStatistic(TallyKey(KILLS)) = 5;
    Player().SetDailyEventLevel(2);
    Player().SetIsVIPRewarded(true);
    SaveRecord(device);
    const DateTime nextDay = Player().GetLastLoginDate() + TimeSpan::FromDays(1);

    // The other copy plays a daily stage and kills two monsters, on its own day.
    parse::ObjectPtr theirs = StoredUser();
    Json data = theirs->Get("DataDict");
    Json tallies = theirs->Get("DailySessionDict");
    Json changes = Json::object();
    if (began != NewDayOn::THIS_COPY) {
        changes["LastLoginDate"] = EncodeDate(nextDay);
        data["vip_rewarded"] = false;
        data["daily_event_level"] = 0;
        tallies = Json::object();
    }
    data["daily_event_level"] = parse::ToInt(data["daily_event_level"]) + 1;
    tallies[KILLS] = parse::ToInt(tallies[KILLS]) + 2;
    changes["DataDict"] = data;
    changes["DailySessionDict"] = tallies;
    SaveFromAnotherCopy(changes);

    // This one plays a daily stage and kills a monster, on its own day.
    if (began != NewDayOn::THE_OTHER) {
        Player().SetLastLoginDate(nextDay);
        Player().RefreshNewDay();
    }
    Player().SetDailyEventLevel(Player().GetDailyEventLevel() + 1);
    Player().EditDailyStatistic(TallyKey(KILLS)) = parse::ToInt(parse::At(Player().GetDailySessionDict(), KILLS)) + 1;
    SaveRecord(device);

    // Of the day that stands: the kills and stages played on it.
    struct Played {
        int kills;
        int stage;
    };
    constexpr Played EXPECTED[] = {{1, 1}, {2, 1}, {3, 2}};
    const Played expected = EXPECTED[static_cast<int>(began)];
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    const parse::ObjectPtr stored = StoredUser();
    for (const parse::Object* row : BothRows(stored)) {
        EXPECT_EQ(row->Get("DailySessionDict"), Json({{KILLS, expected.kills}}));
        EXPECT_EQ(parse::At(row->Get("DataDict"), "daily_event_level"), expected.stage);
        EXPECT_EQ(parse::At(row->Get("DataDict"), "vip_rewarded"), false);
        EXPECT_EQ(row->Get("LastLoginDate"), EncodeDate(nextDay));
    }
}

std::string NameOf(const testing::TestParamInfo<NewDayOn>& info) {
    constexpr const char* NAMES[] = {"ThisCopy", "TheOther", "Both"};
    return std::string("BegunOn") + NAMES[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Copies, NewDay, testing::Values(NewDayOn::THIS_COPY, NewDayOn::THE_OTHER, NewDayOn::BOTH),
                         NameOf);

// A bundle bought on both copies counts twice against its limit; an offer's date erased here, as its window opened
// again, stays erased, while the other copy's dates stand.
TEST_F(NewerRecord, PurchaseCountsAddUpAndAnErasedDateStaysErased) {
    StartAsVeteran(device);
    const DateTime now = TimeManager::Instance().GetCurrentDate();
    Player().EditTime("refresh_iap_starter") = EncodeDate(now);
    SaveRecord(device);
    parse::ObjectPtr theirs = StoredUser();
    theirs->Edit("DataDict")["iap_starter"] = 1;
    theirs->Edit("TimeDict")["last_map_ads_time"] = EncodeDate(now + TimeSpan::FromMinutes(5));
    SaveFromAnotherCopy({{"DataDict", theirs->Get("DataDict")}, {"TimeDict", theirs->Get("TimeDict")}});

    Player().AddIAPPurchaseCount("starter");
    Player().EraseTime("refresh_iap_starter");
    SaveRecord(device);
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    const parse::ObjectPtr stored = StoredUser();
    for (const parse::Object* row : BothRows(stored)) {
        EXPECT_EQ(parse::At(row->Get("DataDict"), "iap_starter"), 2);
        EXPECT_FALSE(row->Get("TimeDict").contains("refresh_iap_starter"));
        EXPECT_EQ(parse::At(row->Get("TimeDict"), "last_map_ads_time"), theirs->Get("TimeDict")["last_map_ads_time"]);
    }
}

// The colour planet was won a day ago and its wait is over. This copy wins it again while the other copy's map opens it
// for the waited-out win; or this copy pays to open it at once while the other saves a win's gold. The planet's
// completion goes with the date of its win: the new win waits from its own time, and the paid opening stays open.
TEST_F(NewerRecord, TheColourPlanetsCompletionGoesWithTheDateOfItsWin) {
    StartAsVeteran(device);
    const DateTime now = TimeManager::Instance().GetCurrentDate();
    const struct {
        const char* what;
        bool isWonHere;
    } cases[] = {{"won again here, opened there", true}, {"opened here for gems", false}};
    for (const auto& [what, isWonHere] : cases) {
        SCOPED_TRACE(what);
        Player().SetIsColorPlanetCompleted(true, now - TimeSpan::FromDays(1));
        SaveRecord(device);
        parse::ObjectPtr theirs = StoredUser();
        if (isWonHere) {
            theirs->Edit("DataDict")["color_map_completed"] = false;
            SaveFromAnotherCopy({{"DataDict", theirs->Get("DataDict")}});
            Player().SetIsColorPlanetCompleted(true, now);
        } else {
            SaveFromAnotherCopy({{"Gold", theirs->GetInt("Gold") + 100}});
            Player().SetGem(-1, /*relative=*/true);
            Player().ResetColorPlanetCompletion();
        }
        SaveRecord(device);
        EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
        const parse::ObjectPtr stored = StoredUser();
        for (const parse::Object* row : BothRows(stored)) {
            EXPECT_EQ(parse::ToBool(parse::At(row->Get("DataDict"), "color_map_completed")), isWonHere);
        }
        if (isWonHere) EXPECT_EQ(Player().GetLastCompletedColorPlanetDate(), now);
    }
}

// Both copies buy the last power page there is, or the last of the inventory's room, or win the day's last daily stage:
// the later is refused with the box that says so, and its gems come back.
struct Upgrade {
    DataKey entry;
    int (*most)();
    int (*step)();
    void (*buy)();
};

class PastTheMost : public NewerRecord, public testing::WithParamInterface<Upgrade> {};

TEST_P(PastTheMost, OnTwoCopiesTheLaterIsRefused) {
    constexpr int PRICE = 10;
    const Upgrade& upgrade = GetParam();
    StartAsVeteran(device);
    Player().SetGem(50, /*relative=*/false);
    Player().EditData(upgrade.entry) = upgrade.most() - upgrade.step();
    SaveRecord(device);
    parse::ObjectPtr theirs = StoredUser();
    theirs->Edit("DataDict")[std::string(upgrade.entry.key)] = upgrade.most();
    SaveFromAnotherCopy({{"Gem", 50 - PRICE}, {"DataDict", theirs->Get("DataDict")}});

    Player().SetGem(-PRICE, /*relative=*/true);
    upgrade.buy();
    Player().Start(Player().SaveUser());
    ExpectBox("msg_record_past_most");
    EXPECT_EQ(StoredUser()->GetInt("Gem"), 50 - PRICE);
    EXPECT_EQ(parse::At(StoredUser()->Get("DataDict"), upgrade.entry.key), upgrade.most());
}

INSTANTIATE_TEST_SUITE_P(
    Upgrades, PastTheMost,
    testing::Values(Upgrade{"power_pages", [] { return ParseUtils::STORED_POWER_PAGES; }, [] { return 1; },
                            [] { ParseManager::Instance().IncreasePowerPageCount(); }},
                    Upgrade{"inventory_cap", [] { return Global::GameData->INVENTORY_CAP_MAX; },
                            [] { return Global::GameData->INVENTORY_CAP_UPGRADE; },
                            [] {
                                ParseManager::Instance().SetInventoryCap(Global::GameData->INVENTORY_CAP_UPGRADE,
                                                                         /*relative=*/true);
                            }},
                    Upgrade{"daily_event_level", [] { return DailyPlanet::LEVELS_PER_DAY; }, [] { return 1; },
                            [] {
                                ParseManager& player = ParseManager::Instance();
                                player.SetDailyEventLevel(player.GetDailyEventLevel() + 1);
                            }}),
    [](const auto& info) { return std::string(info.param.entry.key); });

// Each copy gains a card, and both give theirs the next index: both cards are kept, with an index each, and the next
// index is past both.
TEST_F(NewerRecord, CardsGainedOnTwoCopiesKeepAnIndexEach) {
    StartAsVeteran(device);
    SaveRecord(device);
    const int next = Player().GetCollectedCardIndex();
    const size_t cards = Of(*StoredUser()).cards;
    const PowerCardPtr theirs = NewCard();
    theirs->m_collectedIndex = next;
    parse::ObjectPtr row = StoredUser();
    row->Edit("DataDict")["collected_index"] = next + 1;
    SaveFromAnotherCopy({{"DataDict", row->Get("DataDict")},
                         {"CardInventory", {{"__op", "Add"}, {"objects", {theirs->GetSerializedString()}}}}});

    Player().AddCardsToInventory({NewCard()});
    SaveRecord(device);
    std::set<int> indices;
    for (const std::string& line : parse::ToStringList(StoredUser()->Get("CardInventory"))) {
        indices.insert(PowerCardData::Parse(line)->m_collectedIndex);
    }
    EXPECT_EQ(Of(*StoredUser()).cards, cards + 2);
    EXPECT_EQ(indices.size(), cards + 2);
    EXPECT_GT(parse::ToInt(parse::At(StoredUser()->Get("DataDict"), "collected_index")), *indices.rbegin());
    std::set<int> held;
    for (const PowerCardPtr& card : Player().GetInventoryCardList()) held.insert(card->m_collectedIndex);
    EXPECT_EQ(held, indices);
}

// What a copy does to one card: breaks it into sparks, upgrades it for gold, or only looks at it.
enum class CardPlay { BREAK, UPGRADE, LOOK };

// The card's line once a copy played on it, none where it broke it.
std::optional<std::string> PlayedOn(const PowerCardData& card, CardPlay play) {
    const PowerCardPtr played = PowerCardData::Parse(card.GetSerializedString());
    switch (play) {
        case CardPlay::BREAK: return std::nullopt;
        case CardPlay::UPGRADE: ++played->m_level; break;
        case CardPlay::LOOK: played->m_cardState = CARD_STATE::VIEWED; break;
    }
    return played->GetSerializedString();
}

struct CardOnTwoCopies {
    CardPlay there;
    CardPlay here;
    // Where both paid for what they did, the card was spent twice: this copy's play is refused and taken back whole.
    bool isSpentTwice;
};

class OneCard : public NewerRecord, public testing::WithParamInterface<CardOnTwoCopies> {};

// The other copy and then this one play on one card that both hold: broken or upgraded on both, or broken on one and
// upgraded on the other, it was spent twice, and this copy's play is refused with a box, its sparks or gold taken back
// with it, the card as the other copy left it; a card only looked at on one copy gives way to the other's play.
TEST_P(OneCard, PaidForOnTwoCopiesIsSpentOnce) {
    constexpr int SPARKS = 8;
    constexpr int PRICE = 220;
    const auto [there, here, isSpentTwice] = GetParam();
    StartAsVeteran(device);
    Player().AddCardsToInventory({NewCard()});
    const PowerCardPtr card = Player().GetInventoryCardList().back();
    SaveRecord(device);
    const Progress before = Of(*StoredUser());
    const Json sparks = StoredUser()->Get("SmallSparks");

    const std::optional<std::string> theirCard = PlayedOn(*card, there);
    Json theirs = Json::array();
    for (const std::string& line : parse::ToStringList(StoredUser()->Get("CardInventory"))) {
        if (line != card->GetParseData()) theirs.push_back(line);
    }
    if (theirCard) theirs.push_back(*theirCard);
    SaveFromAnotherCopy({{"CardInventory", theirs}});

    const std::optional<std::string> myCard = PlayedOn(*card, here);
    switch (here) {
        case CardPlay::BREAK:
            Player().SetSmallColorSparks(SPARKS, card->m_color, /*relative=*/true);
            Player().RemoveCardFromInventory(card);
            break;
        case CardPlay::UPGRADE:
            Player().SetGold(-PRICE, /*relative=*/true);
            ++card->m_level;
            Player().UpdateCardFromInventory(card);
            break;
        case CardPlay::LOOK:
            card->m_cardState = CARD_STATE::VIEWED;
            Player().UpdateCardFromInventory(card);
            break;
    }
    Player().Start(Player().SaveUser());
    device.WaitUntil([&] { return !Player().User().IsBusy(); }, "the save");

    std::vector<std::string> linesOfTheCard;
    for (const std::string& line : parse::ToStringList(StoredUser()->Get("CardInventory"))) {
        if (PowerCardData::Parse(line)->m_collectedIndex == card->m_collectedIndex) linesOfTheCard.push_back(line);
    }
    const std::optional<std::string> kept = isSpentTwice || here == CardPlay::LOOK ? theirCard : myCard;
    EXPECT_EQ(linesOfTheCard, kept ? std::vector{*kept} : std::vector<std::string>());
    if (isSpentTwice) {
        ExpectBox("msg_record_card_changed");
        EXPECT_EQ(Of(*StoredUser()).gold, before.gold);
        EXPECT_EQ(StoredUser()->Get("SmallSparks"), sparks);
    } else {
        EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, OneCard,
                         testing::Values(CardOnTwoCopies{CardPlay::BREAK, CardPlay::BREAK, true},
                                         CardOnTwoCopies{CardPlay::UPGRADE, CardPlay::UPGRADE, true},
                                         CardOnTwoCopies{CardPlay::UPGRADE, CardPlay::BREAK, true},
                                         CardOnTwoCopies{CardPlay::BREAK, CardPlay::UPGRADE, true},
                                         CardOnTwoCopies{CardPlay::LOOK, CardPlay::BREAK, false},
                                         CardOnTwoCopies{CardPlay::LOOK, CardPlay::UPGRADE, false},
                                         CardOnTwoCopies{CardPlay::BREAK, CardPlay::LOOK, false}));

// This copy equips the card it gained on a page, and on the guild deck's page, where the other copy's new card took the
// same index: the pages name this copy's card by its new index, after the save and after a relaunch, and the other
// copy's card is on none of them.
TEST_F(NewerRecord, ACardRenumberedAfterAnotherCopysGainStaysEquipped) {
    StartAsVeteran(device);
    SaveRecord(device);
    const int next = Player().GetCollectedCardIndex();
    const PowerCardPtr theirs = NewCard();
    theirs->m_collectedIndex = next;
    theirs->m_color = POWER_CARD_COLOR::BLUE;
    parse::ObjectPtr row = StoredUser();
    row->Edit("DataDict")["collected_index"] = next + 1;
    SaveFromAnotherCopy({{"DataDict", row->Get("DataDict")},
                         {"CardInventory", {{"__op", "Add"}, {"objects", {theirs->GetSerializedString()}}}}});

    Player().AddCardsToInventory({NewCard()});
    const PowerCardPtr held = Player().GetInventoryCardData(next);
    ASSERT_NE(held, nullptr);
    constexpr int PAGE = 1;
    for (const int page : {PAGE, ParseManager::GUILD_DECK_PAGE}) {
        PowerPage cards = Player().GetEquippedPowers(page);
        cards.front() = held;
        Player().SetEquippedPowers(cards, page);
    }
    SaveRecord(device);
    const auto expectMineEquipped = [&] {
        for (const int page : {PAGE, ParseManager::GUILD_DECK_PAGE}) {
            const PowerCardPtr equipped = Player().GetEquippedPowers(page).front();
            ASSERT_NE(equipped, nullptr) << page;
            EXPECT_GT(equipped->m_collectedIndex, next) << page;
            EXPECT_EQ(equipped->m_color, POWER_CARD_COLOR::RED) << page;
        }
    };
    expectMineEquipped();
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    expectMineEquipped();
}

// A purchase whose answer was lost went in, and before the game tries it again, many other runs on the login save:
// of forty other devices, or of this device's folder copied. The save is still known as this run's own, and counts
// once, without a box.
class LostSave : public NewerRecord, public testing::WithParamInterface<bool> {};

TEST_P(LostSave, CountsOnceHoweverManyOtherRunsSavedSince) {
    const bool isThisDevice = GetParam();
    StartAsVeteran(device);
    SaveRecord(device);
    const int gold = StoredUser()->GetInt("Gold");
    Spoil("PUT", "users", AnswerLost());
    Player().SetGold(4500, /*relative=*/true);
    Player().Start(Player().SaveUser());
    ExpectBox("msg_error_parse_retry");
    StopSpoiling();
    for (int other = 0; other < (isThisDevice ? 20 : 40); ++other) {
        const std::string saveId = isThisDevice
                                       ? fmt::format("{}:copy-{}:1", parse::Client::Instance().InstallationId(), other)
                                       : fmt::format("device{}:run:1", other);
        SaveFromAnotherCopy({{"Gem", {{"__op", "Increment"}, {"amount", 1}}}, {"RecordSave", saveId}});
    }
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("MESSAGE_BOX");
    device.WaitUntil([&] { return !Player().User().IsBusy(); }, "the retry");
    device.Wait(1);
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold + 4500);
    EXPECT_EQ(Player().GetGold(), gold + 4500);
}

INSTANTIATE_TEST_SUITE_P(Runs, LostSave, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OfThisDevice" : "OfOtherDevices"); });

// A card bought here goes in, but its answer is lost, and the repeat that the transport makes of it is refused as one
// the server had; before the game hears more of the record, another game on the login buys a pack. Each card is
// there once, on the server and here, and each purchase is paid once, without a box.
TEST_F(NewerRecord, ACardWhoseSaveWentInUnansweredWhileAnotherCopyBoughtIsKeptOnce) {
    StartAsVeteran(device);
    Player().SetGem(100, /*relative=*/false);
    SaveRecord(device);
    const Progress before = Of(*StoredUser());
    const int spirit = StoredUser()->GetInt("Spirit");
    int saves = 0;
    bool otherCopyBought = false;
    parse::Http::Instance().SetInterceptor([&](const parse::HttpRequest& request) -> parse::HttpFault {
        if (request.url.find("/users") == std::string::npos) return {};
        if (request.method == "PUT" && saves++ == 0) {
            return {.answer = parse::HttpResponse{400, R"({"code":159,"error":"Duplicate request"})"},
                    .reachesServer = true};
        }
        if (!std::exchange(otherCopyBought, true)) {
            PlayAnotherCopy(
                device.Home(), Backend::Shared().SettingsFile(),
                {"tap ShopsButton", "tap CardButton", "tap Pack0", "tap Pack0", "wait-for Plate/Handle", "wait 1"});
        }
        return {};
    });
    BuyCard(20);
    StopSpoiling();
    device.WaitUntil([&] { return !Player().User().IsBusy(); }, "the save");
    device.Wait(1);
    EXPECT_TRUE(otherCopyBought);
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    const parse::ObjectPtr stored = StoredUser();
    const Progress expected{before.gold, 80, before.stamina, before.exp, before.cards + 2};
    EXPECT_EQ(Of(*stored), expected);
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(stored->GetInt("Spirit"), spirit - 50);
    EXPECT_EQ(Player().GetSpirit(), spirit - 50);
    EXPECT_EQ(Player().User().Get("CardInventory"), stored->Get("CardInventory"));
}

// With 50 gems, the other copy bought twice for 20 and this one once: the later purchase is refused with a box, and
// what it bought is gone with what it cost.
TEST_F(NewerRecord, ASpendThatTheCopiesCannotPayTogetherIsTakenBackWhole) {
    StartAsVeteran(device);
    Player().SetGem(50, /*relative=*/false);
    SaveRecord(device);
    const Progress before = Of(*StoredUser());
    SaveFromAnotherCopy({{"Gem", 10}, {"Gold", before.gold + 9000}});

    Player().SetGold(4500, /*relative=*/true);
    Player().SetGem(-20, /*relative=*/true);
    Player().Start(Player().SaveUser());
    ExpectBox("msg_record_overspent");
    const Progress expected{before.gold + 9000, 10, before.stamina, before.exp, before.cards};
    EXPECT_EQ(Of(*StoredUser()), expected);
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(Of(*StoredUser()), expected);
}

// A win and then a purchase, whose saves both failed, go again as one, on a record that the other copy spent down to 10
// gems meanwhile: the purchase is refused with a box and taken back whole, and the win stays.
TEST_F(NewerRecord, ASpendThatTheCopiesCannotPayTogetherTakesBackItselfAlone) {
    StartAsVeteran(device);
    Player().SetGem(50, /*relative=*/false);
    SaveRecord(device);
    const Progress before = Of(*StoredUser());
    WinThenBuyCoinsOffline();
    SaveFromAnotherCopy({{"Gem", 10}});

    device.Tap("MESSAGE_BOX/Confirm");
    ExpectBox("msg_record_overspent");
    const Progress expected{before.gold + 300, 10, before.stamina, before.exp + 40, before.cards};
    EXPECT_EQ(Of(*StoredUser()), expected);
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Held(), expected);
}

// Another copy's spend that this run reads before its own first save, as it does to follow a friend's acceptance, is
// followed by what the game shows, and stays spent at that save.
TEST_F(NewerRecord, ACountAnotherCopyChangedIsFollowedBeforeTheRunsFirstSave) {
    StartAsVeteran(device);
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    const int gems = Player().GetGem();
    SaveFromAnotherCopy({{"Gem", gems - 5}});
    LookAtTheRecord();
    EXPECT_EQ(Player().GetGem(), gems - 5);
    SaveRecord(device);
    EXPECT_EQ(StoredUser()->GetInt("Gem"), gems - 5);
}

// Both copies are open through the same minutes, and time refills the stamina on each: the refill counts once, and the
// stamina's timer goes with the later of the two dates, not summed.
TEST_F(NewerRecord, StaminaThatTimeRefilledOnTwoCopiesCountsOnce) {
    StartAsVeteran(device);
    Player().SetStamina(Player().GetMaxStamina() - 30, /*relative=*/false);
    SaveRecord(device);
    const int stamina = StoredUser()->GetInt("Stamina");
    const int refilled = StoredUser()->GetInt("StaminaRefilled");
    const DateTime now = TimeManager::Instance().GetCurrentDate();
    Json times = StoredUser()->Get("TimeDict");
    times["last_stamina_timer"] = 500;
    times["last_stamina_saved"] = EncodeDate(now + TimeSpan::FromMinutes(2));
    SaveFromAnotherCopy({{"Stamina", stamina + 20}, {"StaminaRefilled", refilled + 20}, {"TimeDict", times}});

    TimeManager::Instance().AddStamina(20, /*resetTimer=*/false);
    Player().SetLastSavedStamina(now + TimeSpan::FromMinutes(1), 300);
    SaveRecord(device);
    EXPECT_EQ(StoredUser()->GetInt("Stamina"), stamina + 20);
    EXPECT_EQ(Player().GetStamina(), stamina + 20);
    EXPECT_EQ(StoredUser()->Get("TimeDict"), times);
    EXPECT_EQ(Player().GetLastStaminaTimer(), 500);
}

// The same with another game on the login, a process of its own started from this device's folder: both copies are
// open through the minutes of two refills, and the stamina is two up, not four. The other copy saves its refill with a
// purchase, before this device saves its own or after.
class RealStamina : public NewerRecord, public testing::WithParamInterface<bool> {};

TEST_P(RealStamina, RefilledOnTwoCopiesCountsOnce) {
    const bool isTheOtherLast = GetParam();
    StartAsVeteran(device);
    Player().SetStamina(Player().GetMaxStamina() - 30, /*relative=*/false);
    TimeManager::Instance().UpdateStaminaTimer();
    Player().SetGem(50, /*relative=*/false);
    SaveRecord(device);
    const int stamina = StoredUser()->GetInt("Stamina");
    const float refills = Global::GameData->STAMINA_RECOVER_TIME * 60 * 2 + 5;
    const std::vector<std::string> lines{
        fmt::format("wait {}", refills), "tap ShopsButton",       "tap ShopButton", "tap Entry1/Buy",
        "tap SHOP_NOTICE/Confirm",       "wait-gone SHOP_NOTICE", "wait 1"};
    if (isTheOtherLast) {
        FaultProxy proxy(Backend::Shared().SettingsFile());
        std::future<void> copy = PlayAnotherCopyBeside(proxy, lines);
        device.Wait(refills);
        SaveRecord(device);
        ASSERT_EQ(StoredUser()->GetInt("Stamina"), stamina + 2);
        proxy.LetThrough();
        Await(copy);
        LookAtTheRecord();
    } else {
        PlayAnotherCopy(device.Home(), Backend::Shared().SettingsFile(), lines);
        ASSERT_EQ(StoredUser()->GetInt("Stamina"), stamina + 2);
        device.Wait(refills);
        SaveRecord(device);
    }
    EXPECT_EQ(StoredUser()->GetInt("Stamina"), stamina + 2);
    EXPECT_EQ(StoredUser()->GetInt("Gem"), 30);
    EXPECT_EQ(Player().GetStamina(), stamina + 2);
    EXPECT_EQ(Player().GetGem(), 30);
}

INSTANTIATE_TEST_SUITE_P(Copies, RealStamina, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "TheOtherSavesLast" : "ThisSavesLast");
});

// Other games on the login, each a process of its own started from this device's folder, buy 4,500 coins for 20 gems
// from 50, and this one buys too. Each purchase counts; the third, which the copies cannot pay together, is refused
// with a box and taken back whole, on whichever copy's save comes last. This device saves last: online it buys after
// the others, on the record it held; offline it buys first and comes back last. Or the others save last: each has read
// the record and bought before this device's purchase, and its save is on its way meanwhile.
enum class LastSave { THIS_ONLINE, THIS_OFFLINE, THE_OTHERS };

struct CopiesPlaying {
    int otherCopies;
    LastSave last;
};

class RealCopies : public NewerRecord, public testing::WithParamInterface<CopiesPlaying> {
protected:
    void BuyCoins() {
        device.Tap("ShopsButton");
        device.Tap("ShopButton");
        device.Tap("Entry1/Buy");
    }
};

TEST_P(RealCopies, EachCopysPurchaseCountsAndOneTheyCannotPayIsRefused) {
    const auto [otherCopies, last] = GetParam();
    StartAsVeteran(device);
    Player().SetGem(50, /*relative=*/false);
    SaveRecord(device);
    const int gold = StoredUser()->GetInt("Gold");
    const int paid = std::min(otherCopies + 1, 2);
    const std::vector<std::string> buy{"tap ShopsButton", "tap ShopButton", "tap Entry1/Buy"};
    const auto then = [](std::vector<std::string> lines, const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const std::vector<std::string> bought{"tap SHOP_NOTICE/Confirm", "wait-gone SHOP_NOTICE", "wait 1"};
    const std::string gems = fmt::format("expect-text Gems \"{}\"", 50 - 20 * paid);
    if (last == LastSave::THE_OTHERS) {
        // The proxies end first, so that a copy still waiting on one, where the test failed, gives up at once.
        std::vector<std::future<void>> copies;
        std::vector<std::unique_ptr<FaultProxy>> proxies;
        for (int copy = 0; copy < otherCopies; ++copy) {
            proxies.push_back(std::make_unique<FaultProxy>(Backend::Shared().SettingsFile()));
            // The copy whose purchase the others left unpaid is told so, and starts again with the server's record.
            const std::vector<std::string> after =
                copy + 2 > paid ? std::vector<std::string>{"wait-for MESSAGE_BOX",
                                                           "expect-text MESSAGE_BOX " +
                                                               Language::Get("msg_record_overspent", "Message"),
                                                           "tap MESSAGE_BOX/Ok",
                                                           "wait-for MainMenu",
                                                           "wait 1",
                                                           gems}
                                : then(bought, {gems});
            copies.push_back(StartAnotherCopyBeside(*proxies.back(), then(buy, after), device.Home()));
        }
        // All have read the record before any waits long on its way, as the game's patience for an answer is short.
        for (int copy = 0; copy < otherCopies; ++copy) AwaitKeptBack(*proxies[copy], copies[copy]);
        BuyCoins();
        device.Tap("SHOP_NOTICE/Confirm");
        device.WaitUntil([&] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the save");
        ASSERT_EQ(StoredUser()->GetInt("Gem"), 30);
        // Each save goes on in turn, once the one before has gone in.
        for (int copy = 0; copy < otherCopies; ++copy) {
            proxies[copy]->LetThrough();
            if (copy + 2 > paid) break;
            const int left = 10 - 20 * copy;
            device.WaitUntil([&] { return StoredUser()->GetInt("Gem") == left; }, "the other copy's save", 60);
        }
        for (std::future<void>& copy : copies) Await(copy);
        LookAtTheRecord();
    } else {
        const bool isOffline = last == LastSave::THIS_OFFLINE;
        if (isOffline) {
            Spoil("PUT", "users", NoConnection());
            BuyCoins();
            ExpectBox("msg_error_parse_retry");
        }
        for (int copy = 0; copy < otherCopies; ++copy) {
            PlayAnotherCopy(device.Home(), Backend::Shared().SettingsFile(), then(buy, bought));
        }
        if (isOffline) {
            StopSpoiling();
            device.Tap("MESSAGE_BOX/Confirm");
        } else {
            BuyCoins();
        }
        if (otherCopies + 1 > paid) {
            ExpectBox("msg_record_overspent");
            device.Relaunch();
            WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        } else {
            device.Wait(1);
            device.WaitUntil([&] { return !Player().User().IsBusy(); }, "the save");
        }
    }
    EXPECT_EQ(StoredUser()->GetInt("Gem"), 50 - 20 * paid);
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold + 4500 * paid);
    EXPECT_EQ(Player().GetGem(), 50 - 20 * paid);
    EXPECT_EQ(Player().GetGold(), gold + 4500 * paid);
}

std::string LastSaveName(const testing::TestParamInfo<CopiesPlaying>& info) {
    constexpr const char* LAST[] = {"Online", "Offline", "TheOthersSaveLast"};
    return fmt::format("{}Others{}", info.param.otherCopies, LAST[static_cast<int>(info.param.last)]);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, RealCopies,
    testing::Values(CopiesPlaying{1, LastSave::THIS_ONLINE}, CopiesPlaying{1, LastSave::THIS_OFFLINE},
                    CopiesPlaying{1, LastSave::THE_OTHERS}, CopiesPlaying{2, LastSave::THIS_ONLINE},
                    CopiesPlaying{2, LastSave::THIS_OFFLINE}, CopiesPlaying{2, LastSave::THE_OTHERS}),
    LastSaveName);

// Every alien is at its top star but two. This copy hatches, and so does another game on the login, a process of its
// own started from this device's folder: each hatch gives a star and is paid its gold and DNA, whichever copy saves
// last.
class RealHatches : public NewerRecord, public testing::WithParamInterface<bool> {};

TEST_P(RealHatches, AreBothHeldAndBothPaid) {
    const bool isTheOtherLast = GetParam();
    StartAsVeteran(device);
    const AlienCollectionData& aliens = *Global::AlienCollectionData;
    for (const AlienData& alien : aliens.m_alienList) {
        Player().SetAlienLevelInfo(alien.m_alienId, 1, aliens.GetMaxAlienStars());
    }
    for (const char* alien : {"alien_5", "alien_6"}) Player().SetAlienLevelInfo(alien, 1, 1);
    const int goldCost = aliens.GetHatchGoldCost();
    const std::vector<int> dnaCosts = aliens.GetHatchDNACosts();
    Player().SetGold(10 * goldCost, /*relative=*/false);
    std::vector<int> dna = dnaCosts;
    for (int& count : dna) count *= 10;
    Player().SetDNA(dna, /*relative=*/false);
    SaveRecord(device);
    const auto stars = [] {
        int total = 0;
        for (const AlienData& alien : Global::AlienCollectionData->m_alienList) {
            total += Player().GetAlienLevelInfo(alien.m_alienId).star;
        }
        return total;
    };
    const int starsBefore = stars();
    const int gold = Player().GetGold();
    const std::vector<std::string> hatch{"tap AlienButton",    "tap EvolveButton",    "tap Hatch",
                                         "wait-for Hatchling", "wait-gone Hatchling", "wait 1"};
    const auto hatchHere = [&] {
        GoToScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
        device.Tap("Hatch");
        device.WaitFor("Hatchling");
        device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the hatch's save");
    };
    if (isTheOtherLast) {
        FaultProxy proxy(Backend::Shared().SettingsFile());
        std::future<void> copy = PlayAnotherCopyBeside(proxy, hatch);
        hatchHere();
        proxy.LetThrough();
        Await(copy);
        LookAtTheRecord();
    } else {
        PlayAnotherCopy(device.Home(), Backend::Shared().SettingsFile(), hatch);
        hatchHere();
    }
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    std::vector<int> paid = dna;
    for (size_t kind = 0; kind < paid.size(); ++kind) paid[kind] -= 2 * dnaCosts[kind];
    const parse::ObjectPtr stored = StoredUser();
    for (const parse::Object* row : BothRows(stored)) {
        SCOPED_TRACE(row == &Player().User() ? "this game" : "the server");
        EXPECT_EQ(row->GetInt("Gold"), gold - 2 * goldCost);
        EXPECT_EQ(parse::ToIntList(parse::ParseJson("[" + row->GetString("DNA") + "]")), paid);
    }
    EXPECT_EQ(stars(), starsBefore + 2);
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(stars(), starsBefore + 2) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(Copies, RealHatches, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "TheOtherSavesLast" : "ThisSavesLast");
});

// Both copies chose another alien: only the player knows which one they meant. Yes keeps this device's choice, no
// restarts with the other copy's; the gold that the other copy saved stays either way.
class Conflict : public NewerRecord, public testing::WithParamInterface<bool> {};

TEST_P(Conflict, ChangesThatDoNotAddUpAreThePlayersToChoose) {
    const bool keepsThisDevices = GetParam();
    StartAsVeteran(device);
    SaveRecord(device);
    SaveFromAnotherCopy({{"EquippedAlien", "alien_2"}, {"Gold", 1000}});
    Player().Record().Set("EquippedAlien", "alien_3");
    Player().Start(Player().SaveUser());
    ExpectBox("msg_record_conflict");
    device.Tap(keepsThisDevices ? "MESSAGE_BOX/Confirm" : "MESSAGE_BOX/Cancel");
    if (!keepsThisDevices) WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    device.Step(5);
    const char* kept = keepsThisDevices ? "alien_3" : "alien_2";
    EXPECT_EQ(StoredUser()->GetString("EquippedAlien"), kept);
    EXPECT_EQ(Player().User().GetString("EquippedAlien"), kept);
    EXPECT_EQ(Player().GetGold(), 1000);
}

// Beside the choice, this copy won gold, and the other copy too: either answer keeps both copies' gold, through a
// restart too; no takes the other copy's choice and keeps this copy's win.
TEST_P(Conflict, EitherAnswerKeepsTheRestOfEachCopysPlay) {
    const bool keepsThisDevices = GetParam();
    StartAsVeteran(device);
    SaveRecord(device);
    const int gold = Player().GetGold();
    SaveFromAnotherCopy({{"EquippedAlien", "alien_2"}, {"Gold", gold + 1000}});
    Player().Record().Set("EquippedAlien", "alien_3");
    Player().SetGold(300, /*relative=*/true);
    Player().Start(Player().SaveUser());
    ExpectBox("msg_record_conflict");
    device.Tap(keepsThisDevices ? "MESSAGE_BOX/Confirm" : "MESSAGE_BOX/Cancel");
    if (!keepsThisDevices) WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    device.Step(5);
    device.WaitUntil([] { return !Player().User().IsBusy(); }, "the save");
    const char* kept = keepsThisDevices ? "alien_3" : "alien_2";
    for (const bool isRelaunched : {false, true}) {
        SCOPED_TRACE(isRelaunched ? "after a restart" : "before");
        if (isRelaunched) {
            device.Relaunch();
            WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        }
        EXPECT_EQ(StoredUser()->GetString("EquippedAlien"), kept);
        EXPECT_EQ(StoredUser()->GetInt("Gold"), gold + 1300);
        EXPECT_EQ(Player().User().GetString("EquippedAlien"), kept);
        EXPECT_EQ(Player().GetGold(), gold + 1300);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, Conflict, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "KeepThisDevices" : "TakeTheOther"); });

// The same choice the other way round: this copy buys coins and equips an alien, and saves, while another game on the
// login, a process of its own that read the record before, equips another, its save on the way. The box shows there,
// and either answer keeps this copy's purchase; yes keeps that copy's alien, no takes this one's.
TEST_P(Conflict, OnTheCopyThatSavesLastKeepsTheOthersPlayEitherWay) {
    const bool keepsItsOwn = GetParam();
    StartAsVeteran(device);
    Player().SetGem(50, /*relative=*/false);
    SaveRecord(device);
    const int gold = Player().GetGold();
    GoToScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
    const auto alienAt = [](int slot) {
        return dynamic_cast<const AlienSlot&>(*Hands::Find(fmt::format("Slot{}", slot))).AlienId();
    };
    const std::string theirs = alienAt(2);
    const std::string mine = alienAt(3);
    ASSERT_NE(Player().GetEquippedAlienName(), theirs);
    ASSERT_NE(Player().GetEquippedAlienName(), mine);
    std::vector<std::string> lines{"tap AlienButton",
                                   "tap EvolveButton",
                                   "tap Slot2",
                                   "wait 0.5",
                                   "tap Plate/Equip",
                                   "wait-for MESSAGE_BOX",
                                   "expect-text MESSAGE_BOX " + Language::Get("msg_record_conflict", "Message"),
                                   keepsItsOwn ? "tap MESSAGE_BOX/Confirm" : "tap MESSAGE_BOX/Cancel",
                                   "wait-for MainMenu",
                                   "wait 2"};
    if (keepsItsOwn) lines.erase(lines.end() - 2);
    FaultProxy proxy(Backend::Shared().SettingsFile());
    std::future<void> copy = PlayAnotherCopyBeside(proxy, lines);
    device.Tap("Slot3");
    device.Wait(0.5f);
    device.Tap("Plate/Equip");
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    device.Tap("ShopsButton");
    device.Tap("ShopButton");
    device.Tap("Entry1/Buy");
    device.Tap("SHOP_NOTICE/Confirm");
    device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the saves");
    ASSERT_EQ(StoredUser()->GetString("EquippedAlien"), mine);
    proxy.LetThrough();
    Await(copy);
    LookAtTheRecord();
    const std::string& kept = keepsItsOwn ? theirs : mine;
    EXPECT_EQ(StoredUser()->GetString("EquippedAlien"), kept);
    EXPECT_EQ(Player().GetEquippedAlienName(), kept);
    const parse::ObjectPtr stored = StoredUser();
    for (const parse::Object* row : BothRows(stored)) {
        EXPECT_EQ(row->GetInt("Gold"), gold + 4500);
        EXPECT_EQ(row->GetInt("Gem"), 30);
    }
}

// A card broken on one copy is no longer held there, so no page holds it: that is no choice of the player's. Beside a
// page that the other copy changed, the card is gone, its sparks are paid and the other page is as it was chosen,
// without a box, whichever copy broke it.
class BrokenCard : public NewerRecord, public testing::WithParamInterface<bool> {
protected:
    static std::vector<int> Page(int page) {
        std::vector<int> indices;
        for (const PowerCardPtr& card : Player().GetEquippedPowers(page)) {
            indices.push_back(card ? card->m_collectedIndex : -1);
        }
        return indices;
    }
};

TEST_P(BrokenCard, OnOneCopyBesideAPageChangedOnTheOtherKeepsBothWithoutABox) {
    const bool isBrokenHere = GetParam();
    StartAsVeteran(device);
    SaveRecord(device);
    const int page = Player().GetEquippedIndex();
    const PowerCardPtr broken = Player().GetEquippedPowers(page).at(1);
    ASSERT_TRUE(broken);
    const POWER_CARD_COLOR color = broken->m_color;
    const int sparks =
        Player().GetSmallColorSparks(color) +
        PowerCardFactory::GetDisenchantCount(broken->m_rarity, broken->m_level, PowerCardFactory::IsVoidCard(*broken));
    const int cards = Player().GetTotalCards() - 1;
    std::vector<int> brokenPage = Page(page);
    brokenPage[1] = -1;
    const int otherPage = (page + 1) % Player().GetPowerPageCount();
    const std::set<int> equipped = Equipment::GetEquipIndexList();
    const auto free = std::ranges::find_if(Player().GetInventoryCardList(), [&](const PowerCardPtr& card) {
        return !equipped.contains(card->m_collectedIndex);
    });
    ASSERT_NE(free, Player().GetInventoryCardList().end());
    const std::vector<int> chosenPage{(*free)->m_collectedIndex, -1, -1};

    if (isBrokenHere) {
        Json pages = StoredUser()->Get("EquippedPowers");
        pages[otherPage] = fmt::format("{},-1,-1", chosenPage[0]);
        SaveFromAnotherCopy({{"EquippedPowers", pages}});
        GoToScene(device, SCENE_TYPE::HIVE_MENU_SCENE);
        device.Tap("Dock/Slot1");
        device.Tap("Actions/Disenchant");
        device.Tap("CARD_DISENCHANT/Confirm");
    } else {
        PlayAnotherCopy(device.Home(), Backend::Shared().SettingsFile(),
                        {"tap AlienButton", "tap HiveButton", "tap Dock/Slot1", "tap Actions/Disenchant",
                         "tap CARD_DISENCHANT/Confirm", "wait 2"});
        Player().SetEquippedPowers({*free, nullptr, nullptr}, otherPage);
        Player().Start(Player().SaveUser());
    }
    device.Wait(1);
    device.WaitUntil([] { return !Player().User().IsBusy(); }, "the save");
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    EXPECT_EQ(StoredUser()->Get("CardInventory").size(), cards);
    for (const bool isRelaunched : {false, true}) {
        SCOPED_TRACE(isRelaunched ? "after a restart" : "before");
        if (isRelaunched) {
            device.Relaunch();
            WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        }
        EXPECT_EQ(Player().GetTotalCards(), cards);
        EXPECT_EQ(Player().GetSmallColorSparks(color), sparks);
        EXPECT_EQ(Page(page), brokenPage);
        EXPECT_EQ(Page(otherPage), chosenPage);
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, BrokenCard, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Here" : "OnTheOther"); });

// Both copies give one friend spirit on one day, which makes one gift: the spirit sent counts once, in the day's
// statistics and in the whole game's, as the gift does.
TEST_F(NewerRecord, SpiritGivenToOneFriendOnTwoCopiesCountsOnce) {
    StartAsVeteran(device);
    SaveRecord(device);
    const std::string comet = OtherPlayer("Comet").Id();
    const auto sent = [](const parse::Object& row, const char* dictionary) {
        return parse::ToInt(parse::At(row.Get(dictionary), "total_spirit_sent"));
    };
    const parse::ObjectPtr before = StoredUser();
    Json total = before->Get("TotalSessionDict");
    Json daily = before->Get("DailySessionDict");
    total["total_spirit_sent"] = sent(*before, "TotalSessionDict") + 1;
    daily["total_spirit_sent"] = sent(*before, "DailySessionDict") + 1;
    SaveFromAnotherCopy({{"GiftSentIds", {{"__op", "Add"}, {"objects", {comet}}}},
                         {"TotalSessionDict", total},
                         {"DailySessionDict", daily}});

    const RoutineHandle giving =
        Player().Start(SpiritGifts::Send({parse::Object::Decode(parse::USER_CLASS, {{"objectId", comet}})}));
    device.WaitUntil([&] { return !giving.IsRunning(); }, "the gift");
    const parse::ObjectPtr stored = StoredUser();
    for (const parse::Object* row : BothRows(stored)) {
        SCOPED_TRACE(row == &Player().User() ? "this game" : "the server");
        EXPECT_EQ(sent(*row, "TotalSessionDict"), sent(*before, "TotalSessionDict") + 1);
        EXPECT_EQ(sent(*row, "DailySessionDict"), sent(*before, "DailySessionDict") + 1);
        EXPECT_EQ(parse::ToStringList(row->Get("GiftSentIds")), std::vector<std::string>{comet});
    }
}

// A claim of a day stays listed through the new days that follow it: this copy takes the VIP's reward of the day, and
// opens on each of the next two days; a copy that read the record before the claim then brings the same claim back
// with its reward, and is refused, so the reward is paid once.
TEST_F(NewerRecord, ADaysClaimBroughtBackTwoDaysLaterByACopyThatHadNotSeenItIsPaidOnce) {
    StartAsVeteran(device);
    Player().SetIsVIPRewarded(false);
    SaveRecord(device);
    const OtherPlayer copy = OtherPlayer::Me();
    const Json stale = copy.Request("GET", "users/me");
    const std::string claimId = Player().DailyClaimId("vip");
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    device.WaitFor("SHOP_NOTICE");
    device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the claim's save");
    const int gems = StoredUser()->GetInt("Gem");
    ASSERT_GT(gems, stale["Gem"].get<int>());
    for (int day = 1; day <= 2; ++day) {
        Player().StartNewDay(Player().GetLastLoginDate() + TimeSpan::FromDays(1));
        SaveRecord(device);
    }

    EXPECT_ANY_THROW(copy.Request("PUT", "classes/_User/" + copy.Id(),
                                  {{"Gem", gems}, {"DailyClaimIds", {{"__op", "Add"}, {"objects", {claimId}}}}}));
    EXPECT_EQ(StoredUser()->GetInt("Gem"), gems);
    LookAtTheRecord();
    EXPECT_EQ(Player().GetGem(), gems);
}

// Both copies are open across the turn of an hour as the game's clock tells it, each refilling the stamina from the
// same saved timer: the other copy up to ten past, this one up to twenty past. The refill counts once, up to the later.
TEST_F(NewerRecord, StaminaRefilledOnTwoCopiesAcrossTheHourCountsOnce) {
    StartAsVeteran(device);
    TimeManager& clock = TimeManager::Instance();
    const DateTime now = clock.GetCurrentDate();
    const Calendar at = now.Utc();
    DateTime tenToTheHour = DateTime::FromUtc({at.year, at.month, at.day, at.hour, 50});
    if (tenToTheHour < now) tenToTheHour = tenToTheHour + TimeSpan::FromHours(1);
    const int period = static_cast<int>(Global::GameData->STAMINA_RECOVER_TIME * 60);
    clock.SetServerDate(tenToTheHour);
    Player().SetStamina(Player().GetMaxStamina() - 30, /*relative=*/false);
    clock.UpdateStaminaTimer();
    Player().SetLastSavedStamina(tenToTheHour, static_cast<float>(period));
    SaveRecord(device);
    const int stamina = StoredUser()->GetInt("Stamina");
    const int refilled = StoredUser()->GetInt("StaminaRefilled");
    const auto refillsUpTo = [&](int minutes) { return (minutes + 10) * 60 / period; };

    const DateTime tenPast = tenToTheHour + TimeSpan::FromMinutes(20);
    Json times = StoredUser()->Get("TimeDict");
    times["last_stamina_timer"] = period - (20 * 60 - refillsUpTo(10) * period);
    times["last_stamina_saved"] = EncodeDate(tenPast);
    SaveFromAnotherCopy(
        {{"Stamina", stamina + refillsUpTo(10)}, {"StaminaRefilled", refilled + refillsUpTo(10)}, {"TimeDict", times}});

    clock.SetServerDate(tenToTheHour + TimeSpan::FromMinutes(30));
    ASSERT_EQ(Player().GetStamina(), stamina + refillsUpTo(20));
    SaveRecord(device);
    EXPECT_EQ(StoredUser()->GetInt("Stamina"), stamina + refillsUpTo(20));
    EXPECT_EQ(StoredUser()->GetInt("StaminaRefilled"), refilled + refillsUpTo(20));
    EXPECT_EQ(Player().GetStamina(), stamina + refillsUpTo(20));
}

// The operator publishes an update while a level is played, after its start was saved: the win is kept, and from then
// on the game says to update.
TEST_F(NewerRecord, AWinPlayedAcrossAnUpdateIsKeptAndThenTheGameSaysToUpdate) {
    Backend backend;
    StartAsVeteran(device, "Nova", backend);
    SaveRecord(device);
    backend.Operate({"version", "--current", "9.0.0", "--oldest", "9.0.0"});
    const int gold = Player().GetGold();
    WinLevel(300);
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold + 300);

    Player().Start(Player().SaveUser());
    ExpectBox("msg_update_game");
    device.Relaunch();
    ExpectBox("msg_update_game");
}

// The operator is stopped from raising the oldest version that may save past the published one; a configuration that
// holds it all the same stops the start, as an update does, before any play that could not be saved.
TEST_F(NewerRecord, AGameThatMayNoLongerSaveIsStoppedAtTheStart) {
    Backend backend;
    StartAsVeteran(device, "Nova", backend);
    EXPECT_THROW(backend.Operate({"version", "--oldest", "9.0.0"}), std::runtime_error);
    const ServerAccess& server = DeploymentSettings::Current().production;
    const Json secrets = parse::ParseJson(Files::Read(backend.Home() / "backend.json").value());
    Finished(parse::Http::Instance().Send(
        {"PUT",
         server.url + "config",
         {"X-Parse-Application-Id: " + server.appId, "X-Parse-Master-Key: " + parse::ToString(secrets["masterKey"]),
          "Content-Type: application/json"},
         parse::WriteJson({{"params", {{"OldestVersion", "9.0.0"}}}})}));
    device.Relaunch();
    ExpectBox("msg_update_game");
}

// The operator restores the backup taken before the player's last purchase, either all of it or the table of records.
class Restore : public NewerRecord, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StartAsVeteran(device, "Nova", backend);
        SaveRecord(device);
        backend.BackUp(backup.Path() / "backup");
        std::filesystem::copy(device.Home(), atBackup.Path() / "home", std::filesystem::copy_options::recursive);
        WinLevel(200);
        BuyCard(30);
        earned = Of(*StoredUser());
    }

    void RestoreBackup() { backend.Restore(backup.Path() / "backup", GetParam()); }

    // Another game, started from this device's folder, is told that the record stepped back, keeps its own and buys
    // 4,500 coins for 20 gems.
    void AnotherCopyOfThisDeviceBuysCoins() {
        PlayAnotherCopy(
            device.Home(), backend.SettingsFile(),
            {"wait-for MESSAGE_BOX 10", "tap MESSAGE_BOX/Ok", "wait-gone MESSAGE_BOX", "tap ShopsButton",
             "tap ShopButton", "tap Entry1/Buy", "tap SHOP_NOTICE/Confirm", "wait-gone SHOP_NOTICE", "wait 1"});
        earned.gems -= 20;
        earned.gold += 4500;
    }

    // Another copy of the game, which last saw the restored record, plays on it and saves.
    void PlayOnTheRestoredRecord() {
        const Progress restored = Of(*StoredUser());
        SaveFromAnotherCopy({{"Gem", restored.gems + 3},
                             {"Gold", restored.gold - 50},
                             {"CardInventory", {{"__op", "Add"}, {"objects", {"1;2;3;4"}}}}});
        earned.gems += 3;
        earned.gold -= 50;
        ++earned.cards;
    }

    void TwoConfirmedVersionsKeepTheirs(bool isOlderFirst);

    Backend backend;
    TempFolder backup;
    // This device's folder as it was at the backup.
    TempFolder atBackup;
    Progress earned{};
};

TEST_P(Restore, WhileTheGameIsClosedKeepsTheDevicesRecordAndSaysSo) {
    RestoreBackup();
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Of(*StoredUser()), earned);
    EXPECT_EQ(Held(), earned);
    ExpectBox("msg_record_kept");
}

TEST_P(Restore, WhileTheGameIsOpenKeepsTheWholeRecordThroughTheNextSave) {
    RestoreBackup();
    BuyCard(10);
    earned.gems -= 10;
    ++earned.cards;
    EXPECT_EQ(Of(*StoredUser()), earned);
    ExpectBox("msg_record_kept");
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Held(), earned);
}

// Another copy saves on the restored record before this device does: its version is newer, but it lacks this device's
// last save, so this device's record is kept and the player told, with what the other copy played on the restored
// record since laid over it: gems found, gold spent, a card gained.
TEST_P(Restore, ThenAnotherCopysSaveKeepsTheDevicesNewerProgressAndTheOthersPlay) {
    RestoreBackup();
    PlayOnTheRestoredRecord();
    BuyCard(10);
    earned.gems -= 10;
    ++earned.cards;
    EXPECT_EQ(Of(*StoredUser()), earned);
    EXPECT_EQ(Held(), earned);
    ExpectBox("msg_record_kept");
}

// The other way round: a copy of the game on the login, which last saw the record as the backup held it, buys on the
// restored record, and its save is on its way while this device keeps its own record and buys. The copy's purchase
// goes in last, over this device's record: both purchases, and all this device earned before the restore, are kept.
TEST_P(Restore, ThenAnotherCopysSaveAfterThisDeviceKeptItsRecordLaysItsPlayOverIt) {
    RestoreBackup();
    FaultProxy proxy(backend.SettingsFile());
    std::future<void> copy = PlayAnotherCopyBeside(proxy,
                                                   {"tap ShopsButton", "tap ShopButton", "tap Entry1/Buy",
                                                    "tap SHOP_NOTICE/Confirm", "wait-gone SHOP_NOTICE", "wait 1"},
                                                   atBackup.Path() / "home");
    BuyCard(10);
    ExpectBox("msg_record_kept");
    earned.gems -= 10;
    ++earned.cards;
    ASSERT_EQ(Of(*StoredUser()), earned);
    proxy.LetThrough();
    Await(copy);
    earned.gems -= 20;
    earned.gold += 4500;
    EXPECT_EQ(Of(*StoredUser()), earned);
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Held(), earned);
    EXPECT_EQ(Of(*StoredUser()), earned);
}

// The same with the game closed in between: the device knows its last save from the record that it keeps, not from this
// run of the game alone.
TEST_P(Restore, ThenAnotherCopysSaveWhileTheGameIsClosedKeepsTheDevicesNewerProgressAndTheOthersPlay) {
    RestoreBackup();
    PlayOnTheRestoredRecord();
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    ExpectBox("msg_record_kept");
    EXPECT_EQ(Held(), earned);
    EXPECT_EQ(Of(*StoredUser()), earned);
}

// Another game, started from this device's folder after its last save, finds the record stepped back, keeps its own and
// saves it whole with a purchase of its own. That whole save is not the other copy's play: this device's next save
// lays over its record the other copy's purchase alone, and its own purchase from before the restore counts once.
TEST_P(Restore, ThenACopyOfTheDevicesRecordSavesItWholeAndEachPurchaseCountsOnce) {
    RestoreBackup();
    AnotherCopyOfThisDeviceBuysCoins();
    BuyCard(10);
    earned.gems -= 10;
    ++earned.cards;
    EXPECT_EQ(Of(*StoredUser()), earned);
    EXPECT_EQ(Held(), earned);
}

// The same, where the two purchases cost more gems together than the record held: this device's, the later, is
// refused whole with the box, and the record holds the other copy's purchase alone.
TEST_P(Restore, ThenACopyOfTheDevicesRecordBuysAndALaterSpendTheyCannotPayTogetherIsRefused) {
    Player().SetGem(25, /*relative=*/false);
    SaveRecord(device);
    earned = Of(*StoredUser());
    RestoreBackup();
    AnotherCopyOfThisDeviceBuysCoins();
    ASSERT_EQ(Of(*StoredUser()), earned);
    const auto result = std::make_shared<ParseResult>();
    Player().Start(Player().GainPowerCards({NewCard()}, 10, /*isSpirit=*/false, result));
    ExpectBox("msg_record_overspent");
    EXPECT_EQ(Of(*StoredUser()), earned);
}

// The same, where a win whose save failed goes again with the purchase: the purchase alone is refused, and the win's
// gold and experience stay beside the other copy's purchase.
TEST_P(Restore, ThenASpendTheCopiesCannotPayTogetherTakesBackItselfAlone) {
    Player().SetGem(25, /*relative=*/false);
    SaveRecord(device);
    earned = Of(*StoredUser());
    RestoreBackup();
    AnotherCopyOfThisDeviceBuysCoins();
    ASSERT_EQ(Of(*StoredUser()), earned);
    WinThenBuyCoinsOffline();

    device.Tap("MESSAGE_BOX/Confirm");
    ExpectBox("msg_record_overspent");
    earned.gold += 300;
    earned.exp += 40;
    EXPECT_EQ(Of(*StoredUser()), earned);
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Held(), earned);
}

// The game finds its record stepped back as it starts and keeps it, but the save that keeps it does not go in before
// the game is closed. The next run keeps the record still, and saves it naming the version it had confirmed, which the
// restored row's mark lists, so that a copy that had confirmed it too lays over its own record only what came since.
TEST_P(Restore, KeptByAGameClosedBeforeItsSaveIsSavedByTheNextRun) {
    const Json confirmed = StoredUser()->Get(parse::VERSION_COLUMN);
    RestoreBackup();
    Spoil("PUT", "users", NoConnection());
    device.Relaunch();
    ExpectBox("msg_error_parse_retry");
    StopSpoiling();
    device.Kill();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    device.WaitUntil([] { return !Player().User().IsBusy(); }, "the kept record's save");
    EXPECT_EQ(Of(*StoredUser()), earned);
    EXPECT_EQ(Held(), earned);
    EXPECT_THAT(parse::At(StoredUser()->Get("RecordRestored"), "held"), testing::Contains(confirmed));

    BuyCard(10);
    earned.gems -= 10;
    ++earned.cards;
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Of(*StoredUser()), earned);
    EXPECT_EQ(Held(), earned);
}

// A save finds the record stepped back, and the save that keeps this device's cannot go in: the player is told that the
// record was saved to the server again once that save has gone in, not while it cannot.
TEST_P(Restore, SaysTheKeptRecordIsSavedAgainOnceItsSaveHasGoneIn) {
    RestoreBackup();
    const auto puts = std::make_shared<int>(0);
    parse::Http::Instance().SetInterceptor([puts](const parse::HttpRequest& request) {
        const bool isSave = request.method == "PUT" && request.url.find("/users/") != std::string::npos;
        return isSave && ++*puts > 1 ? NoConnection() : parse::HttpFault();
    });
    Player().SetGem(-10, /*relative=*/true);
    Player().Start(Player().SaveUser());
    ExpectBox("msg_error_parse_retry");
    device.Wait(2);
    const std::string kept = Language::Get("msg_record_kept", "Message");
    for (Node* box : Hands::FindAll("MESSAGE_BOX")) {
        for (const Label* label : box->FindAll<Label>()) EXPECT_NE(label->Text(), kept);
    }
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Confirm");
    ExpectBox("msg_record_kept");
    earned.gems -= 10;
    EXPECT_EQ(Of(*StoredUser()), earned);
}

// A copy started from this device's folder as it was at its last save but one plays on after the restore, as this
// device does: each keeps its record, and whichever keeps it second lays over its own only what the other played beyond
// the saves they share. The win and the purchase before that save, the card bought after it, the copy's coins and this
// device's card after the restore: each once, in either order.
void Restore::TwoConfirmedVersionsKeepTheirs(bool isOlderFirst) {
    const TempFolder older;
    std::filesystem::copy(device.Home(), older.Path() / "home", std::filesystem::copy_options::recursive);
    BuyCard(10);
    earned = Of(*StoredUser());
    RestoreBackup();
    // Second, the copy finds in the row all that it had confirmed, and takes it as it is.
    const auto olderCopy = [&] {
        std::vector<std::string> lines{"wait 2"};
        if (isOlderFirst) lines = {"wait-for MESSAGE_BOX 10", "tap MESSAGE_BOX/Ok", "wait-gone MESSAGE_BOX"};
        for (const char* tap : {"ShopsButton", "ShopButton", "Entry1/Buy", "SHOP_NOTICE/Confirm"}) {
            lines.push_back(fmt::format("tap {}", tap));
        }
        lines.insert(lines.end(), {"wait-gone SHOP_NOTICE", "wait 1"});
        PlayAnotherCopy(older.Path() / "home", backend.SettingsFile(), lines);
        earned.gems -= 20;
        earned.gold += 4500;
    };
    const auto thisDevice = [&] {
        device.Relaunch();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        ExpectBox("msg_record_kept");
        device.Tap("MESSAGE_BOX/Ok");
        BuyCard(5);
        earned.gems -= 5;
        ++earned.cards;
    };
    if (isOlderFirst) {
        olderCopy();
        thisDevice();
    } else {
        thisDevice();
        olderCopy();
    }
    EXPECT_EQ(Of(*StoredUser()), earned);
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Held(), earned);
}

TEST_P(Restore, ThenACopyOfAnEarlierSaveKeepsItsRecordAndThisDeviceKeepsItsOwnOverIt) {
    TwoConfirmedVersionsKeepTheirs(/*isOlderFirst=*/true);
}

TEST_P(Restore, ThisDeviceKeepsItsRecordAndThenACopyOfAnEarlierSaveKeepsItsOwnOverIt) {
    TwoConfirmedVersionsKeepTheirs(/*isOlderFirst=*/false);
}

INSTANTIATE_TEST_SUITE_P(Restores, Restore, testing::Values("", "_User"),
                         [](const auto& info) { return std::string(*info.param ? "RecordsOnly" : "WholeDatabase"); });

}  // namespace
}  // namespace mv
