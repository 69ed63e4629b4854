/*
 * Lists the friends whom the player can invite and the guilds that have invited the player, one
 * list to a tab. ShowView picks the visible list from the chosen tab and from whether the player
 * has a guild, draws what GuildManager already holds, then queries for that tab and draws again.
 * SetPopupGuildUIController has to come before the showing, since it selects the tab and stores
 * the popup through which a clicked guild opens its card.
 */
#include "guild/popups/PopupGuildInviteUI.h"

#include "backend/ParseManager.h"
#include "engine/widgets/ToggleGroup.h"
#include "foundation/Enum.h"
#include "guild/popups/PopupGuildInfoUI.h"
#include "guild/popups/home/PopupGuildUI.h"
#include "guild/widgets/GuildRows.h"
#include "ui/widgets/PooledList.h"

namespace mv {

MV_NODE_TYPE(PopupGuildInviteUI);

void PopupGuildInviteUI::OnCreate() {
    GuildPopup::OnCreate();
    m_friendList = &Child<PooledList>("FriendList");
    m_friendList->RowCreated.Subscribe(this, [this](Node& row) {
        dynamic_cast<GuildRow&>(row).Clicked.Subscribe(this, &PopupGuildInviteUI::OnInvitedCallback);
    });
    m_guildList = &Child<PooledList>("GuildList");
    m_guildList->RowCreated.Subscribe(this, [this](Node& row) {
        dynamic_cast<GuildRow&>(row).Clicked.Subscribe(this, &PopupGuildInviteUI::OnGuildContentClicked);
    });
    auto& tabs = Child<ToggleGroup>("Tabs");
    for (Button* tab : tabs.Options()) tab->Clicked.Subscribe(this, ButtonClicked);
    tabs.Changed.Subscribe(this, [this] {
        // A tab chosen while the popup is closed starts no query; PopupAboutToShow calls ShowView
        // for it.
        if (IsOpen()) ShowView();
    });
}

void PopupGuildInviteUI::SetPopupGuildUIController(PopupGuildUI& popup, GUILD_INVITE_VIEW view) {
    m_popupGuildUI = &popup;
    Child<ToggleGroup>("Tabs").Select(ToInt(view));
}

void PopupGuildInviteUI::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    ShowView();
}

void PopupGuildInviteUI::PopupAboutToHide() {
    GuildPopup::PopupAboutToHide();
    // With both flags down, the next showing queries again instead of keeping this showing's
    // lists.
    m_isFriendInitialized = m_isReceivedInitialized = false;
    const parse::ObjectList& invitations = Guilds().ReceivedInvitationList();
    // An empty list has no front to read, so the guild last marked as seen stays as it was.
    if (!invitations.empty())
        GuildManager::SetInvitationLastSeenGuildId(GuildUtils::GetGuildInviteGuildId(*invitations.front()));
}

void PopupGuildInviteUI::ShowView() {
    const bool showsReceived = Child<ToggleGroup>("Tabs").Selected() == ToInt(GUILD_INVITE_VIEW::RECEIVE);
    m_guildList->SetActive(showsReceived);
    m_friendList->SetActive(!showsReceived && Guilds().GetHasGuild());
    Child("NoGuild").SetActive(!showsReceived && !Guilds().GetHasGuild());
    DrawLists();

    const auto fetchOnce = [this](bool& isFetched, Operation query) {
        if (isFetched) return;
        // The flag goes up only in this callback, so until then a return to the tab queries again.
        // The captured reference names a member of the popup, so it outlives this call.
        Load(std::move(query), [this, &isFetched] {
            isFetched = true;
            DrawLists();
        });
    };
    if (m_guildList->IsActive()) {
        fetchOnce(m_isReceivedInitialized,
                  [](auto result) { return Guilds().QueryReceivedGuilds(result, /*includeGuilds=*/true); });
    } else if (m_friendList->IsActive()) {
        fetchOnce(m_isFriendInitialized, [](auto result) {
            return Guilds().QueryFriendUsers(result, ParseManager::Instance().GetFriendIdList());
        });
    }
}

void PopupGuildInviteUI::DrawLists() {
    const parse::ObjectList& friends = Guilds().FriendList();
    m_friendList->SetValue(0);
    // The row filler keeps its own copy of the list, so its indexes still fit if the manager's
    // list changes before a row is filled.
    m_friendList->SetEntries<GuildFriendContentUI>(
        static_cast<int>(friends.size()),
        [friends](GuildFriendContentUI& row, int index) { row.SetUserData(friends[index]); });
    const parse::ObjectList& guilds = Guilds().ReceivedGuildList();
    m_guildList->SetValue(0);
    m_guildList->SetEntries<GuildContentUI>(
        static_cast<int>(guilds.size()), [guilds](GuildContentUI& row, int index) { row.SetGuildData(guilds[index]); });
}

void PopupGuildInviteUI::OnInvitedCallback(const parse::ObjectPtr& user) {
    Load([user](auto result) { return Guilds().InviteFriend(result, user); }, [this] { m_friendList->Refresh(); });
}

void PopupGuildInviteUI::OnGuildContentClicked(const parse::ObjectPtr& guild) {
    PopupGuildInfoUI& info = m_popupGuildUI->ShowGuildInfo(guild);
    // Joining any other type is only a request, so the invitations are kept and this popup stays
    // open.
    if (GuildUtils::GetGuildType(*guild) != GUILD_TYPE::PUBLIC) return;
    info.OnJoinGuildCallback.Subscribe(this, [this, guild] {
        Guilds().ForgetInvitationsTo(GuildUtils::GetGuildId(*guild));
        Close();
    });
}

}  // namespace mv
