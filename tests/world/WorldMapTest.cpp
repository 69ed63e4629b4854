#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "WorldTest.h"
#include "account/FeatureHooks.h"
#include "account/TimeManager.h"
#include "account/session/GameSession.h"
#include "account/session/SessionManager.h"
#include "data/GameData.h"
#include "data/levels/LevelData.h"
#include "data/levels/ZoneLevels.h"
#include "driver/Cards.h"
#include "driver/Guilds.h"
#include "driver/OtherPlayer.h"
#include "driver/Programs.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LanguageCode.h"
#include "foundation/LoadingManager.h"
#include "game/GameManager.h"
#include "guild/service/GuildManager.h"
#include "parse/Value.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "support/HeldWorkers.h"
#include "support/Redraws.h"
#include "support/Requests.h"
#include "ui/popup/PopupManager.h"
#include "world/map/LevelMapUI.h"
#include "world/menu/MainButtonBar.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

using enum LEVEL_STATUS;
constexpr auto NORMAL = ZONE_DIFFICULTY_TYPE::NORMAL;
constexpr auto HARD = ZONE_DIFFICULTY_TYPE::HARD;

class WorldMapTest : public WorldTest {
protected:
    static void SetProgress(ZONE_TYPE zone, std::vector<LEVEL_STATUS> first, LEVEL_STATUS rest = LOCKED) {
        first.resize(ZoneLevels::Count(zone, NORMAL), rest);
        Player().SetLevelProgress(zone, NORMAL, first);
    }

    void OpenFirstLevel() {
        device.Tap("Planet1/Globe");
        device.Tap("#LevelBtn0");
    }
};

TEST_F(WorldMapTest, ALevelIsPaidOnceAndAWinReturnsToItsMapWithTheNextLevelOpen) {
    SetProgress(ZONE_TYPE::ZONE_1, {UNLOCKED});
    OpenFirstLevel();
    const Vec2 play = device.Reach("LEVEL_INFO/Confirm").WorldPosition();
    const int stamina = Player().GetStamina();
    for (int taps = 0; taps < 5; ++taps) device.TapAt(play);
    WaitForScene(device, SCENE_TYPE::GAME_SCENE);
    EXPECT_EQ(Player().GetStamina(), stamina - GameSession::Instance().GetLevelData()->m_staminaCost);

    WinLevel(device);
    device.Tap("END_GAME/Confirm");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);

    const auto& next = Get<LevelButtonUI>("LevelMap/Level1");
    EXPECT_EQ(next.LevelStatus(), UNLOCKED);
    EXPECT_EQ(Get<Node>("LevelMap/Marker").Position(), next.Position() + Vec2(0, 50));
    EXPECT_FALSE(Get<LevelButtonUI>("LevelMap/Level2").IsTouchable());
    EXPECT_TRUE(Shows("LevelMap/Level4/Boss"));
    EXPECT_TRUE(Hands::CanTouch(next));
}

TEST_F(WorldMapTest, NothingIsSpentWithoutStaminaOrWithoutALevel) {
    Player().SetStamina(0, /*relative=*/false);
    OpenFirstLevel();
    device.Tap("LEVEL_INFO/Confirm");
    device.Tap("STAMINA_REFILL/Close");
    device.Tap("LEVEL_INFO/Close");
    EXPECT_EQ(GameSession::Instance().GetLevelData(), nullptr);

    Player().SetStamina(50, /*relative=*/false);
    // This code fails a query without any box.
    Answer("ZONE_1", 400, R"({"code":208,"error":"refused"})");
    device.Tap("#LevelBtn0");
    device.Tap("LEVEL_INFO/Confirm");
    device.Wait(1);
    EXPECT_EQ(Player().GetStamina(), 50);
    EXPECT_EQ(LoadingManager::LoadedScene(), SCENE_TYPE::MAIN_MENU_SCENE);
}

// The map names the level; a row that holds no level fit to play there is refused before anything is paid.
TEST_F(WorldMapTest, ADamagedLevelIsRefusedWithItsOwnBoxAndNeitherCostsNorCreditsAnything) {
    SetProgress(ZONE_TYPE::ZONE_1, {COMPLETED, UNLOCKED});
    const parse::Json catalogue = parse::Json::parse(Resources::ReadText("levels.json").value());
    const auto dataOf = [&](int levelIndex) {
        for (const parse::Json& row : catalogue.at("ZONE_1")) {
            if (row.at("DifficultyIndex") == 0 && row.at("LevelIndex") == levelIndex)
                return parse::Json::parse(row.at("Data").get<std::string>());
        }
        throw std::runtime_error("No such level");
    };
    const auto edited = [&](const char* pointer, parse::Json value) {
        parse::Json level = dataOf(1);
        level[parse::Json::json_pointer(pointer)] = std::move(value);
        return level.dump();
    };
    const std::string damaged[] = {
        "{}", edited("/m_monsterLists/0/0/m_monsterIndex", 999), edited("/m_staminaCost", -50),
        dataOf(0).dump(),  // another slot's
    };
    const int stamina = Player().GetStamina();
    device.Tap("Planet1/Globe");
    for (const std::string& data : damaged) {
        SCOPED_TRACE(data.substr(0, 40));
        const parse::Json row{{"objectId", "level"}, {"DifficultyIndex", 0}, {"LevelIndex", 1}, {"Data", data}};
        Answer("ZONE_1", 200, parse::WriteJson(parse::Json{{"results", {row}}}));
        device.Tap("#LevelBtn1");
        device.ExpectText("MESSAGE_BOX", Language::Get("msg_level_damaged", "Message"));
        device.Tap("MESSAGE_BOX/Ok");
        device.Tap("LEVEL_INFO/Confirm");
        device.Wait(1);
        EXPECT_EQ(Player().GetStamina(), stamina);
        EXPECT_EQ(LoadingManager::LoadedScene(), SCENE_TYPE::MAIN_MENU_SCENE);
        EXPECT_EQ(GameSession::Instance().GetLevelData(), nullptr);
        device.Tap("LEVEL_INFO/Close");
    }
    EXPECT_EQ(Player().GetLevelStatus(ZONE_TYPE::ZONE_1, NORMAL, 0), COMPLETED);
    EXPECT_EQ(Player().GetLevelStatus(ZONE_TYPE::ZONE_1, NORMAL, 1), UNLOCKED);
}

TEST_F(WorldMapTest, PagesWrapAndTheGuildDeckCannotStartWithoutAGuild) {
    OpenFirstLevel();
    device.Tap("LEVEL_INFO/Previous");
    EXPECT_EQ(Player().GetEquippedIndex(), PlayerRecord::GUILD_DECK_PAGE);
    EXPECT_FALSE(Get<Button>("LEVEL_INFO/Confirm").IsTouchable());
    device.Tap("LEVEL_INFO/Previous");
    EXPECT_EQ(Player().GetEquippedIndex(), Player().GetPowerPageCount() - 1);
    EXPECT_TRUE(Get<Button>("LEVEL_INFO/Confirm").IsTouchable());
}

TEST_F(WorldMapTest, PlayingTheGuildDeckStartsItsCoolDownWhichGemsCanEnd) {
    const auto hasGuild = std::exchange(FeatureHooks::Instance().HasGuild, [] { return true; });
    OpenFirstLevel();
    device.Tap("LEVEL_INFO/Previous");
    device.Tap("LEVEL_INFO/Confirm");
    WaitForScene(device, SCENE_TYPE::GAME_SCENE);
    ReenterMap();
    device.Tap("#LevelBtn0");
    device.Reach("GuildDeckOverlay/Refresh");
    EXPECT_FALSE(Get<Button>("LEVEL_INFO/Confirm").IsTouchable());
    device.Tap("GuildDeckOverlay/Refresh");
    device.Tap("MESSAGE_BOX/Confirm");
    device.Reach("LEVEL_INFO/Confirm");
    FeatureHooks::Instance().HasGuild = hasGuild;
}

TEST_F(WorldMapTest, TheAnnouncementsLinkOpensTheShop) {
    std::ofstream(device.Home() / "announcement.txt") << "Gems for everyone";
    Relaunch();
    device.Tap("SystemDialog/Confirm");
    device.WaitFor("SHOP_ALL");
    EXPECT_EQ(CrossPromoAgent::Instance().getDeepLinkData(), "");
}

TEST_F(WorldMapTest, TheBackKeyUndoesOneThingAtATime) {
    device.Tap("Planet1/Globe");
    device.Tap("ExtraButton");
    device.Tap("HelpButton");
    const auto back = [&] {
        device.Wait(0.5f);
        device.Back();
        device.Wait(0.5f);
    };
    back();
    EXPECT_FALSE(Shows("HELP"));
    EXPECT_TRUE(Get<MainButtonBar>("MainButtons").IsSubMenuOpen());
    back();
    EXPECT_FALSE(Shows("HelpButton"));
    EXPECT_TRUE(Shows("LevelMap"));
    back();
    EXPECT_FALSE(Shows("LevelMap"));
    EXPECT_EQ(Zones().GetWorldType(), WORLD_TYPE::NONE);
}

// A zone's map fades in over the world and out again: at no frame of either do the texts of the two lie over each
// other, as the level numbers did over a planet's name.
TEST_F(WorldMapTest, AZonesMapAndTheWorldNeverShowTheirTextsTogether) {
    const auto overlapsWhile = [&](const std::function<void()>& touch) {
        std::vector<std::string> overlaps;
        touch();
        for (int frame = 0; frame < 40; ++frame) {
            device.Step();
            std::ranges::copy(Hands::OverlappingTexts(), std::back_inserter(overlaps));
        }
        return overlaps;
    };
    for (const auto& [code, height] :
         {std::pair(LanguageCode::JA, Screen::MAX_HEIGHT), std::pair(LanguageCode::EN, Screen::MIN_HEIGHT)}) {
        SCOPED_TRACE(fmt::format("{} {}", LanguageName(code), height));
        ASSERT_TRUE(Language::SwitchLanguage(code));
        Screen::SetHeight(height);
        ReenterMap();
        for (const char* planet : {"Planet0/Globe", "Planet1/Globe"}) {
            EXPECT_THAT(overlapsWhile([&] { device.Tap(planet); }), testing::IsEmpty()) << "opening " << planet;
            EXPECT_THAT(overlapsWhile([&] { device.Tap("MapBack"); }), testing::IsEmpty()) << "closing " << planet;
        }
    }
    Language::SwitchLanguage(LanguageCode::EN);
}

TEST_F(WorldMapTest, ANewDifficultyIsRevealedAlsoWhileTheColourTutorialClearsTheSelection) {
    Player().Record().Edit("TutorialDict").erase(Global::KEY_SHOW_COLOR_PLANET);
    ASSERT_FALSE(Player().IsTutorialCompleted(Global::KEY_SHOW_COLOR_PLANET));
    Zones().SetZone(ZONE_TYPE::ZONE_3, NORMAL);
    Zones().SetNewUnlockZoneDifficulty(HARD);
    LoadingManager::Instance().LoadScene(SCENE_TYPE::MAIN_MENU_SCENE);
    device.WaitUntil([] { return Zones().GetZone() == ZONE_TYPE::TOTAL; }, "the map to start");

    const Node& moon = Get<Node>("Planet3/Moon0");
    EXPECT_LT(moon.Position().x, 50);
    device.Wait(1);
    EXPECT_GT(moon.Position().x, 100);
    EXPECT_FALSE(Shows("LevelMap"));
    EXPECT_EQ(Zones().GetNewUnlockedDifficulty(), ZONE_DIFFICULTY_TYPE::TOTAL);
}

TEST_F(WorldMapTest, TheGateOpensForEnoughStarsAndStaysOpen) {
    device.Tap("Planet4/Globe");
    device.Tap("MESSAGE_BOX/Ok");
    device.Tap("Planet1/Moon0/Globe");
    device.Tap("SPEED_REWARD/Ok");
    EXPECT_EQ(Zones().GetZone(), ZONE_TYPE::TOTAL);
    device.Tap("PlanetGate/Gate");
    EXPECT_FALSE(Get<Button>("SPEED_REWARD/Unlock").IsTouchable());

    SetProgress(ZONE_TYPE::ZONE_1, {}, BEST_COMPLETED);
    SetProgress(ZONE_TYPE::ZONE_2, {}, BEST_COMPLETED);
    ReenterMap();
    device.Tap("PlanetGate/Gate");
    device.Tap("SPEED_REWARD/Unlock");
    device.WaitForGone("SPEED_REWARD");
    EXPECT_FALSE(Scenes::Active().IsInputEnabled());
    device.WaitForGone("PlanetGate");
    device.WaitForGone("Planet4/Globe/Lock");
    device.Tap("Planet4/Globe");
    EXPECT_EQ(Get<LevelButtonUI>("LevelMap/Level0").LevelStatus(), UNLOCKED);

    Relaunch();
    EXPECT_FALSE(Shows("PlanetGate"));
    EXPECT_TRUE(Player().IsZoneUnlocked(ZONE_TYPE::ZONE_4, NORMAL));
}

TEST_F(WorldMapTest, TheDailyPlanetKeepsItsSeedAndClosesAfterTwoWins) {
    const auto start = [&] {
        device.Tap("DailyPlanet");
        device.Tap("LEVEL_INFO/Confirm");
        WaitForScene(device, SCENE_TYPE::GAME_SCENE);
        ReenterMap();
    };
    start();
    const int seed = Player().GetDailyEventSeed();
    EXPECT_GT(seed, 0);
    Player().SetDailyEventLevel(1);
    start();
    EXPECT_EQ(Player().GetDailyEventSeed(), seed);
    EXPECT_EQ(SessionManager::Instance().GetTotalDailyEventCompleted(false), 1);

    Player().SetDailyEventLevel(2);
    device.Tap("DailyPlanet");
    device.WaitFor("MESSAGE_BOX/Timer");
}

TEST_F(WorldMapTest, TheColourWorldReopensForGemsOrByWaiting) {
    const auto winAgo = [&](double minutes) {
        Player().SetIsColorPlanetCompleted(true,
                                           TimeManager::Instance().GetCurrentDate() - TimeSpan::FromMinutes(minutes));
        ReenterMap();
        EXPECT_EQ(Get<Sprite>("ColorPlanet").SpriteName(), "color_planet_off");
    };
    const double wait = Global::GameData->COLOR_WORLD_REFRESH_TIME;
    winAgo(wait - 0.1);
    device.Wait(7);
    EXPECT_EQ(Get<Sprite>("ColorPlanet").SpriteName(), "color_planet");

    winAgo(wait - 95);
    const int gems = Player().GetGem();
    device.Tap("ColorPlanet");
    EXPECT_FALSE(Get<Button>("ColorMap/Color0").IsTouchable());
    device.Tap("ColorMap/Activate");
    device.Tap("MESSAGE_BOX/Confirm");
    device.Tap("ColorMap/Color4");
    EXPECT_EQ(Zones().GetSelectedColorWorld(), POWER_CARD_COLOR::GREEN);
    device.ExpectText("LEVEL_INFO/Rule", "Green");

    Relaunch();
    EXPECT_EQ(Player().GetGem(), gems - 24);
    EXPECT_FALSE(Player().IsColorPlanetCompleted());
}

// Another copy opened the colour world for gems after the same win: this copy's opening pays nothing, and it is open.
TEST_F(WorldMapTest, TheColourWorldOpenedOnTwoCopiesIsPaidOnce) {
    constexpr int PRICE = 24;
    Player().SetIsColorPlanetCompleted(true,
                                       TimeManager::Instance().GetCurrentDate() -
                                           TimeSpan::FromMinutes(Global::GameData->COLOR_WORLD_REFRESH_TIME - 95));
    SaveRecord(device);
    ReenterMap();
    const parse::ObjectPtr row = StoredUser();
    const int gems = row->GetInt("Gem");
    parse::Json data = row->Get("DataDict");
    data["color_map_completed"] = false;
    const OtherPlayer copy = OtherPlayer::Me();
    copy.Request("PUT", "users/" + copy.Id(),
                 {{"Gem", gems - PRICE},
                  {"DataDict", data},
                  {"DailyClaimIds", {{"__op", "Add"}, {"objects", {Player().ColorPlanetOpeningId()}}}}});

    device.Tap("ColorPlanet");
    device.Tap("ColorMap/Activate");
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitUntil([&] { return !Player().User().IsBusy(); }, "the save");
    device.Wait(1);
    EXPECT_EQ(StoredUser()->GetInt("Gem"), gems - PRICE);
    EXPECT_EQ(Player().GetGem(), gems - PRICE);
    EXPECT_FALSE(Player().IsColorPlanetCompleted());
}

// What the game makes once over every copy of the record: a state bought for gems, and what it gives once a day.
// Another game on the login makes it, a process of its own started from this device's folder, and this one makes it
// too: after it (online), or before it with its save going in after (offline). What the other game paid or got counts
// once, in the server's row and in this game, and the state holds here.
struct MadeOnce {
    const char* name;
    // Leaves the record offering it, saved, with this game on the world map.
    std::function<void(Device&)> offer;
    // From the world map, as a script of the other game and as this game's taps. A step "enter" is the entry to the
    // world map.
    std::vector<std::string> steps;
    std::function<bool()> holds;
};

void PrintTo(const MadeOnce& made, std::ostream* out) { *out << made.name; }

ParseManager& Me() { return ParseManager::Instance(); }

// The cool-down that playing the guild deck started, 30 minutes to go, for a member of a guild.
void OfferGuildDeck(Device& device) {
    const OtherPlayer leader("Orion");
    RunOnGuildManager(device, GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(),
                                                      FoundGuild(leader, "Deck" + parse::NewGuid().substr(0, 8))));
    RunOnGuildManager(device, GuildManager::Instance().InitGuildManager());
    Me().SetGuildDeckRefreshTime(TimeManager::Instance().GetCurrentDate() + TimeSpan::FromMinutes(30));
    TimeManager::Instance().InitGuildDeckTimer();
    SaveRecord(device);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

const MadeOnce MADE_ONCE[] = {
    {"ColourWorldOpened",
     [](Device& device) {
         Me().SetIsColorPlanetCompleted(true,
                                        TimeManager::Instance().GetCurrentDate() -
                                            TimeSpan::FromMinutes(Global::GameData->COLOR_WORLD_REFRESH_TIME - 95));
         SaveRecord(device);
         GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
     },
     {"tap ColorPlanet", "tap ColorMap/Activate", "tap MESSAGE_BOX/Confirm"},
     [] { return !Me().IsColorPlanetCompleted(); }},
    {"GuildDeckCoolDownEnded",
     OfferGuildDeck,
     {"tap Planet1/Globe", "tap #LevelBtn0", "tap LEVEL_INFO/Previous", "tap GuildDeckOverlay/Refresh",
      "tap MESSAGE_BOX/Confirm"},
     // A clock started again may read a little behind the other game's.
     [] {
         return Me().GetGuildDeckRefreshTime() < TimeManager::Instance().GetCurrentDate() + TimeSpan::FromMinutes(1);
     }},
    {"StaminaFilled",
     [](Device& device) {
         Me().SetStamina(1, /*relative=*/false);
         SaveRecord(device);
     },
     {"tap Planet1/Globe", "tap #LevelBtn0", "tap LEVEL_INFO/Confirm", "tap STAMINA_REFILL/Confirm"},
     [] { return Me().GetStamina() == Me().GetMaxStamina(); }},
    {"VipRewardGiven",
     [](Device& device) {
         Me().SetIsVIPRewarded(false);
         SaveRecord(device);
     },
     {"enter", "wait-for SHOP_NOTICE"},
     [] { return Me().GetIsVIPRewarded(); }},
    {"NonPlayerFriendsGiftTaken",
     [](Device& device) {
         Me().SetNPCGiftReceived(false);
         SaveRecord(device);
     },
     {"tap SocialButton", "tap MailButton", "tap MAILBOX/Tab0", "tap ClaimAll", "wait-for REWARD"},
     [] { return Me().IsNPCGiftReceived(); }},
};

class OnTwoCopies : public WorldMapTest, public testing::WithParamInterface<std::tuple<MadeOnce, bool>> {
protected:
    static auto Wealth(const parse::Object& row) {
        return std::tuple(row.GetInt("Gem"), row.GetInt("Gold"), row.GetInt("Spirit"));
    }
    static auto Held() { return std::tuple(Me().GetGem(), Me().GetGold(), Me().GetSpirit()); }

    // What the steps wait for is what the game that made it first shows; offline, the box that offers to save again
    // comes first.
    void Play(const std::vector<std::string>& steps, bool isOffline) {
        for (const std::string& step : steps) {
            if (step == "enter") ReenterMap();
            if (step.starts_with("tap ")) device.Tap(step.substr(4));
        }
        if (isOffline) device.ExpectText("MESSAGE_BOX", Language::Get("msg_error_parse_retry", "Message"));
    }
    // The other game leaves the world map as the player would, and ends once its save is in.
    static std::vector<std::string> Script(const std::vector<std::string>& steps) {
        std::vector<std::string> script;
        for (const std::string& step : steps) {
            if (step != "enter") script.push_back(step);
        }
        script.emplace_back("wait 2");
        return script;
    }
};

TEST_P(OnTwoCopies, CountsOnceAndHolds) {
    const auto& [made, isOffline] = GetParam();
    made.offer(device);
    const auto before = Wealth(*StoredUser());
    if (isOffline) {
        Spoil("PUT", "users", NoConnection());
        Play(made.steps, isOffline);
    }
    PlayAnotherCopy(device.Home(), Backend::Shared().SettingsFile(), Script(made.steps));
    const auto there = Wealth(*StoredUser());
    ASSERT_NE(there, before) << "The other game made nothing";
    if (isOffline) {
        StopSpoiling();
        device.Tap("MESSAGE_BOX/Confirm");
    } else {
        Play(made.steps, isOffline);
    }
    device.WaitUntil([] { return !Me().User().IsBusy() && !Me().User().IsDirty(); }, "the save");
    device.Wait(1);
    EXPECT_FALSE(Shows("MESSAGE_BOX"));
    EXPECT_FALSE(Shows("REWARD"));
    EXPECT_FALSE(Shows("SHOP_NOTICE"));
    EXPECT_EQ(Wealth(*StoredUser()), there);
    EXPECT_EQ(Held(), there);
    EXPECT_TRUE(made.holds());
    Relaunch();
    EXPECT_EQ(Held(), there);
    EXPECT_TRUE(made.holds());
}

INSTANTIATE_TEST_SUITE_P(OtherCopy, OnTwoCopies, testing::Combine(testing::ValuesIn(MADE_ONCE), testing::Bool()),
                         [](const auto& info) {
                             return fmt::format("{}{}", std::get<0>(info.param).name,
                                                std::get<1>(info.param) ? "Offline" : "Online");
                         });

TEST_F(WorldMapTest, AWatchedAdvertPaysAndASkippedOneOnlyStartsTheCoolDown) {
    device.Tap("PlanetShip/Hull");
    device.Tap("ADS/Confirm");
    device.Tap("SkipAdvert");
    device.WaitForGone("PlanetShip");
    EXPECT_FALSE(Shows("REWARD"));

    device.Tap("Planet1/Globe");
    device.Tap("MapShip/Hull");
    device.Tap("ADS/Confirm");
    DismissReward();
    Relaunch();
    EXPECT_FALSE(Shows("PlanetShip"));
    device.Tap("Planet1/Globe");
    EXPECT_FALSE(Shows("MapShip"));
}

TEST_F(WorldMapTest, ARatingIsAskedForOnlyAfterABossWasBeaten) {
    Player().SetRateUsStatus(RATE_US_STATUS::LATER);
    const auto asksAfter = [&](int levelIndex, bool won) {
        const auto level = std::make_shared<LevelData>();
        level->m_levelIndex = levelIndex;
        Zones().SetZone(ZONE_TYPE::ZONE_1, NORMAL);
        GameSession::Instance().SetLevelData(level);
        GameSession::Instance().SetIsWin(won);
        ReenterMap();
        return Shows("RATE_US");
    };
    EXPECT_FALSE(asksAfter(8, true));
    EXPECT_FALSE(asksAfter(9, false));
    EXPECT_TRUE(asksAfter(9, true));
}

// What follows a win asks the session, so a test must win a level as the board wins it.
TEST_F(WorldMapTest, ABossBeatenOnItsBoardIsFollowedByTheQuestionForARating) {
    Player().SetRateUsStatus(RATE_US_STATUS::LATER);
    SetProgress(ZONE_TYPE::ZONE_1, {}, COMPLETED);
    EnterLevel(device, FindLevel("ZONE_1/NORMAL/5"));
    LevelBot(device).WaitForMove();
    WinLevel(device);
    device.Tap("END_GAME/Confirm");
    BreakPlate(device);  // on the card that the boss leaves
    device.Tap("NextCard");
    device.WaitFor("RATE_US");
}

TEST_F(WorldMapTest, AWinThatTheBoardNeverDeclaredIsCaught) {
    EnterLevel(device, FindLevel("ZONE_1/NORMAL/1"));
    GameManager& game = *Scenes::Find<GameManager>();
    device.WaitUntil([&] { return game.IsPlaying(); }, "the level to begin");
    game.GameOverCallback(/*win=*/true);
    EXPECT_THROW(AwaitWonLevelEnd(device), std::runtime_error);
}

TEST_F(WorldMapTest, TheVipRewardComesOnceADay) {
    const auto wealth = [] { return std::tuple(Player().GetGem(), Player().GetGold(), Player().GetSpirit()); };
    const auto before = wealth();
    Player().SetIsVIPRewarded(false);
    ReenterMap();
    device.WaitFor("SHOP_NOTICE");
    const auto rewarded = wealth();
    EXPECT_GT(rewarded, before);
    Relaunch();
    EXPECT_EQ(wealth(), rewarded);
}

// The reward of the shops comes once the step that opens them has been read, not over it.
TEST_F(WorldMapTest, TheVipRewardWaitsForTheStepThatOpensTheShops) {
    Player().SetIsVIPRewarded(false);
    Player().Record().Edit("TutorialDict").erase(Global::KEY_UNLOCK_SHOP);
    // Back on the meadow's map, as from a level there.
    Zones().SetZone(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL);
    ReenterMap();
    PopupTutorialControlUI* step = nullptr;
    device.WaitUntil(
        [&] {
            step = Scenes::Find<PopupTutorialControlUI>();
            return step && step->IsActiveInHierarchy() && step->WaitsForMessageTap();
        },
        "the step that opens the shops");
    device.Wait(2);
    EXPECT_FALSE(Shows("SHOP_NOTICE"));
    device.TapAt(step->MessageBox().WorldBounds().Centre());
    device.WaitFor("SHOP_NOTICE");
}

// Under a zone's map, the world map is out of sight and not drawn, and it is back as soon as the zone's map fades out.
TEST_F(WorldMapTest, TheWorldMapIsNotDrawnUnderAZonesMapAndIsBackAsThatFadesOut) {
    const Node& world = device.WaitFor("World");
    device.Tap("Planet1/Globe");
    device.WaitFor("#LevelBtn0");
    device.Wait(1);
    EXPECT_EQ(world.Opacity(), 0);
    device.Tap("MapBack");
    device.Step(2);
    EXPECT_EQ(world.Opacity(), 1);
    EXPECT_TRUE(Shows("LevelMap")) << "still fading out";
}

// The world's names are seen whole below the top bar or not at all, at every scroll and both ends of the screen's
// height and a phone's between: the event ship's name at the top edge once showed cut, and dimly through the bar.
TEST_F(WorldMapTest, NoNameOfTheWorldIsSeenUnderTheTopBar) {
    const auto strength = [](const Node& node) {
        float opacity = 1;
        for (const Node* at = &node; at; at = at->Parent()) opacity *= at->Opacity();
        return opacity;
    };
    for (const float height : {Screen::MIN_HEIGHT, 1138.f, Screen::MAX_HEIGHT}) {
        Screen::SetHeight(height);
        ReenterMap();
        ASSERT_TRUE(Shows("EventShip"));
        auto& scroll = Get<ScrollArea>("PlanetScroll");
        const float barBottom = device.WaitFor("Toolbar").DrawnBounds().min.y;
        const Rect window = Rect::Around(Scenes::Camera().Position(), Screen::Bounds().Size());
        for (int step = 0; step <= 40; ++step) {
            scroll.SetValue(static_cast<float>(step) / 40);
            device.Step(2);
            for (const Label* name : scroll.Content().FindAll<Label>()) {
                if (strength(*name) == 0 || !name->WorldBounds().Overlaps(window)) continue;
                EXPECT_LE(name->WorldBounds().max.y, barBottom)
                    << name->Path() << " \"" << name->Text() << "\" at " << scroll.Value() << ", " << height << " high";
            }
        }
    }
}

// A zone's map fades in once its pictures can be drawn: its ground, still decoding, would otherwise pop in part-way
// through the fade. Until then the world map stays as it was.
TEST_F(WorldMapTest, AZonesMapFadesInOnlyOnceItsGroundCanBeDrawn) {
    const Node& world = device.WaitFor("World");
    device.Tap("Planet1/Globe");
    auto& map = Get<LevelMapUI>("LevelMap");
    Texture& ground = *Atlas::Find(map.Child<Sprite>("Ground").SpriteName())->texture;
    device.Tap("MapBack");
    device.WaitForGone("LevelMap");
    {
        const HeldWorkers held;
        ground.Release();
        ground.Prefetch();
        ASSERT_TRUE(ground.IsDecoding());
        device.Tap("Planet1/Globe");
        device.Wait(1);
        EXPECT_EQ(map.Opacity(), 0) << "faded in over a ground still decoding";
        EXPECT_EQ(world.Opacity(), 1);
    }
    // The decode takes its own time, which the frames stepped as fast as they can do not wait for.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ground.IsDecoding() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(ground.IsDecoding());
    device.WaitUntil([&] { return map.Opacity() == 1; }, "the fade, once the ground has decoded");
    EXPECT_EQ(world.Opacity(), 0);
}

// A slow drag scrolls the world and a planet's map alike, made with the mouse as with a finger.
TEST_F(WorldMapTest, ADragScrollsTheWorldAndAPlanetsMapByMouseAndByFinger) {
    SetProgress(ZONE_TYPE::ZONE_1, {UNLOCKED});
    const auto scrollsByDrag = [this](const char* map, bool byFinger) {
        const auto& scroll = Get<ScrollArea>(map);
        device.UseFinger(byFinger);
        const float before = scroll.Offset();
        const float way = scroll.Value() > 0.5f ? -300 : 300;
        device.DragAt({0, -100}, {0, -100 + way}, 0, 30);
        device.Wait(1);
        device.UseFinger(false);
        return std::abs(scroll.Offset() - before) > 100;
    };
    for (const bool byFinger : {false, true}) {
        const char* by = byFinger ? "by finger" : "by mouse";
        EXPECT_TRUE(scrollsByDrag("#PlanetScroll", byFinger)) << "the world, " << by;
        device.Tap("Planet1/Globe");
        device.WaitUntil([&] { return Get<LevelMapUI>("LevelMap").Opacity() == 1; }, "the planet's map");
        EXPECT_TRUE(scrollsByDrag("LevelMap/MapScroll", byFinger)) << "the planet's map, " << by;
        device.Tap("MapBack");
        device.WaitForGone("LevelMap");
    }
}

// A popup slides in once its pictures can be drawn: the frames of the level's card slots, still decoding, would
// otherwise pop in after it has come to rest. It waits below the screen, but not for ever.
TEST_F(WorldMapTest, APopupSlidesInOnlyOnceItsPicturesCanBeDrawn) {
    SetProgress(ZONE_TYPE::ZONE_1, {UNLOCKED});
    OpenFirstLevel();
    auto& popup = dynamic_cast<PopupUIBase&>(device.Reach("LEVEL_INFO"));
    std::vector<const Texture*> listed;
    popup.Walk([&listed](const Node& node) { node.ListPages(listed); });
    device.Tap("LEVEL_INFO/Close");
    device.WaitUntil([&] { return !popup.IsActive(); }, "the popup to leave");
    std::vector<Texture*> pages;
    for (const auto& page : Atlas::Pages()) {
        if (std::ranges::find(listed, page.get()) != listed.end()) pages.push_back(page.get());
    }
    ASSERT_FALSE(pages.empty());
    {
        const HeldWorkers held;
        for (Texture* page : pages) {
            page->Release();
            page->Prefetch();
        }
        device.Tap("#LevelBtn0");
        device.Wait(PopupManager::LONGEST_WAIT_FOR_PICTURES / 2);
        EXPECT_FALSE(popup.IsAppeared()) << "slid in over pictures still decoding";
        device.WaitUntil([&] { return popup.IsAppeared(); }, "the slide, once it has waited its longest");
    }
}

// Left untouched, the map shows only its ambient motion: the twinkling stars, the floating planets, the turning rays.
// The window draws that a few times a second and presents nothing in the frames between, so that a map left open
// costs little.
TEST_F(WorldMapTest, AtRestTheMapIsDrawnOnlyInTheStepsOfItsAmbientMotion) {
    constexpr float SECONDS = 3;
    const Redraws redraws = RedrawsAtRest(device, SECONDS);
    EXPECT_LE(redraws.frames, SECONDS / Time::AMBIENT_STEP + 1);
    // Half the screen in each step at most; drawn at every frame, the map would cost some 30.
    EXPECT_LE(redraws.screens / SECONDS, 0.5f / Time::AMBIENT_STEP) << "screens drawn each second";
}

}  // namespace
}  // namespace mv
