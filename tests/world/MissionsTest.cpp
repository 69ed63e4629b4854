/*
 * Checks daily missions and quests: which statistic each goal reads, when a goal is completed,
 * claimed and offered again, and that a reward is paid once even when two copies of the game share
 * a login. Statistics are written straight into the player's record, and a check by the manager or
 * a return to the map turns them into statuses. The rules tests work on goal tables of their own,
 * while the popup tests tap real claims against a backend whose clock they can move. There the
 * stored record decides, so many checks come after a save or a restart.
 */
#include "WorldTest.h"
#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "data/missions/AchievementBase.h"
#include "driver/OtherPlayer.h"
#include "driver/Programs.h"
#include "engine/widgets/ToggleGroup.h"
#include "support/LocalPlayer.h"
#include "support/RawRecord.h"
#include "support/Requests.h"
#include "ui/widgets/NotificationManager.h"
#include "world/missions/AchievementManager.h"
#include "world/missions/AchievementProgress.h"
#include "world/missions/PopupAchievementUI.h"

namespace mv {
namespace {

using enum ACHIEVEMENT_STATUS;

AchievementManager& Missions() { return AchievementManager::Instance(); }
// Sets a statistic, of the whole game and of the day, as the record holds it, whatever its rule.
void Count(const std::string& key, int value) {
    RawRecord().Edit("TotalSessionDict")[key] = value;
    RawRecord().Edit("DailySessionDict")[key] = value;
}

// A goal with those options switched on.
template <class Goal, class... Options>
std::shared_ptr<AchievementBase> Make(Options... options) {
    // The options are pointers to bool members of the goal. Each one passed is set to true; with
    // none passed the goal keeps its defaults.
    const auto goal = std::make_shared<Goal>();
    ((goal.get()->*options = true), ...);
    return goal;
}

// Runs on tables of its own.
class MissionRulesTest : public GameTest {
protected:
    // Puts the game's own tables aside and leaves empty ones in their place; the same swap in the
    // destructor brings them back for the tests that follow.
    MissionRulesTest() { SwapTables(); }
    ~MissionRulesTest() override { SwapTables(); }

    template <class Goal>
    AchievementBase& Add(bool isDaily, const std::string& id, const std::vector<int>& values) {
        const auto goal = Make<Goal>();
        goal->m_id = id;
        goal->m_isDaily = isDaily;
        goal->m_valueList = values;
        goal->m_totalLevels = static_cast<int>(values.size());
        // Each tier pays as many gems as its target value, so the Value of a claimed reward shows
        // which tier was paid.
        for (const int value : values) goal->m_rewardItemList.push_back(ShopItem::Create(SHOP_ITEM_TYPE::GEM, value));
        // The table shares ownership of the goal, so the returned reference stays valid when later
        // additions make the vector grow.
        return *(isDaily ? GameTables::DailyMissionList : GameTables::QuestList).emplace_back(goal);
    }

    static int Badge(NOTIF_TYPE type) { return NotificationManager::Instance().GetCacheValue(type); }

    LocalPlayer player;

private:
    void SwapTables() {
        GameTables::DailyMissionList.swap(m_daily);
        GameTables::QuestList.swap(m_quests);
    }

    std::vector<std::shared_ptr<AchievementBase>> m_daily;
    std::vector<std::shared_ptr<AchievementBase>> m_quests;
};

TEST_F(MissionRulesTest, EachGoalReadsItsOwnStatistic) {
    using Tile = AchievementTileDestroyed;
    using Hatch = AchievementAlienHatch;
    const std::vector<std::pair<std::string, std::shared_ptr<AchievementBase>>> cases{
        {"top_combo", Make<AchievementCombo>()},
        {"total_combo", Make<AchievementCombo>(&AchievementCombo::m_isAccumulated)},
        {"total_combo_count", Make<AchievementCombo>(&AchievementCombo::m_isByCount)},
        {"top_all_tile", Make<Tile>()},
        {"all_tile", Make<Tile>(&Tile::m_isAccumulated)},
        {"top_tile_0", Make<Tile>(&Tile::m_isSpecificTile)},
        {"total_tile_0", Make<Tile>(&Tile::m_isSpecificTile, &Tile::m_isAccumulated)},
        {"total_level_00", Make<AchievementLevelComplete>()},
        {"total_card_imbue", Make<AchievementCardImbue>()},
        {"top_card_imbue_level", Make<AchievementCardImbue>(&AchievementCardImbue::m_isImbueLevel)},
        {"total_card_upgrade", Make<AchievementCardUpgrade>()},
        {"top_card_upgrade_level", Make<AchievementCardUpgrade>(&AchievementCardUpgrade::m_isUpgradeLevel)},
        {"total_alien_upgrade", Make<AchievementAlienUpgrade>()},
        {"top_alien_level", Make<AchievementAlienUpgrade>(&AchievementAlienUpgrade::m_isAlienLevel)},
        {"total_alien_hatch", Make<Hatch>()},
        {"top_alien_star", Make<Hatch>(&Hatch::m_isAlienStar)},
        {"total_alien_type", Make<Hatch>(&Hatch::m_isDifferentAlien)},
        {"top_power_use", Make<AchievementPowerUse>()},
        {"total_power_use", Make<AchievementPowerUse>(&AchievementPowerUse::m_isAccumulated)},
        {"total_spirit_sent", Make<AchievementSpirit>()},
        {"total_spirit_received", Make<AchievementSpirit>(&AchievementSpirit::m_isReceived)},
        {"total_daily_event", Make<AchievementDailyEventComplete>()},
        {"total_monster_kill", Make<AchievementMonsterKill>()},
        {"total_inv_upgrade", Make<AchievementInventorySlot>(&AchievementInventorySlot::m_isByCount)},
        {"total_daily_mission", Make<AchievementDailyMissionComplete>()},
        {"total_friends", Make<AchievementInviteFriend>()},
        {"total_card_disenchant", Make<AchievementCardDisenchant>()},
        {"top_melee_damage", Make<AchievementHitRobot>()},
        {"end_mana_depleted", Make<AchievementMana>(&AchievementMana::m_isManaDepleted)},
        {"total_level_lost", Make<AchievementLevelLost>()},
        {"total_speed_rewards", Make<AchievementSpeedReward>()},
    };
    // All statistics are set before the first is read, each to a different number: top_combo to
    // 100, total_combo to 101 and so on. A goal that read another's key would therefore return the
    // wrong number.
    for (int value = 100; const auto& [key, goal] : cases) Count(key, value++);
    for (int value = 100; const auto& [key, goal] : cases) EXPECT_EQ(GetCurrentProgress(*goal), value++) << key;
}

TEST_F(MissionRulesTest, TheLastDailyMissionCompletesTheSetInTheSamePass) {
    // Stands in the table before the mission it waits for, so a single run through the list in
    // order would check it too early.
    AchievementBase& all = Add<AchievementDailyMissionComplete>(true, "all", {1});
    Add<AchievementLevelLost>(true, "lose", {2});
    const AchievementBase& quest = Add<AchievementDailyMissionComplete>(false, "sets", {1});
    Count("total_level_lost", 2);
    Missions().CheckAllAchievements();
    EXPECT_EQ(player->GetDailyMissionStatus("all"), COMPLETED);
    // Both daily missions are now completed and unclaimed.
    EXPECT_EQ(Badge(NOTIF_TYPE::DAILY_COMPLETE), 2);

    EXPECT_NE(Missions().Claim(all), nullptr);
    // Claiming the set moves the quest on at once, without another check.
    EXPECT_EQ(quest.m_status, COMPLETED);
    Missions().CheckAllAchievements();
    EXPECT_EQ(Missions().Claim(all), nullptr);
    // What remains is the unclaimed mission \"lose\" and the quest. The set, claimed, isn't
    // revived by the second check.
    EXPECT_EQ(Badge(NOTIF_TYPE::ALL_ACHIEVEMENTS), 2);
}

TEST_F(MissionRulesTest, YesterdaysMissionStillPaysAndThenRunsAgain) {
    AchievementBase& lose = Add<AchievementLevelLost>(true, "lose", {2});
    const AchievementBase& all = Add<AchievementDailyMissionComplete>(true, "all", {1});
    Count("total_level_lost", 2);
    Missions().CheckDailyAchievement(lose);
    // The statuses are loaded again after the day has turned, so the manager sees the mission as
    // one left over from the day before.
    player->RefreshNewDay();
    Missions().InitCompletedAchievementList(false);
    Missions().CheckAllAchievements();
    // A mission completed yesterday doesn't count towards today's set.
    EXPECT_EQ(all.m_status, NONE);
    EXPECT_EQ(Badge(NOTIF_TYPE::DAILY_COMPLETE), 1);

    EXPECT_NE(Missions().Claim(lose), nullptr);
    // The late claim ends in NONE and not in CLAIMED, because the mission is already running for
    // the new day. It isn't completed again either, as yesterday's count of 2 no longer applies.
    EXPECT_EQ(player->GetDailyMissionStatus("lose"), NONE);
    EXPECT_FALSE(Missions().CheckDailyAchievement(lose));
}

TEST_F(MissionRulesTest, AQuestPaysEachTierOnce) {
    AchievementBase& quest = Add<AchievementLevelLost>(false, "lose", {1, 5, 20});
    // A count of 6 passes the tiers of 1 and 5 together. Each claim pays one tier, and the third
    // finds nothing, as 6 is short of 20.
    Count("total_level_lost", 6);
    Missions().CheckAllAchievements();
    EXPECT_EQ(Missions().Claim(quest)->Value, 1);
    EXPECT_EQ(Missions().Claim(quest)->Value, 5);
    EXPECT_EQ(Missions().Claim(quest), nullptr);

    Count("total_level_lost", 20);
    Missions().CheckAchievementsByType(ACHIEVEMENT_TYPE::LEVEL_LOST);
    EXPECT_EQ(Missions().Claim(quest)->Value, 20);
    EXPECT_EQ(player->GetQuestStatus("lose"), CLAIMED);
    // The level counts the tiers paid, so 3 means that the quest is finished.
    EXPECT_EQ(player->GetQuestLevel("lose"), 3);
}

// It moves the server's clock, so it needs a backend of its own.
class MissionsPopupTest : public WorldTest {
protected:
    void SetUp() override { StartAsVeteran(device, "Nova", backend); }

    Backend backend;
};

TEST_F(MissionsPopupTest, AClaimIsSavedAndTheNextDayOpensTheMissionAgain) {
    Count("total_monster_kill", 1000);
    // The statistic was written behind the game's back; entering the map again is what turns it
    // into a completed mission.
    ReenterMap();
    // The result of the search is dereferenced directly, so the count above must be high enough to
    // complete at least one daily mission.
    const auto mission = *std::ranges::find(GameTables::DailyMissionList, COMPLETED, &AchievementBase::m_status);
    const int gold = Player().GetGold();
    device.Tap("AchievementButton");
    device.Tap("ACHIEVEMENT/Claim");
    DismissReward();
    device.ExpectText("ACHIEVEMENT/Claim", "Claimed");

    Relaunch();
    EXPECT_EQ(Player().GetGold(), gold + mission->GetRewardItem()->Value);
    // The mission is looked up by its id again, as the restart may have replaced the goal held
    // here.
    EXPECT_EQ(Missions().FindDailyAchievement(mission->m_id)->m_status, CLAIMED);

    backend.Operate({"clock", "--days", "1"});
    Relaunch();
    EXPECT_EQ(Missions().FindDailyAchievement(mission->m_id)->m_status, NONE);
    // The progress starts from zero as well; a status reset alone would let the old count complete
    // the mission again.
    EXPECT_EQ(Missions().FindDailyAchievement(mission->m_id)->m_cacheProgress, 0);
}

TEST_F(MissionsPopupTest, AQuestsTierIsSavedAndOutlastsTheDay) {
    Count("total_speed_rewards", 5);
    ReenterMap();
    device.Tap("AchievementButton");
    Get<ToggleGroup>("ACHIEVEMENT/Tabs").Select(ToInt(ACHIEVEMENT_MENU_VIEW_TYPE::QUEST));
    const auto quest = GameTables::QuestList.front();
    ASSERT_EQ(quest->m_status, COMPLETED);
    device.Tap("ACHIEVEMENT/Claim");
    DismissReward();

    backend.Operate({"clock", "--days", "1"});
    Relaunch();
    // Unlike a daily mission, the quest keeps its paid tier when the day turns.
    EXPECT_EQ(Missions().FindQuestAchievement(quest->m_id)->m_level, 1);
}

// Another copy of the game on the login saved first: it claimed the same quest, or moved another quest on. This copy's
// claim pays once over both, and the quest, claimed, is never claimable again.
class QuestOnTwoCopies : public MissionsPopupTest, public testing::WithParamInterface<bool> {};

TEST_P(QuestOnTwoCopies, IsPaidOnceAndStaysClaimed) {
    const bool claimedThere = GetParam();
    // Only the first quest, of one tier, is there to claim.
    const auto quest = GameTables::QuestList.front();
    ASSERT_EQ(quest->m_totalLevels, 1);
    ASSERT_EQ(quest->GetRewardItem()->ItemType, SHOP_ITEM_TYPE::GEM);
    // Every other quest is set as claimed with all its tiers paid, which leaves a single reward to
    // claim and makes the gem count unambiguous.
    for (const auto& other : GameTables::QuestList) {
        Player().SetQuestStatus(other->m_id, other == quest ? COMPLETED : CLAIMED);
        Player().SetQuestLevel(other->m_id, other == quest ? 0 : other->m_totalLevels);
    }
    // The server and the restarted game now agree, so what differs later comes from the other copy
    // alone.
    SaveRecord(device);
    Relaunch();
    const int gems = StoredUser()->GetInt("Gem");
    const int reward = quest->GetRewardItem()->Value;
    parse::ObjectPtr theirs = StoredUser();
    parse::Json changes = parse::Json::object();
    if (claimedThere) {
        // The stored dictionary is edited and sent back whole, so the other quests keep their
        // statuses. A claim by the other copy also brings its gems, its tier and its notice, just
        // as a real one would.
        theirs->Edit("DoneQuestDict")[quest->m_id] = CLAIMED;
        theirs->Edit("QuestLevelDict")[quest->m_id] = 1;
        changes = {{"Gem", gems + reward},
                   {"Notices", {{"__op", "Add"}, {"objects", {quest->m_id + "-1"}}}},
                   {"QuestLevelDict", theirs->Get("QuestLevelDict")}};
    } else {
        theirs->Edit("DoneQuestDict")[GameTables::QuestList.back()->m_id] = COMPLETED;
    }
    changes["DoneQuestDict"] = theirs->Get("DoneQuestDict");
    const OtherPlayer copy = OtherPlayer::Me();
    // Sent past this game, whose memory stays as it was and knows nothing of the change when it
    // claims.
    copy.Request("PUT", "users/" + copy.Id(), changes);

    device.Tap("AchievementButton");
    Get<ToggleGroup>("ACHIEVEMENT/Tabs").Select(ToInt(ACHIEVEMENT_MENU_VIEW_TYPE::QUEST));
    device.Tap("ACHIEVEMENT/Entry0/Claim");
    // The reward is shown only if this copy's claim is the one that pays.
    if (!claimedThere) DismissReward();
    device.WaitUntil([] { return !Player().User().IsBusy(); }, "the claim's save");
    device.Wait(1);
    EXPECT_FALSE(Shows("MESSAGE_BOX"));
    // The same sum in both cases: either the other copy paid or this one did, but not both.
    EXPECT_EQ(StoredUser()->GetInt("Gem"), gems + reward);
    EXPECT_EQ(parse::At(StoredUser()->Get("DoneQuestDict"), quest->m_id), CLAIMED);
    EXPECT_EQ(parse::At(StoredUser()->Get("QuestLevelDict"), quest->m_id), 1);
    Relaunch();
    EXPECT_EQ(Player().GetGem(), gems + reward);
    EXPECT_EQ(Missions().FindQuestAchievement(quest->m_id)->m_status, CLAIMED);
}

INSTANTIATE_TEST_SUITE_P(OtherCopy, QuestOnTwoCopies, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ClaimedItToo" : "ReachedAnother"); });

// Another game on the login claims a daily mission that this one shows reached, while this one claims it too: after
// it (online), or before it with its save going in after (offline). The mission pays once, the game that paid shows
// the reward, and every copy holds it claimed.
class DailyMissionOnTwoCopies : public MissionsPopupTest, public testing::WithParamInterface<bool> {};

TEST_P(DailyMissionOnTwoCopies, IsPaidOnce) {
    const bool isOffline = GetParam();
    Count("total_monster_kill", 1000);
    ReenterMap();
    const auto mission = *std::ranges::find(GameTables::DailyMissionList, COMPLETED, &AchievementBase::m_status);
    ASSERT_EQ(mission->GetRewardItem()->ItemType, SHOP_ITEM_TYPE::GOLD);
    // The completed mission must be on the server before the other copy starts, or that copy would
    // have nothing to claim.
    SaveRecord(device);
    const int gold = StoredUser()->GetInt("Gold");
    const int reward = mission->GetRewardItem()->Value;
    const auto claimHere = [&] {
        device.Tap("AchievementButton");
        device.Tap("ACHIEVEMENT/Claim");
    };
    if (isOffline) {
        // Makes the save fail, so the claim exists in this game only, and the message box stays
        // open while the other copy plays.
        Spoil("PUT", "users", NoConnection());
        claimHere();
        device.WaitFor("MESSAGE_BOX");
    }
    // The other copy waits for its reward and a second more, which gives its save time to arrive
    // before it closes.
    PlayAnotherCopy(device.Home(), backend.SettingsFile(),
                    {"tap AchievementButton", "tap ACHIEVEMENT/Claim", "wait-for REWARD", "wait 1"});
    ASSERT_EQ(StoredUser()->GetInt("Gold"), gold + reward);
    if (isOffline) {
        // The connection has to be back before Confirm sends the held save again.
        StopSpoiling();
        device.Tap("MESSAGE_BOX/Confirm");
    } else {
        claimHere();
    }
    // Waiting for busy alone isn't enough: a record can be idle between two saves and still hold
    // unsaved changes.
    device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the claim's save");
    device.Wait(1);
    EXPECT_FALSE(Shows("MESSAGE_BOX"));
    // This game's claim came second, so it must not show a reward that it didn't pay.
    EXPECT_FALSE(Shows("REWARD"));
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold + reward);
    EXPECT_EQ(Player().GetGold(), gold + reward);
    EXPECT_EQ(parse::At(StoredUser()->Get("DoneDailyDict"), mission->m_id), CLAIMED);
    Relaunch();
    EXPECT_EQ(Player().GetGold(), gold + reward);
    EXPECT_EQ(Missions().FindDailyAchievement(mission->m_id)->m_status, CLAIMED);
}

INSTANTIATE_TEST_SUITE_P(OtherCopy, DailyMissionOnTwoCopies, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Offline" : "Online"); });

// This game claims a reached daily mission offline, and another game on the login claims it too: before the day turns,
// or on the new day, as still to claim from the day before. That game starts the new day before this one's save goes
// in: the mission pays once.
class DailyMissionAcrossANewDay : public MissionsPopupTest, public testing::WithParamInterface<bool> {};

TEST_P(DailyMissionAcrossANewDay, IsPaidOnce) {
    const bool isClaimedThereOnTheNewDay = GetParam();
    Count("total_monster_kill", 1000);
    ReenterMap();
    const auto mission = *std::ranges::find(GameTables::DailyMissionList, COMPLETED, &AchievementBase::m_status);
    SaveRecord(device);
    // The claim is made on the old day but can't be saved, so its save goes in after the day has
    // turned.
    Spoil("PUT", "users", NoConnection());
    device.Tap("AchievementButton");
    device.Tap("ACHIEVEMENT/Claim");
    device.WaitFor("MESSAGE_BOX");

    const std::vector<std::string> claim = {"tap AchievementButton", "tap ACHIEVEMENT/Claim", "wait-for REWARD",
                                            "wait 1"};
    // Runs before the clock moves, so the other copy claims on the same day as this one.
    if (!isClaimedThereOnTheNewDay) PlayAnotherCopy(device.Home(), backend.SettingsFile(), claim);
    backend.Operate({"clock", "--days", "1"});
    // The new day's start gives the VIP's reward there first.
    std::vector<std::string> newDay = {"wait-for SHOP_NOTICE", "back", "wait-gone SHOP_NOTICE"};
    // The claim follows the start of the new day, where the mission is still open from the day
    // before.
    if (isClaimedThereOnTheNewDay) newDay.insert(newDay.end(), claim.begin(), claim.end());
    PlayAnotherCopy(device.Home(), backend.SettingsFile(), newDay);
    // Read after the other copy has been paid and has taken the new day's reward, so this game's
    // late save must not change it at all.
    const int gold = StoredUser()->GetInt("Gold");
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitUntil([] { return !Player().User().IsBusy() && !Player().User().IsDirty(); }, "the claim's save");
    device.Wait(1);
    EXPECT_FALSE(Shows("REWARD"));
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold);
    EXPECT_EQ(Player().GetGold(), gold);
}

INSTANTIATE_TEST_SUITE_P(OtherCopy, DailyMissionAcrossANewDay, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "ClaimedThereOnTheNewDay" : "ClaimedThereTheDayBefore");
});

// Another game on the login claimed a reached daily mission the day before, and its save went in after this one began
// the new day, which had marked the mission as to claim from the day before: it is no longer offered, but runs again,
// credits nothing, and this game goes on saving.
TEST_F(MissionsPopupTest, ADailyMissionClaimedElsewhereTheDayBeforeCreditsNothingHere) {
    Count("total_monster_kill", 1000);
    ReenterMap();
    const auto mission = *std::ranges::find(GameTables::DailyMissionList, COMPLETED, &AchievementBase::m_status);
    SaveRecord(device);
    // Taken before the clock moves, so that it is the id for the day on which the other game
    // claimed.
    const std::string claimed = Player().DailyClaimId(mission->m_id);
    backend.Operate({"clock", "--days", "1"});
    Relaunch();
    const OtherPlayer copy = OtherPlayer::Me();
    // Only the gold and the claim's id are sent, not the mission's status, so this game has to
    // recognise the claim by the id.
    copy.Request("PUT", "users/" + copy.Id(),
                 {{"Gold", StoredUser()->GetInt("Gold") + mission->GetRewardItem()->Value},
                  {"DailyClaimIds", {{"__op", "Add"}, {"objects", {claimed}}}}});
    // Loads the record with the other game's claim; the restart before it had begun the new day
    // without knowing of it.
    Relaunch();
    const int gold = StoredUser()->GetInt("Gold");
    EXPECT_EQ(Missions().FindDailyAchievement(mission->m_id)->m_status, NONE);
    device.Tap("AchievementButton");
    // Opening the list and saving are the two moments at which the old reward could still slip in.
    // The record must end up saved, with its gold unchanged.
    SaveRecord(device);
    EXPECT_FALSE(Shows("REWARD"));
    EXPECT_FALSE(Player().User().IsDirty());
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold);
    EXPECT_EQ(Player().GetGold(), gold);
}

}  // namespace
}  // namespace mv
