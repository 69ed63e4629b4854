#include <fmt/chrono.h>

#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/items/ShopItem.h"
#include "driver/OtherPlayer.h"
#include "driver/Players.h"
#include "driver/TutorialChecks.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/FileUtils.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "parse/Http.h"
#include "social/friends/FriendContentUI.h"
#include "social/service/FriendManager.h"
#include "support/GameTest.h"
#include "support/Requests.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/NotificationManager.h"

namespace mv {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

// Between the centres of the rows of the friends' list.
constexpr float ROW_PITCH = 100;

class Friends : public GameTest {
protected:
    void SetUp() override { StartAsVeteran(device); }

    static ParseManager& Me() { return ParseManager::Instance(); }

    void Open(POPUP_TYPE popup, int tab) {
        if (PopupManager::Current().GetTopPopup()) device.Tap("Close");
        device.Wait(0.5f);
        PopupManager::Current().ShowPopup(popup);
        device.Tap(fmt::format("{}/Tab{}", popup == POPUP_TYPE::FRIEND ? "FRIEND" : "MAILBOX", tab));
        device.Wait(0.5f);
    }

    void InviteByCode(const std::string& code) {
        device.Fill("CodeInput", code);
        device.Tap("InviteByCode");
        device.Wait(0.5f);
    }

    void DeleteEntry(int index) {
        device.Tap(fmt::format("Entry{}/Delete", index));
        device.Tap("MESSAGE_BOX/Confirm");
        device.Wait(0.5f);
    }

    void Restart() {
        device.Relaunch();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }

    static json RowsFor(const OtherPlayer& other, const char* className) {
        return other.Find(className, {{"Receiver", OtherPlayer::PointerTo(other.Id())}});
    }

    // As the other player's game would, which also counts the player among its friends on accepting.
    static void Answer(const OtherPlayer& other, REQUEST_STATE state) {
        const std::string id = RowsFor(other, "FriendRequest").at(0).at("objectId");
        other.Request("PUT", "classes/FriendRequest/" + id, {{"RequestState", static_cast<int>(state)}});
        if (state == REQUEST_STATE::APPROVED) other.AddFriend(Me().GetUserId());
    }
};

TEST_F(Friends, BecomeFriendsByCodeSendSpiritOnceAndPart) {
    const OtherPlayer comet("Comet");
    Open(POPUP_TYPE::FRIEND, 3);
    device.Tap("Copy");
    EXPECT_EQ(Application::Clipboard(), Me().GetUserId());
    InviteByCode(comet.Id());
    Answer(comet, REQUEST_STATE::APPROVED);

    Open(POPUP_TYPE::FRIEND, 0);
    device.ExpectText("Entry1/Name", "Comet");
    device.Tap("Entry1/Spirit");
    Restart();
    Open(POPUP_TYPE::FRIEND, 0);
    EXPECT_FALSE(Hands::CanTouch(device.WaitFor("Entry1/Spirit")));
    EXPECT_EQ(RowsFor(comet, "GiftRequest").size(), 1);

    DeleteEntry(1);
    Restart();
    EXPECT_THAT(Me().GetFriendIdList(), IsEmpty());
    EXPECT_EQ(RowsFor(comet, "FriendRequest").at(0).at("RequestState"), -1);
}

// Spirit for every friend goes by one touch: each friend is given one gift, their rows say so after a restart, and a
// second touch sends no more.
TEST_F(Friends, SpiritForEveryFriendGoesByOneTouchOnceToEach) {
    std::vector<OtherPlayer> friends;
    for (const char* name : {"Comet", "Vega", "Rigel"}) {
        friends.emplace_back(name);
        friends.back().AcceptRequestOf(OtherPlayer::Me());
    }
    Restart();
    const auto giftsEach = [&] {
        std::vector<size_t> gifts;
        for (const OtherPlayer& other : friends) gifts.push_back(RowsFor(other, "GiftRequest").size());
        return gifts;
    };
    Open(POPUP_TYPE::FRIEND, 0);
    device.Tap("SendAll");
    device.WaitUntil([&] { return giftsEach() == std::vector<size_t>(friends.size(), 1); }, "a gift to each friend");
    device.Tap("SendAll");
    device.ExpectText("MESSAGE_BOX", Language::Get("msg_sent_all", "Message"));
    Restart();
    Open(POPUP_TYPE::FRIEND, 0);
    for (size_t entry = 1; entry <= friends.size(); ++entry) {
        EXPECT_FALSE(Hands::CanTouch(device.WaitFor(fmt::format("Entry{}/Spirit", entry)))) << entry;
    }
    EXPECT_EQ(giftsEach(), std::vector<size_t>(friends.size(), 1));
}

// A list of many friends makes rows only for those near its view, and keeps each friend's room: read to its end, it is
// as long as all of them, and each row shows the friend of its place, as rows are handed from friend to friend.
TEST_F(Friends, AListOfManyFriendsHasRowsOnlyNearItsViewEachShowingTheFriendOfItsPlace) {
    for (int i = 0; i < 20; ++i) OtherPlayer(fmt::format("Pilot{:02}", i)).AcceptRequestOf(OtherPlayer::Me());
    Open(POPUP_TYPE::FRIEND, 0);
    const auto& list = dynamic_cast<const ScrollArea&>(device.WaitFor("FRIEND/List"));
    const parse::ObjectList& friends = FriendManager::Instance().FriendList();
    ASSERT_EQ(friends.size(), 21) << "the non-player friend and the twenty";
    const auto rowsMade = [&] {
        int made = 0;
        for (int i = 0; i < list.Content().ChildCount(); ++i)
            made += dynamic_cast<const FriendContentUI*>(&list.Content().ChildAt(i)) != nullptr;
        return made;
    };
    const float length = list.ContentLength();
    const auto expectRowsInView = [&] {
        const int first = FloorToInt(list.Offset() / ROW_PITCH);
        for (int i = first; i < std::min<int>(friends.size(), first + 5); ++i) {
            SCOPED_TRACE(i);
            const Node& row = device.WaitFor(fmt::format("FRIEND/Entry{}", i));
            EXPECT_FLOAT_EQ(row.Position().y, -(i + 0.5f) * ROW_PITCH);
            device.ExpectText(fmt::format("FRIEND/Entry{}/Name", i), ParseUtils::GetUserName(*friends[i]));
        }
    };
    expectRowsInView();
    EXPECT_LE(rowsMade(), 8) << "a view of " << list.VisibleLength() << " holds about five rows";

    device.MoveTo(list.WorldBounds().Centre());
    for (int frame = 0; frame < 600 && list.Offset() < length - list.VisibleLength() - 1; ++frame) {
        Input::Push({.kind = InputEvent::Kind::Wheel, .notches = -2});
        device.Step();
    }
    EXPECT_FLOAT_EQ(list.ContentLength(), length) << "the scroll never jumps";
    EXPECT_FLOAT_EQ(length, 21 * ROW_PITCH);
    expectRowsInView();
    // The server names the friends in no order of their names.
    device.ExpectText("FRIEND/Entry20/Name", ParseUtils::GetUserName(*friends.back()));
    EXPECT_LE(rowsMade(), 8);
}

TEST_F(Friends, BadCodesAreRefusedWithTheirReason) {
    const OtherPlayer comet("Comet");
    Open(POPUP_TYPE::FRIEND, 3);
    InviteByCode(comet.Id());
    for (const auto& [code, reason] :
         std::vector<std::pair<std::string, const char*>>{{Me().GetUserId(), "your own code"},
                                                          {comet.Id(), "already invited"},
                                                          {"nobody", "No player"},
                                                          {"", "No player"}}) {
        InviteByCode(code);
        device.ExpectText("MESSAGE_BOX", reason);
        device.Tap("MESSAGE_BOX/Ok");
    }
}

TEST_F(Friends, WithdrawingARenewedInvitationClosesTheRowThatWasReopened) {
    const OtherPlayer comet("Comet");
    Open(POPUP_TYPE::FRIEND, 3);
    InviteByCode(comet.Id());
    DeleteEntry(0);
    InviteByCode(comet.Id());
    EXPECT_EQ(RowsFor(comet, "FriendRequest").at(0).at("RequestState"), 0);
    DeleteEntry(0);
    const json rows = RowsFor(comet, "FriendRequest");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).at("RequestState"), -999);
}

TEST_F(Friends, AnAcceptedFriendsGiftsCountOnceADay) {
    const OtherPlayer comet("Comet");
    comet.Invite(Me().GetUserId());
    Open(POPUP_TYPE::FRIEND, 2);
    device.Tap("#SocialAccept");
    device.Wait(0.5f);  // until the record that counts Comet as a friend is saved
    comet.SendSpirit(Me().GetUserId());
    comet.SendSpirit(Me().GetUserId());

    const int expected = Me().GetSpirit() + 2 * Global::GameData->SEND_SPIRITS_COUNT;
    Open(POPUP_TYPE::MAILBOX, 0);
    device.Tap("ClaimAll");
    device.WaitFor("REWARD");
    comet.SendSpirit(Me().GetUserId());
    Restart();
    Open(POPUP_TYPE::MAILBOX, 0);
    EXPECT_THAT(FriendManager::Instance().GiftList(), IsEmpty());
    EXPECT_EQ(Me().GetSpirit(), expected) << "Comet's gift and the non-player friend's";
    EXPECT_THAT(Me().GetFriendIdList(), ElementsAre(comet.Id()));
}

TEST_F(Friends, AGiftWhoseClaimWasNeverSavedIsStillThere) {
    const OtherPlayer comet("Comet");
    comet.AcceptRequestOf(OtherPlayer::Me());
    comet.SendSpirit(Me().GetUserId());
    Open(POPUP_TYPE::MAILBOX, 0);
    parse::Http::Instance().SetInterceptor([](const parse::HttpRequest& request) {
        return request.method == "PUT" ? parse::HttpFault{parse::HttpResponse{0, "lost"}} : parse::HttpFault{};
    });
    device.Tap("Entry1/Claim");
    device.WaitFor("MESSAGE_BOX");
    parse::Http::Instance().SetInterceptor({});
    Restart();
    Open(POPUP_TYPE::MAILBOX, 0);
    device.ExpectText("Entry1/Name", "Comet");
}

// Another copy of the game on the login claimed the gift first: this one's claim takes back its spirit, so the gift is
// received once, and the record lists its sender once.
TEST_F(Friends, AGiftClaimedOnAnotherCopyTooIsReceivedOnce) {
    const OtherPlayer comet("Comet");
    comet.AcceptRequestOf(OtherPlayer::Me());
    comet.SendSpirit(Me().GetUserId());
    Open(POPUP_TYPE::MAILBOX, 0);
    const int spirit = StoredUser()->GetInt("Spirit") + Global::GameData->SEND_SPIRITS_COUNT;
    const OtherPlayer copy = OtherPlayer::Me();
    copy.Request("PUT", "users/" + copy.Id(),
                 {{"Spirit", spirit}, {"GiftReceivedIds", {{"__op", "Add"}, {"objects", {comet.Id()}}}}});

    device.Tap("Entry1/Claim");
    device.WaitUntil([] { return !Me().User().IsBusy(); }, "the claim's save");
    device.Wait(1);
    EXPECT_EQ(StoredUser()->GetInt("Spirit"), spirit);
    EXPECT_EQ(Me().GetSpirit(), spirit);
    EXPECT_THAT(Me().GetGiftReceivedIdList(), ElementsAre(comet.Id()));
    EXPECT_EQ(StoredUser()->Get("GiftReceivedIds"), json::array({comet.Id()}));
}

// This copy claims a friend's gift offline; another copy claims it too, and then begins a new day, emptying the day's
// list of gifts taken, before this one's claim comes in: the server holds no gift of that friend's any more, refuses
// the claim, and this copy takes its spirit back, so the gift is received once.
TEST_F(Friends, AGiftClaimedOnAnotherCopyBeforeANewDayIsReceivedOnce) {
    const OtherPlayer comet("Comet");
    comet.AcceptRequestOf(OtherPlayer::Me());
    comet.SendSpirit(Me().GetUserId());
    Open(POPUP_TYPE::MAILBOX, 0);
    Spoil("PUT", "users", NoConnection());
    device.Tap("Entry1/Claim");
    device.WaitFor("MESSAGE_BOX");
    StopSpoiling();

    const int spirit = StoredUser()->GetInt("Spirit") + Global::GameData->SEND_SPIRITS_COUNT;
    const OtherPlayer copy = OtherPlayer::Me();
    copy.Request("PUT", "users/" + copy.Id(),
                 {{"Spirit", spirit}, {"GiftReceivedIds", {{"__op", "Add"}, {"objects", {comet.Id()}}}}});
    copy.Request("PUT", "users/" + copy.Id(),
                 {{"LastLoginDate", EncodeDate(Me().GetLastLoginDate() + TimeSpan::FromDays(1))},
                  {"GiftReceivedIds", json::array()}});
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitUntil([] { return !Me().User().IsBusy() && !Me().User().IsDirty(); }, "the claim's save");
    device.Wait(1);
    EXPECT_EQ(StoredUser()->GetInt("Spirit"), spirit);
    EXPECT_EQ(Me().GetSpirit(), spirit);
}

TEST_F(Friends, ClaimingAllTakesOnlySpiritAndUsesUpTheNonPlayerFriendsGift) {
    const OtherPlayer comet("Comet");
    comet.AcceptRequestOf(OtherPlayer::Me());
    comet.SendSpirit(Me().GetUserId());
    Open(POPUP_TYPE::MAILBOX, 0);
    parse::ObjectList& gifts = FriendManager::Instance().GiftList();
    // The server lets no such gift through, so the non-player friend's row stands in for it.
    gifts.at(0)->Set("Item", R"({"Value":7,"ItemType":0,"Tag":-1})");
    const int gems = Me().GetGem();
    const int spirit = Me().GetSpirit();
    device.Tap("ClaimAll");
    device.WaitFor("REWARD");
    EXPECT_EQ(Me().GetGem(), gems);
    EXPECT_EQ(Me().GetSpirit(), spirit + Global::GameData->SEND_SPIRITS_COUNT);
    EXPECT_TRUE(Me().IsNPCGiftReceived());
    EXPECT_THAT(gifts, IsEmpty());
}

// The rewards of the last gifts lie over the emptied box, whose word for an empty box their plate and their "tap to
// continue" would cut: it waits until they are put away.
TEST_F(Friends, TheEmptiedBoxSaysSoOnceTheRewardsOfItsLastGiftsArePutAway) {
    const OtherPlayer comet("Comet");
    comet.AcceptRequestOf(OtherPlayer::Me());
    comet.SendSpirit(Me().GetUserId());
    Open(POPUP_TYPE::MAILBOX, 0);
    device.Tap("ClaimAll");
    device.WaitFor("REWARD");
    device.Wait(1);
    EXPECT_EQ(Hands::Find("MAILBOX/Empty"), nullptr);
    device.Tap("TouchCatcher");
    device.WaitForGone("REWARD");
    device.WaitFor("MAILBOX/Empty");
}

// The server refuses such rows, so the answer is forged on its way in.
TEST_F(Friends, AGiftThatNoPlayerCouldHaveSentIsNotListed) {
    const auto card = std::make_shared<ShopItemPowerCard>();
    card->Value = 1;
    card->IsSingleRarity = true;
    const std::string spirit = FileUtils::ConvertToJSON(ShopItem::Create(SHOP_ITEM_TYPE::SPIRIT, 10));
    const std::vector<std::string> items{FileUtils::ConvertToJSON(ShopItemPtr(card)),
                                         FileUtils::ConvertToJSON(ShopItem::Create(SHOP_ITEM_TYPE::GEM, -500)),
                                         FileUtils::ConvertToJSON(ShopItem::Create(SHOP_ITEM_TYPE::SPIRIT, 0)),
                                         ParseUtils::EMPTY_NOTICE_REWARD,
                                         "{\"Value\":",
                                         spirit};
    json rows = json::array();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const json sender{{"__type", "Object"},
                          {"className", "_User"},
                          {"objectId", fmt::format("sender{}", i)},
                          {"PlayerName", fmt::format("Sender {}", i)}};
        rows.push_back(
            {{"objectId", fmt::format("gift{}", i)}, {"Sender", sender}, {"RequestState", 0}, {"Item", items[i]}});
    }
    Spoil("GET", "GiftRequest", {.answer = parse::HttpResponse{200, json{{"results", rows}}.dump()}});
    Open(POPUP_TYPE::MAILBOX, 0);
    StopSpoiling();
    std::vector<std::string> listed;
    for (const parse::ObjectPtr& gift : FriendManager::Instance().GiftList()) listed.push_back(gift->ObjectId());
    EXPECT_THAT(listed, ElementsAre("", "gift5")) << "the non-player friend's gift, and the plain spirit";
}

TEST_F(Friends, AFailedFetchLeavesTheRowsAsTheyWereDrawn) {
    const OtherPlayer comet("Comet");
    comet.Invite(Me().GetUserId());
    Open(POPUP_TYPE::FRIEND, 2);
    Spoil("GET", "FriendRequest", NoConnection());
    Open(POPUP_TYPE::FRIEND, 2);
    device.ExpectText("Entry0/Name", "Comet");
    StopSpoiling();
    device.Tap("#SocialAccept");
    device.Wait(0.5f);
    EXPECT_THAT(Me().GetFriendIdList(), ElementsAre(comet.Id()));
}

// The mail button counts what the mailbox lists once it has fetched its rows: the non-player friend's gift while the
// player has met that friend and not yet taken the day's gift, and nothing of it before they have met.
TEST_F(Friends, TheMailButtonCountsWhatTheMailboxLists) {
    const auto expectCountAsListed = [this](const char* when) {
        device.Wait(1);
        const int counted = NotificationManager::Instance().GetCacheValue(NOTIF_TYPE::ALL_MAIL);
        FriendManager& friends = FriendManager::Instance();
        const RoutineHandle gifts = friends.Start(friends.FetchGiftRequest());
        const RoutineHandle notices = friends.Start(friends.FetchNoticeRequest());
        device.WaitUntil([&] { return !gifts.IsRunning() && !notices.IsRunning(); }, "the mailbox's rows");
        EXPECT_EQ(counted, static_cast<int>(friends.GiftList().size()) + friends.GetNoticeCount()) << when;
        return counted;
    };
    EXPECT_EQ(expectCountAsListed("with the non-player friend's gift waiting"), 1);
    ComeBackBefore(device, {Global::KEY_GO_SOCIAL, Global::KEY_SOCIAL_ADD_NPC});
    // The friends' screen counts its requests again, and with them the mail.
    FriendManager& friends = FriendManager::Instance();
    const RoutineHandle requests = friends.Start(friends.FetchFriendRequestReceived());
    device.WaitUntil([&] { return !requests.IsRunning(); }, "the friend requests");
    EXPECT_EQ(expectCountAsListed("before the player has met the non-player friend"), 0);
    SkipTutorials();
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(expectCountAsListed("once they have met"), 1);
}

// The non-player friend's request is the game's own: a player in the friends' tutorial finds it, and the button the
// tutorial points at, even while the server cannot be reached.
TEST_F(GameTest, TheNonPlayerFriendsRequestNeedsNoServer) {
    device.Launch();
    SignUpAsGuest(device);
    SkipTutorials(Global::KEY_SOCIAL_ADD_NPC);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    Spoil("GET", "FriendRequest", NoConnection());
    PopupManager::Current().ShowPopup(POPUP_TYPE::FRIEND);
    device.Tap("FRIEND/Tab2");
    device.Wait(0.5f);
    StopSpoiling();
    device.Tap("#SocialAccept");
    device.Wait(0.5f);
    EXPECT_TRUE(ParseManager::Instance().IsTutorialCompleted(Global::KEY_SOCIAL_ADD_NPC));
}

// Notices reach every player, so these have a backend of their own.
TEST_F(GameTest, NoticesAndStaffGiftsAreClaimedOnce) {
    const Backend backend;
    StartAsVeteran(device, "Nova", backend);
    const int gems = ParseManager::Instance().GetGem();
    // The game's clock here moves with its frames and may trail the server's, so these were published a while ago.
    const std::string earlier =
        fmt::format("{:%FT%H:%MZ}",
                    std::chrono::floor<std::chrono::minutes>(std::chrono::system_clock::now() - std::chrono::hours(1)));
    backend.Operate({"notice", "--title", "Present", "--message", "For you", "--reward", "gem:50", "--from", earlier});
    backend.Operate({"notice", "--title", "News", "--message", "Only words", "--from", earlier});
    backend.Operate({"staff", "--user", "helpdesk"}, "a long staff password\n");
    OtherPlayer::LogIn("helpdesk", "a long staff password").SendStaffGift(ParseManager::Instance().GetUserId(), 7);

    PopupManager::Current().ShowPopup(POPUP_TYPE::MAILBOX);
    device.Tap("MAILBOX/Tab1");
    for (int entry = 0; entry < 3; ++entry) {
        device.Tap(fmt::format("Entry{}/Open", entry));
        device.Tap("NOTICE_BOX/Confirm");
        device.Wait(1);
        EXPECT_EQ(Hands::Find("REWARD") != nullptr, entry > 0);
        if (entry > 0) device.Back();
    }
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(ParseManager::Instance().GetGem(), gems + 57);
    EXPECT_EQ(FriendManager::Instance().NoticeList().size(), 2);
    EXPECT_EQ(FriendManager::Instance().GetNoticeCount(), 0);
}

TEST_F(Friends, FacebookRequestsFailWhileLoggedOutAndThenFindTheOtherIdentity) {
    FBManager& facebook = FBManager::Instance();
    const auto early = std::make_shared<FBFriendResult>();
    facebook.Start(facebook.GetFriends(early));
    EXPECT_TRUE(early->IsCompleted);
    EXPECT_EQ(early->ErrorMessage, FBError::NOT_LOGGED_IN);
    device.Tap("SystemDialog/Confirm");
    device.Step(2);

    const auto permission = std::make_shared<FBPermissionResult>();
    facebook.Start(facebook.IsPermissionGranted("user_friends", permission));
    Open(POPUP_TYPE::FRIEND, 0);
    EXPECT_TRUE(permission->Granted);
    const FBFriend other = FriendManager::Instance().FBList().at(0);
    const OtherPlayer comet("Comet");
    comet.Request("PUT", "users/" + comet.Id(),
                  {{"authData", {{"facebook", {{"id", other.UserId}, {"access_token", "stand-in:" + other.UserId}}}}}});
    Open(POPUP_TYPE::FRIEND, 1);
    device.ExpectText("Entry0", other.Name);
    device.Tap("Entry0/Invite");
    device.Wait(0.5f);
    EXPECT_EQ(RowsFor(comet, "FriendRequest").size(), 1);
}

}  // namespace
}  // namespace mv
