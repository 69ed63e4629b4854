// One row of the friends popup: a player, with the buttons that suit the list they are in.
#pragma once

#include "social/service/FriendManager.h"
#include "ui/UIBase.h"

namespace mv {

struct FriendEntry {
    FRIEND_CONTENT_TYPE type = FRIEND_CONTENT_TYPE::FRIENDLIST;
    // The player shown.
    parse::ObjectPtr user;
    // The invitation from or to them, in those two lists.
    parse::ObjectPtr request;
};

class FriendContentUI : public UIBase {
public:
    Event<FriendEntry> InviteButtonClicked;
    Event<FriendEntry> AcceptButtonClicked;
    Event<FriendEntry> DeleteButtonClicked;
    Event<FriendEntry> SpiritButtonClicked;

    void SetContentUIObject(FriendEntry entry);

protected:
    void OnCreate() override;

private:
    void SetContentType();
    void UpdateContentUI();
    const FBFriend* FacebookFriend() const;
    void UpdateFBProfilePicture(const std::string& fbId, FriendManager::Picture picture);

    FriendEntry m_entry;
};

}  // namespace mv
