// A tap writes once: what it changes, in the player's record and in what other players read, goes in one write, so
// that a game that stops after it, killed or closed, leaves nothing half done, and a write whose answer was lost and
// that is tried again is not made twice.
#include <functional>

#include "account/session/GameSession.h"
#include "data/GameData.h"
#include "driver/Guilds.h"
#include "driver/OtherPlayer.h"
#include "driver/Players.h"
#include "driver/WriteWatch.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "engine/platform/Application.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "guild/popups/PopupGuildChatUI.h"
#include "guild/service/GuildUtils.h"
#include "once/ProxiedTest.h"
#include "once/StaffGifts.h"
#include "parse/Http.h"

namespace mv {
namespace {

using testing::Contains;

class OneWrite : public ProxiedTest {
protected:
    OneWrite() : ProxiedTest(Backend::Shared()) {}

    // From the first request whose "METHOD address" holds both texts on, the server hears nothing more: that request
    // is the tap's last to arrive.
    static void CutOffAfter(const std::string& method, const std::string& addressPart) {
        const auto isCut = std::make_shared<bool>(false);
        parse::Http::Instance().SetInterceptor([=](const parse::HttpRequest& request) {
            if (*isCut) return NoConnection();
            *isCut = request.method == method && request.url.find(addressPart) != std::string::npos;
            return parse::HttpFault();
        });
    }

    // From the first request that writes on, the server hears nothing more.
    static void CutOffAfterTheFirstWrite() {
        const auto isCut = std::make_shared<bool>(false);
        parse::Http::Instance().SetInterceptor([=](const parse::HttpRequest& request) {
            if (*isCut) return NoConnection();
            *isCut = request.method != "GET";
            return parse::HttpFault();
        });
    }

    // Killed, or closed by the player, which pauses the game and lets its requests end, in vain.
    void StopAndStartAgain(bool isClosed) {
        device.Wait(1);
        if (isClosed) {
            Application::PauseChanged().Raise(true);
            parse::Http::Instance().Drain();
        }
        StopSpoiling();
        device.Kill();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }

    // Opens the guild's founding form with the name filled in, for a tap on FOUND to found it.
    void FillFoundingForm(const std::string& name) {
        OpenGuildPopup(device);
        device.Tap("CreateButton");
        device.Fill("GUILD_EDIT/NameInput", name);
    }
    static constexpr const char* FOUND = "GUILD_EDIT/Create";

    void JoinGuildOf(const OtherPlayer& leader, const std::string& name) {
        Run(GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), FoundGuild(leader, name)));
        Run(Guilds().InitGuildManager());
    }

    // A friend's invitation to the guild that they found, open on the player's list of invitations by the guild's card,
    // for a tap on GUILD_INFO/Confirm to join it. Gives the guild's id.
    std::string OpenInvitationOf(const OtherPlayer& host, const std::string& name) {
        host.AcceptRequestOf(OtherPlayer::Me());
        const std::string guildId = FoundGuild(host, name);
        host.Request("POST", "classes/GuildInvite",
                     {{"SenderId", host.Id()},
                      {"ReceiverId", Player().GetUserId()},
                      {"GuildId", guildId},
                      {"ExpiryDate", EncodeDate(DateTime::Now() + TimeSpan::FromDays(1))}});
        CloseEveryPopup();
        GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        OpenGuildPopup(device);
        device.Tap("GUILD/InviteButton");
        device.Tap("GuildList/Entry0/Plate");
        device.WaitFor("GUILD_INFO/Confirm");
        return guildId;
    }

    static std::vector<std::string> FriendsOf(const OtherPlayer& other) {
        return parse::ToStringList(parse::At(other.Request("GET", "users/me"), "FriendIds"));
    }
};

const std::vector<std::pair<const char*, bool>> STOPS{{"killed", false}, {"closed", true}};

// The driver's watch of every action's writes, as the driver's commands keep it.
class OneWriteWatched : public OneWrite {
protected:
    void SetUp() override {
        OneWrite::SetUp();
        WriteWatch::Start();
    }
    void TearDown() override {
        WriteWatch::Stop();
        OneWrite::TearDown();
    }
};

// A second write of one tap fails the run, naming the tap; a write that says it follows the first up does not.
TEST_F(OneWriteWatched, ASecondWriteOfOneTapFailsTheRunUnlessItIsAFollowUp) {
    for (const auto& [asker, effect, isFault] :
         {std::tuple{"Comet", parse::Effect::FollowsUp, false}, {"Vesta", parse::Effect::Writes, true}}) {
        SCOPED_TRACE(isFault ? "undeclared" : "declared");
        const OtherPlayer other(asker);
        other.Invite(Player().GetUserId());
        CloseEveryPopup();
        PopupManager::Current().ShowPopup(POPUP_TYPE::FRIEND);
        device.Tap("FRIEND/Tab2");
        device.Wait(1);
        device.Tap("#SocialAccept");
        device.Wait(2);
        ASSERT_THAT(WriteWatch::Writes(), testing::SizeIs(1));
        // What a flow that saved the record after its write would send.
        RecordRow record = Player().Record();
        record.Set("TotalPlayTime", record.Read().GetDouble("TotalPlayTime") + 1);
        record.Save(effect);
        device.Wait(1);
        EXPECT_THAT(WriteWatch::Writes(), testing::SizeIs(isFault ? 2 : 1));
        const std::vector<std::string> errors = log.TakeErrors();
        if (isFault) {
            EXPECT_THAT(errors, testing::ElementsAre(testing::StartsWith("A tap on #SocialAccept wrote 2 times")));
        } else {
            EXPECT_THAT(errors, testing::IsEmpty());
        }
    }
}

// A won event level, played as a guild member: its ticket and the guild's missions count it once, as the record does,
// whether the game stops just after the win's first write or that write's answer is lost and it is sent again.
TEST_F(OneWrite, AWinCountsForTheEventAndTheGuildOnceWhateverBecomesOfTheGame) {
    const OtherPlayer leader("Vega");
    JoinGuildOf(leader, "Winners");
    const std::string guildId = GuildUtils::GetGuildId(*Guilds().Guild());
    const std::string eventId = Events().GetEventId();
    const CatalogueLevel& level = FindLevel("EVENT/" + eventId + "/1");
    const int tickets = level.data->m_ticketPoint;
    ASSERT_GT(tickets, 0);
    // The event's tickets, and the games that the guild counted this week.
    using Counts = std::pair<int, int>;
    const auto counted = [&] {
        Counts counts;
        const OtherPlayer& me = OtherPlayer::Me();
        for (const auto& ticket : me.Find("EventTicket", {{"UserId", Player().GetUserId()}, {"EventId", eventId}}))
            counts.first = ticket.at("TicketPoint").get<int>();
        counts.second = leader.Find("Guild", {{"objectId", guildId}}).at(0).at("WeeklyCompletedGames").get<int>();
        return counts;
    };
    const auto win = [&] {
        CloseEveryPopup();
        EnterLevel(device, level);
        const auto token = std::make_shared<ParseGuildDictResult>();
        Run(GuildManager::RequestGameToken(token));
        ASSERT_TRUE(token->Success);
        GameSession::Instance().SetGameTokenDict(token->Result);
        LevelBot(device).WaitForMove();
    };
    const auto oneWinMore = [&](const Counts& before) { return Counts{before.first + tickets, before.second + 1}; };

    for (const auto& [name, isClosed] : STOPS) {
        SCOPED_TRACE(name);
        const Counts before = counted();
        win();
        CutOffAfterTheFirstWrite();
        WinLevel(device);
        StopAndStartAgain(isClosed);
        EXPECT_EQ(counted(), oneWinMore(before));
    }
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        const Counts before = counted();
        win();
        SpoilNext("PUT /parse/users", spoil);
        WinLevel(device);
        SaveAgainUntil([] { return !LoadingManager::Instance().IsProgressing() && !Hands::Find("MESSAGE_BOX"); },
                       "the win's save");
        device.Wait(2);
        EXPECT_EQ(counted(), oneWinMore(before));
        device.Tap("END_GAME/Confirm");
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }
}

TEST_F(OneWrite, AFriendAcceptedJustBeforeTheGameStopsIsAFriendOnBothSides) {
    for (const auto& [name, isClosed] : STOPS) {
        SCOPED_TRACE(name);
        const OtherPlayer comet("Comet");
        comet.Invite(Player().GetUserId());
        PopupManager::Current().ShowPopup(POPUP_TYPE::FRIEND);
        device.Tap("FRIEND/Tab2");
        device.Wait(0.5f);
        CutOffAfter("PUT", "classes/FriendRequest/");
        device.Tap("#SocialAccept");
        StopAndStartAgain(isClosed);

        EXPECT_THAT(StoredUser()->Get("FriendIds"), Contains(comet.Id()));
        EXPECT_THAT(Player().GetFriendIdList(), Contains(comet.Id()));
        EXPECT_THAT(FriendsOf(comet), Contains(Player().GetUserId()));
    }
}

TEST_F(OneWrite, AMembersCardPackBoughtJustBeforeTheGameStopsFillsTheChest) {
    const OtherPlayer leader("Orion");
    JoinGuildOf(leader, "Packers");
    const std::string guildId = GuildUtils::GetGuildId(*Guilds().Guild());
    const auto chestPoints = [&] {
        int points = 0;
        for (const auto& ticket : leader.Find("GuildChestTicket", {{"GuildId", guildId}})) {
            if (ticket.at("UserId") == Player().GetUserId()) points += ticket.at("Point").get<int>();
        }
        return points;
    };
    for (const auto& [name, isClosed] : STOPS) {
        SCOPED_TRACE(name);
        const int points = chestPoints();
        const size_t cards = StoredUser()->Get("CardInventory").size();
        GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
        device.Tap("Pack0");
        CutOffAfter("PUT", "users/");
        device.Tap("Pack0");
        StopAndStartAgain(isClosed);

        const size_t bought = StoredUser()->Get("CardInventory").size() - cards;
        ASSERT_GT(bought, 0);
        EXPECT_EQ(chestPoints(), points + static_cast<int>(bought));
    }
}

TEST_F(OneWrite, AChatLineWhoseAnswerIsLostIsPostedOnceWhenTriedAgain) {
    const OtherPlayer leader("Lyra");
    JoinGuildOf(leader, "Talkers");
    const std::string guildId = GuildUtils::GetGuildId(*Guilds().Guild());
    OpenGuildPopup(device);
    device.Tap("ChatButton");
    device.WaitFor("GUILD_CHAT");
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        const std::string text = fmt::format("Answer {} on the way", name);
        device.Fill("MessageInput", text);
        SpoilNext("functions/sendChat", spoil);
        device.Tap("GUILD_CHAT/Send");
        // A player whose line stays in the field sends it again, once the button can be touched.
        device.Wait(static_cast<float>(PopupGuildChatUI::INPUT_COOLDOWN_SEC) + 1);
        if (!dynamic_cast<TextInput&>(device.WaitFor("MessageInput")).Text().empty()) device.Tap("GUILD_CHAT/Send");
        device.Wait(1);

        int posted = 0;
        for (const auto& line : leader.Find("GuildChat", {{"GuildId", guildId}})) posted += line.at("Message") == text;
        EXPECT_EQ(posted, 1);
    }
}

// Joining from an invitation takes the invitation and lends the player's best card in the join itself: a game that
// stops just after it leaves neither the invitation behind nor the member without a card in the guild's deck.
TEST_F(OneWrite, AGuildJoinedFromAnInvitationJustBeforeTheGameStopsTakesTheInvitationAndLendsACard) {
    const std::string me = Player().GetUserId();
    for (const auto& [name, isClosed] : STOPS) {
        SCOPED_TRACE(name);
        const OtherPlayer host(isClosed ? "Pavo" : "Draco");
        const std::string guildId = OpenInvitationOf(host, fmt::format("Hosts{}", static_cast<int>(isClosed)));
        CutOffAfter("POST", "functions/joinGuild");
        device.Tap("GUILD_INFO/Confirm");
        StopAndStartAgain(isClosed);

        const auto member = OtherPlayer::Me().Find("GuildUser", {{"UserId", me}}).at(0);
        EXPECT_EQ(member.at("GuildId"), guildId);
        EXPECT_NE(member.value("GuildCard", ""), "");
        EXPECT_THAT(OtherPlayer::Me().Find("GuildInvite", {{"ReceiverId", me}, {"GuildId", guildId}}),
                    testing::IsEmpty());
        Run(Guilds().InitGuildManager());
        Run(Guilds().LeaveGuild(std::make_shared<ParseGuildResult>()));
    }
}

// The founder pays in the founding itself: a game that stops after it has paid, and a founder whose gems another copy
// of the game spent meanwhile founds nothing and is told so.
TEST_F(OneWrite, AGuildIsFoundedAndPaidForInOneWrite) {
    const int cost = Global::GameData->GUILD_CREATE_COST;
    const auto found = [&](const std::string& name) {
        FillFoundingForm(name);
        device.Tap(FOUND);
    };
    for (const auto& [name, isClosed] : STOPS) {
        SCOPED_TRACE(name);
        const int gems = StoredUser()->GetInt("Gem");
        ASSERT_GE(gems, cost);
        CutOffAfter("POST", "functions/createGuild");
        found(fmt::format("Halted{}", static_cast<int>(isClosed)));
        StopAndStartAgain(isClosed);

        Run(Guilds().InitGuildManager());
        EXPECT_TRUE(Guilds().GetHasGuild());
        EXPECT_EQ(StoredUser()->GetInt("Gem"), gems - cost);
        EXPECT_EQ(Player().GetGem(), gems - cost);
        Run(Guilds().LeaveGuild(std::make_shared<ParseGuildResult>()));
        CloseEveryPopup();
    }

    SCOPED_TRACE("the gems spent on another copy");
    ASSERT_GE(Player().GetGem(), cost);
    OtherPlayer::Me().Request("PUT", "users/" + Player().GetUserId(), {{"Gem", cost - 1}});
    found("Unpaid");
    device.ExpectText("MESSAGE_BOX", Language::Get("ERR_NO_GEMS", "Message"));
    Run(Guilds().InitGuildManager());
    EXPECT_FALSE(Guilds().GetHasGuild());
    EXPECT_EQ(StoredUser()->GetInt("Gem"), cost - 1);
    EXPECT_EQ(Player().GetGem(), cost - 1);
}

// Each flow by touch that writes what the player holds or what other players read makes its one write on the tap (or
// the box that confirms it), and the watch hears no second.
TEST_F(OneWriteWatched, EachTapWritesOnce) {
    const OtherPlayer comet("Comet");
    const OtherPlayer lyra("Lyra");
    const StaffGifts staff(m_backend);
    const std::string me = Player().GetUserId();
    const auto open = [&](POPUP_TYPE popup, const char* tab) {
        CloseEveryPopup();
        PopupManager::Current().ShowPopup(popup);
        device.Tap(tab);
    };
    struct Flow {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> tap;
    };
    const std::vector<Flow> flows{
        {"accepting a friend",
         [&] {
             comet.Invite(me);
             open(POPUP_TYPE::FRIEND, "FRIEND/Tab2");
         },
         [&] { device.Tap("#SocialAccept"); }},
        {"inviting by code",
         [&] {
             open(POPUP_TYPE::FRIEND, "FRIEND/Tab3");
             device.Fill("CodeInput", lyra.Id());
         },
         [&] { device.Tap("InviteByCode"); }},
        {"withdrawing an invitation", [] {},
         [&] {
             device.Tap("Entry0/Delete");
             device.Tap("MESSAGE_BOX/Confirm");
         }},
        {"giving a friend spirit", [&] { open(POPUP_TYPE::FRIEND, "FRIEND/Tab0"); },
         [&] { device.Tap("Entry1/Spirit"); }},
        {"claiming a friend's gift",
         [&] {
             comet.SendSpirit(me);
             open(POPUP_TYPE::MAILBOX, "MAILBOX/Tab0");
         },
         [&] { device.Tap("Entry1/Claim"); }},
        {"removing a friend", [&] { open(POPUP_TYPE::FRIEND, "FRIEND/Tab0"); },
         [&] {
             device.Tap("Entry1/Delete");
             device.Tap("MESSAGE_BOX/Confirm");
         }},
        {"buying a member's card pack",
         [&] {
             CloseEveryPopup();
             JoinGuildOf(lyra, "Counters");
             GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
             device.Tap("Pack0");
         },
         [&] { device.Tap("Pack0"); }},
        {"sending a chat line",
         [&] {
             GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
             OpenGuildPopup(device);
             device.Tap("ChatButton");
             device.Fill("MessageInput", "Hello");
         },
         [&] { device.Tap("GUILD_CHAT/Send"); }},
        {"claiming a staff gift",
         [&] {
             staff.Send(500);
             open(POPUP_TYPE::MAILBOX, "MAILBOX/Tab1");
             device.Tap("Entry0/Open");
         },
         [&] { device.Tap("NOTICE_BOX/Confirm"); }},
        {"opening an event box",
         [&] {
             CloseEveryPopup();
             GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
             ReachEventBox();
         },
         [&] { device.Tap("ClaimBox"); }},
        {"founding a guild",
         [&] {
             CloseEveryPopup();
             GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
             Run(Guilds().LeaveGuild(std::make_shared<ParseGuildResult>()));
             FillFoundingForm("Tallies");
         },
         [&] { device.Tap(FOUND); }},
        {"hatching an alien",
         [&] {
             CloseEveryPopup();
             Player().SetDNA({99, 99, 99}, /*relative=*/false);
             GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
             device.Tap("AlienButton");
             device.Tap("EvolveButton");
             WaitForScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
         },
         [&] { device.Tap("Hatch"); }},
        {"joining a guild from an invitation",
         [&] {
             CloseEveryPopup();
             GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
             Run(Guilds().LeaveGuild(std::make_shared<ParseGuildResult>()));
             OpenInvitationOf(OtherPlayer("Draco"), "Hosts");
         },
         [&] { device.Tap("GUILD_INFO/Confirm"); }},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        flow.prepare();
        device.Wait(1);
        flow.tap();
        device.Wait(2);
        EXPECT_THAT(WriteWatch::Writes(), testing::SizeIs(1));
    }
}

}  // namespace
}  // namespace mv
