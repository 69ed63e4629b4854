// The friends popup: friends, Facebook friends who play, received invitations, and inviting others.
#pragma once

#include <array>

#include "social/friends/FriendContentUI.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class ScrollArea;
class ToggleGroup;
class TutorialMenuManager;

enum class FRIEND_MENU_VIEW_TYPE { FRIENDLIST, FB_FRIEND, RECEIVED, INVITE, TOTAL };

// Each tab fetches once in an opening of the popup.
class PopupFriendUI : public PopupUIBase {
public:
    // After the cancel button.
    Event<> FriendMenuUIBackCallback;

    // The tab of the next opening only.
    void SetDefaultViewType(int tabIndex) { m_forceTabIndex = tabIndex; }
    void SetTutorialMenuManagerReference(TutorialMenuManager* tutorials) { m_tutorialMenuManager = tutorials; }
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;
    void LateUpdate() override;

private:
    void FillRewards();
    void SetViewType(int tabIndex);
    Routine Fetch(FRIEND_MENU_VIEW_TYPE view);
    void FriendManagerCallback(FRIEND_CONTENT_TYPE type, bool hasError);
    void UpdateFriendMenuUI();
    // The texts above the list and the bar below it.
    void UpdateListFrame();
    // Gives the y below the last entry placed.
    float AddRows(FRIEND_CONTENT_TYPE type, const parse::ObjectList& list, float top);
    float AddHeader(std::string_view name, float top);
    // Rows only for the entries near the view, each named "Entry" and the entry's index.
    void KeepRowsNearView();
    FriendContentUI& TakeRow();
    void TriggerTutorial() const;

    // The actions, in PopupFriendActions.cpp.
    bool RefuseAtFriendCap() const;
    void InviteButtonClicked(FriendEntry entry);
    void AcceptButtonClicked(FriendEntry entry);
    void DeleteButtonClicked(FriendEntry entry);
    void SendAllButtonClicked();
    Routine Invite(parse::ObjectPtr user);
    Routine Accept(FriendEntry entry);
    Routine CloseRequest(FriendEntry entry);
    Routine RemoveFriend(parse::ObjectPtr user);
    Routine SendSpirit(parse::ObjectList friends);

    ToggleGroup* m_friendTabGroup = nullptr;
    ScrollArea* m_scrollArea = nullptr;
    // Each keeps its room in the list, whether a row shows it or not.
    struct Placed {
        FriendEntry entry;
        float y = 0;
        FriendContentUI* row = nullptr;
    };
    std::vector<Placed> m_entries;
    // The rows that show no entry.
    std::vector<FriendContentUI*> m_freeRows;
    FRIEND_MENU_VIEW_TYPE m_view = FRIEND_MENU_VIEW_TYPE::FRIENDLIST;
    parse::ObjectList m_suggestedList;
    TutorialMenuManager* m_tutorialMenuManager = nullptr;
    std::optional<int> m_forceTabIndex;
    std::array<bool, static_cast<int>(FRIEND_MENU_VIEW_TYPE::TOTAL)> m_isViewDataCached{};
};

}  // namespace mv
