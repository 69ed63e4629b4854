// The home of every guild feature: the player's guild or suggestions for one, the search, the deck and the chest.
#pragma once

#include "guild/popups/GuildPopup.h"

namespace mv {

class CountdownTimer;
class GuildChestUI;
class PooledList;
class PopupGuildInfoUI;
class PopupGuildUserInfoUI;
class Texture;
class ToggleGroup;

enum class GUILD_MENU_VIEW_TYPE { GUILD, SEARCH, DECK, CHEST };

// It holds no guild data of its own: it draws from `GuildManager`, and again whenever that raises an event.
class PopupGuildUI : public GuildPopup {
public:
    // Shows the guild's card, and follows up when the player joins or leaves there.
    PopupGuildInfoUI& ShowGuildInfo(const parse::ObjectPtr& guild, bool editable = true, bool isThisWeekScore = true);

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;
    void PopupDidHidden() override;
    void LateUpdate() override;

private:
    // The frame
    void BindToolbar();
    void BindGuildList(PooledList& list);
    void SubscribeToManager();
    void SetViewType(GUILD_MENU_VIEW_TYPE type);
    void ShowGuildTab();
    void ShowInstruction(std::string_view key);
    Routine InitPopupGuildUI();
    Routine InitUserNotice();
    void ShowWinnerNotice();
    Routine InitGuildChatNotification();
    Routine InitFriendInvitationNotification();
    void SetBadge(std::string_view button, int count);
    void UpdateRewardBadge();
    void InviteButtonClicked();
    void ShareButtonClicked();

    // The guild view
    void BindGuildView();
    void BindMemberRow(Node& row);
    void SetGuildViewVisible(bool visible);
    void RedrawGuildView();
    void UpdateSuggestedGuildContentList();
    void RefreshGuildButtonClicked();
    void UpdateMyGuildInfo();
    void UpdateMissions(const parse::Object& guild);
    void UpdateMission(std::string_view name, const std::vector<GuildMember>& members, int GuildMember::*share,
                       int requirement, int rewardCount);
    void UpdateGuildMemberContentList();
    void HideBubbles();
    void CreateGuildButtonClicked();
    void OnGuildUserContentClicked(const parse::ObjectPtr& user);
    void OnGuildRequestContentClicked(const parse::ObjectPtr& request);
    void OnJoinGuildCallback(const parse::ObjectPtr& guild);
    // A greeting of the type `JOIN_GUILD` or `CREATE_GUILD` follows the reload.
    Routine FetchGuildManager(GUILD_NOTICE_TYPE greeting = GUILD_NOTICE_TYPE::NONE);
    static Routine FetchJoinRequestSent();
    static Routine FetchSuggestedGuilds();
    Routine LeaveGuildRoutine();
    Routine AnswerRequest(parse::ObjectPtr request, bool accept);

    // The search view
    void BindSearchView();
    void ShowSearchView();
    void UpdateFriendGuildContentList();
    void ListGuilds(std::string_view headingKey, parse::ObjectList guilds);
    Routine SearchGuild(std::string text);

    // The deck view
    void BindDeckView();
    void ShowDeckView();
    void UpdateGuildDeck();
    void ReleaseCardPictures();
    void OnMyCardClicked(const GuildManager::Card& card);
    Routine AssignGuildCard(GuildManager::Card card, PopupUIBase* preview);
    void UpdateAssignedGuildCardAvailability();

    // The chest view
    void BindChestView();
    void ShowChestView();
    Routine FetchGuildChest();
    void UpdateGuildChest();
    void DrawChest();
    Routine ClaimGuildChest();
    Routine RefreshGuildChestRoutine();

    ToggleGroup* m_guildTabGroup = nullptr;
    PooledList* m_suggestedList = nullptr;
    PooledList* m_memberList = nullptr;
    PooledList* m_searchList = nullptr;
    PooledList* m_cardList = nullptr;
    GuildChestUI* m_chestUI = nullptr;
    CountdownTimer* m_countdownTimer = nullptr;

    GUILD_MENU_VIEW_TYPE m_view = GUILD_MENU_VIEW_TYPE::GUILD;
    int m_suggestedGuildStartIndex = 0;
    // The player's inventory, best first.
    std::vector<GuildManager::Card> m_cardDataList;
    // What the deck tab's cards drew since the popup showed: large pictures, which go as it closes.
    std::vector<const Texture*> m_cardPages;
};

}  // namespace mv
