// The card of a member or an applicant, with what the player's own role allows to be done about them.
#pragma once

#include "guild/popups/GuildPopup.h"

namespace mv {

class PopupGuildUserInfoUI : public GuildPopup {
public:
    // A subscription lasts for one showing. The first follows a kick, a new role and a change of leader.
    Event<> OnMemberChangedCallback;
    // True accepts. Carrying it out is up to the opener.
    Event<bool> OnRequestAnsweredCallback;

    // A "GuildUser" row. Answers whether the role chooser hangs below the popup.
    bool SetUserData(const parse::ObjectPtr& user);
    // A "GuildRequest" row.
    void SetRequestData(const parse::Object& request);

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;

private:
    std::string ShownId() const { return GuildUtils::GetUserId(*m_userData); }
    void ShowPlayer(const parse::ObjectPtr& user, bool isApplicant);
    void UpdateGuildUserStatLabels();
    void UpdateUserStatLabels(const parse::Object& account);
    Routine FetchAccount();
    void UpdateAddFriendButton();
    Routine AddFriend();
    void AnswerRequest(bool accept);
    void KickButtonClicked();
    void ChooseRole(int index);
    void AssignButtonClicked();
    void ChangeMember(Operation change);

    parse::ObjectPtr m_userData;
    bool m_isApplicant = false;
    // Those that the leader can give to the shown member.
    std::vector<GUILD_ROLE> m_roles;
    int m_roleIndex = 0;
    float m_defaultPersonalStatPosY = 0;
};

}  // namespace mv
