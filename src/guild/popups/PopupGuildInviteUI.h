// Invitations in both directions: the friends whom the player can invite, and the guilds that have invited the player.
#pragma once

#include "guild/popups/GuildPopup.h"

namespace mv {

class PooledList;
class PopupGuildUI;

enum class GUILD_INVITE_VIEW { INVITE, RECEIVE };

class PopupGuildInviteUI : public GuildPopup {
public:
    // Before each showing.
    void SetPopupGuildUIController(PopupGuildUI& popup, GUILD_INVITE_VIEW view);

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;

private:
    // Each tab is fetched once in a showing.
    void ShowView();
    void DrawLists();
    void OnInvitedCallback(const parse::ObjectPtr& user);
    void OnGuildContentClicked(const parse::ObjectPtr& guild);

    PooledList* m_friendList = nullptr;
    PooledList* m_guildList = nullptr;
    PopupGuildUI* m_popupGuildUI = nullptr;
    bool m_isFriendInitialized = false;
    bool m_isReceivedInitialized = false;
};

}  // namespace mv
