#include <deque>

#include "backend/ParseManager.h"
#include "driver/Guilds.h"
#include "driver/HostileTexts.h"
#include "driver/Players.h"
#include "driver/screens/Screen.h"
#include "guild/popups/PopupGuildNoticeBox.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

std::string MyId() { return ParseManager::Instance().GetUserId(); }

const std::vector<std::string> RIVALS{"Starfarers", "MoonMoths",          "RustBusters",
                                      "銀河団",     "NebulaNomadsUnited", "Quasars"};

void FoundRivals(const std::vector<std::string>& names = RIVALS) {
    int count = 0;
    for (const std::string& name : names) {
        ++count;
        const OtherPlayer leader(fmt::format("Captain{}", count), 10 + count);
        FoundGuild(leader, name, GUILD_TYPE::PUBLIC, {count % 3, count, count % 2, (count * 3) % 8});
        WinForGuild(leader, 45 * count, 380 * count);
    }
}

// What the player's guild is called, and its members.
struct BusyGuild {
    std::string name = "CometRiders";
    std::string motto = "Daily pilots, friendly chat and a full chest every week.";
    std::vector<std::string> members{"Stardust", "ほしぞら", "Orbit"};
    std::string applicant = "Pulsar";
};

// The player leads a guild with three busy members and an applicant. Gives the members.
std::vector<OtherPlayer> LeadBusyGuild(Device& device, const BusyGuild& look = {}) {
    GuildManager& guilds = GuildManager::Instance();
    const auto result = std::make_shared<ParseGuildResult>();
    const std::string& motto = look.motto;
    const GuildAvatar avatar{.icon = 0, .iconColor = 1, .frame = 1, .frameColor = 5};
    RunOnGuildManager(device, GuildManager::CreateGuild(result, look.name, motto, avatar, GUILD_TYPE::PUBLIC));
    RunOnGuildManager(device, guilds.InitGuildManager());
    const std::string guildId = guilds.Guild()->ObjectId();

    std::vector<OtherPlayer> members;
    for (int i = 1; const std::string& name : look.members) {
        const OtherPlayer& member = members.emplace_back(name, 9 * i, OtherPlayer::RosterAlien(4 * i - 1));
        member.Call("joinGuild", {{"GuildId", guildId}});
        LendNewCard(member, 7 * i);
        BuyCardsForGuild(member, 4 * i);
        WinForGuild(member, 12 * i, 260 * i);
        ++i;
    }
    for (const int kills : {45, 30}) {
        const auto token = std::make_shared<ParseGuildDictResult>();
        RunOnGuildManager(device, GuildManager::RequestGameToken(token));
        parse::Json report = guilds.WinReport(*token->Result, kills, 1500, 6);
        report["GameToken"] = parse::At(*token->Result, "GameToken");
        SaveWin(device, std::move(report));
    }
    WinForGuild(members[0], 22, 100);
    RunOnGuildManager(device, GuildManager::AssignSubLead(result, members[0].Id()));
    RunOnGuildManager(device, GuildManager::AssignWarrior(result, members[1].Id()));
    members[0].Call("sendChat", {{"Message", "Who is up for the lava planet tonight? I have stamina to burn."}});
    members[2].Call("sendChat", {{"Message", "Count me in <3"}});
    RunOnGuildManager(device, GuildManager::EditGuild(result, guildId, motto, avatar, GUILD_TYPE::APPROVAL));
    OtherPlayer(look.applicant, 17, "alien_6").Call("createJoinGuildRequest", {{"GuildId", guildId}});
    return members;
}

void OpenBusyGuild(Device& device, std::initializer_list<const char*> taps = {}, const BusyGuild& look = {}) {
    Befriend(device, LeadBusyGuild(device, look).front());
    OpenGuildPopup(device);
    for (const char* name : taps) device.Tap(name);
}

// Invitations from friends, each to the guild that they found: a pair of their name and the guild's.
void OpenInvitations(Device& device, const std::vector<std::pair<std::string, std::string>>& hosts) {
    for (const auto& [name, guild] : hosts) {
        const OtherPlayer host(name);
        host.AcceptRequestOf(OtherPlayer::Me());  // invitations come from friends
        host.Request("POST", "classes/GuildInvite",
                     {{"SenderId", host.Id()},
                      {"ReceiverId", MyId()},
                      {"GuildId", FoundGuild(host, guild)},
                      {"ExpiryDate", EncodeDate(DateTime::Now() + TimeSpan::FromDays(1))}});
    }
    OpenGuildPopup(device);
    device.Tap("GUILD/InviteButton");
}

// A new week is everybody's, so these screens have a backend of their own.
void OpenGuildNextWeek(Device& device) {
    static std::optional<Backend> backend;
    StartAsVeteran(device, "Nova", backend.emplace());
    FoundRivals();
    LeadBusyGuild(device);
    PassWeek(device);
    OpenGuildPopup(device);
}

}  // namespace

// Joining a guild would change the veteran whom the other screens share, so these start with one of their own.
#define GUILD_SCREEN(name)                   \
    static void Show_##name(Device& device); \
    DRIVER_SCREEN_FROM(name, NewDevice) {    \
        StartAsVeteran(device);              \
        Show_##name(device);                 \
    }                                        \
    static void Show_##name(Device& device)

GUILD_SCREEN(guild_suggestions) {
    FoundRivals();
    OpenGuildPopup(device);
}

DRIVER_SCREEN(guild_deck_without_guild) {
    OpenGuildPopup(device);
    device.Tap("GUILD/Tab2");
}

GUILD_SCREEN(guild_search) {
    FoundRivals();
    OpenGuildPopup(device);
    FindGuild(device, "s");
    device.Tap("GUILD_INFO/Close");
}

DRIVER_SCREEN(guild_founding) {
    OpenGuildPopup(device);
    device.Tap("CreateButton");
}

GUILD_SCREEN(guild_founded) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "Skylarks");
}

GUILD_SCREEN(guild_home) { OpenBusyGuild(device); }

GUILD_SCREEN(guild_mission_shares) { OpenBusyGuild(device, {"KillMission"}); }

GUILD_SCREEN(guild_deck) { OpenBusyGuild(device, {"GUILD/Tab2"}); }

GUILD_SCREEN(guild_chest) { OpenBusyGuild(device, {"GUILD/Tab3"}); }

GUILD_SCREEN(guild_contributors) { OpenBusyGuild(device, {"GUILD/Tab3", "ContributorButton"}); }

GUILD_SCREEN(guild_info) { OpenBusyGuild(device, {"MyGuildView/InfoButton"}); }

GUILD_SCREEN(guild_friends_inside) { OpenBusyGuild(device, {"MyGuildView/InfoButton", "GUILD_INFO/FriendButton"}); }

GUILD_SCREEN(guild_editing) { OpenBusyGuild(device, {"MyGuildView/InfoButton", "EditButton"}); }

GUILD_SCREEN(guild_emblem) { OpenBusyGuild(device, {"MyGuildView/InfoButton", "EditButton", "EditAvatar"}); }

GUILD_SCREEN(guild_member) { OpenBusyGuild(device, {"MemberList/Entry2/Plate"}); }

GUILD_SCREEN(guild_applicant) { OpenBusyGuild(device, {"MemberList/Entry0/Plate"}); }

GUILD_SCREEN(guild_rewards) { OpenBusyGuild(device, {"RewardButton"}); }

GUILD_SCREEN(guild_scoreboard) { OpenBusyGuild(device, {"MyGuildView/ScoreButton"}); }

GUILD_SCREEN(guild_chat) {
    OpenBusyGuild(device, {"ChatButton"});
    device.Fill("MessageInput", "See you there!");
    device.Tap("GUILD_CHAT/Send");
}

DRIVER_SCREEN(guild_help) {
    OpenGuildPopup(device);
    device.Tap("GUILD/HelpButton");
}

GUILD_SCREEN(guild_invite_friends) {
    Befriend(device, OtherPlayer("Meteor", 24, "alien_9"));
    OpenBusyGuild(device, {"GUILD/InviteButton", "FriendList/Entry1/Plate"});
}

GUILD_SCREEN(guild_invitations) { OpenInvitations(device, {{"Vega", "Lyra"}}); }

GUILD_SCREEN(guild_ranking) {
    FoundRivals();
    OpenBusyGuild(device, {"RankingButton", "GUILD_RANKING/Tab1"});
}

GUILD_SCREEN(guild_promotion) {
    const OtherPlayer leader("Sirius");
    RunOnGuildManager(device,
                      GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), FoundGuild(leader, "DogStars")));
    leader.Call("assignSubLead", {{"UserId", MyId()}});
    OpenGuildPopup(device);
}

DRIVER_SCREEN(guild_week_unranked) {
    auto& box = PopupManager::Current().GetPopup<PopupGuildWinnerNoticeBox>(POPUP_TYPE::GUILD_WINNER_NOTICE);
    box.SetGuildWinnerNotice(GuildManager::OUTSIDE_RANKING);
    PopupManager::Current().ShowPopup(box);
}

DRIVER_SCREEN_FROM(guild_week_ranked, NewDevice) { OpenGuildNextWeek(device); }

DRIVER_SCREEN_FROM(guild_week_chest, NewDevice) {
    OpenGuildNextWeek(device);
    device.Tap("GUILD_WINNER_NOTICE/Cancel");
    device.Tap("GUILD/Tab3");
}

// What other players write at its edge, in every guild screen that shows it (driver/HostileTexts.h): the widest names
// in the lists, and in the player's own guild, each description with a name and members of the widest letters.
namespace {

const std::vector<std::string> HOSTILE_GUILD_NAMES = HostileTexts::GuildNames();
const std::vector<std::string> HOSTILE_PLAYER_NAMES = HostileTexts::PlayerNames();
const auto HOSTILE_PARAGRAPHS = HostileTexts::Paragraphs();

template <typename Texts>
const std::string& Pick(const Texts& texts, std::size_t index) {
    return texts[index % texts.size()];
}

BusyGuild HostileGuild(std::size_t index) {
    return {.name = Pick(HOSTILE_GUILD_NAMES, index),
            .motto = Pick(HOSTILE_PARAGRAPHS, index),
            .members = {Pick(HOSTILE_PLAYER_NAMES, index), Pick(HOSTILE_PLAYER_NAMES, index + 1),
                        Pick(HOSTILE_PLAYER_NAMES, index + 2)},
            .applicant = Pick(HOSTILE_PLAYER_NAMES, index + 3)};
}

void OpenHostileHome(Device& device, std::size_t index) {
    StartAsVeteran(device);
    OpenBusyGuild(device, {}, HostileGuild(index));
}

void OpenHostileCard(Device& device, std::size_t index) {
    StartAsVeteran(device);
    OpenBusyGuild(device, {"MyGuildView/InfoButton"}, HostileGuild(index));
}

// The player, whose own name is of the widest letters too, is handed the lead of a guild that another player founded
// and described. Ends on the notice that tells it, which quotes both names.
void OpenLeadHandedOver(Device& device, std::size_t index) {
    StartAsVeteran(device, Pick(HOSTILE_PLAYER_NAMES, index));
    const OtherPlayer founder(Pick(HOSTILE_PLAYER_NAMES, index + 1));
    const std::string guildId =
        FoundGuild(founder, Pick(HOSTILE_GUILD_NAMES, index), GUILD_TYPE::PUBLIC, {}, Pick(HOSTILE_PARAGRAPHS, index));
    RunOnGuildManager(device, GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), guildId));
    founder.Call("transferGuildLeader", {{"UserId", MyId()}});
    OpenGuildPopup(device);
    device.WaitFor("GUILD_NOTICE");
}

// The name that the founder chose, and the description as they left it, in the new leader's editor.
void OpenHostileEditing(Device& device, std::size_t index) {
    OpenLeadHandedOver(device, index);
    device.Tap("GUILD_NOTICE/Cancel");
    device.Tap("MyGuildView/InfoButton");
    device.Tap("EditButton");
}

// The greeting of a guild that took the player's request, which names the guild.
void OpenHostileGreeting(Device& device, std::size_t index) {
    StartAsVeteran(device);
    const OtherPlayer leader(Pick(HOSTILE_PLAYER_NAMES, index));
    const std::string guildId = FoundGuild(leader, Pick(HOSTILE_GUILD_NAMES, index), GUILD_TYPE::APPROVAL);
    RunOnGuildManager(device, GuildManager::SendJoinGuildRequest(std::make_shared<ParseGuildResult>(), guildId));
    const std::string requestId = leader.Find("GuildRequest", {{"GuildId", guildId}}).at(0).at("objectId");
    leader.Call("acceptJoinGuildRequest", {{"RequestId", requestId}});
    OpenGuildPopup(device);
    device.WaitFor("GUILD_NOTICE");
}

template <void (*OPEN)(Device&, std::size_t), std::size_t INDEX>
void OpenWith(Device& device) {
    OPEN(device, INDEX);
}

// An entry "hostile_guild_KIND_I" for each text I. A deque keeps each entry where it registered.
template <void (*OPEN)(Device&, std::size_t), std::size_t... INDEXES>
void AddHostileEntries(std::deque<ScreenEntry>& entries, std::string_view kind,
                       std::index_sequence<INDEXES...> /*texts*/) {
    (entries.emplace_back(fmt::format("hostile_guild_{}_{}", kind, INDEXES).c_str(), ScreenEntry::From::NewDevice,
                          &OpenWith<OPEN, INDEXES>),
     ...);
}

// The screens that show a description, once for each; those that show a guild's name, once for each kind of letter.
std::deque<ScreenEntry> HostileGuildEntries() {
    std::deque<ScreenEntry> entries;
    const auto eachParagraph = std::make_index_sequence<std::tuple_size_v<decltype(HOSTILE_PARAGRAPHS)>>();
    const auto eachLetter = std::make_index_sequence<HostileTexts::WIDE_LETTERS.size()>();
    AddHostileEntries<&OpenHostileHome>(entries, "home", eachParagraph);
    AddHostileEntries<&OpenHostileCard>(entries, "card", eachParagraph);
    AddHostileEntries<&OpenHostileEditing>(entries, "editing", eachParagraph);
    AddHostileEntries<&OpenLeadHandedOver>(entries, "lead_notice", eachLetter);
    AddHostileEntries<&OpenHostileGreeting>(entries, "greeting", eachLetter);
    return entries;
}

const std::deque<ScreenEntry> HOSTILE_GUILD_ENTRIES = HostileGuildEntries();

}  // namespace

GUILD_SCREEN(hostile_guild_suggestions) {
    FoundRivals(HOSTILE_GUILD_NAMES);
    OpenGuildPopup(device);
}

// The search, by the widest letter, opens the card of the first guild that it finds, whose name is of that letter.
GUILD_SCREEN(hostile_guild_search) {
    FoundRivals(HOSTILE_GUILD_NAMES);
    OpenGuildPopup(device);
    FindGuild(device, std::string(HostileTexts::WIDE_LETTERS.front()));
}

GUILD_SCREEN(hostile_guild_ranking) {
    FoundRivals(HOSTILE_GUILD_NAMES);
    OpenBusyGuild(device, {"RankingButton", "GUILD_RANKING/Tab1"}, HostileGuild(0));
}

// Every number of the member's own record at the largest that the game reads and the server takes.
GUILD_SCREEN(hostile_guild_member) {
    const std::vector<OtherPlayer> members = LeadBusyGuild(device, HostileGuild(1));
    const int largest = HostileTexts::LARGEST_NUMBER;
    for (const OtherPlayer& member : members) {
        member.Request("PUT", "users/" + member.Id(),
                       {{"TotalPlayTime", HostileTexts::LONGEST_PLAY},
                        {"TotalSessionDict",
                         {{"total_monster_kill", largest},
                          {"total_coin_collected", largest},
                          {"top_melee_damage", largest},
                          {"total_alien_hatch", largest}}}});
    }
    Befriend(device, members.front());
    OpenGuildPopup(device);
    device.Tap("MemberList/Entry2/Plate");
}

GUILD_SCREEN(hostile_guild_invite_friends) {
    for (const std::string& name : HOSTILE_PLAYER_NAMES) Befriend(device, OtherPlayer(name, 24, "alien_9"));
    OpenBusyGuild(device, {"GUILD/InviteButton"}, HostileGuild(2));
}

GUILD_SCREEN(hostile_guild_invitations) {
    std::vector<std::pair<std::string, std::string>> hosts;
    for (std::size_t i = 0; i < HOSTILE_PLAYER_NAMES.size(); ++i)
        hosts.emplace_back(HOSTILE_PLAYER_NAMES[i], HOSTILE_GUILD_NAMES[i]);
    OpenInvitations(device, hosts);
}

GUILD_SCREEN(hostile_guild_rewards) { OpenBusyGuild(device, {"RewardButton"}, HostileGuild(2)); }

GUILD_SCREEN(hostile_guild_deck) { OpenBusyGuild(device, {"GUILD/Tab2"}, HostileGuild(3)); }

GUILD_SCREEN(hostile_guild_contributors) {
    OpenBusyGuild(device, {"GUILD/Tab3", "ContributorButton"}, HostileGuild(0));
}

GUILD_SCREEN(hostile_guild_friends_inside) {
    OpenBusyGuild(device, {"MyGuildView/InfoButton", "GUILD_INFO/FriendButton"}, HostileGuild(1));
}

GUILD_SCREEN(hostile_guild_applicant) { OpenBusyGuild(device, {"MemberList/Entry0/Plate"}, HostileGuild(1)); }

GUILD_SCREEN(hostile_guild_chat) {
    const std::vector<OtherPlayer> members = LeadBusyGuild(device, HostileGuild(2));
    for (std::size_t i = 0; const std::string& line : HostileTexts::Paragraphs()) {
        members[i++ % members.size()].Call("sendChat", {{"Message", line}});
    }
    Befriend(device, members.front());
    OpenGuildPopup(device);
    device.Tap("ChatButton");
}

// The lines that the server writes of what befalls members, each with the member's name: promoted (as the busy guild's
// first two are), leaving and kicked out.
GUILD_SCREEN(hostile_guild_chat_notices) {
    const std::vector<OtherPlayer> members = LeadBusyGuild(device, HostileGuild(3));
    members[1].Call("leaveGuild");
    RunOnGuildManager(device, GuildManager::KickPlayer(std::make_shared<ParseGuildResult>(), members[2].Id(), false));
    OpenGuildPopup(device);
    device.Tap("ChatButton");
}

}  // namespace mv
