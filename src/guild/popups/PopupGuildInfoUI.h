// The card of one guild, where it is joined or left, and the two plain pages of the guild screens.
#pragma once

#include "guild/popups/GuildPopup.h"

namespace mv {

class PopupGuildInfoUI : public GuildPopup {
public:
    // A subscription lasts for one showing. For a guild that takes requests, joining is only having asked.
    Event<parse::ObjectPtr> OnJoinGuildCallback;
    Event<> OnLeaveGuildCallback;

    void SetGuildInfo(const parse::ObjectPtr& guild, bool editable, bool isThisWeekScore);
    void ConfirmButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;

private:
    bool IsMember() const;
    void UpdateMainButton();
    void UpdateStats();
    void OnGuildUpdatedCallback();
    Routine FetchFriendNames();
    void EditButtonClicked();
    void Join();
    void Leave();

    parse::ObjectPtr m_guildData;
    std::vector<std::string> m_friendNameList;
};

// A list of names: the player's friends in a guild, or those who filled the chest.
class PopupGuildFriendListUI : public GuildPopup {
public:
    void SetFriendNameList(const std::vector<std::string>& names);
    void SetChestContributorDict(std::vector<GuildChestContributor> contributors);

private:
    void SetColumns(std::vector<Label::Run> names, std::vector<Label::Run> points);
};

// Its sections are the children of the scroll area, stacked by their measured heights.
class PopupGuildHelpUI : public PopupUIBase {
protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
};

}  // namespace mv
