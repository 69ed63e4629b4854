/*
 * Runs the frame of the guild popup: its tabs, its toolbar with the badges, and the loading done
 * each time it is shown. Showing it sorts the inventory, goes to the guild tab, subscribes to the
 * guild manager's events and starts InitPopupGuildUI, which loads the player's guild rows before
 * anything that depends on them. From then on the manager's events redraw the views and badges.
 * Hiding ends those subscriptions, while the bindings to tabs and buttons are made once, in
 * OnCreate.
 */
#include "guild/popups/home/PopupGuildUI.h"

#include <algorithm>

#include "backend/ParseManager.h"
#include "data/cards/PowerCardData.h"
#include "engine/widgets/ToggleGroup.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/native/CommonAgent.h"
#include "guild/popups/PopupGuildInfoUI.h"
#include "guild/popups/PopupGuildInviteUI.h"
#include "guild/popups/PopupGuildNoticeBox.h"
#include "guild/popups/PopupGuildRankingUI.h"
#include "guild/widgets/GuildRows.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/NotificatorUI.h"
#include "ui/widgets/PooledList.h"

namespace mv {
namespace {

using namespace GuildUtils;

// Up to 200 chat lines are fetched, but a count made by CountUnseen stops here.
constexpr int MAX_BADGE_COUNT = 99;

// How many of the rows, newest first, come before the one that was seen last.
template <class IdOf>
int CountUnseen(const parse::ObjectList& rows, const std::string& lastSeenId, IdOf idOf) {
    // If the id is not among the rows, find gives the end and all rows count as unseen. With the
    // seen row in fourth place the result is 3; with 150 rows before it the result is 99.
    const auto seen = std::ranges::find(rows, lastSeenId, idOf);
    return std::min(static_cast<int>(seen - rows.begin()), MAX_BADGE_COUNT);
}

}  // namespace

MV_NODE_TYPE(PopupGuildUI);

void PopupGuildUI::OnCreate() {
    GuildPopup::OnCreate();
    m_guildTabGroup = &Child<ToggleGroup>("Tabs");
    // The tab's index is cast straight to the enum, so the options under Tabs must stand in its
    // order: guild 0, search 1, deck 2, chest 3.
    m_guildTabGroup->Changed.Subscribe(this, [this](int tab) { SetViewType(static_cast<GUILD_MENU_VIEW_TYPE>(tab)); });
    for (Button* tab : m_guildTabGroup->Options()) tab->Clicked.Subscribe(this, ButtonClicked);
    BindToolbar();
    BindGuildView();
    BindSearchView();
    BindDeckView();
    BindChestView();
}

void PopupGuildUI::BindToolbar() {
    BindButton("InviteButton", &PopupGuildUI::InviteButtonClicked);
    BindButton("ShareButton", &PopupGuildUI::ShareButtonClicked);
    BindButton("HelpButton", [this] { m_manager->ShowPopup(POPUP_TYPE::GUILD_HELP); });
    BindButton("ChatButton", [this] {
        SetBadge("ChatButton", 0);
        m_manager->ShowPopup(POPUP_TYPE::GUILD_CHAT);
    });
    BindButton("RankingButton", [this] {
        auto& ranking = m_manager->GetPopup<PopupGuildRankingUI>(POPUP_TYPE::GUILD_RANKING);
        // The ranking popup gets its way back to this one before it is shown.
        ranking.SetPopupGuildInfoUICallbackHandler(*this);
        m_manager->ShowPopup(ranking);
    });
}

void PopupGuildUI::BindGuildList(PooledList& list) {
    list.RowCreated.Subscribe(this, [this](Node& row) {
        // Subscribed when a row is created, not when it is filled, so a reused row does not
        // collect handlers. Each row of such a list must be a GuildRow, or the cast throws.
        dynamic_cast<GuildRow&>(row).Clicked.Subscribe(this,
                                                       [this](const parse::ObjectPtr& guild) { ShowGuildInfo(guild); });
    });
}

// The popup is filled before it is shown, and returned so that the caller can go on working with
// it. Leaving is a routine and has to be started; joining is a plain callback.
PopupGuildInfoUI& PopupGuildUI::ShowGuildInfo(const parse::ObjectPtr& guild, bool editable, bool isThisWeekScore) {
    auto& info = m_manager->GetPopup<PopupGuildInfoUI>(POPUP_TYPE::GUILD_INFO);
    info.OnJoinGuildCallback.Subscribe(this, &PopupGuildUI::OnJoinGuildCallback);
    info.OnLeaveGuildCallback.Subscribe(this, [this] { Start(LeaveGuildRoutine()); });
    info.SetGuildInfo(guild, editable, isThisWeekScore);
    m_manager->ShowPopup(info);
    return info;
}

void PopupGuildUI::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    PowerCardList& inventory = ParseManager::Instance().GetInventoryCardList();
    // Sorts the shared inventory itself, not a copy. Cards that the rules rank equal keep their
    // order, so the deck view does not shuffle them between two showings.
    std::ranges::stable_sort(inventory, PowerCardData::SortByCommonRules());
    m_cardDataList = inventory;

    ShowGuildTab();
    // The guild view stays hidden until InitPopupGuildUI has loaded its rows; otherwise it would
    // show those of the last visit.
    SetGuildViewVisible(false);
    for (const char* button : {"RewardButton", "ChatButton", "InviteButton", "ChestTabBadge"}) SetBadge(button, 0);
    // Subscribed before the loading starts, so that the events raised during it are not missed.
    SubscribeToManager();
    Start(InitPopupGuildUI());
}

void PopupGuildUI::SubscribeToManager() {
    GuildManager& guilds = Guilds();
    // Each of these four changes something that the guild view draws, so one redraw serves them
    // all.
    for (Event<>* event : {&guilds.OnGuildUpdatedCallback, &guilds.OnUserUpdatedCallback,
                           &guilds.OnMemberUpdatedCallback, &guilds.OnJoinRequestUpdatedCallback}) {
        event->Subscribe(this, &PopupGuildUI::RedrawGuildView);
    }
    guilds.OnSpecialMemberUpdatedCallback.Subscribe(this, &PopupGuildUI::UpdateGuildDeck);
    guilds.OnFriendGuildsUpdatedCallback.Subscribe(this, &PopupGuildUI::UpdateFriendGuildContentList);
    guilds.OnGuildRewardsUpdatedCallback.Subscribe(this, &PopupGuildUI::UpdateRewardBadge);
}

void PopupGuildUI::PopupAboutToHide() {
    GuildPopup::PopupAboutToHide();
    // The counterpart of SubscribeToManager, which runs at every showing; without it each showing
    // would add to the subscriptions of the one before.
    Guilds().Unsubscribe(this);
    HideBubbles();
}

void PopupGuildUI::PopupDidHidden() {
    GuildPopup::PopupDidHidden();
    // Done once the popup is hidden, not in PopupAboutToHide, as the cards can still be on screen
    // while it closes.
    ReleaseCardPictures();
}

void PopupGuildUI::SetViewType(GUILD_MENU_VIEW_TYPE type) {
    m_view = type;
    for (const char* view : {"SearchView", "DeckView", "ChestView", "Instruction"}) Child(view).SetActive(false);
    // The guild view is switched here for every tab, which is why its case below has nothing left
    // to do.
    SetGuildViewVisible(type == GUILD_MENU_VIEW_TYPE::GUILD);
    const bool hasGuild = Guilds().GetHasGuild();
    switch (type) {
        case GUILD_MENU_VIEW_TYPE::GUILD: return;
        case GUILD_MENU_VIEW_TYPE::SEARCH: return ShowSearchView();
        // The deck and the chest belong to a guild, so a player without one reads an instruction
        // in their place. The search needs none.
        case GUILD_MENU_VIEW_TYPE::DECK:
            return hasGuild ? ShowDeckView() : ShowInstruction("ui_guild_deck_instruction");
        case GUILD_MENU_VIEW_TYPE::CHEST:
            return hasGuild ? ShowChestView() : ShowInstruction("ui_guild_chest_instruction");
    }
}

// Also redraws it when it is already selected.
void PopupGuildUI::ShowGuildTab() {
    // The call to Select alone is not relied on for a redraw when the tab stays the same.
    if (m_view == GUILD_MENU_VIEW_TYPE::GUILD) SetViewType(m_view);
    m_guildTabGroup->Select(ToInt(GUILD_MENU_VIEW_TYPE::GUILD));
}

void PopupGuildUI::ShowInstruction(std::string_view key) {
    Child("Instruction").SetActive(true);
    SetText("Instruction/Text", Language::Get(key));
}

Routine PopupGuildUI::InitPopupGuildUI() {
    // Lives until the routine ends, so it covers every co_await below but not the routines that
    // are merely started.
    const BusyScope busy;
    GuildManager& guilds = Guilds();
    if (guilds.IsQueryingUser()) co_await NextFrame();
    // Everything after this reads what it loads: whether there is a guild, the player's role and
    // the guild itself.
    co_await guilds.InitGuildManager();
    co_await InitUserNotice();
    if (guilds.GetHasGuild()) {
        UpdateAssignedGuildCardAvailability();
        // The comparison relies on the enum's order, in which the roles from sub-lead upwards have
        // the higher values. Plain members and others below it do not load the join requests.
        if (guilds.GetUserRole() >= GUILD_ROLE::SUB_LEAD) co_await guilds.QueryGuildRequests();
        // These four run side by side and fill in their badge or view when they are done, so a
        // slow one does not hold up the guild view.
        Start(guilds.QueryGuildRewards());
        Start(InitGuildChatNotification());
        Start(InitFriendInvitationNotification());
        Start(FetchGuildChest());
    } else {
        co_await FetchSuggestedGuilds();
    }
    // The player may have changed tabs during the loading, and the guild view must not appear over
    // another one.
    if (m_view == GUILD_MENU_VIEW_TYPE::GUILD) SetGuildViewVisible(true);
}

// Only the newest notice is shown; the older ones go unseen.
Routine PopupGuildUI::InitUserNotice() {
    // Needs the player's row but no guild, so a notice also reaches a player who has none.
    if (!Guilds().User()) co_return;
    const auto notices = std::make_shared<ParseQueryResults>();
    co_await GuildManager::QueryUserNotice(notices);
    if (!notices->Results.empty()) {
        auto& box = m_manager->GetPopup<PopupGuildNoticeBox>(POPUP_TYPE::GUILD_NOTICE);
        box.SetGuildNotice(*notices->Results.front());
        m_manager->ShowPopup(box);
        ParseManager& backend = ParseManager::Instance();
        // The notices shown are cleared away.
        Start(backend.DeleteAllObjects(std::make_shared<ParseResult>(), notices->Results, /*autoHandleError=*/true,
                                       parse::Effect::FollowsUp));
    }
    // Runs with or without a notice above. When both boxes are due, this one is shown second.
    ShowWinnerNotice();
}

void PopupGuildUI::ShowWinnerNotice() {
    const GuildManager& guilds = Guilds();
    // A member who joined this week had no part in last week's result.
    if (!guilds.Guild() || guilds.IsNewGuildMember(guilds.User())) return;
    const int rank = guilds.GetGuildLast1000Ranking(GetGuildId(*guilds.Guild()));
    // A rank of -1 means that last week has no ranking. The second test keeps the box from coming
    // back after it was shown for that week.
    if (rank <= 0 || guilds.LastWeekId() == GuildManager::GetWinnerNotificationWeekId()) return;
    auto& box = m_manager->GetPopup<PopupGuildWinnerNoticeBox>(POPUP_TYPE::GUILD_WINNER_NOTICE);
    box.SetGuildWinnerNotice(rank);
    m_manager->ShowPopup(box);
    GuildManager::SetWinnerNotificationWeekId(guilds.LastWeekId());
}

Routine PopupGuildUI::InitGuildChatNotification() {
    if (!Guilds().Guild()) co_return;
    const auto lines = std::make_shared<ParseQueryResults>();
    co_await GuildManager::QueryFirstGuildMessages(lines, GetGuildId(*Guilds().Guild()), GuildManager::MAX_MSG_COUNT);
    // The answer can arrive when the popup is closed or covered. If the player has opened the chat
    // meanwhile, its button has set the badge to 0, and an old count must not bring it back.
    if (!lines->Success || m_manager->GetTopPopup() != this) co_return;
    SetBadge("ChatButton", CountUnseen(lines->Results, GuildManager::GetLastSeenMsgId(), &parse::Object::ObjectId));
}

Routine PopupGuildUI::InitFriendInvitationNotification() {
    const auto result = std::make_shared<ParseResult>();
    // The invitations are enough for counting, so the inviting guilds are not loaded.
    co_await Guilds().QueryReceivedGuilds(result, /*includeGuilds=*/false);
    if (!result->Success || m_manager->GetTopPopup() != this) co_return;
    // Invitations are told apart by their guild's id, not their own, because that is what the
    // device remembers as last seen.
    SetBadge("InviteButton",
             CountUnseen(Guilds().ReceivedInvitationList(), GuildManager::GetInvitationLastSeenGuildId(),
                         [](const parse::ObjectPtr& invitation) { return GetGuildInviteGuildId(*invitation); }));
}

// The named child must itself have a child called Badge. Callers pass 0 to reset it.
void PopupGuildUI::SetBadge(std::string_view button, int count) {
    Child(button).Child<NotificatorUI>("Badge").UpdateCountLabel(count);
}

void PopupGuildUI::UpdateRewardBadge() {
    SetBadge("RewardButton", static_cast<int>(Guilds().GuildRewardList().size()));
}

void PopupGuildUI::InviteButtonClicked() {
    SetBadge("InviteButton", 0);
    auto& invitations = m_manager->GetPopup<PopupGuildInviteUI>(POPUP_TYPE::GUILD_INVITE);
    // A player in a guild starts at inviting friends, one without a guild at the invitations
    // received.
    invitations.SetPopupGuildUIController(
        *this, Guilds().GetHasGuild() ? GUILD_INVITE_VIEW::INVITE : GUILD_INVITE_VIEW::RECEIVE);
    m_manager->ShowPopup(invitations);
}

void PopupGuildUI::ShareButtonClicked() {
    // Guild can be null even for a player who has one, when it could not be loaded.
    if (!Guilds().Guild()) {
        m_manager->ShowBasicMessagePopup(GuildManager::GetGuildErrorMessage(GUILD_ERROR_CODE::ERR_NO_GUILD_FOUND));
        return;
    }
    const std::string name = GetGuildName(*Guilds().Guild());
    const auto text = [&](const char* key) {
        // The pattern comes from the language data, so it cannot be checked at compile time. The
        // guild's name is argument 0 and the store link argument 1, and every translation has to
        // keep to that.
        return fmt::format(fmt::runtime(Language::Get(key)), name, Global::Links.store);
    };
    CommonAgent::Instance().callShareDialog(text("ui_share_guild_title"), text("ui_share_guild_body"),
                                            Language::Get("ui_share_guild_share_string"));
}

}  // namespace mv
