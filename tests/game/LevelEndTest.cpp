// Whole levels, played by touch against a real backend.
#include "account/session/GameSession.h"
#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseResult.h"
#include "board/BoardManager.h"
#include "data/GameData.h"
#include "driver/Players.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "engine/core/Time.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PowerSlot.h"
#include "parse/Http.h"
#include "support/GameTest.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "world/event/EventLevelManager.h"

namespace mv {
namespace {

// Each test starts as a new guest with the tutorials behind it. The helpers then cut a level down
// to one robot, enter it with a bot that is ready to move, and relaunch the game so that checks
// read the saved record and not what memory still holds.
class LevelEndTest : public GameTest {
protected:
    LevelEndTest() {
        device.Launch();
        SignUpAsGuest(device);
        SkipTutorials();
        // Or a visit to the map would pay the day's gems.
        Player().SetIsVIPRewarded(true);
    }

    // The level with one wave of one robot.
    static CatalogueLevel Shortened(std::string_view name, int robotHealth = 1) {
        // Copying a CatalogueLevel copies only its pointer to the data. The data needs a copy of
        // its own before it is edited, or the changes would reach the catalogue's level and every
        // test that finds it later.
        CatalogueLevel level = FindLevel(name);
        level.data = std::make_shared<LevelData>(*level.data);
        level.data->m_totalWaves = 1;
        level.data->m_groupCountLists = {};
        level.data->m_monsterLists = {
            {{.m_monsterIndex = LevelData::COMMON_MONSTER_INDEX, .m_hp = robotHealth, .m_atk = 0, .m_lootName = {}}}};
        // The robot's own attack is already 0; with the multiplier at 0 too, the level sets
        // nothing above zero for it to strike with.
        level.data->m_atkMultiplier1 = 0;
        return level;
    }

    LevelBot Enter(const CatalogueLevel& level) {
        EnterLevel(device, level);
        LevelBot bot(device);
        bot.WaitForMove();
        return bot;
    }

    // From here on the record is what the server has.
    void Relaunch() {
        device.Relaunch();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }

    static ParseManager& Player() { return ParseManager::Instance(); }
};

TEST_F(LevelEndTest, AWinIsOnTheServerWhenItsScoreScreenCanBeLeft) {
    const CatalogueLevel& level = FindLevel("ZONE_0/NORMAL/1");
    ASSERT_EQ(Enter(level).PlayLevel(), LevelBot::Outcome::Won);
    // Read while the score screen is still up, so that the comparison after the relaunch shows
    // that the win had been credited before Confirm was tapped.
    const int gold = Player().GetGold();
    EXPECT_GE(gold, Global::GameData->DEFAULT_GOLD + GameSession::Instance().GetGold());
    device.Tap("END_GAME/Confirm");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);

    Relaunch();
    EXPECT_EQ(Player().GetGold(), gold);
    // Level names count from 1 and progress from 0: "ZONE_0/NORMAL/1" is index 0, and the level
    // that it opens is index 1.
    EXPECT_EQ(Player().GetLevelStatus(level.zone, level.difficulty, 0), LEVEL_STATUS::BEST_COMPLETED);
    EXPECT_EQ(Player().GetLevelStatus(level.zone, level.difficulty, 1), LEVEL_STATUS::UNLOCKED);
}

TEST_F(LevelEndTest, TheDailyAndColourWorldsPayOnTheirScoreScreensAndClose) {
    const CatalogueLevel daily = Shortened("DAILY/35-50/1");
    OutfitPlayerFor(daily);
    for (const CatalogueLevel& level : {daily, Shortened("COLOR")}) {
        SCOPED_TRACE(level.Name());
        const int gold = Player().GetGold();
        ASSERT_EQ(Enter(level).PlayLevel(), LevelBot::Outcome::Won);
        device.Reach("END_GAME/Confirm");
        EXPECT_GT(Player().GetGold(), gold);
    }
    Relaunch();
    // One daily win moves the daily level from 0 to 1. The colour win leaves it alone and sets its
    // own flag.
    EXPECT_EQ(Player().GetDailyEventLevel(), 1);
    EXPECT_TRUE(Player().IsColorPlanetCompleted());
}

TEST_F(LevelEndTest, OutlastingTheSpawnersWinsASurviveLevelAndOpensTheNext) {
    const CatalogueLevel& level = FindLevel("ZONE_6/NORMAL/19");
    OutfitPlayerFor(level);
    LevelBot bot = Enter(level);
    // Whatever the dice do, it is the turns that end the level.
    bot.Game().Board().m_alien->SetStat(/*hp=*/1'000'000, /*damage=*/1'000'000);
    ASSERT_EQ(bot.PlayLevel(), LevelBot::Outcome::Won);
    // The level must end exactly at its turn limit. An earlier end would mean that something other
    // than the turns had won it.
    EXPECT_EQ(GameSession::Instance().GetTotalGameTurnSpent(), level.data->m_levelTurns);
    const MonsterManager& robots = *bot.Game().Board().m_monsterManager;
    // The board counts robots that cannot be selected, and two of these must still stand when the
    // level is won. std::ssize is signed, which keeps the subtraction from wrapping round.
    EXPECT_EQ(robots.MonsterCount() - std::ssize(robots.GetSelectableMonsters()), 2);
    device.Reach("END_GAME/Confirm");

    Relaunch();
    EXPECT_EQ(Player().GetLevelStatus(level.zone, level.difficulty, 18), LEVEL_STATUS::COMPLETED);
    EXPECT_EQ(Player().GetLevelStatus(level.zone, level.difficulty, 19), LEVEL_STATUS::UNLOCKED);
}

TEST_F(LevelEndTest, HoldingASlotShowsItsCardWithoutPlayingIt) {
    EquipPowers({0});
    LevelBot bot = Enter(Shortened("ZONE_1/NORMAL/3"));
    device.Press(bot.Game().HUD().PowerSlots().front()->WorldPosition());
    device.WaitFor("POWER_CARD_PREVIEW");
    device.Lift();
    device.Wait(1);
    // After the finger lifts, the preview may have closed or may still be open. It is tapped away
    // only if it is there, since the bot gets no move while it covers the game, and a tap on the
    // bare board could count as play.
    if (device.Find("POWER_CARD_PREVIEW")) device.TapAt({0, 0});
    ASSERT_TRUE(bot.WaitForMove());
    EXPECT_FALSE(device.Find("DragIcon"));
    EXPECT_EQ(GameSession::Instance().GetTotalPowerUseCount(), 0);
}

TEST_F(LevelEndTest, ThePauseMenuSwitchesTheMusicAndQuitsOnlyAfterAsking) {
    Enter(FindLevel("ZONE_0/NORMAL/1"));
    device.Tap("Pause");
    device.Tap("PAUSE_GAME/Music");
    device.ExpectText("PAUSE_GAME/Music", Language::Get("ui_off"));
    device.Tap("PAUSE_GAME/Music");

    device.Tap("PAUSE_GAME/Confirm");
    device.Tap("YesNo/Cancel");
    // Cancel has to lead back to the pause menu, or this second Confirm would find nothing to tap.
    device.Tap("PAUSE_GAME/Confirm");
    device.Tap("YesNo/Confirm");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    // The time scale is shared by all scenes, so one changed by the pause and left that way would
    // carry on into the menu.
    EXPECT_FLOAT_EQ(Time::Scale(), 1);
}

TEST_F(LevelEndTest, TheDeadCanBeRevivedForGemsOrGiveUp) {
    const int price = Global::GameData->REVIVE_PRICE;
    // Enough for one revival and one gem short of a second: with a price of 50, 99 gems leave 49.
    Player().SetGem(2 * price - 1, /*relative=*/false);
    // The robot's 9999 health keeps the level from being won before the player has died twice.
    LevelBot bot = Enter(Shortened("ZONE_1/NORMAL/3", 9999));
    Alien& alien = *bot.Game().Board().m_alien;
    const auto die = [&] {
        // The poison does its harm when a turn passes, so the swipe is what kills. The lambda
        // returns once the offer is up, ready for an answer.
        alien.AddStatusEffect({STATUS_EFFECT_TYPE::POISON, 5, 9999}, false);
        bot.Swipe(DIRECTION::UP);
        device.WaitFor("REVIVE_PLAYER");
    };
    die();
    device.Tap("REVIVE_PLAYER/Confirm");
    device.WaitForGone("REVIVE_PLAYER");
    ASSERT_TRUE(bot.WaitForMove());
    EXPECT_EQ(alien.Health(), alien.MaxHealth());

    // One gem short: the offer stays, and nothing is taken.
    die();
    device.Tap("REVIVE_PLAYER/Confirm");
    device.ExpectText("MESSAGE_BOX", Language::Get("msg_no_gems", "Message"));
    device.Tap("MESSAGE_BOX/Ok");
    bot.DeclineRevive();
    device.WaitFor("GameOverInstruction");
    device.TapAt({0, 0});
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    Relaunch();
    EXPECT_EQ(Player().GetGem(), price - 1);
    // The player died twice, but the revived death is no loss: only the declined offer counts.
    EXPECT_EQ(SessionManager::Instance().GetTotalLevelLost(/*daily=*/false), 1);
}

TEST_F(LevelEndTest, ATimeLimitSellsMoreTurnsAndOtherwiseEndsWithTheRocket) {
    CatalogueLevel level = Shortened("DAILY/35-50/2", 9999);
    // One turn uses up the limit, and the robot's 9999 health rules out a win in it, so the first
    // PlayTurn must bring the offer.
    level.data->m_levelTurns = 1;
    LevelBot bot = Enter(level);
    bot.PlayTurn();
    device.Tap("REVIVE_PLAYER/Confirm");
    device.WaitForGone("REVIVE_PLAYER");

    int turns = 0;
    // WaitForMove answers false once the bot has no move left, which ends the count. The turns
    // played must equal the turns bought, neither one more nor one fewer.
    for (; bot.WaitForMove(); ++turns) bot.PlayTurn();
    EXPECT_EQ(turns, Global::GameData->DAILY_WORLD_EXTRA_TURNS);
    bot.DeclineRevive();
    device.WaitFor("GameOverInstruction");
    EXPECT_LE(bot.Game().Board().AllTiles().size(), 1U);
    // Stage 2 is reached with the daily level at 1, and losing it leaves that number as it was.
    EXPECT_EQ(Player().GetDailyEventLevel(), 1);
}

// The win's save carries its tickets: one save, whatever else the score screen does, and the ticket counts them once.
TEST_F(LevelEndTest, AnEventWinCountsItsTicketsInItsSave) {
    auto& event = EventLevelManager::Instance();
    ASSERT_TRUE(event.GetIsEventRunning());
    const CatalogueLevel level = Shortened("EVENT/" + event.GetEventId() + "/1");
    LevelBot bot = Enter(level);
    std::vector<std::string> writes;
    // Set after the level has been entered, so that writes made on the way in are not counted. The
    // default HttpFault lets each request go through; the lambda only notes those that are not
    // GET.
    parse::Http::Instance().SetInterceptor([&writes](const parse::HttpRequest& request) {
        if (request.method != "GET") writes.push_back(request.method + " " + request.url);
        return parse::HttpFault();
    });
    ASSERT_EQ(bot.PlayLevel(), LevelBot::Outcome::Won);
    device.Reach("END_GAME/Confirm");
    EXPECT_FALSE(device.Find("MESSAGE_BOX"));
    // ElementsAre allows exactly one entry: a second save, or a write to the ticket itself, would
    // fail here.
    EXPECT_THAT(writes, testing::ElementsAre(testing::HasSubstr("/users/")));

    const auto fetched = std::make_shared<ParseResult>();
    // Fetches the ticket again, so that the points compared are the server's and not a sum kept by
    // the client.
    event.Start(event.FetchEventTicket(fetched));
    device.WaitUntil([&] { return fetched->IsCompleted; }, "the ticket");
    EXPECT_EQ(event.GetEventTicketPoint(), level.data->m_ticketPoint);
}

}  // namespace
}  // namespace mv
