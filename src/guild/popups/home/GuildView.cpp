// The guild popup's first two tabs: the player's own guild or suggestions for one, and the search.
#include <algorithm>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "engine/input/Input.h"
#include "engine/widgets/TextInput.h"
#include "foundation/CountdownTimer.h"
#include "foundation/UIUtils.h"
#include "guild/popups/PopupGuildEditUI.h"
#include "guild/popups/PopupGuildNoticeBox.h"
#include "guild/popups/PopupGuildRewardUI.h"
#include "guild/popups/PopupGuildUserInfoUI.h"
#include "guild/popups/home/PopupGuildUI.h"
#include "guild/widgets/GuildAvatarUI.h"
#include "guild/widgets/GuildRows.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PooledList.h"
#include "ui/widgets/ProgressBar.h"

namespace mv {
namespace {

using namespace GuildUtils;

constexpr int SUGGESTIONS_PER_PAGE = 20;
constexpr std::size_t MAX_LISTED_REQUESTS = 10;
constexpr std::size_t MAX_LISTED_MEMBERS = 50;
constexpr std::size_t MAX_LISTED_GUILDS = 50;
constexpr int TOP_TIER = 1;
// The member popup makes room for what hangs below it.
constexpr float ROLE_CHOOSER_POPUP_Y = 105;
constexpr float APPLICANT_POPUP_Y = 50;
constexpr std::array MISSIONS{"KillMission", "CoinMission"};

// The rows come by value, so the cut leaves the caller's list whole. A count of 0 gives an empty
// list, which UpdateGuildMemberContentList uses to hide requests.
parse::ObjectList FirstOf(parse::ObjectList rows, std::size_t count) {
    if (rows.size() > count) rows.resize(count);
    return rows;
}

// The callback keeps a copy of the rows, as the list may fill a row after the caller's list is
// gone.
void FillGuildList(PooledList& list, const parse::ObjectList& guilds) {
    list.SetEntries<GuildContentUI>(static_cast<int>(guilds.size()),
                                    [guilds](GuildContentUI& row, int index) { row.SetGuildData(guilds[index]); });
}

}  // namespace

void PopupGuildUI::BindGuildView() {
    m_suggestedList = &Child<PooledList>("SuggestedList");
    BindGuildList(*m_suggestedList);
    BindButton("CreateButton", &PopupGuildUI::CreateGuildButtonClicked);
    BindButton("RefreshButton", &PopupGuildUI::RefreshGuildButtonClicked);

    m_memberList = &Child<PooledList>("MemberList");
    m_memberList->RowCreated.Subscribe(this, &PopupGuildUI::BindMemberRow);
    BindButton("InfoButton", [this] { ShowGuildInfo(Guilds().Guild()); });
    BindButton("ScoreButton", [this] { PopupGuildScoreboardUI::Show(*m_manager, *Guilds().Guild()); });
    BindButton("RewardButton", [this] {
        auto& rewards = m_manager->GetPopup<PopupGuildRewardUI>(POPUP_TYPE::GUILD_REWARD);
        rewards.OnGuildRewardClaimedCallback.Subscribe(this, &PopupGuildUI::UpdateRewardBadge);
        m_manager->ShowPopup(rewards);
    });
    // These names serve as node names here, in HideBubbles and in UpdateMissions, so a renamed
    // node has to change in all three.
    for (const char* mission : MISSIONS)
        BindButton(mission, [this, mission] { Child(mission).Child("Balloon").SetActive(true); });

    m_countdownTimer = &Add<CountdownTimer>();
    // The grace period and the missions exclude each other, and the timer swaps them as it runs
    // out, without a redraw of the tab.
    m_countdownTimer->CountdownTimerCallback.Subscribe(this, [this](CountdownTimer& timer) {
        SetText("GraceTimer", timer.ToString());
        Child("Grace").SetActive(!timer.IsTimerEnded());
        Child("Missions").SetActive(timer.IsTimerEnded());
    });
}

// Each pooled row holds both a member and a request, of which UpdateGuildMemberContentList shows
// one. Both are therefore bound once, when the row is made. The handlers get their record from the
// event, so a reused row needs no new binding.
void PopupGuildUI::BindMemberRow(Node& row) {
    row.Child<GuildRow>("Member").Clicked.Subscribe(this, &PopupGuildUI::OnGuildUserContentClicked);
    auto& request = row.Child<GuildRequestContentUI>("Request");
    request.Clicked.Subscribe(this, &PopupGuildUI::OnGuildRequestContentClicked);
    request.OnAcceptRequestCallback.Subscribe(
        this, [this](const parse::ObjectPtr& asked) { Start(AnswerRequest(asked, /*accept=*/true)); });
    request.OnRejectRequestCallback.Subscribe(
        this, [this](const parse::ObjectPtr& asked) { Start(AnswerRequest(asked, /*accept=*/false)); });
}

// A new press anywhere closes both balloons, so they need no close button of their own.
void PopupGuildUI::LateUpdate() {
    if (Input::WentDown()) HideBubbles();
}

void PopupGuildUI::HideBubbles() {
    for (const char* mission : MISSIONS) Child(mission).Child("Balloon").SetActive(false);
}

// There are three cases: no guild shows the suggestions, a loaded guild shows its page, and a
// guild that could not be loaded shows a message. The message is hidden first, so ShowInstruction
// has to come after that. Hiding returns before any list is filled and leaves the share and chat
// buttons as they are.
void PopupGuildUI::SetGuildViewVisible(bool visible) {
    const bool hasGuild = Guilds().GetHasGuild();
    const bool isLoaded = hasGuild && Guilds().Guild();
    Child("CreateView").SetActive(visible && !hasGuild);
    Child("MyGuildView").SetActive(visible && isLoaded);
    Child("Instruction").SetActive(false);
    if (!visible) return;

    Child("ShareButton").SetActive(hasGuild);
    Child("ChatButton").SetActive(hasGuild);
    if (isLoaded) {
        UpdateMyGuildInfo();
        UpdateGuildMemberContentList();
    } else if (hasGuild) {
        ShowInstruction("ui_guild_unavailable");
    } else {
        UpdateSuggestedGuildContentList();
    }
}

// While the guild is known but still loading, the tab is hidden, so that the message about an
// unavailable guild does not flash up. FetchGuildManager shows the tab unconditionally after its
// load, and the message then appears if the load brought nothing.
void PopupGuildUI::RedrawGuildView() {
    const bool isGuildOnItsWay = Guilds().GetHasGuild() && !Guilds().Guild();
    if (m_view == GUILD_MENU_VIEW_TYPE::GUILD) SetGuildViewVisible(!isGuildOnItsWay);
}

// The start index is brought back into range here, which also covers a list that has shrunk since.
// With 45 guilds the pages start at 0, 20 and 40, the last with 5 rows; the next step to 60 wraps
// to 0. An empty list gives 0 as well, so the range below stays valid.
void PopupGuildUI::UpdateSuggestedGuildContentList() {
    const parse::ObjectList& all = Guilds().SuggestedGuildList();
    if (m_suggestedGuildStartIndex >= std::ssize(all)) m_suggestedGuildStartIndex = 0;
    FillGuildList(*m_suggestedList,
                  FirstOf({all.begin() + m_suggestedGuildStartIndex, all.end()}, SUGGESTIONS_PER_PAGE));
}

// The index may run past the end at this point; UpdateSuggestedGuildContentList wraps it.
void PopupGuildUI::RefreshGuildButtonClicked() {
    m_suggestedGuildStartIndex += SUGGESTIONS_PER_PAGE;
    m_suggestedList->SetValue(0);
    UpdateSuggestedGuildContentList();
}

// The guild must be loaded, since it is dereferenced at once. SetGuildViewVisible checks that
// before calling.
void PopupGuildUI::UpdateMyGuildInfo() {
    const GuildManager& guilds = Guilds();
    const parse::Object& guild = *guilds.Guild();
    Child<GuildAvatarUI>("MyAvatar").SetGuildAvatarUI(GetGuildAvatar(guild));
    SetText("GuildName", GetGuildName(guild));
    SetText("GuildDesc", GetGuildDescription(guild));
    SetText("ScoreButton/Label", UIUtils::ConvertToValueLabel(guilds.GetThisWeekScore(guild)));
    SetText("MemberCount", GetMemberCountLabel(guild));

    // Tier 1 is the highest and has nothing to climb to, so its bar is simply full and no
    // requirement is looked up.
    const int tier = GetGuildTier(guild);
    Child<Sprite>("TierIcon").SetSprite(GetGuildTierIconSpriteName(tier));
    auto& tierBar = Child<ProgressBar>("TierBar");
    if (tier == TOP_TIER) {
        tierBar.SetProgress(1.f);
        tierBar.SetText(Language::Get("ui_max"));
    } else {
        tierBar.SetProgress(guilds.GetGuildTierExp(guild), guilds.GetTierRequirement(tier));
    }
    UpdateMissions(guild);
}

// The label and the two panels are set by hand as well as in the timer's callback, so they are
// right at once and do not wait for its next call.
void PopupGuildUI::UpdateMissions(const parse::Object& guild) {
    m_countdownTimer->InitTimer(TimeManager::Instance().GetCurrentDate(), Guilds().GraceDate());
    SetText("GraceTimer", m_countdownTimer->ToString());
    Child("Grace").SetActive(!m_countdownTimer->IsTimerEnded());
    Child("Missions").SetActive(m_countdownTimer->IsTimerEnded());

    const GuildConstants& rules = Guilds().Constants();
    const std::vector<GuildMember> members = GetGuildMemberList(guild);
    UpdateMission("KillMission", members, &GuildMember::kill, rules.killMissionRequirement, rules.killRewardCount);
    UpdateMission("CoinMission", members, &GuildMember::coin, rules.coinMissionRequirement, rules.coinRewardCount);
}

// The pointer to member picks which figure is added up, so both missions share this code. If the
// player has 3 and two others have 0 and 5, mine is 3, the total 8 and the contributors 2. The
// total is not capped at the requirement, and mine stays 0 when the player is not among the
// members.
void PopupGuildUI::UpdateMission(std::string_view name, const std::vector<GuildMember>& members,
                                 int GuildMember::*share, int requirement, int rewardCount) {
    int mine = 0;
    int total = 0;
    int contributors = 0;
    for (const GuildMember& member : members) {
        if (member.id == ParseManager::Instance().GetUserId()) mine = member.*share;
        total += member.*share;
        if (member.*share > 0) ++contributors;
    }
    Node& mission = Child(name);
    mission.Child<GuildContributionBar>("Bar").SetContribution(mine, total, requirement);
    mission.Child<Label>("Shares").SetText(fmt::format("{}: {}\n{}: {}\n{}: {}", Language::Get("ui_my_contribution"),
                                                       mine, Language::Get("ui_guild_contribution"), total,
                                                       Language::Get("ui_contributors"), contributors));
    mission.Child<Label>("Pay").SetText(fmt::format("{} {}", rewardCount, Language::Get("ui_rewards")));
}

// Requests come before members in one list. The comparison of roles, like the sort below, relies
// on GUILD_ROLE being ordered from the lowest to the highest.
void PopupGuildUI::UpdateGuildMemberContentList() {
    GuildManager& guilds = Guilds();
    const bool decidesRequests = guilds.GetUserRole() >= GUILD_ROLE::SUB_LEAD;
    const auto requests = FirstOf(guilds.JoinGuildRequestList(), decidesRequests ? MAX_LISTED_REQUESTS : 0);
    parse::ObjectList members = FirstOf(guilds.GuildUserList(), MAX_LISTED_MEMBERS);
    // Higher roles come first, and the stable sort keeps members of equal role in the order in
    // which the manager lists them. It works on a copy, so the manager's own list is not
    // reordered.
    std::ranges::stable_sort(members, std::greater(),
                             [&](const parse::ObjectPtr& user) { return guilds.GetUserRole(GetUserId(*user)); });

    // Row numbers run through both lists: with 3 requests, rows 0 to 2 are requests and row 3 is
    // members[0]. The callback copies the lists and the count, so they stay in step with each
    // other if the manager's lists change.
    const int requestCount = static_cast<int>(requests.size());
    m_memberList->SetEntries<Node>(requestCount + static_cast<int>(members.size()), [=](Node& row, int index) {
        auto& request = row.Child<GuildRequestContentUI>("Request");
        auto& member = row.Child<GuildUserContentUI>("Member");
        // Both halves are switched each time, because a reused row may have shown the other kind
        // before.
        request.SetActive(index < requestCount);
        member.SetActive(index >= requestCount);
        if (index < requestCount) {
            request.SetRequest(requests[index]);
        } else {
            member.SetUserData(members[index - requestCount]);
        }
    });
}

// Null stands for a guild that does not exist yet. Once it is created, the manager is loaded anew
// and the player is greeted.
void PopupGuildUI::CreateGuildButtonClicked() {
    auto& editor = m_manager->GetPopup<PopupGuildEditUI>(POPUP_TYPE::GUILD_EDIT);
    editor.OnCreateGuildCallback.Subscribe(this, [this] { Start(FetchGuildManager(GUILD_NOTICE_TYPE::CREATE_GUILD)); });
    editor.SetGuildInfo(nullptr);
    m_manager->ShowPopup(editor);
}

void PopupGuildUI::OnGuildUserContentClicked(const parse::ObjectPtr& user) {
    auto& popup = m_manager->GetPopup<PopupGuildUserInfoUI>(POPUP_TYPE::GUILD_USER_INFO);
    popup.OnMemberChangedCallback.Subscribe(this, [this] { Start(FetchGuildManager()); });
    // The data has to be set before the popup is shown, because the answer decides its height: 105
    // with the role chooser below it, otherwise 0.
    const bool showsRoles = popup.SetUserData(user);
    m_manager->ShowPopup(popup, /*showBlocker=*/true, /*animated=*/true, showsRoles ? ROLE_CHOOSER_POPUP_Y : 0);
}

// The popup only reports the decision. It is carried out by AnswerRequest, as for the buttons in
// the row itself, so both ways end in the same clean-up. The handler holds the request itself, so
// it still has it if the list is reloaded meanwhile.
void PopupGuildUI::OnGuildRequestContentClicked(const parse::ObjectPtr& request) {
    auto& popup = m_manager->GetPopup<PopupGuildUserInfoUI>(POPUP_TYPE::GUILD_USER_INFO);
    popup.SetRequestData(*request);
    popup.OnRequestAnsweredCallback.Subscribe(this,
                                              [this, request](bool accept) { Start(AnswerRequest(request, accept)); });
    m_manager->ShowPopup(popup, /*showBlocker=*/true, /*animated=*/true, APPLICANT_POPUP_Y);
}

// A public guild takes the player in at once, so the tab opens and the guild is loaded. With the
// other types there is just a request pending, so the list of sent requests is refreshed and the
// view stays.
void PopupGuildUI::OnJoinGuildCallback(const parse::ObjectPtr& guild) {
    if (GetGuildType(*guild) == GUILD_TYPE::PUBLIC) {
        ShowGuildTab();
        Start(FetchGuildManager(GUILD_NOTICE_TYPE::JOIN_GUILD));
    } else {
        Start(FetchJoinRequestSent());
    }
}

// The view is checked after the wait, since the player may have changed tabs by then. The greeting
// does not depend on the tab, but it needs the loaded guild for its name and is skipped without
// one.
Routine PopupGuildUI::FetchGuildManager(GUILD_NOTICE_TYPE greeting) {
    co_await BehindBusy(Guilds().InitGuildManager());
    if (m_view == GUILD_MENU_VIEW_TYPE::GUILD) SetGuildViewVisible(true);
    if (!Guilds().Guild() || greeting == GUILD_NOTICE_TYPE::NONE) co_return;
    auto& box = m_manager->GetPopup<PopupGuildNoticeBox>(POPUP_TYPE::GUILD_NOTICE);
    box.SetGreeting(greeting, GetGuildName(*Guilds().Guild()));
    m_manager->ShowPopup(box);
}

// One busy scope spans both queries, so the indicator does not drop out between them. The user is
// fetched first if not there yet, as FetchSuggestedGuilds also asks for sent requests only with a
// user present.
Routine PopupGuildUI::FetchJoinRequestSent() {
    const BusyScope busy;
    if (!Guilds().User()) co_await Guilds().QueryCurrentUser();
    co_await Guilds().QueryGuildRequestsSent();
}

Routine PopupGuildUI::FetchSuggestedGuilds() {
    co_await Guilds().QuerySuggestedGuilds();
    if (Guilds().User()) co_await Guilds().QueryGuildRequestsSent();
}

// The tab is opened last, when the user and the suggestions have been fetched again, so it is not
// drawn from what was known before leaving. The chest badge goes at once, as it belongs to the
// guild left behind.
Routine PopupGuildUI::LeaveGuildRoutine() {
    const BusyScope busy;
    SetBadge("ChestTabBadge", 0);
    co_await Guilds().QueryCurrentUser();
    co_await FetchSuggestedGuilds();
    ShowGuildTab();
}

// The row goes even after a refusal: most often somebody else has already answered it.
Routine PopupGuildUI::AnswerRequest(parse::ObjectPtr request, bool accept) {
    const auto result = std::make_shared<ParseGuildResult>();
    // Accepting and deleting take the same arguments, so the choice is made once and the rest of
    // the routine is shared.
    const auto answer = accept ? GuildManager::AcceptJoinGuildRequest : GuildManager::DeleteJoinGuildRequest;
    co_await BehindBusy(answer(result, request->ObjectId()));
    // Rows are matched by pointer. If the list was reloaded during the wait, nothing matches and
    // the erase does nothing.
    std::erase(Guilds().JoinGuildRequestList(), request);
    RedrawGuildView();
    if (!result->Success) {
        ShowFailure(*result);
    } else if (accept) {
        // Accepting adds a member, so the guild has to be loaded again. After a rejection the
        // removed row is the whole change.
        co_await FetchGuildManager();
    }
}

// The button and the keyboard's submit share one handler. It reads the text when it runs, and
// SearchGuild takes a copy, so typing during the query does not alter it.
void PopupGuildUI::BindSearchView() {
    m_searchList = &Child<PooledList>("SearchList");
    BindGuildList(*m_searchList);
    auto& input = Child<TextInput>("SearchInput");
    const auto search = [this, &input] { Start(SearchGuild(input.Text())); };
    input.Submitted.Subscribe(this, search);
    BindButton("SearchButton", search);
}

// The friends' guilds already at hand are listed first, so the tab is not blank or left with old
// search results while the query runs.
void PopupGuildUI::ShowSearchView() {
    Child("SearchView").SetActive(true);
    UpdateFriendGuildContentList();
    Start(BehindBusy(Guilds().QueryFriendGuilds()));
}

void PopupGuildUI::UpdateFriendGuildContentList() { ListGuilds("ui_friends_guild", Guilds().FriendGuildList()); }

// Heading and rows change together here, so that search results do not stand under the friends'
// heading.
void PopupGuildUI::ListGuilds(std::string_view headingKey, parse::ObjectList guilds) {
    SetText("SearchHeading", Language::Get(headingKey));
    FillGuildList(*m_searchList, FirstOf(std::move(guilds), MAX_LISTED_GUILDS));
}

// A failed query returns without a message. When nothing is found, a message appears and the
// present list stays with its heading; the list is replaced only when there is at least one guild
// to show.
Routine PopupGuildUI::SearchGuild(std::string text) {
    const auto found = std::make_shared<ParseGuildQueryResult>();
    co_await BehindBusy(GuildManager::QueryGuild(found, text, /*isExact=*/false));
    if (!found->Success) co_return;
    if (found->ResultList.empty()) {
        m_manager->ShowBasicMessagePopup(GuildManager::GetGuildErrorMessage(GUILD_ERROR_CODE::ERR_NO_GUILD_FOUND));
    } else {
        ListGuilds("ui_search_results", found->ResultList);
    }
}

}  // namespace mv
