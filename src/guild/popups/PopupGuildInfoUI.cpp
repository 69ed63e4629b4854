/*
 * Shows a guild's details with the buttons that suit the player's relation to it, and lists names
 * and help in two further popups. The opener calls `SetGuildInfo` before showing, as everything
 * else reads the guild stored there. While the info popup is open it follows the manager's update
 * event and redraws itself if its own guild changed. Joining and leaving go through `Perform`,
 * then tell the subscribers and close. The list popup serves both friends and chest contributors,
 * with the second column hidden for friends.
 */
#include "guild/popups/PopupGuildInfoUI.h"

#include <algorithm>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "engine/text/TextBlock.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/UIUtils.h"
#include "guild/popups/PopupGuildEditUI.h"
#include "guild/popups/PopupGuildRewardUI.h"
#include "guild/widgets/GuildAvatarUI.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

using namespace GuildUtils;
using UIUtils::ConvertToValueLabel;

constexpr Color COLUMN_HEADING_COLOR = Color::Rgb(0x00f029);
constexpr float COLUMN_GAP = 16;
// Around the text of a help section, including its heading.
constexpr float HELP_SECTION_MARGIN = 84;

// A run without a colour of its own.
Label::Run PlainRun(std::string text) { return {std::move(text), std::nullopt}; }

}  // namespace

MV_NODE_TYPE(PopupGuildInfoUI);
MV_NODE_TYPE(PopupGuildFriendListUI);
MV_NODE_TYPE(PopupGuildHelpUI);

void PopupGuildInfoUI::OnCreate() {
    GuildPopup::OnCreate();
    BindButton("EditButton", &PopupGuildInfoUI::EditButtonClicked);
    BindButton("ScoreButton", [this] { PopupGuildScoreboardUI::Show(*m_manager, *m_guildData); });
    BindButton("FriendButton", [this] {
        auto& list = m_manager->GetPopup<PopupGuildFriendListUI>(POPUP_TYPE::GUILD_FRIEND_LIST);
        list.SetFriendNameList(m_friendNameList);
        m_manager->ShowPopup(list);
    });
}

void PopupGuildInfoUI::SetGuildInfo(const parse::ObjectPtr& guild, bool editable, bool isThisWeekScore) {
    // Comes first, because `IsMember` and both update methods below read the stored guild.
    m_guildData = guild;
    // Membership is tested first, so the player's own record is only dereferenced once it is known
    // to belong to this guild.
    const bool isLeader = IsMember() && GetGuildLeaderId(*guild) == GetUserId(*Guilds().User());
    Child("EditButton").SetActive(editable && isLeader);
    Child("ScoreButton").SetActive(IsMember() && isThisWeekScore);
    Child<Sprite>("TierIcon").SetSprite(GetGuildTierIconSpriteName(GetGuildTier(*guild)));
    Child<GuildAvatarUI>("Avatar").SetGuildAvatarUI(GetGuildAvatar(*guild));
    SetText("GuildName", GetGuildName(*guild));
    SetText("GuildDesc", GetGuildDescription(*guild));
    UpdateMainButton();
    UpdateStats();
}

bool PopupGuildInfoUI::IsMember() const { return IsUserInGuild(Guilds().User(), *m_guildData); }

// The first case that fits wins, so the order matters: a member can leave, a member of another
// guild can't join, a request already sent can't be repeated, and only then does the guild's type
// choose between joining and asking.
void PopupGuildInfoUI::UpdateMainButton() {
    const auto show = [this](const char* key, bool enabled, BUTTON_STYLE style = BUTTON_STYLE::BLUE) {
        SetText("Confirm/Label", Language::Get(key));
        UIUtils::SetButtonEnabled(*m_confirmBtn, enabled, style);
    };
    if (IsMember()) return show("ui_leave_guild", true, BUTTON_STYLE::RED);
    if (Guilds().GetHasGuild()) return show("ui_join_guild", false);
    if (Guilds().IsGuildRequestSent(GetGuildId(*m_guildData))) return show("ui_request_sent", false);
    show(GetGuildType(*m_guildData) == GUILD_TYPE::PUBLIC ? "ui_join_guild" : "ui_request_to_join", true);
}

void PopupGuildInfoUI::UpdateStats() {
    const GuildManager& guilds = Guilds();
    const parse::Object& guild = *m_guildData;
    // The weekly count may date from an earlier week and then counts as 0. With 3 this week and 40
    // ever, the text is "3 / 40" while the guild's score is this week's, and "0 / 40" otherwise.
    const auto missions = [&](int thisWeek, int ever) {
        return fmt::format("{} / {}", guilds.IsThisWeekGuildScore(guild) ? thisWeek : 0, ConvertToValueLabel(ever));
    };
    SetStat("Score", ConvertToValueLabel(guilds.GetThisWeekScore(guild)));
    SetStat("LastRank", GetRankLabel(guilds.GetGuildLast1000Ranking(GetGuildId(guild))));
    SetStat("Members", GetMemberCountLabel(guild));
    SetStat("Type", GetGuildTypeLabel(GetGuildType(guild)));
    SetStat("Kills", ConvertToValueLabel(GetGuildTotalKillCount(guild)));
    SetStat("Coins", ConvertToValueLabel(GetGuildTotalCoinCount(guild)));
    SetStat("KillMissions", missions(GetGuildWeeklyKillRewardCount(guild), GetGuildKillRewardCount(guild)));
    SetStat("CoinMissions", missions(GetGuildWeeklyCoinRewardCount(guild), GetGuildCoinRewardCount(guild)));
    SetStat("LastActive", TimeManager::Instance().GetTimePassedText(GetGuildLastActiveDate(guild)));
    SetStat("Founded", ShortDate(GetCreatedAt(guild)));
}

void PopupGuildInfoUI::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    // Paired with the `Unsubscribe` on hiding. The manager is shared and would otherwise go on
    // redrawing a popup that is no longer shown.
    Guilds().OnGuildUpdatedCallback.Subscribe(this, &PopupGuildInfoUI::OnGuildUpdatedCallback);
    Start(FetchFriendNames());
}

void PopupGuildInfoUI::PopupAboutToHide() {
    GuildPopup::PopupAboutToHide();
    OnJoinGuildCallback.Clear();
    OnLeaveGuildCallback.Clear();
    Guilds().OnGuildUpdatedCallback.Unsubscribe(this);
}

// Leaving raises the event too, with no guild left.
void PopupGuildInfoUI::OnGuildUpdatedCallback() {
    const parse::ObjectPtr& own = Guilds().Guild();
    // The popup may be showing a guild other than the player's, which an update of their own must
    // not replace.
    if (own && GetGuildId(*own) == GetGuildId(*m_guildData))
        SetGuildInfo(own, /*editable=*/true, /*isThisWeekScore=*/true);
}

Routine PopupGuildInfoUI::FetchFriendNames() {
    std::vector<std::string> friendIds;
    for (const GuildMember& member : GetGuildMemberList(*m_guildData)) {
        if (ParseManager::Instance().IsFriendWithUser(member.id)) friendIds.push_back(member.id);
    }
    const auto friends = std::make_shared<ParseGuildQueryResult>();
    // Without friends in the guild there is nothing to ask for; the result stays empty and the
    // button shows 0.
    if (!friendIds.empty()) co_await BehindBusy(GuildManager::QueryGuildUsers(friends, friendIds));
    m_friendNameList.clear();
    for (const parse::ObjectPtr& user : friends->ResultList) m_friendNameList.push_back(GetUserName(*user));
    SetText("FriendButton/Label", std::to_string(m_friendNameList.size()));
}

void PopupGuildInfoUI::EditButtonClicked() {
    auto& editor = m_manager->GetPopup<PopupGuildEditUI>(POPUP_TYPE::GUILD_EDIT);
    // Subscribed on each click, because the editor drops its subscribers when it hides.
    editor.OnEditGuildCallback.Subscribe(this, [this] { Start(BehindBusy(Guilds().QueryCurrentGuild())); });
    editor.SetGuildInfo(m_guildData);
    m_manager->ShowPopup(editor);
}

void PopupGuildInfoUI::ConfirmButtonClicked() {
    GuildPopup::ConfirmButtonClicked();
    // The same test that labels the button, so the action follows what it says. Leaving is
    // confirmed first, joining is not.
    if (IsMember()) {
        AskToConfirm(Message("msg_leave_guild"), [this] { Leave(); });
    } else {
        Join();
    }
}

// A public guild is joined at once, any other gets a request. Subscribers hear of both through the
// same event, so it does not by itself mean that the player is now a member.
void PopupGuildInfoUI::Join() {
    const bool isPublic = GetGuildType(*m_guildData) == GUILD_TYPE::PUBLIC;
    const auto join = isPublic ? GuildManager::JoinGuild : GuildManager::SendJoinGuildRequest;
    Perform([this, join](auto result) { return join(result, GetGuildId(*m_guildData)); },
            [this] {
                OnJoinGuildCallback.Raise(m_guildData);
                Close();
            });
}

void PopupGuildInfoUI::Leave() {
    Perform([](auto result) { return Guilds().LeaveGuild(result); },
            [this] {
                // Before `Close`, because hiding clears this event's subscribers.
                OnLeaveGuildCallback.Raise();
                Close();
            });
}

void PopupGuildFriendListUI::SetFriendNameList(const std::vector<std::string>& names) {
    SetTitle(Language::Get("ui_friends_in_guild"));
    SetColumns(
        {PlainRun(names.empty() ? Language::Get("ui_no_friends_in_guild") : fmt::format("{}", fmt::join(names, "\n")))},
        {});
}

void PopupGuildFriendListUI::SetChestContributorDict(std::vector<GuildChestContributor> contributors) {
    SetTitle(Language::Get("ui_contributors"));
    if (contributors.empty()) return SetColumns({PlainRun(Language::Get("ui_no_contributors"))}, {});

    // Highest points first; contributors with equal points keep the order they came in.
    std::ranges::stable_sort(contributors, std::greater(), &GuildChestContributor::points);
    // Each name keeps to its line and ends before the points column, its neighbour.
    const auto& column = Child<Label>("Names");
    // The left edge as drawn: a node's position plus the start of its bounds. With edges at 20 and
    // 300, a name may be 300 - 20 - 16 = 264 wide.
    const auto left = [](const Node& node) { return node.Position().x + node.LocalBounds().min.x; };
    const float nameWidth = left(Child("Points")) - left(column) - COLUMN_GAP;
    std::string names;
    std::string points;
    for (const GuildChestContributor& contributor : contributors) {
        // The leading line break puts the first name under the heading. Both columns get one line
        // per contributor, and a name that wrapped would push the rows below it out of step with
        // their points.
        names += "\n" + TextBlock::CutToWidth(contributor.name, column.Style(), nameWidth);
        points += "\n" + std::to_string(contributor.points);
    }
    SetColumns({{Utf8::ToUpper(Language::Get("ui_member")), COLUMN_HEADING_COLOR}, PlainRun(names)},
               {{Utf8::ToUpper(Language::Get("ui_points")), COLUMN_HEADING_COLOR}, PlainRun(points)});
}

// An empty second list hides the points column. The names alone set the scroll length, which is
// enough because both columns have equally many lines.
void PopupGuildFriendListUI::SetColumns(std::vector<Label::Run> names, std::vector<Label::Run> points) {
    Child("Points").SetActive(!points.empty());
    Child<Label>("Points").SetRuns(std::move(points));
    auto& label = Child<Label>("Names");
    label.SetRuns(std::move(names));
    auto& page = Child<ScrollArea>("Page");
    // Measured only after the new runs are set; the old text's height would give the wrong scroll
    // range.
    page.SetContentLength(label.TextSize().y);
    page.SetValue(0);
}

// Stacks the sections once, by the height of their texts, so a text changed later would need a new
// layout. With texts 100 and 50 high, the second section starts at -(100 + 84) = -184 and the page
// is 184 + 134 = 318 long.
void PopupGuildHelpUI::OnCreate() {
    PopupUIBase::OnCreate();
    auto& page = Child<ScrollArea>("Page");
    float height = 0;
    for (int i = 0; i < page.Content().ChildCount(); ++i) {
        Node& section = page.Content().ChildAt(i);
        section.SetY(-height);
        height += section.Child<Label>("Text").TextSize().y + HELP_SECTION_MARGIN;
    }
    page.SetContentLength(height);
}

void PopupGuildHelpUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    // Each showing starts at the top, wherever the last one was left.
    Child<ScrollArea>("Page").SetValue(0);
}

}  // namespace mv
