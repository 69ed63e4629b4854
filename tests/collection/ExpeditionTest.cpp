/*
 * These tests send aliens out on expeditions, move the server's clock to the end of a run instead
 * of waiting, and claim the loot. The launch and claim tests work through the screens and then
 * compare the player's record, the stored user row, or both. Two of them act as a second copy of
 * the game by sending requests of their own to the backend. The last one skips the screens and
 * measures the loot calculation directly on a local player.
 */
#include "account/TimeManager.h"
#include "collection/expeditions/Expedition.h"
#include "data/items/ShopNoticeData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "driver/Hands.h"
#include "driver/OtherPlayer.h"
#include "driver/Players.h"
#include "engine/widgets/Button.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "support/LocalPlayer.h"
#include "support/OnlineTest.h"
#include "support/Requests.h"

namespace mv {
namespace {

using parse::Json;
using testing::ElementsAre;

const ExpeditionData& Expedition(std::string_view id) {
    return *Global::ExpeditionCollectionData->GetExpeditionData(id);
}

class ExpeditionTest : public OnlineTest {
protected:
    // Starts from the main menu, which is why tests that have relaunched or want the screen built
    // anew go to that scene first.
    void OpenExpeditions() {
        device.Tap("AlienButton");
        device.Tap("ExpeditionButton");
    }
    // A tap on a slot toggles its alien, so a second call changes the crew chosen before instead
    // of starting a new one. Slot n holds alien n + 1: slot 1 is alien_2.
    void Choose(std::initializer_list<int> slots) {
        device.Tap("Choose");
        for (const int slot : slots) device.Tap(fmt::format("EXPEDITION_ASSIGN/Slot{}", slot));
        device.Tap("EXPEDITION_ASSIGN/Confirm");
        device.WaitForGone("EXPEDITION_ASSIGN");
    }
    void LaunchNeo() {
        OpenExpeditions();
        device.Tap("Craft0/Action");
        Choose({1});
        device.Tap("EXPEDITION_CRAFT/Confirm");
        device.WaitForGone("EXPEDITION_CRAFT");
    }
    bool CanLaunch() { return device.WaitFor("EXPEDITION_CRAFT").Child<Button>("Confirm").IsTouchable(); }
    static std::vector<std::string> Crew(const std::string& id) {
        std::vector<std::string> ids;
        for (const ExpeditionAlien& alien : Player().GetExpeditionAlienDict(id)) ids.push_back(alien.id);
        return ids;
    }
    // Needs a run under way, as the time is counted from its end: -10 is ten seconds before the
    // craft returns, 5 is five seconds after.
    static void SetClockToReturnOfNeo(double seconds) {
        TimeManager::Instance().SetServerDate(Player().GetExpeditionEndDate("neo") + TimeSpan::FromSeconds(seconds));
    }
};

TEST_F(ExpeditionTest, ALaunchAndItsLootAreBothThereAfterARestart) {
    LaunchNeo();
    // The last digit is left open, so any countdown from 00:59:50 to 00:59:59 passes, however long
    // the launch took to show.
    device.ExpectText("Craft0/Action", "00:59:5");
    Relaunch();
    ASSERT_EQ(Player().GetExpeditionState("neo"), EXPEDITION_STATE::PROGRESSING);
    EXPECT_THAT(Crew("neo"), ElementsAre("alien_2"));

    const int goldBefore = Player().GetGold();
    // Ten seconds are left, so the button is seen counting down and then offering the loot while
    // the screen stays open.
    SetClockToReturnOfNeo(-10);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    OpenExpeditions();
    device.ExpectText("Craft0/Action", Language::Get("ui_returning_in"));
    device.ExpectText("Craft0/Action", Language::Get("ui_claim_loot"));
    device.Tap("Craft0/Action");
    device.WaitFor("REWARD");
    const int goldAfter = Player().GetGold();
    // The loot varies, so only its minimum is certain here. The exact sum is then held against the
    // gold after a relaunch, which would show a loot lost or paid twice.
    EXPECT_GE(goldAfter, goldBefore + Expedition("neo").m_minCoinReward);

    Relaunch();
    EXPECT_EQ(Player().GetGold(), goldAfter);
    EXPECT_EQ(Player().GetExpeditionState("neo"), EXPEDITION_STATE::NEW);
    EXPECT_THAT(Crew("neo"), testing::IsEmpty());
}

TEST_F(ExpeditionTest, OnlyAFullCrewOfFreeAliensLaunchesAndCancellingForgetsIt) {
    LaunchNeo();
    device.Tap("Craft1/Action");
    // The first alien is in use, the second is away, and slot 12 is empty.
    Choose({0, 1, 12, 2, 3});
    EXPECT_THAT(Crew("trion"), ElementsAre("alien_3", "alien_4"));
    EXPECT_FALSE(CanLaunch());

    // Slot 2 is tapped a second time and lets alien_3 go, alien_4 stays from before, and slots 4
    // and 5 fill the crew of three. Slot 6 comes too late and is ignored.
    Choose({2, 4, 5, 6});
    EXPECT_THAT(Crew("trion"), ElementsAre("alien_4", "alien_5", "alien_6"));
    EXPECT_TRUE(CanLaunch());

    device.Back();
    EXPECT_THAT(Crew("trion"), testing::IsEmpty());
}

TEST_F(ExpeditionTest, ACraftThatIsBackBeforeItsCountdownEndsCannotBeSentAgain) {
    LaunchNeo();
    // The run is over by the clock, but the screen was opened earlier and the tap still leads to
    // the craft's own popup. Its launch button must be dead, or the crew on board would be sent
    // off with the loot unclaimed.
    SetClockToReturnOfNeo(5);
    device.Tap("Craft0/Action");
    EXPECT_FALSE(CanLaunch());
    device.Tap("EXPEDITION_CRAFT/Close");
    EXPECT_THAT(Crew("neo"), ElementsAre("alien_2"));
}

// Another copy of the game on the same login claimed the loot of the run that this copy claims too: the loot is paid
// once, and either copy's launch after its claim stands, without a box.
TEST_F(ExpeditionTest, ALootClaimedOnTwoCopiesIsPaidOnce) {
    LaunchNeo();
    SetClockToReturnOfNeo(10);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    const OtherPlayer copy = OtherPlayer::Me();
    const Json row = copy.Request("GET", "users/me");
    std::string runEnd = Player().GetExpeditionEndDate("neo").ToIso();
    // The claim's id is the end of the run without its punctuation. It has to be spelt as the game
    // spells it, or the two claims would not be taken for the same one.
    std::erase_if(runEnd, [](char c) { return c == ':' || c == '.' || c == '-'; });
    Json expeditions = row["Expedition"];
    // The other copy's new run differs from the first in its end, two hours later, and in its
    // crew, alien_3 instead of alien_2, so the checks below can tell which run survived.
    expeditions["neo"] = {{"state", EXPEDITION_STATE::PROGRESSING},
                          {"bonus", Json::array()},
                          {"cargo", {{"alien_3", 1}}},
                          {"end_time", (Player().GetExpeditionEndDate("neo") + TimeSpan::FromHours(2)).ToIso()}};
    const int gold = row["Gold"].get<int>() + 1000;
    // Gold, the new run and the claim's id go in one request, as a claim followed by a launch
    // would leave the row.
    copy.Request("PUT", "users/" + copy.Id(),
                 {{"Gold", gold},
                  {"Expedition", expeditions},
                  {"DailyClaimIds", {{"__op", "Add"}, {"objects", {"exp-neo-" + runEnd}}}}});

    OpenExpeditions();
    device.ExpectText("Craft0/Action", Language::Get("ui_claim_loot"));
    device.Tap("Craft0/Action");
    // The stored row is only worth reading once the save has finished and nothing is left to send.
    device.WaitUntil([&] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the claim's save");
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    // Exactly the other copy's gold: this copy's own loot is not added on top, neither in the row
    // nor in its own record.
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold);
    EXPECT_EQ(Player().GetGold(), gold);
    EXPECT_EQ(Player().GetExpeditionState("neo"), EXPEDITION_STATE::PROGRESSING);
    EXPECT_THAT(Crew("neo"), ElementsAre("alien_3"));
}

// This copy claims the loot and then starts a new day; a copy that read the row before the claim claims it too, after
// the new day: the server still finds the claim listed and refuses the repeat, so the loot is paid once.
TEST_F(ExpeditionTest, ALootClaimedBeforeANewDayIsRefusedToACopyThatHadNotSeenTheClaim) {
    LaunchNeo();
    SetClockToReturnOfNeo(10);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    const OtherPlayer copy = OtherPlayer::Me();
    const Json stale = copy.Request("GET", "users/me");
    // Taken before the claim, which sets the craft back to new.
    std::string runEnd = Player().GetExpeditionEndDate("neo").ToIso();
    std::erase_if(runEnd, [](char c) { return c == ':' || c == '.' || c == '-'; });

    OpenExpeditions();
    device.Tap("Craft0/Action");
    device.WaitUntil([&] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the claim's save");
    Player().StartNewDay(Player().GetLastLoginDate() + TimeSpan::FromDays(1));
    SaveRecord(device);
    // Read after the new day is saved, so that whatever the day itself changes is not mistaken for
    // a second loot.
    const int gold = StoredUser()->GetInt("Gold");

    // The sum is built on the gold from before the claim, as a copy with an old row would send it.
    // The refusal covers the whole request, so the gold in it is not written either.
    EXPECT_ANY_THROW(copy.Request("PUT", "classes/_User/" + copy.Id(),
                                  {{"Gold", stale["Gold"].get<int>() + 1000},
                                   {"DailyClaimIds", {{"__op", "Add"}, {"objects", {"exp-neo-" + runEnd}}}}}));
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold);
}

using ExpeditionLootTest = GameTest;

TEST_F(ExpeditionLootTest, TheBonusCountsOnlyWithEveryBonusAlienOnBoard) {
    const LocalPlayer player;
    // A copy, so that the reward lists can be changed without touching the shared expedition data.
    ExpeditionData trion = Expedition("trion");
    // Gold alone, of weight 1, so that the loot measures the capacity.
    trion.m_singleRewardIndexList = trion.m_otherRewardIndexList = {0};
    const AdRewardData& unit = Global::ExpeditionCollectionData->m_rewardWeightList.front();
    ASSERT_EQ(unit.m_totalCount, 1);

    for (const bool isComplete : {false, true}) {
        // Each loot is of a run of its own, which ends later than the one before.
        TimeManager::Instance().SetServerDate(TimeManager::Instance().GetCurrentDate() + TimeSpan::FromHours(1));
        std::vector<ExpeditionAlien> crew;
        for (const std::string& id : player->GetExpeditionBonusAliens("trion")) crew.push_back({id, 5});
        // Only one id is swapped. The crew keeps its size and its numbers, so any difference in
        // the loot comes from the missing bonus alien.
        if (!isComplete) crew.back().id = "somebody_else";
        player->SetExpeditionAliens("trion", crew);
        const int before = player->GetGold();

        const int shown = CollectExpeditionLoot(trion).m_gold;
        const int capacity = isComplete ? trion.GetTotalCapacity(10) : trion.GetBaseCapacity(10);
        // With one kind of reward of weight 1, each unit of capacity brings one reward: the
        // minimum plus capacity times its value. The total capacity counts for the full bonus
        // crew, the base capacity otherwise.
        EXPECT_EQ(shown, trion.m_minCoinReward + capacity * unit.m_rewardItem->Value);
        EXPECT_EQ(player->GetGold(), before + shown);
    }
}

}  // namespace
}  // namespace mv
