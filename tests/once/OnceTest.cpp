// Every write counts once and every claim is credited once, whatever becomes of the answers: played through a proxy
// that drops, cuts or holds an answer after the server has carried the request out.
#include "data/GameData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/levels/LevelData.h"
#include "driver/Guilds.h"
#include "driver/Programs.h"
#include "driver/WriteWatch.h"
#include "foundation/Global.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "once/ProxiedTest.h"
#include "once/StaffGifts.h"
#include "parse/Query.h"
#include "social/service/FriendManager.h"
#include "support/Requests.h"
#include "ui/popup/PopupManager.h"
#include "world/event/EventLevelManager.h"

namespace mv {
namespace {

class Once : public ProxiedTest {
protected:
    Once() : ProxiedTest(Backend::Shared()) {}
};

// A new week is everybody's, so these have a backend of their own.
class OnceWeekly : public ProxiedTest {
protected:
    OnceWeekly() : ProxiedTest(OwnBackend()) {}
    static Backend& OwnBackend() {
        static Backend backend;
        return backend;
    }
};

TEST_F(Once, ACardPackWhoseAnswerIsLostAddsItsCardOnce) {
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        const size_t cards = StoredUser()->Get("CardInventory").size();
        const int sent = proxy.Reached("PUT /parse/users");
        SpoilNext("PUT /parse/users", spoil);
        const auto purchase = std::make_shared<ParseResult>();
        const PowerCardPtr card =
            PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::RARE, POWER_CARD_COLOR::RED);
        WriteWatch::End();
        Player().Start(Player().GainPowerCards({card}, 30, /*isSpirit=*/true, purchase));
        if (spoil == Lost::Drop) {
            Await(purchase, "the purchase");
            EXPECT_GT(proxy.Reached("PUT /parse/users"), sent + 1) << "The transport did not repeat the request";
        } else {
            // Whether it was saved is not known, so the game offers to save again.
            device.WaitFor("MESSAGE_BOX");
            device.Tap("MESSAGE_BOX/Confirm");
            Await(purchase, "the purchase again");
        }
        EXPECT_TRUE(purchase->Success);
        EXPECT_EQ(StoredUser()->Get("CardInventory").size(), cards + 1);
    }
}

TEST_F(Once, AGuildRewardWhoseAnswerIsLostIsShownAndKept) {
    const OtherPlayer leader("Orion");
    Run(GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), FoundGuild(leader, "Keepers")));
    Run(Guilds().InitGuildManager());
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        WinForGuild(OtherPlayer::Me(), Guilds().Constants().killMissionRequirement, 0);
        const int sparks = Player().GetBoltSpark();
        OpenGuildPopup(device);
        device.Tap("RewardButton");
        device.WaitFor("GUILD_REWARD/List/Entry0");
        SpoilNext("functions/claimRewards", spoil);
        device.Tap("GUILD_REWARD/ClaimAll");
        device.WaitFor("REWARD");
        const int paid = sparks + Guilds().Constants().killRewardCount;
        EXPECT_EQ(Player().GetBoltSpark(), paid);
        CloseEveryPopup();
        Purchase();
        EXPECT_EQ(StoredUser()->GetInt("BoltSpark"), paid);
    }
}

TEST_F(Once, AGuildWhoseFoundingAnswerIsLostIsPaidForOnce) {
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        const int gems = Player().GetGem() - Global::GameData->GUILD_CREATE_COST;
        OpenGuildPopup(device);
        SpoilNext("functions/createGuild", spoil);
        FoundOwnGuild(device, fmt::format("Founders{}", static_cast<int>(spoil)));
        EXPECT_EQ(Player().GetGem(), gems);
        CloseEveryPopup();
        EXPECT_EQ(StoredUser()->GetInt("Gem"), gems);
        Run(Guilds().LeaveGuild(std::make_shared<ParseGuildResult>()));
    }
}

TEST_F(OnceWeekly, AChestWhoseAnswerIsLostIsShownAndKept) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "Skylarks");
    const OtherPlayer member("Mira");
    member.Call("joinGuild", {{"GuildId", Guilds().Guild()->ObjectId()}});
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        BuyCardsForGuild(member, Guilds().GetChestRequirement(1));
        PassWeek(device);
        OpenGuildPopup(device);
        CloseEveryPopup();
        OpenGuildPopup(device);
        device.Tap("GUILD/Tab3");
        device.WaitFor("ClaimChest");
        const int gold = Player().GetGold();
        SpoilNext("functions/claimChest", spoil);
        device.Tap("ClaimChest");
        device.WaitFor("REWARD");
        const int paid = gold + Guilds().GetChestReward(GUILD_CHEST_TYPE::LUCKY, 2).gold;
        EXPECT_EQ(Player().GetGold(), paid);
        CloseEveryPopup();
        Purchase();
        EXPECT_EQ(StoredUser()->GetInt("Gold"), paid);
    }
}

TEST_F(Once, AStaffGiftIsReceivedOnceWhereverTheGameIsKilled) {
    const StaffGifts staff(m_backend);
    constexpr int GEMS = 500;
    // Killed before the save that claims and credits it got through, and after it.
    for (const char* unsent : {"users/", "nothing"}) {
        SCOPED_TRACE(unsent);
        const int gems = StoredUser()->GetInt("Gem");
        staff.Send(GEMS);
        // Claims the gift when the mailbox offers it, with the requests to `unsent` failing meanwhile.
        const auto claimOffered = [&](const std::string& unsent) {
            PopupManager::Current().ShowPopup(POPUP_TYPE::MAILBOX);
            device.Tap("MAILBOX/Tab1");
            device.Wait(1);
            if (!Hands::Find("Entry0/Open")) return false;
            device.Tap("Entry0/Open");
            Spoil("PUT", unsent, NoConnection());
            device.Tap("NOTICE_BOX/Confirm");
            device.Wait(1);
            StopSpoiling();
            return true;
        };
        ASSERT_TRUE(claimOffered(unsent));
        device.Kill();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        CloseEveryPopup();
        if (claimOffered("nothing")) device.WaitFor("REWARD");
        CloseEveryPopup();
        EXPECT_EQ(StoredUser()->GetInt("Gem"), gems + GEMS);
        device.WaitUntil(StaffGifts::AreAllClaimed, "the gift's mark");
    }
}

// Another game on the same login takes the gift that this one shows, and this one's claim then loses its answer: the
// gift is credited once, by the game that took it, and this one shows no reward.
TEST_F(Once, AStaffGiftThatAnotherGameOnTheLoginTookIsCreditedOnce) {
    const StaffGifts staff(m_backend);
    constexpr int GEMS = 500;
    const std::vector<std::string> claimGift{"tap SocialButton", "tap MailButton",         "tap MAILBOX/Tab1",
                                             "tap Entry0/Open",  "tap NOTICE_BOX/Confirm", "wait-for REWARD"};
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        const int gems = StoredUser()->GetInt("Gem");
        staff.Send(GEMS);
        PopupManager::Current().ShowPopup(POPUP_TYPE::MAILBOX);
        device.Tap("MAILBOX/Tab1");
        device.Tap("Entry0/Open");
        PlayAnotherCopy(device.Home(), m_backend.SettingsFile(), claimGift);
        ASSERT_EQ(StoredUser()->GetInt("Gem"), gems + GEMS);

        // A gem spent beside the claim, which the save that would credit the gift carries too, is kept.
        Player().SetGem(-1, /*relative=*/true);
        SpoilNext("PUT /parse/users", spoil);
        device.Tap("NOTICE_BOX/Confirm");
        SaveAgainUntil([] { return !Hands::Find("NOTICE_BOX"); }, "the claim");
        device.Wait(1);
        EXPECT_FALSE(Hands::Find("REWARD"));
        EXPECT_EQ(Player().GetGem(), gems + GEMS - 1);
        CloseEveryPopup();
        Purchase();
        EXPECT_EQ(StoredUser()->GetInt("Gem"), gems + GEMS - 2);
    }
}

TEST_F(Once, AnEventBoxIsReceivedOnceWhateverBecomesOfItsAnswerOrTheGame) {
    const auto expectKept = [&](int gold, int level) {
        EXPECT_EQ(Player().GetGold(), gold);
        CloseEveryPopup();
        GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        Purchase();
        EXPECT_EQ(StoredUser()->GetInt("Gold"), gold);
        EXPECT_EQ(Events().GetEventRewardLevel(), level + 1);
    };
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        const int gold = ReachEventBox();
        const int level = Events().GetEventRewardLevel();
        SpoilNext("PUT /parse/users", spoil);
        device.Tap("ClaimBox");
        SaveAgainUntil([] { return Hands::Find("REWARD") != nullptr; }, "the box");
        expectKept(gold, level);
    }

    // Killed before the save that claims and credits it got through, when it is offered again, and after it.
    for (const bool isSaved : {false, true}) {
        SCOPED_TRACE(isSaved ? "killed after the save" : "killed before the save");
        const int gold = ReachEventBox();
        const int level = Events().GetEventRewardLevel();
        if (!isSaved) Spoil("PUT", "users/", NoConnection());
        device.Tap("ClaimBox");
        device.Wait(1);
        StopSpoiling();
        device.Kill();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        CloseEveryPopup();
        device.Tap("EventShip");
        device.Wait(1);
        if (!isSaved) {
            EXPECT_EQ(Events().GetEventRewardLevel(), level);
            EXPECT_EQ(Player().GetGold(), gold - BoxGold());
            device.Tap("ClaimBox");
            device.WaitFor("REWARD");
        }
        expectKept(gold, level);
    }
}

// Another game on the same login opens the box that this one shows, and this one's claim then loses its answer: the
// box is credited once, by the game that opened it, and this one shows no reward.
TEST_F(Once, AnEventBoxThatAnotherGameOnTheLoginOpenedIsCreditedOnce) {
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        const int gold = ReachEventBox();
        const int level = Events().GetEventRewardLevel();
        PlayAnotherCopy(device.Home(), m_backend.SettingsFile(), {"tap EventShip", "tap ClaimBox", "wait-for REWARD"});
        ASSERT_EQ(StoredUser()->GetInt("Gold"), gold);

        // Gold spent beside the claim, which the save that would credit the box carries too, is kept.
        Player().SetGold(-1, /*relative=*/true);
        SpoilNext("PUT /parse/users", spoil);
        device.Tap("ClaimBox");
        SaveAgainUntil([&] { return Events().GetEventRewardLevel() == level + 1; }, "the look at the box");
        device.Wait(1);
        EXPECT_FALSE(Hands::Find("REWARD"));
        EXPECT_EQ(Player().GetGold(), gold - 1);
        CloseEveryPopup();
        GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        Purchase();
        EXPECT_EQ(StoredUser()->GetInt("Gold"), gold - 1);
    }
}

}  // namespace
}  // namespace mv
