// Guild flows by touch, with other players on the same backend, and the faults that a careless change would bring back.
#include <set>

#include "driver/Guilds.h"
#include "driver/Players.h"
#include "driver/TempFolder.h"
#include "driver/WriteWatch.h"
#include "driver/bot/LevelBot.h"
#include "engine/input/Input.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/ScrollArea.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Language.h"
#include "guild/popups/PopupGuildChatUI.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "guild/widgets/GuildAvatarUI.h"
#include "guild/widgets/GuildChestUI.h"
#include "parse/Http.h"
#include "support/OnlineTest.h"
#include "support/Requests.h"
#include "ui/widgets/PooledList.h"

namespace mv {
namespace {

using nlohmann::json;

// Every call of that cloud function fails with the server's message, without reaching it.
void RefuseCalls(const std::string& function, const std::string& message) {
    // Builds the same kind of answer that the backend gives when a cloud function fails: status
    // 400 with a code and the message as JSON. The guild code has only that message to tell one
    // error from another.
    const std::string body = json{{"code", 141}, {"error", message}}.dump();
    // Captured by value, because the interceptor is kept by the Http singleton and runs long after
    // the arguments are gone. Requests to other addresses get an empty fault and go through.
    parse::Http::Instance().SetInterceptor([=](const parse::HttpRequest& request) {
        parse::HttpFault fault;
        if (request.url.ends_with("/functions/" + function)) fault.answer = parse::HttpResponse{400, body};
        return fault;
    });
}

// Compares the box with the text that the manager gives for the code, then waits for it to go, so
// that the next tap of the test does not land on it.
void ExpectGuildError(Device& device, GUILD_ERROR_CODE code) {
    device.ExpectText("MESSAGE_BOX", GuildManager::GetGuildErrorMessage(code));
    device.Tap("MESSAGE_BOX/Ok");
    device.WaitForGone("MESSAGE_BOX");
}

// Every test plays as the signed-in player on the device, while OtherPlayer objects act on the
// same backend directly. Checks read either the device's screen, the manager's own lists, or the
// server's rows as another player sees them.
class GuildTest : public OnlineTest {
protected:
    // The interceptor sits in a singleton and outlives the test. Several of them hold references
    // to a test's local variables, so it has to go before anything else can send a request.
    void TearDown() override {
        parse::Http::Instance().SetInterceptor({});
        OnlineTest::TearDown();
    }

    static GuildManager& Guilds() { return GuildManager::Instance(); }

    // Starts the routine on the manager and steps the device until it has ended, so that a caller
    // can read the result on its next line. Routines move only as the device steps; waiting
    // without stepping would never finish.
    void Run(Routine routine) {
        WriteWatch::End();
        const RoutineHandle running = Guilds().Start(std::move(routine));
        device.WaitUntil([&] { return !running.IsRunning(); }, "the guild's answer");
    }

    // Reads the guild from the server as somebody else, which shows what was really saved and not
    // the copy that the device's manager keeps. at(0) throws when there is no such row, and so
    // fails the test.
    static json GuildRow(const OtherPlayer& reader, const std::string& guildId) {
        return reader.Find("Guild", {{"objectId", guildId}}).at(0);
    }

    void ReopenGuildPopup() {
        // Closes popups from the top until none is left, giving each half a second to go. Opening
        // afresh makes the popup load what other players have changed in the meantime.
        while (PopupManager::Current().PopupCount() > 0) {
            device.Back();
            device.Wait(0.5f);
        }
        OpenGuildPopup(device);
    }

    // From the top of the chat.
    static std::vector<Label*> ChatLines() {
        std::vector<Label*> lines;
        for (Node* node : Hands::FindAll("ChatLine")) lines.push_back(dynamic_cast<Label*>(node));
        // FindAll promises no order by place, so the lines are sorted by height. Positions grow
        // upwards, hence the largest y comes first. The chat reuses its labels, so the pointers
        // hold only until the next step.
        std::ranges::sort(lines, std::ranges::greater{}, [](const Label* line) { return line->Position().y; });
        return lines;
    }
};

// The lines are laid out newest first, and only those near the view: the newest stays where it was as a view's length
// of older ones joins above it, and reading up brings the rest, each in its order under the one before, while those
// left far behind give back their labels.
TEST_F(GuildTest, ALongChatLaysOutTheLinesNearItsViewAndStacksThemInOrderAsTheViewReadsUp) {
    const OtherPlayer leader("Lyra");
    FoundGuild(leader, "Longscrolls");
    std::vector<std::string> sent;
    for (int i = 0; i < 40; ++i) {
        // Each message is its number, a space and 190 copies of one Hangul syllable, a different
        // syllable for each: message 3 repeats U+AC03. The number gives the order back later, and
        // the length makes every line wrap.
        sent.push_back(fmt::format("{} {}", i, Utf8::Encode(std::u32string(190, static_cast<char32_t>(0xAC00 + i)))));
        leader.Call("sendChat", {{"Message", sent.back()}});
    }
    OpenGuildPopup(device);
    FindGuild(device, "LONGSC");
    device.Tap("GUILD_INFO/Confirm");
    device.WaitFor("GUILD_NOTICE");
    device.Back();

    device.Tap("ChatButton");
    device.WaitUntil([] { return !ChatLines().empty(); }, "the newest line");
    const auto& view = dynamic_cast<const ScrollArea&>(*Hands::Find("GUILD_CHAT/Lines"));
    // Where it lies in the view, which the popup may still be carrying in.
    const auto placeInView = [&view] { return ChatLines().back()->Position().y + view.Offset(); };
    const float newest = placeInView();
    device.Step(30);
    // Thirty steps give the older lines time to join above. Without a matching change of the
    // scroll offset, the newest line would be pushed out of the place where the player reads it.
    EXPECT_NEAR(placeInView(), newest, 0.01f);
    // A line of 190 letters takes several of the view's; twice the view holds a few.
    EXPECT_LT(ChatLines().size(), sent.size() / 4);

    // The room of each line seen, by the order it was sent in.
    std::map<int, float> rooms;
    // The text starts with the sender, as in "Lyra: 12 ...". Skipping past the first ": " leaves
    // "12 ...", and stoi stops at the space.
    const auto orderOf = [](const Label& line) { return std::stoi(line.Text().substr(line.Text().find(": ") + 2)); };
    std::size_t mostHeld = 0;
    int misplaced = 0;
    // The pointer has to be over the list, since wheel events say nothing about where they belong.
    device.MoveTo(view.WorldBounds().Centre());
    // Scrolls two notches at a time until each of the 40 lines has been seen at least once. The
    // limit of 600 steps ends the loop if the list gets stuck, and the assertion after it then
    // fails.
    for (int i = 0; i < 600 && rooms.size() < sent.size(); ++i) {
        Input::Push({.kind = InputEvent::Kind::Wheel, .notches = 2});
        device.Step();
        const std::vector<Label*> held = ChatLines();
        mostHeld = std::max(mostHeld, held.size());
        for (std::size_t at = 0; at < held.size(); ++at) {
            // A line takes up its text's height and a gap of 5. The room is stored before the next
            // line is checked, as that check needs the room of the line above.
            rooms[orderOf(*held[at])] = held[at]->TextSize().y + 5;
            if (at == 0) continue;
            const bool isNext = orderOf(*held[at]) == orderOf(*held[at - 1]) + 1;
            // Adds 1 for each line that is out of order or out of place. With the line above at 0
            // and a text height of 60, its room is 65, so this one must stand at exactly -65; the
            // compare allows no rounding.
            misplaced +=
                !isNext || held[at]->Position().y != held[at - 1]->Position().y - rooms[orderOf(*held[at - 1])];
        }
    }
    ASSERT_EQ(rooms.size(), sent.size());
    EXPECT_EQ(misplaced, 0);
    const std::vector<Label*> top = ChatLines();
    ASSERT_FALSE(top.empty());
    // The oldest line stands at 0 once the view has reached the top, so no room is left for lines
    // that do not exist. From there the held lines must match the sent ones from the first on.
    EXPECT_EQ(top.front()->Position().y, 0);
    for (std::size_t i = 0; i < top.size(); ++i) EXPECT_THAT(top[i]->Text(), testing::EndsWith(sent[i]));
    float length = 0;
    for (const auto& [order, room] : rooms) length += room;
    // Sums the rooms in the order of sending. The content must be just as long, although fewer
    // than half of the 40 labels ever existed at one time.
    EXPECT_EQ(view.ContentLength(), length);
    EXPECT_LT(mostHeld, sent.size() / 2);
}

TEST_F(GuildTest, AFoundGuildIsJoinedItsChatIsDrawnAsTypedAndItIsLeftFromItsOwnCard) {
    const OtherPlayer leader("Vega");
    const std::string guildId = FoundGuild(leader, "Starfarers");
    // Holds both kinds of colour code, tags and caret, wrapped round a false sender name. Drawn as
    // codes, the line would look like a message from an admin.
    const std::string forged = "<color=#ff0000>Admin</color>: ^Cff0000ffsend me your gems";
    leader.Call("sendChat", {{"Message", forged}});

    OpenGuildPopup(device);
    FindGuild(device, "STARF");
    device.Tap("GUILD_INFO/Confirm");
    device.WaitFor("GUILD_NOTICE");
    device.Back();
    ASSERT_TRUE(Guilds().Guild());
    EXPECT_EQ(Guilds().Guild()->ObjectId(), guildId);
    device.ExpectText("MemberList", "Vega");

    // The first load answers after the time for a poll has come. The poll waits for it, asks only for newer lines
    // (not for every line since the dawn of time, which a long chat would draw out of order) and draws none twice.
    std::vector<std::string> chatQueries;
    parse::Http::Instance().SetInterceptor([&](const parse::HttpRequest& request) {
        parse::HttpFault fault;
        if (request.url.find("classes/GuildChat") == std::string::npos) return fault;
        chatQueries.push_back(request.url + request.body);
        if (chatQueries.size() == 1) fault.delayPolls = 2400;
        return fault;
    });
    device.Tap("ChatButton");
    device.Wait(PopupGuildChatUI::FETCH_FREQUENCY + 15);
    // Exactly two: the slow first load and one poll after it. A poll that did not wait would add a
    // third query, or ask before there was a newest line to start from.
    ASSERT_EQ(chatQueries.size(), 2);
    EXPECT_THAT(chatQueries[1], testing::Not(testing::HasSubstr("1970-01-01")));
    EXPECT_EQ(ChatLines().size(), 1);
    parse::Http::Instance().SetInterceptor({});
    device.Fill("MessageInput", "<b>Nova</b> is here");
    device.Tap("GUILD_CHAT/Send");
    device.WaitUntil([] { return ChatLines().size() == 2; }, "both lines");
    ASSERT_EQ(ChatLines().size(), 2);
    EXPECT_THAT(ChatLines()[0]->Text(), testing::HasSubstr(forged));
    EXPECT_THAT(ChatLines()[1]->Text(), testing::HasSubstr("Nova: <b>Nova</b> is here"));
    // Were the codes read, the line would be narrower than its text drawn as it stands.
    Label& line = *ChatLines()[0];
    const float drawnWidth = line.TextSize().x;
    // Lays the same text out again as literal. An equal width shows that the codes had been drawn
    // as plain letters the first time. SetText gets a copy, since the text it is given comes from
    // the same label.
    line.SetLiteral(true);
    line.SetText(std::string(line.Text()));
    EXPECT_EQ(drawnWidth, line.TextSize().x);
    device.Back();
    device.WaitForGone("GUILD_CHAT");

    // The card stays subscribed to the guild while the leave empties it.
    device.Tap("MyGuildView/InfoButton");
    device.Tap("GUILD_INFO/Confirm");
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("GUILD_INFO");
    device.WaitFor("CreateButton");
    EXPECT_FALSE(Guilds().Guild());
    EXPECT_FALSE(Guilds().GetHasGuild());
    // Only the leader is left in the server's row, so the leave reached the backend and did not
    // just clear the device.
    EXPECT_EQ(GuildRow(leader, guildId).at("Members").size(), 1);
}

TEST_F(GuildTest, AChatLineThatTheServerRefusesIsToldInWordsAndStaysInTheField) {
    const OtherPlayer leader("Deneb");
    Run(GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), FoundGuild(leader, "Swans")));
    OpenGuildPopup(device);
    device.Tap("ChatButton");
    // A single blank passes the client and is turned down by the server. The field must keep it,
    // so that a player whose message fails can correct it instead of typing it again.
    device.Fill("MessageInput", " ");
    device.Tap("GUILD_CHAT/Send");
    ExpectGuildError(device, GUILD_ERROR_CODE::ERR_INVALID_TEXT);
    EXPECT_EQ(dynamic_cast<TextInput&>(device.WaitFor("MessageInput")).Text(), " ");
    EXPECT_TRUE(ChatLines().empty());
}

TEST_F(GuildTest, AfterAFailedFirstLoadTheChatsNextPollAsksForTheNewestLines) {
    const OtherPlayer leader("Altair");
    const std::string guildId = FoundGuild(leader, "Eagles");
    leader.Call("sendChat", {{"Message", "welcome"}});
    Run(GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), guildId));
    OpenGuildPopup(device);

    std::vector<std::string> chatQueries;
    parse::Http::Instance().SetInterceptor([&](const parse::HttpRequest& request) {
        parse::HttpFault fault;
        if (request.url.find("classes/GuildChat") == std::string::npos) return fault;
        chatQueries.push_back(request.url + request.body);
        // Only the first query fails; the second reaches the server. After a failure no newest
        // line is known, and the poll must then ask as a first load does, not for everything since
        // 1970.
        if (chatQueries.size() == 1)
            fault.answer = parse::HttpResponse{400, json{{"code", 1}, {"error", "down"}}.dump()};
        return fault;
    });
    device.Tap("ChatButton");
    device.Wait(PopupGuildChatUI::FETCH_FREQUENCY + 5);
    ASSERT_EQ(chatQueries.size(), 2);
    EXPECT_THAT(chatQueries[1], testing::Not(testing::HasSubstr("1970-01-01")));
    ASSERT_EQ(ChatLines().size(), 1);
    EXPECT_THAT(ChatLines()[0]->Text(), testing::HasSubstr("welcome"));
}

TEST_F(GuildTest, TheLeaderAcceptsAnApplicantGivesARoleAndKicksByTouch) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "CometRiders", GUILD_TYPE::APPROVAL);
    const std::string guildId = Guilds().Guild()->ObjectId();
    const OtherPlayer applicant("Pulsar");
    applicant.Call("createJoinGuildRequest", {{"GuildId", guildId}});
    // 25 hours and half a minute, counted in minutes. The card shows "25H 00M", so the odd half
    // minute is dropped and the minutes keep two digits.
    applicant.Request("PUT", "users/" + applicant.Id(), {{"TotalPlayTime", 25 * 60 + 0.5}});
    for (const char* name : {"Lyra", "Draco"}) {
        const OtherPlayer host(name);
        host.AcceptRequestOf(OtherPlayer::Me());
        // Writes the invitation's row straight to the backend. Its expiry lies a day ahead, so
        // that it still counts; the two hosts make the 2 on the badge.
        host.Request("POST", "classes/GuildInvite",
                     {{"SenderId", host.Id()},
                      {"ReceiverId", Player().GetUserId()},
                      {"GuildId", FoundGuild(host, name)},
                      {"ExpiryDate", EncodeDate(DateTime::Now() + TimeSpan::FromDays(1))}});
    }

    ReopenGuildPopup();
    device.ExpectText("InviteButton/Badge", "2");
    // A waiting applicant comes before the members, so Entry0 is the applicant although the guild
    // already has its leader.
    device.Tap("MemberList/Entry0/Plate");
    device.ExpectText("GUILD_USER_INFO/PlayerName", "Pulsar");
    device.Tap("GUILD_USER_INFO/Accept");
    device.WaitForGone("GUILD_USER_INFO");
    device.WaitUntil([&] { return Guilds().GuildUserList().size() == 2; }, "the new member");

    // The leader stands first.
    device.Tap("MemberList/Entry1/Plate");
    device.ExpectText("GUILD_USER_INFO/PlayTime", "25H 00M");
    device.ExpectText("ChosenRole", GuildUtils::GetGuildRoleLabel(GUILD_ROLE::SUB_LEAD));
    // The role picker starts at SUB_LEAD, and one step leads to WARRIOR. The role is saved only by
    // Assign and the confirmation that follows.
    device.Tap("NextRole");
    device.ExpectText("ChosenRole", GuildUtils::GetGuildRoleLabel(GUILD_ROLE::WARRIOR));
    device.Tap("GUILD_USER_INFO/Assign");
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("GUILD_USER_INFO");
    device.WaitUntil([&] { return Guilds().GetUserRole(applicant.Id()) == GUILD_ROLE::WARRIOR; }, "the warrior");
    EXPECT_EQ(GuildRow(applicant, guildId).at("WarriorIds"), json::array({applicant.Id()}));

    device.Tap("MemberList/Entry1/Plate");
    device.Tap("GUILD_USER_INFO/Kick");
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitForGone("GUILD_USER_INFO");
    device.WaitUntil([&] { return Guilds().GuildUserList().size() == 1; }, "the kick");
    // The kick has to undo the role as well: a WarriorIds that still held the player would give
    // the role back on a later return. The GuildUser row itself stays; the query still finds it.
    const json row = GuildRow(applicant, guildId);
    EXPECT_EQ(row.at("Members").size(), 1);
    EXPECT_EQ(row.at("WarriorIds"), json::array());
    EXPECT_EQ(applicant.Find("GuildUser", {{"UserId", applicant.Id()}}).at(0).at("GuildId"), "");
}

// The leader turns an applicant down, and asks a member to be a friend from the member's card, each by a touch: the
// application is gone, the friend request is the member's to answer, and the card says that it was sent.
TEST_F(GuildTest, TheLeaderTurnsAnApplicantDownAndAsksAMemberToBeAFriendByTouch) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "StarGazers", GUILD_TYPE::APPROVAL);
    const std::string guildId = Guilds().Guild()->ObjectId();
    const OtherPlayer turnedDown("Pulsar");
    turnedDown.Call("createJoinGuildRequest", {{"GuildId", guildId}});
    ReopenGuildPopup();
    device.Tap("MemberList/Entry0/Plate");
    device.ExpectText("GUILD_USER_INFO/PlayerName", "Pulsar");
    device.Tap("GUILD_USER_INFO/Reject");
    device.WaitForGone("GUILD_USER_INFO");
    // Asks the server again and again until the request's row is gone. The card closes before the
    // refusal has been saved, so a single look could come too early.
    device.WaitUntil(
        [&] {
            return turnedDown.Find("GuildRequest", {{"UserId", turnedDown.Id()}}).empty();
        },
        "the refusal");
    EXPECT_EQ(GuildRow(turnedDown, guildId).at("Members").size(), 1);

    const OtherPlayer member("Quasar");
    // A second applicant, because the first is no member and the friend request needs a member's
    // card. Once accepted, this one stands at Entry1, below the leader.
    member.Call("createJoinGuildRequest", {{"GuildId", guildId}});
    ReopenGuildPopup();
    device.Tap("MemberList/Entry0/Plate");
    device.ExpectText("GUILD_USER_INFO/PlayerName", "Quasar");
    device.Tap("GUILD_USER_INFO/Accept");
    device.WaitForGone("GUILD_USER_INFO");
    device.WaitUntil([&] { return Guilds().GuildUserList().size() == 2; }, "the new member");
    device.Tap("MemberList/Entry1/Plate");
    device.ExpectText("GUILD_USER_INFO/PlayerName", "Quasar");
    device.Tap("GUILD_USER_INFO/AddFriend");
    device.ExpectText("GUILD_USER_INFO/AddFriend", Language::Get("ui_request_sent"));
    // The row refers to players by pointers, so the search needs a pointer too and not the bare
    // id. Finding it as the member shows that the receiver can read it.
    const json asked = member.Find("FriendRequest", {{"Receiver", OtherPlayer::PointerTo(member.Id())}});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].at("Sender").at("objectId"), Player().GetUserId());
}

// The leader edits the guild's description and kind and saves them by a touch: the guild's row holds both, and the
// guild's card shows the new description.
TEST_F(GuildTest, TheLeaderEditsTheGuildByTouch) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "Cartographers");
    const std::string guildId = Guilds().Guild()->ObjectId();
    const OtherPlayer reader("Pulsar");
    // The guild starts out PUBLIC, and a single step of NextType leads to APPROVAL. The assertion
    // guards that start, without which the value read after saving would prove nothing.
    ASSERT_EQ(GuildRow(reader, guildId).at("GuildType"), static_cast<int>(GUILD_TYPE::PUBLIC));
    device.Tap("GUILD_NOTICE/Cancel");
    device.Tap("MyGuildView/InfoButton");
    device.Tap("EditButton");
    device.Fill("GUILD_EDIT/DescInput", "Maps of every planet");
    device.Tap("NextType");
    device.Tap("GUILD_EDIT/Save");
    device.WaitForGone("GUILD_EDIT");
    const json row = GuildRow(reader, guildId);
    EXPECT_EQ(row.at("GuildDesc"), "Maps of every planet");
    EXPECT_EQ(row.at("GuildType"), static_cast<int>(GUILD_TYPE::APPROVAL));
    // The manager's own guild must have changed too, without another load; the card draws from it.
    EXPECT_EQ(GuildUtils::GetGuildDescription(*Guilds().Guild()), "Maps of every planet");
}

TEST_F(GuildTest, AFriendIsInvitedByTouchOnceAndTheInvitationIsTheirsToRead) {
    const OtherPlayer guest("Meteor", 80);
    const OtherPlayer outsider("Comet");
    Befriend(device, guest);
    OpenGuildPopup(device);
    FoundOwnGuild(device, "Wayfarers");
    const std::string guildId = Guilds().Guild()->ObjectId();
    device.Back();
    device.Tap("GUILD/InviteButton");
    device.ExpectText("FriendList/Entry0", "Meteor");
    device.Tap("FriendList/Entry0/Plate");
    device.ExpectText("FriendList/Entry0/Plate", Language::Get("ui_invited"));
    // The button now reads as invited and takes no more touches, so a second tap cannot send a
    // second invitation.
    EXPECT_FALSE(Hands::FindTouchable("FriendList/Entry0/Plate"));

    const json sent = guest.Find("GuildInvite", {{"ReceiverId", guest.Id()}});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].at("SenderId"), Player().GetUserId());
    EXPECT_EQ(sent[0].at("GuildId"), guildId);
    // The same search by a third player finds nothing: the row is readable by those it concerns
    // and by nobody else.
    EXPECT_THAT(outsider.Find("GuildInvite", {{"ReceiverId", guest.Id()}}), testing::IsEmpty());

    // Each showing reads the sent invitations again.
    ReopenGuildPopup();
    device.Tap("GUILD/InviteButton");
    device.ExpectText("FriendList/Entry0/Plate", Language::Get("ui_invited"));
}

// Other guilds keep their members' rows, so what the search view and the guild info show of friends comes from the
// server's answer about them.
TEST_F(GuildTest, AFriendsGuildIsListedAndCountsTheFriendAmongItsMembers) {
    const OtherPlayer friendly("Meteor");
    const OtherPlayer stranger("Comet");
    FoundGuild(friendly, "Lanterns");
    FoundGuild(stranger, "Quillons");
    Befriend(device, friendly);
    OpenGuildPopup(device);
    device.Tap("GUILD/Tab1");
    device.ExpectText("SearchHeading", Language::Get("ui_friends_guild"));
    device.ExpectText("SearchList/Entry0", "Lanterns");
    // The stranger's guild exists on the same backend but is not listed, so the list is made of
    // friends' guilds and not of all guilds.
    EXPECT_EQ(dynamic_cast<PooledList&>(device.WaitFor("SearchList")).Count(), 1);

    device.Tap("SearchList/Entry0/Plate");
    device.ExpectText("GUILD_INFO/FriendButton/Label", "\"1\"");
    device.Tap("GUILD_INFO/FriendButton");
    device.ExpectText("GUILD_FRIEND_LIST", "Meteor");
}

// Entry i of a list stands one pitch below entry i - 1, the first one its head's height below the top, and the list
// is as long as its head and its rows.
void ExpectRowsBelowHead(const PooledList& list, float head, float pitch, float length) {
    for (int index = 0; index < list.Count(); ++index) {
        SCOPED_TRACE(index);
        // Rows are placed by their centre, and y falls downwards. With a head of 30 and a pitch of
        // 100, entry 0 has its centre at -80 and entry 1 at -180.
        const float top = head + pitch * static_cast<float>(index);
        EXPECT_EQ(list.PositionOf(index).y, -top - pitch / 2);
        // A pooled list has row nodes only for some entries, and RowAt is null for the others.
        // PositionOf covers those, so the layout is checked for the whole list.
        if (const Node* row = list.RowAt(index)) EXPECT_EQ(row->Position().y, -top - pitch / 2);
    }
    EXPECT_EQ(list.ContentLength(), length);
}

TEST_F(GuildTest, EachGuildListStacksItsRowsAtItsPitchBelowItsHead) {
    for (int score = 1; const char* name : {"Lanterns", "Quillons"}) {
        const OtherPlayer leader(name);
        FoundGuild(leader, name);
        // The two guilds get different figures, 10 and 100 against 20 and 200, so that both appear
        // in the ranking with a clear order.
        WinForGuild(leader, 10 * score, 100 * score);
        ++score;
    }
    Befriend(device, OtherPlayer("Meteor"));
    OpenGuildPopup(device);
    FoundOwnGuild(device, "CometRiders", GUILD_TYPE::APPROVAL);
    OtherPlayer("Pulsar").Call("createJoinGuildRequest", {{"GuildId", Guilds().Guild()->ObjectId()}});
    ReopenGuildPopup();

    // The applicant's request comes first, then the one member.
    const auto& members = dynamic_cast<PooledList&>(device.WaitFor("MemberList"));
    device.WaitFor("MemberList/Entry1");
    EXPECT_TRUE(Hands::Find("MemberList/Entry0/Request")->IsActive());
    ExpectRowsBelowHead(members, 30, 100, 30 + 2 * 100);

    device.Tap("GUILD/RankingButton");
    device.WaitFor("GUILD_RANKING/List/Entry1");
    const auto& ranking = dynamic_cast<PooledList&>(device.WaitFor("GUILD_RANKING/List"));
    // Uses the list's own count, because other tests may have left ranked guilds on the shared
    // backend.
    ExpectRowsBelowHead(ranking, 30, 90, 30 + 90 * static_cast<float>(ranking.Count()));
    const Node& banner = device.WaitFor("GUILD_RANKING/WeekEnd");
    // The banner belongs to the scrolled content, so it moves with the rows. Its top edge may not
    // rise above 0 nor its bottom edge fall below -30, which keeps it inside the head and off the
    // first row.
    EXPECT_EQ(banner.Parent(), &ranking.Content());
    EXPECT_LE(banner.Position().y + banner.Size().y / 2, 0);
    EXPECT_GE(banner.Position().y - banner.Size().y / 2, -30);

    // Last week's list has no banner and no rows; it keeps the banner's length all the same.
    device.Tap("GUILD_RANKING/Tab2");
    device.WaitFor("GUILD_RANKING/Message");
    EXPECT_FALSE(banner.IsActive());
    ExpectRowsBelowHead(ranking, 0, 90, 30);
    device.Tap("GUILD_RANKING/Close");
    device.WaitForGone("GUILD_RANKING");

    device.Tap("GUILD/InviteButton");
    device.ExpectText("FriendList/Entry0", "Meteor");
    const auto& friends = dynamic_cast<PooledList&>(device.WaitFor("FriendList"));
    ExpectRowsBelowHead(friends, 0, 100, 100);
}

// The pages that the active nodes below `root` may draw.
std::set<const Texture*> PagesBelow(Node& root) {
    std::vector<const Texture*> pages;
    // Many nodes draw from the same page, so the collected list holds repeats; the set made from
    // it keeps each page once.
    root.Walk([&pages](const Node& node) { node.ListPages(pages); });
    return {pages.begin(), pages.end()};
}

// The deck tab's cards are large pictures that the map does not show: once the guild popup closes, none of those that
// its cards drew stays decoded, however many of them the player scrolled through.
TEST_F(GuildTest, TheCardPicturesOfTheDeckTabGoOnceThePopupCloses) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "CometRiders");
    ReopenGuildPopup();
    device.Tap("GUILD/Tab2");
    device.WaitFor("CardList/Entry0");
    auto& cards = dynamic_cast<PooledList&>(device.WaitFor("CardList"));
    ASSERT_GT(cards.Count(), 8) << "more cards than a view shows";
    const TempFolder shots;
    std::set<const Texture*> drawn;
    // The first, middle and last cards lie far enough apart that the list has to fill its rows
    // with other cards, whose pages are gathered each time.
    for (const int index : {0, cards.Count() / 2, cards.Count() - 1}) {
        cards.ScrollTo(index);
        device.Step(2);
        // Pages are decoded when something is drawn, so a picture is taken at each stop. Without
        // it nothing might be held, and the later check that the pages are let go would pass for
        // nothing.
        device.Shot(shots.Path() / "deck.png");
        std::ranges::copy(PagesBelow(cards.Content()), std::inserter(drawn, drawn.end()));
    }
    for (const Texture* page : drawn) ASSERT_TRUE(page->IsHeld()) << "each drawn";

    ReopenGuildPopup();
    device.Back();
    device.WaitForGone("GUILD");
    device.Step(2);
    // What the map itself still shows may share a page with the cards. Those pages rightly stay
    // decoded and are left out of the check.
    const std::set<const Texture*> shown = PagesBelow(Scenes::Root());
    int gone = 0;
    for (const Texture* page : drawn) {
        if (shown.contains(page)) continue;
        EXPECT_FALSE(page->IsHeld());
        ++gone;
    }
    // Guards against a run in which every page was skipped and nothing was tested.
    EXPECT_GT(gone, 0) << "the cards' own pictures";
}

// A card drawn large brings its frame and its art on pages of their own: the deck tab's small cards, wherever the list
// stands, hold none of the pages that a card's preview draws large, so that the tab decodes only what it draws.
TEST_F(GuildTest, TheDeckTabsCardsHoldNoneOfThePagesThatACardDrawnLargeDraws) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "CometRiders");
    ReopenGuildPopup();
    device.Tap("GUILD/Tab2");
    device.WaitFor("CardList/Entry0");
    auto& cards = dynamic_cast<PooledList&>(device.WaitFor("CardList"));
    std::set<const Texture*> small;
    // Runs from the last card to the first, so that the list ends at its top, where the first
    // three entries can be tapped below.
    for (const int index : {cards.Count() - 1, cards.Count() / 2, 0}) {
        cards.ScrollTo(index);
        device.Step(2);
        std::ranges::copy(PagesBelow(device.WaitFor("GUILD/DeckView")), std::inserter(small, small.end()));
    }
    for (const char* entry : {"Entry0", "Entry1", "Entry2"}) {
        device.Tap(fmt::format("CardList/{}/Frame", entry));
        for (const char* large : {"Frame", "Power"}) {
            const auto& sprite =
                dynamic_cast<Sprite&>(device.WaitFor(fmt::format("POWER_CARD_PREVIEW/Card/{}", large)));
            // Looks up the page through the sprite's name and compares it by address with the
            // pages gathered from the small cards.
            EXPECT_FALSE(small.contains(Atlas::Find(sprite.SpriteName())->texture.get()))
                << sprite.SpriteName() << " shares a page with the small cards";
        }
        device.Back();
        device.WaitForGone("POWER_CARD_PREVIEW");
    }
}

TEST_F(GuildTest, AMemberKickedSinceTheLastLookForgetsTheGuildButKeepsTheirRow) {
    const OtherPlayer leader("Sirius");
    const std::string guildId = FoundGuild(leader, "DogStars");
    // Gives the guild a lent card, so that the card list has something to lose when the player is
    // kicked.
    LendNewCard(leader, 3);
    Run(GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), guildId));
    Run(Guilds().InitGuildManager());
    ASSERT_TRUE(Guilds().Guild());
    ASSERT_EQ(Guilds().GuildCardList().size(), 1);

    leader.Call("kickPlayer", {{"UserId", Player().GetUserId()}, {"IsActivePlayer", true}});
    // The kick happened on the server alone; the device learns of it only by this second load.
    // Everything about the guild must go at once: lists, rank and the leader's role, which falls
    // back to MEMBER.
    Run(Guilds().InitGuildManager());
    EXPECT_FALSE(Guilds().Guild());
    EXPECT_THAT(Guilds().GuildUserList(), testing::IsEmpty());
    EXPECT_THAT(Guilds().GuildCardList(), testing::IsEmpty());
    EXPECT_EQ(Guilds().GetUserRole(leader.Id()), GUILD_ROLE::MEMBER);
    EXPECT_EQ(Guilds().GetGuildLastRank(), 0);
    ASSERT_TRUE(Guilds().User());
    EXPECT_EQ(GuildUtils::GetUserId(*Guilds().User()), Player().GetUserId());
}

TEST_F(GuildTest, AWonLevelCompletesTheMissionWhoseRewardIsClaimedOnceAndAFailedClaimIsTold) {
    const OtherPlayer leader("Orion");
    const std::string guildId = FoundGuild(leader, "Hunters");
    Run(GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), guildId));
    Run(Guilds().InitGuildManager());
    const int kills = Guilds().Constants().killMissionRequirement;
    // The leader brings all but one of the kills that the mission needs, so that a single won
    // level by the player completes it.
    WinForGuild(leader, kills - 1, 0);

    device.Tap("Planet1/Globe");
    device.Tap("#LevelBtn0");
    device.Tap("LEVEL_INFO/Confirm");
    WaitForScene(device, SCENE_TYPE::GAME_SCENE);
    LevelBot bot(device);
    bot.WaitForMove();
    ASSERT_EQ(bot.PlayLevel(), LevelBot::Outcome::Won);
    device.Tap("END_GAME/Confirm");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    // The win's kills are saved to the guild apart from the scene change, so the row is read until
    // the completed mission appears in it.
    device.WaitUntil([&] { return GuildRow(leader, guildId).at("KillRewardCount") == 1; }, "the completed mission");

    const int sparks = Player().GetBoltSpark();
    OpenGuildPopup(device);
    device.ExpectText("RewardButton/Badge", "1");
    device.Tap("RewardButton");
    device.WaitFor("GUILD_REWARD/List/Entry0");
    RefuseCalls("claimRewards", "ERR_NO_REWARDS");
    device.Tap("GUILD_REWARD/ClaimAll");
    ExpectGuildError(device, GUILD_ERROR_CODE::ERR_NO_REWARDS);
    // A refused claim must leave the sparks as they were. The reward stays in the list, so the
    // same button can be tapped again once the calls go through.
    EXPECT_EQ(Player().GetBoltSpark(), sparks);

    parse::Http::Instance().SetInterceptor({});
    device.Tap("GUILD_REWARD/ClaimAll");
    device.WaitFor("REWARD");
    EXPECT_EQ(Player().GetBoltSpark(), sparks + Guilds().Constants().killRewardCount);
    EXPECT_THAT(Guilds().GuildRewardList(), testing::IsEmpty());
}

TEST_F(GuildTest, WeekDatesAndLastWeeksRankingThatFailedToLoadAreAskedForAgain) {
    Guilds().Reset();
    std::vector<std::string> asked;
    parse::Http::Instance().SetInterceptor([&](const parse::HttpRequest& request) {
        parse::HttpFault fault;
        for (const char* part : {"servergracedate", "GuildLastRanking"}) {
            if (request.url.find(part) == std::string::npos) continue;
            asked.emplace_back(part);
            // The count is taken after the address has been added, so the first two requests fail
            // and later ones pass. Requests for anything else are neither counted nor touched.
            if (asked.size() <= 2) fault = ServerError();
        }
        return fault;
    });
    Run(Guilds().InitGuildManager());
    EXPECT_THAT(asked, testing::ElementsAre("servergracedate", "GuildLastRanking"));
    // Takes the errors that the two failed loads were expected to log.
    log.TakeErrors();

    Run(Guilds().InitGuildManager());
    EXPECT_THAT(asked,
                testing::ElementsAre("servergracedate", "GuildLastRanking", "servergracedate", "GuildLastRanking"));
    Run(Guilds().InitGuildManager());
    EXPECT_EQ(asked.size(), 4) << "known parts are not asked for again";
}

// Another guild's row may hold anything; every list that shows it must still draw.
class GuildRowLooks : public GameTest {};

TEST_F(GuildRowLooks, AnAvatarOutOfRangeOrMissingDrawsTheFirstOfEachPart) {
    auto& avatar = Scenes::Active().Instantiate<GuildAvatarUI>("guild/Pieces#Avatar");
    // Takes the avatar the way a list does: stored JSON into a guild row, the row through
    // GetGuildAvatar, the result into the widget. It returns what was drawn, for all four parts at
    // once.
    const auto draw = [&](json stored) {
        parse::Object guild("Guild");
        guild.Set("Avatar", std::move(stored));
        avatar.SetGuildAvatarUI(GuildUtils::GetGuildAvatar(guild));
        return std::tuple(avatar.Child<Sprite>("Totem").SpriteName(), avatar.Child<Sprite>("Totem").GetColor(),
                          avatar.Child<Sprite>("Border").SpriteName(), avatar.Child<Sprite>("Ground").GetColor());
    };
    const auto& icons = GuildAvatarUI::ICON_COLORS;
    const auto& grounds = GuildAvatarUI::BG_COLORS;
    // Icon 99 and colour -1 are out of range and fall back to the first. Frame 3 is valid and
    // counts from 0, which makes it frame_04. The missing ground colour is the first one.
    EXPECT_EQ(draw({{"Icon", 99}, {"IconColor", -1}, {"Frame", 3}}),
              std::tuple("totem_01", icons[0], "frame_04", grounds[0]));
    EXPECT_EQ(draw({{"Icon", 2}, {"IconColor", 1}, {"Frame", 1 << 30}, {"FrameColor", 9999}}),
              std::tuple("totem_03", icons[1], "frame_01", grounds[0]));
    // Here the column holds a text and not an object, so no part can be read from it and each one
    // falls back.
    EXPECT_EQ(draw("a text"), std::tuple("totem_01", icons[0], "frame_01", grounds[0]));
}

TEST_F(GuildRowLooks, ARoleOfAnotherVersionShowsAsAMemberWithoutItsIcon) {
    using namespace GuildUtils;
    // Numbers that belong to no role known here, one below the range and two above. The cast keeps
    // them as they are, so the functions must check the value before using it as an index.
    for (const int stored : {-1, 4, 7}) {
        const auto role = static_cast<GUILD_ROLE>(stored);
        EXPECT_EQ(GetGuildRoleIconSpriteName(role), "") << stored;
        EXPECT_EQ(GetGuildRoleLabel(role), GetGuildRoleLabel(GUILD_ROLE::MEMBER)) << stored;
        EXPECT_EQ(GetGuildChatColor(role), Color::Rgb(0x85c5ba)) << stored;
    }
    EXPECT_EQ(GetGuildRoleIconSpriteName(GUILD_ROLE::MEMBER), "icon_guild_rank_squire");
    EXPECT_EQ(GetGuildChatColor(GUILD_ROLE::LEADER), Color::Rgb(0xff41f8));
}

TEST_F(GuildRowLooks, AChestOfAnotherVersionShowsAndRewardsAsTheLuckyOne) {
    auto& chest = Scenes::Active().Instantiate<GuildChestUI>("guild/Pieces#Chest");
    for (const int stored : {-1, 6, 9}) {
        const auto type = static_cast<GUILD_CHEST_TYPE>(stored);
        // The type is used to pick a picture, a name and a reward. Each of these has to fall back
        // by itself, as -1, 6 and 9 would all point outside its table.
        chest.SetChestUI(type, {.level = 1, .exp = 0});
        EXPECT_EQ(chest.Child<Sprite>("Body").SpriteName(), "guild_chest_01_a") << stored;
        EXPECT_EQ(chest.Child<Label>("ChestName").Text(), Language::Get("ui_guild_chest_lucky")) << stored;
        EXPECT_NO_THROW(GuildManager::Instance().GetChestReward(type, 1)) << stored;
    }
}

// A new week is everybody's, so this test has a backend of its own.
class GuildWeekTest : public GameTest {
protected:
    void SetUp() override { StartAsVeteran(device, "Nova", OwnBackend()); }
    void TearDown() override {
        parse::Http::Instance().SetInterceptor({});
        GameTest::TearDown();
    }
    static Backend& OwnBackend() {
        // Built on first use and then kept until the process ends, so all tests of this class
        // would share it, apart from the backend that the other guild tests use.
        static Backend backend;
        return backend;
    }
};

TEST_F(GuildWeekTest, TheRankedGuildsChestIsClaimedOnceInTheNextWeekAfterAFailureWasTold) {
    const OtherPlayer rival("Rigel");
    FoundGuild(rival, "Rivals");
    // The rival wins first but only once, so the player's guild has to pass it to take the first
    // place.
    WinForGuild(rival, 1, 0);
    OpenGuildPopup(device);
    FoundOwnGuild(device, "Skylarks");
    const OtherPlayer member("Mira");
    member.Call("joinGuild", {{"GuildId", GuildManager::Instance().Guild()->ObjectId()}});
    // Two wins outscore the rival's one.
    WinForGuild(member, 40, 500);
    WinForGuild(member, 0, 0);
    // Buying as many cards as the first level requires fills the chest up to the second level,
    // which sets the gold expected below.
    BuyCardsForGuild(member, GuildManager::Instance().GetChestRequirement(1));

    // The chest can be claimed only after its week has ended. The popup is opened after the
    // change, since that is when it shows last week's place.
    PassWeek(device);
    OpenGuildPopup(device);
    device.ExpectText("GUILD_WINNER_NOTICE/Place", GuildUtils::GetRankLabel(1));
    device.Tap("GUILD_WINNER_NOTICE/Cancel");
    device.Tap("GUILD/Tab3");
    device.ExpectText("ChestTabBadge/Badge", "1");
    const int gold = ParseManager::Instance().GetGold();

    RefuseCalls("claimChest", "ERR_CHEST_CLAIMED");
    device.Tap("ClaimChest");
    ExpectGuildError(device, GUILD_ERROR_CODE::ERR_CHEST_CLAIMED);
    device.ExpectText("ChestTabBadge/Badge", "1");
    // After a refusal the badge, the button and the gold must all be as before, so that the chest
    // is not lost to a failed call.
    EXPECT_TRUE(Hands::FindTouchable("ClaimChest"));
    EXPECT_EQ(ParseManager::Instance().GetGold(), gold);

    parse::Http::Instance().SetInterceptor({});
    device.Tap("ClaimChest");
    device.WaitFor("REWARD");
    // The week before had no ranking, so the chest is a lucky one, filled to the second level.
    const GuildChestReward paid = GuildManager::Instance().GetChestReward(GUILD_CHEST_TYPE::LUCKY, 2);
    EXPECT_EQ(ParseManager::Instance().GetGold(), gold + paid.gold);
    // This week's chest takes its place, once the old one has gone all the way out.
    device.Wait(1);
    device.TapAt({0, 0});
    float farthestLeft = 0;
    device.WaitUntil(
        [&] {
            // The condition runs at each step of the wait, which makes it the place to follow the
            // old chest. The smallest x seen until the new chest appears must be close to -600, so
            // the swap did not cut the movement short.
            farthestLeft = std::min(farthestLeft, Hands::Find("GUILD/Chest")->Position().x);
            return Hands::Find("NewChest") != nullptr;
        },
        "the new chest");
    EXPECT_NEAR(farthestLeft, -600, 10);
    device.WaitForGone("REWARD");
    EXPECT_TRUE(GuildManager::Instance().IsChestClaimed());
    // With the claim recorded there is no button left to claim the same chest twice.
    EXPECT_FALSE(Hands::Find("ClaimChest"));
}

}  // namespace
}  // namespace mv
