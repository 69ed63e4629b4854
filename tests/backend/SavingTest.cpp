/*
 * These tests drive a game on a test device against a backend and check what happens to the
 * player's record when writes of it succeed, fail or lose their answer. A typical case changes the
 * player through ParseManager, spoils PUT requests to "users", starts a save, and then answers the
 * message box. The outcome is read from the result object that the save fills in and from the
 * record as the server stores it. Spoiling stays in force until StopSpoiling, so a test lifts it
 * before the retry that is meant to succeed. The last test needs no device and checks only how
 * version strings compare.
 */
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "backend/RecordColumns.h"
#include "collection/shop/IAPManager.h"
#include "data/cards/PowerCardFactory.h"
#include "data/levels/LevelData.h"
#include "driver/OtherPlayer.h"
#include "driver/Players.h"
#include "driver/WriteWatch.h"
#include "engine/platform/Files.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "parse/Query.h"
#include "support/GameTest.h"
#include "support/RawRecord.h"
#include "support/Requests.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// Shared steps for the save tests. Save returns while its routine may still be waiting on a
// message box, whereas Run returns only once its routine has ended, so a case that expects a retry
// box has to use Save or start the routine itself.
class Saving : public GameTest {
protected:
    static ParseManager& Player() { return ParseManager::Instance(); }

    // Plain saves use the default ParseResult; queries name a richer type, such as
    // ParseQueryLevelResult, to get their data back as well.
    template <class Result = ParseResult>
    static std::shared_ptr<Result> NewResult() {
        return std::make_shared<Result>();
    }

    // Gives the save five steps and hands back its result whether or not it has finished. Callers
    // that expect success after a retry must wait on IsCompleted or Success themselves, as the
    // result is shared with the running routine and is filled in later.
    std::shared_ptr<ParseResult> Save() {
        WriteWatch::End();
        const auto result = NewResult();
        Player().Start(Player().SaveUser(result));
        device.Step(5);
        return result;
    }

    // Blocks until the routine is no longer running, so its result can be read on the next line. A
    // routine held up by an unanswered retry box would not get there.
    void Run(Routine routine) {
        WriteWatch::End();
        const RoutineHandle running = Player().Start(std::move(routine));
        device.WaitUntil([&] { return !running.IsRunning(); }, "the routine");
    }

    // Compares the box with the localised text for the key, so the check holds in whatever
    // language the test runs.
    void ExpectBox(const char* key) { device.ExpectText("MESSAGE_BOX", Language::Get(key, "Message")); }
};

// Every column and dictionary entry of a saved record declares how two copies' changes to it merge: a veteran's holds
// none other, and a save of one that declares nothing is a fault of the game's, in the log.
TEST_F(Saving, EverySavedColumnAndEntryDeclaresItsMergeRule) {
    StartAsVeteran(device);
    EXPECT_THAT(FindUndeclaredRules(OtherPlayer::Me().Request("GET", "users/me")), testing::IsEmpty());

    // Past the record's checked writes, which would not build with them.
    RawRecord().Edit("DataDict")["lvl_zone_9_rare"] = parse::Json::array();
    // Neither this entry nor the null one below has a declared rule, and a null value does not
    // excuse an entry from being reported. The empty level list above is declared, so the log must
    // hold exactly two errors.
    RawRecord().Edit("DataDict")["lucky_number"] = 7;
    RawRecord().Edit("TimeDict")["last_lucky_day"] = nullptr;
    SaveRecord(device);
    EXPECT_THAT(log.TakeErrors(), testing::UnorderedElementsAre(testing::HasSubstr("DataDict/lucky_number"),
                                                                testing::HasSubstr("TimeDict/last_lucky_day")));
    // Gold and username are declared and so are not named; only Mood is left.
    EXPECT_THAT(FindUndeclaredRules({{"Mood", "glad"}, {"Gold", 1}, {"username", "nova"}}),
                testing::ElementsAre("Mood"));
}

TEST_F(Saving, OneRetryCompletesEveryFailedSaveAndCountsNothingTwice) {
    StartAsVeteran(device);
    SaveRecord(device);
    const auto before = StoredUser();
    // Taken right after a completed save, so the play time added by the later saves can be
    // measured against the clock from here.
    const DateTime start = DateTime::Now();
    device.Wait(6);

    // The answer is lost, so the game cannot tell whether the write went in. Sending it again must
    // therefore not add the card, take the 30 spirit or count the play time a second time.
    Spoil("PUT", "users", AnswerLost());
    const auto purchase = NewResult();
    const PowerCardPtr card = PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::RARE, POWER_CARD_COLOR::RED);
    Player().Start(Player().GainPowerCards({card}, 30, /*isSpirit=*/true, purchase));
    // This second save fails while the purchase's save is still unanswered, and the two must share
    // one box instead of stacking two.
    const auto second = Save();
    ExpectBox("msg_error_parse_retry");
    EXPECT_EQ(PopupManager::Current().PopupCount(), 1);

    // An unreadable answer counts as a failure too: the first Confirm must leave both results
    // open, and the next one completes them together.
    Spoil("PUT", "users", Rubbish());
    device.Tap("MESSAGE_BOX/Confirm");
    device.Wait(1);
    EXPECT_FALSE(purchase->IsCompleted || second->IsCompleted);
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitUntil([&] { return purchase->Success && second->Success; }, "both saves");

    const auto after = StoredUser();
    EXPECT_EQ(after->Get("CardInventory").size(), before->Get("CardInventory").size() + 1);
    EXPECT_EQ(after->GetInt("Spirit"), before->GetInt("Spirit") - 30);
    // The stored total is in minutes, so the tolerance of 0.01 is 0.6 seconds.
    EXPECT_NEAR(after->GetDouble("TotalPlayTime") - before->GetDouble("TotalPlayTime"),
                (DateTime::Now() - start).TotalMinutes(), 0.01);
}

TEST_F(Saving, ASlowSaveOutlivesItsStarterAndItsRetryBoxOutlivesTheScene) {
    StartAsVeteran(device);
    parse::HttpFault slowFailure = NoConnection();
    // Delays the failure so that it arrives after the node that started the save has been
    // destroyed.
    slowFailure.delayPolls = 20;
    Spoil("PUT", "users", slowFailure);
    Player().SetGold(123, /*relative=*/false);
    Node& starter = Scenes::Active().Add();
    starter.Start(Player().SaveUser());
    starter.Destroy();
    ExpectBox("msg_error_parse_retry");

    StopSpoiling();
    // The box must survive the change of scene, since its Confirm is still what sends the gold of
    // 123.
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    device.Tap("MESSAGE_BOX/Confirm");
    device.Step(5);
    EXPECT_EQ(StoredUser()->GetInt("Gold"), 123);
}

TEST_F(Saving, ABackendThatDiesOffersARetryAndOneThatRefusesDoesNot) {
    Backend backend;
    StartAsVeteran(device, "Nova", backend);
    backend.Stop();
    Player().SetGem(7, /*relative=*/false);
    const auto result = Save();
    ExpectBox("msg_error_parse_retry");
    backend.Start();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitUntil([&] { return result->Success; }, "the retry");
    EXPECT_EQ(StoredUser()->GetInt("Gem"), 7);

    // A backend that answers that it is busy is as one that cannot be reached.
    for (const parse::HttpFault& fault : {NoConnection(), Busy()}) {
        SCOPED_TRACE(fault.answer->body);
        // In maintenance the failed save leads to a box with Ok in place of a retry, and Ok takes
        // the player back to the main menu.
        backend.Operate({"maintenance", "--on"});
        Spoil("PUT", "users", fault);
        device.WaitForGone("MESSAGE_BOX");
        EXPECT_FALSE(Save()->IsCompleted);
        ExpectBox("msg_error_parse");
        StopSpoiling();
        backend.Operate({"maintenance", "--off"});
        device.Tap("MESSAGE_BOX/Ok");
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }

    backend.Operate({"version", "--current", "9.0.0", "--oldest", "9.0.0"});
    // Every poll starts another save, because the new oldest version may not be enforced at once;
    // the wait ends at the first save left uncompleted.
    device.WaitUntil([&] { return !Save()->IsCompleted; }, "the backend to notice", 600);
    ExpectBox("msg_update_game");
}

TEST_F(Saving, DecliningTheRetryRestartsFromTheLastSavedRecord) {
    StartAsVeteran(device);
    const int savedGold = Player().GetGold();
    Player().SetGold(1, /*relative=*/false);
    Player().SetExp(999, /*relative=*/false);
    Spoil("PUT", "users", Refusal(1));
    // The result is dropped on purpose: what matters is that the unsaved gold of 1 and experience
    // of 999 are gone after the restart.
    Save();
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Cancel");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Player().GetGold(), savedGold);
    EXPECT_EQ(Player().GetExp(), 0);
}

// The back key is no answer to a retry: the box goes, the game goes on with the play it would have saved, and the next
// save takes that play along. A win whose save failed, then a purchase whose save failed too.
TEST_F(Saving, TheBackKeyPutsARetryAsideAndTheNextSaveTakesItsPlayAlong) {
    StartAsVeteran(device);
    const int gold = Player().GetGold();
    const int gems = Player().GetGem();
    Spoil("PUT", "users", NoConnection());
    Player().SetGold(300, /*relative=*/true);
    const auto win = Save();
    ExpectBox("msg_error_parse_retry");
    device.Back();
    device.WaitForGone("MESSAGE_BOX");
    device.Wait(1);
    EXPECT_EQ(Player().GetGold(), gold + 300) << "the game restarted";
    Player().SetGem(-1, /*relative=*/true);
    Save();
    ExpectBox("msg_error_parse_retry");
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("MESSAGE_BOX");
    // The first save's result is completed by the later retry, so whoever waited on the win is
    // still answered.
    device.WaitUntil([&] { return win->IsCompleted; }, "the win's save, with the purchase's");
    EXPECT_TRUE(win->Success);
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold + 300);
    EXPECT_EQ(StoredUser()->GetInt("Gem"), gems - 1);
}

// A purchase waits for its save behind the busy indicator, from a manager that outlives the restart.
TEST_F(Saving, ARestartAnswersTheSavesItDropsAndSoTakesTheBusyIndicatorAway) {
    StartAsVeteran(device);
    const auto result = NewResult();
    Spoil("PUT", "users", NoConnection());
    IAPManager::Instance().Start(SaveBehindBusy(result));
    ExpectBox("msg_error_parse_retry");
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Cancel");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    // Completed without success: a dropped save must still be answered, or the routine waiting
    // behind the busy indicator would never end.
    EXPECT_TRUE(result->IsCompleted && !result->Success);
    { const BusyScope busy; }
    EXPECT_FALSE(LoadingManager::Instance().IsProgressing());
}

TEST_F(Saving, LevelsAreFoundByTheirPlaceAndAMissingOneFails) {
    StartAsVeteran(device);
    // The same result object serves each query below, so a query has to overwrite what the one
    // before it left there.
    const auto level = NewResult<ParseQueryLevelResult>();
    Run(Player().QueryLevelData(ZONE_TYPE::ZONE_2, ZONE_DIFFICULTY_TYPE::HARD, 7, level));
    ASSERT_TRUE(level->LevelData);
    EXPECT_EQ(level->LevelData->m_levelIndex, 7);
    for (const int playerLevel : {1, 50}) {
        Run(Player().QueryDailyEvent(playerLevel, level));
        EXPECT_TRUE(level->LevelData && level->LevelData->m_levelType == LEVEL_TYPE::DAILY);
    }
    Run(Player().QueryColorEvent(level));
    EXPECT_TRUE(level->LevelData && level->LevelData->m_levelType == LEVEL_TYPE::COLOR);

    // The server answered, so the connection is not at fault.
    Run(Player().QueryLevelData(ZONE_TYPE::ZONE_0, ZONE_DIFFICULTY_TYPE::NORMAL, 500, level));
    // The level data left by the colour event must have been cleared as well, not just the success
    // flag.
    EXPECT_FALSE(level->Success || level->LevelData);
    ExpectBox("msg_level_damaged");
}

// A promotion code is used up by the save of the record, in its one write, and only once: while that save fails, the
// code stays unused, and a save whose answer was lost is no second use.
TEST_F(Saving, APromoCodeIsUsedUpOnceByTheSaveOfTheRecord) {
    StartAsVeteran(device);
    const std::string code = parse::NewGuid();
    const ServerAccess& server = DeploymentSettings::Current().production;
    // Creating a code takes the master key, which is read from the test backend's own settings
    // file.
    const parse::Json secrets = parse::ParseJson(Files::Read(device.GetBackend().Home() / "backend.json").value());
    Finished(parse::Http::Instance().Send(
        {"POST",
         server.url + "classes/PromoCode",
         {"X-Parse-Application-Id: " + server.appId, "X-Parse-Master-Key: " + parse::ToString(secrets["masterKey"]),
          "Content-Type: application/json"},
         parse::WriteJson({{"CodeId", code}, {"CodeState", 0}})}));
    // Asks the server directly and gives -1 when no such code exists, which keeps a missing code
    // apart from an unused one, 0.
    const auto stateOfCode = [&] {
        const auto found = Finished(parse::Query("PromoCode").WhereEqualTo("CodeId", code).FirstOrNone());
        return found.Result() ? found.Result()->GetInt("CodeState") : -1;
    };
    const auto redeem = [&](const std::string& id) {
        const auto result = NewResult();
        Run(Player().RedeemPromoCode(id, result));
        return result->Success;
    };

    EXPECT_FALSE(redeem("unknown"));
    SaveRecord(device);
    Spoil("PUT", "users", NoConnection());
    // Started without Run, which would wait for a routine that is held up by the retry box.
    const auto failed = NewResult();
    Player().Start(Player().RedeemPromoCode(code, failed));
    ExpectBox("msg_error_parse_retry");
    EXPECT_EQ(stateOfCode(), 0);
    // The save goes in, though its answer is lost on the way.
    Spoil("PUT", "users", AnswerLost());
    device.Tap("MESSAGE_BOX/Confirm");
    ExpectBox("msg_error_parse_retry");
    // The server already has the code at 2 while the game still shows a failure. The next Confirm
    // repeats that write and must succeed, although a fresh redemption of the same code is refused
    // at the end.
    device.WaitUntil([&] { return stateOfCode() == 2; }, "the code used up");
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitUntil([&] { return failed->IsCompleted; }, "the redeeming save");
    EXPECT_TRUE(failed->Success);
    EXPECT_FALSE(redeem(code));
}

TEST(Versions, AreComparedAsFarAsTheReferenceGoes) {
    const LogWatch log;
    for (const char* older : {"2.11.2", "2.9.9", "2.11", "1.99.99", ""}) {
        EXPECT_TRUE(ParseManager::IsNewerVersionOrEqualsTo(older)) << older;
    }
    for (const char* newer : {"2.11.3", "2.12", "3", "2.11.2.1"})
        EXPECT_FALSE(ParseManager::IsNewerVersionOrEqualsTo(newer)) << newer;
}

}  // namespace
}  // namespace mv
