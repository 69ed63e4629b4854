/*
 * Shows the card of one player, either a member of the guild or an applicant to it. SetUserData or
 * SetRequestData fills the card through ShowPlayer, and once the popup is about to show,
 * FetchAccount reads the account for the personal figures. Kicking and changing a role ask for
 * confirmation and then go through ChangeMember, while the answer to a request is only passed on
 * to the subscribers. Subscriptions are dropped when the popup hides, so callers subscribe anew
 * for each showing.
 */
#include "guild/popups/PopupGuildUserInfoUI.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "foundation/UIUtils.h"
#include "social/service/FriendManager.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

using namespace GuildUtils;
using UIUtils::ConvertToValueLabel;

constexpr std::array PERSONAL_STATS{"LastActive", "Stages",  "Robots",    "Gold",
                                    "Damage",     "Hatched", "FirstPlay", "PlayTime"};

// The call that takes a member from one role to another.
auto CallFor(GUILD_ROLE from, GUILD_ROLE to) {
    // The target role decides the call, except for MEMBER, where the old role does: a warrior goes
    // through RemoveWarrior, a sub lead through RemoveSubLead. The return type is deduced, so all
    // of these functions must share one signature.
    if (to == GUILD_ROLE::LEADER) return GuildManager::TransferGuildLeader;
    if (to == GUILD_ROLE::SUB_LEAD) return GuildManager::AssignSubLead;
    if (to == GUILD_ROLE::WARRIOR) return GuildManager::AssignWarrior;
    return from == GUILD_ROLE::WARRIOR ? GuildManager::RemoveWarrior : GuildManager::RemoveSubLead;
}

}  // namespace

MV_NODE_TYPE(PopupGuildUserInfoUI);

void PopupGuildUserInfoUI::OnCreate() {
    GuildPopup::OnCreate();
    // Taken before ShowPlayer can move the block, so a member's card can put it back after an
    // applicant's.
    m_defaultPersonalStatPosY = Child("PersonalStats").Position().y;
    BindButton("Accept", [this] { AnswerRequest(true); });
    BindButton("Reject", [this] { AnswerRequest(false); });
    BindButton("AddFriend", [this] { Start(AddFriend()); });
    BindButton("Kick", &PopupGuildUserInfoUI::KickButtonClicked);
    BindButton("NextRole", [this] { ChooseRole(m_roleIndex + 1); });
    BindButton("PreviousRole", [this] { ChooseRole(m_roleIndex - 1); });
    BindButton("Assign", &PopupGuildUserInfoUI::AssignButtonClicked);
}

// Returns true only when the role chooser is shown, that is, when the leader looks at someone
// else.
bool PopupGuildUserInfoUI::SetUserData(const parse::ObjectPtr& user) {
    using enum GUILD_ROLE;
    ShowPlayer(user, /*isApplicant=*/false);
    const GUILD_ROLE role = Guilds().GetUserRole(ShownId());
    Child<Sprite>("RoleIcon").SetSprite(GetGuildRoleIconSpriteName(role));
    SetText("RoleName", GetGuildRoleLabel(role));
    UpdateGuildUserStatLabels();
    // On the player's own card there is nobody to kick and no role to give.
    if (ShownId() == ParseManager::Instance().GetUserId()) return false;

    const GUILD_ROLE ownRole = Guilds().GetUserRole();
    // The leader can kick any other member, a sub lead only those with the role MEMBER.
    Child("Kick").SetActive(ownRole == LEADER || (ownRole == SUB_LEAD && role == MEMBER));
    if (ownRole != LEADER) return false;
    // The role already held is left out. For a warrior the choices are SUB_LEAD, MEMBER and
    // LEADER, starting at SUB_LEAD, with the transfer of leadership last.
    m_roles = {SUB_LEAD, WARRIOR, MEMBER, LEADER};
    std::erase(m_roles, role);
    ChooseRole(0);
    Child("RoleChooser").SetActive(true);
    return true;
}

void PopupGuildUserInfoUI::SetRequestData(const parse::Object& request) {
    ShowPlayer(GetGuildRequestGuildUser(request), /*isApplicant=*/true);
}

void PopupGuildUserInfoUI::ShowPlayer(const parse::ObjectPtr& user, bool isApplicant) {
    m_userData = user;
    m_isApplicant = isApplicant;
    SetTitle(Language::Get(isApplicant ? "ui_applicant_info" : "ui_member_info"));
    Child<Sprite>("Alien").SetSprite(ParseUtils::GetUserAlienSpriteName(*user));
    SetText("PlayerName", GetUserName(*user));
    SetText("Level", fmt::format("{} {}", Language::Get("ui_level_short"), GetUserLevel(*user)));

    // The same card serves one player after another, so both are hidden first, and SetUserData
    // turns on only what the roles allow.
    Child("Kick").SetActive(false);
    Child("RoleChooser").SetActive(false);
    Child("Answers").SetActive(isApplicant);
    Child("Role").SetActive(!isApplicant);
    Child("GuildStats").SetActive(!isApplicant);
    // An applicant has no guild figures, so the personal ones move up into their place.
    Child("PersonalStats").SetY(isApplicant ? Child("GuildStats").Position().y : m_defaultPersonalStatPosY);
    // The dashes stand until FetchAccount brings the account, and remain if no user is found.
    for (const char* stat : PERSONAL_STATS) SetStat(stat, "-");
    UpdateAddFriendButton();
}

void PopupGuildUserInfoUI::UpdateGuildUserStatLabels() {
    const parse::ObjectPtr& guild = Guilds().Guild();
    // Without a guild, an empty member stands in and the two totals show a dash. The mission
    // counts and the join date come from the user's own row and need no guild.
    const GuildMember given = guild ? GetGuildMember(*guild, ShownId()) : GuildMember{};
    SetStat("Kills", guild ? ConvertToValueLabel(given.totalKills) : "-");
    SetStat("Coins", guild ? ConvertToValueLabel(given.totalCoins) : "-");
    SetStat("KillMissions", ConvertToValueLabel(GetUserKillRewardCount(*m_userData)));
    SetStat("CoinMissions", ConvertToValueLabel(GetUserCoinRewardCount(*m_userData)));
    SetStat("Joined", ShortDate(GetUserJoinDate(*m_userData)));
}

void PopupGuildUserInfoUI::UpdateUserStatLabels(const parse::Object& account) {
    // For an applicant the time of the account's last update serves as the last activity; a
    // member's row has a date of its own.
    const DateTime lastActive = m_isApplicant ? GetDate(account, "updatedAt") : GetUserLastActiveDate(*m_userData);
    SetStat("LastActive", TimeManager::Instance().GetTimePassedText(lastActive));
    SetStat("Stages", ConvertToValueLabel(ParseUtils::GetUserTotalLevelCompleted(account)));
    SetStat("Robots", ConvertToValueLabel(ParseUtils::GetUserTotalMonsterKills(account)));
    SetStat("Gold", ConvertToValueLabel(ParseUtils::GetUserTotalCoinCollected(account)));
    SetStat("Damage", ConvertToValueLabel(ParseUtils::GetUserTopMeleeDamage(account)));
    SetStat("Hatched", ConvertToValueLabel(ParseUtils::GetUserTotalAlienHatched(account)));
    SetStat("FirstPlay", ShortDate(GetCreatedAt(account)));
    // Another player writes this number, so it may be anything.
    const int minutes = std::max(0, parse::ToInt(std::floor(ParseUtils::GetUserTotalPlayTime(account))));
    // 135 minutes read "2H 15M" and 65 read "1H 05M". Hours are not turned into days.
    SetStat("PlayTime", fmt::format("{}H {:02}M", minutes / 60, minutes % 60));
}

void PopupGuildUserInfoUI::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    Start(FetchAccount());
}

void PopupGuildUserInfoUI::PopupAboutToHide() {
    GuildPopup::PopupAboutToHide();
    OnMemberChangedCallback.Clear();
    OnRequestAnsweredCallback.Clear();
}

Routine PopupGuildUserInfoUI::FetchAccount() {
    const auto found = std::make_shared<ParseQueryUserResult>();
    co_await BehindBusy(ParseManager::Instance().QueryUserById(ShownId(), found));
    if (found->User) UpdateUserStatLabels(*found->User);
}

void PopupGuildUserInfoUI::UpdateAddFriendButton() {
    const ParseManager& player = ParseManager::Instance();
    const bool isFriend = player.IsFriendWithUser(ShownId());
    const bool isInvited = FriendManager::Instance().IsUserInvited(ShownId());
    auto& button = Child<Button>("AddFriend");
    button.SetActive(ShownId() != player.GetUserId());
    UIUtils::SetButtonEnabled(button, !isFriend && !isInvited);
    // Friendship comes first in the label, then a request already sent. Either one disables the
    // button.
    const char* pendingKey = isInvited ? "ui_request_sent" : "ui_add_friend";
    SetText("AddFriend/Label", Language::Get(isFriend ? "ui_friended" : pendingKey));
}

Routine PopupGuildUserInfoUI::AddFriend() {
    if (FriendManager::Instance().IsMaxFriendCount()) {
        m_manager->ShowMessage("msg_max_friends");
        co_return;
    }
    // One scope covers both requests and ends with the routine, whichever way it goes.
    const BusyScope busy;
    ParseManager& player = ParseManager::Instance();
    const auto found = std::make_shared<ParseQueryUserResult>();
    const auto sent = std::make_shared<ParseQueryResult>();
    co_await player.QueryUserById(ShownId(), found);
    // If the user isn't found, nothing is sent, and the check below relies on an unused result not
    // counting as a success.
    if (found->User)
        co_await player.SendFriendRequest(sent, ParseUtils::CreateNewFriendRequest(found->User), found->User);
    if (sent->Success) {
        // Recorded before the button is updated, because UpdateAddFriendButton asks FriendManager
        // whether the player is invited.
        FriendManager::Instance().AddSentRequest(sent->Result);
        UpdateAddFriendButton();
    } else {
        m_manager->ShowMessage("msg_friend_request_error");
    }
}

void PopupGuildUserInfoUI::AnswerRequest(bool accept) {
    // Raised before Close, since hiding the popup clears the subscribers.
    OnRequestAnsweredCallback.Raise(accept);
    Close();
}

void PopupGuildUserInfoUI::KickButtonClicked() {
    // Worked out once, so that the question put to the player and the call to the server agree
    // even if the confirmation takes a while.
    const bool isActive = !Guilds().IsUserInactive(*m_userData);
    AskToConfirm(Message(isActive ? "msg_kick_active_member" : "msg_kick_member"), [this, isActive] {
        ChangeMember([this, isActive](auto result) { return GuildManager::KickPlayer(result, ShownId(), isActive); });
    });
}

void PopupGuildUserInfoUI::ChooseRole(int index) {
    const int count = static_cast<int>(m_roles.size());
    // Wraps at both ends: with 3 roles, -1 becomes 2 and 3 becomes 0. Adding the count is needed
    // because -1 % 3 is -1 in C++. The list must not be empty, or the remainder would divide by
    // zero; SetUserData fills it before the chooser is shown.
    m_roleIndex = (index + count) % count;
    const GUILD_ROLE role = m_roles[m_roleIndex];
    SetText("ChosenRole", GetGuildRoleLabel(role));
    SetText("Assign/Label", Language::Get(role == GUILD_ROLE::LEADER ? "ui_transfer" : "ui_assign"));
}

void PopupGuildUserInfoUI::AssignButtonClicked() {
    const GUILD_ROLE role = m_roles[m_roleIndex];
    // The call is chosen before the question is asked, so what gets confirmed is what is carried
    // out.
    const auto call = CallFor(Guilds().GetUserRole(ShownId()), role);
    AskToConfirm(role == GUILD_ROLE::LEADER
                     ? Message("msg_transfer_leader")
                     : UIUtils::FillPlaceholder(Message("msg_assign_role"), GetGuildRoleLabel(role)),
                 [this, call] { ChangeMember([this, call](auto result) { return call(result, ShownId()); }); });
}

// Shared end of kicking and role changes. The subscribers are told before the card closes, for the
// same reason as in AnswerRequest.
void PopupGuildUserInfoUI::ChangeMember(Operation change) {
    Perform(std::move(change), [this] {
        OnMemberChangedCallback.Raise();
        Close();
    });
}

}  // namespace mv
