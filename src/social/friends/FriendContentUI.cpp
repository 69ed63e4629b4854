/*
 * Draws one friend entry and raises an event with a copy of that entry when a button is pressed;
 * the popup does the work. Rows are reused for other entries, so each new entry sets every button
 * and the picture afresh. Facebook pictures may come later, through a callback that all rows hear.
 */
#include "social/friends/FriendContentUI.h"

#include "backend/ParseUtils.h"
#include "foundation/UIUtils.h"
#include "social/PlayerPlate.h"
#include "social/service/SpiritGifts.h"

namespace mv {

MV_NODE_TYPE(FriendContentUI);

void FriendContentUI::OnCreate() {
    BindButton("Invite", [this] { InviteButtonClicked.Raise(m_entry); });
    BindButton("Accept", [this] { AcceptButtonClicked.Raise(m_entry); });
    BindButton("Delete", [this] { DeleteButtonClicked.Raise(m_entry); });
    BindButton("Spirit", [this] { SpiritButtonClicked.Raise(m_entry); });
    FriendManager::Instance().FBProfilePictureCallback.Subscribe(this, &FriendContentUI::UpdateFBProfilePicture);
}

void FriendContentUI::SetContentUIObject(FriendEntry entry) {
    // Stored first, since both steps below read the entry from the member.
    m_entry = std::move(entry);
    SetContentType();
    UpdateContentUI();
}

void FriendContentUI::SetContentType() {
    using enum FRIEND_CONTENT_TYPE;
    const bool isPlayer = !ParseUtils::IsNPC(m_entry.user);
    // Strangers can only be invited. The other lists offer Delete instead, and received
    // invitations Accept as well.
    const bool isStranger = m_entry.type == FB_FRIEND || m_entry.type == SUGGESTED_FRIEND;
    Child("Invite").SetActive(isStranger);
    Child("Accept").SetActive(m_entry.type == FRIEND_RECEIVED);
    // The non-player friend has no rows on the server to decline or remove.
    Child("Delete").SetActive(isPlayer && !isStranger);

    auto& spirit = Child<Button>("Spirit");
    const bool canSend = SpiritGifts::CanSendTo(m_entry.user);
    spirit.SetActive(isPlayer && m_entry.type == FRIENDLIST);
    // A friend who can't be sent a spirit now keeps the button, disabled and with the "done" icon.
    UIUtils::SetButtonEnabled(spirit, canSend, BUTTON_STYLE::BLUE);
    spirit.Child<Sprite>("Icon").SetSprite(canSend ? "ui_give_spirit" : "ui_give_spirit_done");
}

// Gives null when the badge should stay hidden: for sent invitations and suggestions, without a
// user, or while logged out of Facebook.
const FBFriend* FriendContentUI::FacebookFriend() const {
    using enum FRIEND_CONTENT_TYPE;
    if (m_entry.type == FRIEND_INVITED || m_entry.type == SUGGESTED_FRIEND) return nullptr;
    if (!m_entry.user || !FBManager::Instance().IsLoggedIn()) return nullptr;
    return FriendManager::Instance().GetFBFriend(ParseUtils::GetUserLoginID(*m_entry.user, LOGIN_TYPE::FACEBOOK));
}

void FriendContentUI::UpdateContentUI() {
    auto& plate = Child<PlayerPlate>("Player");
    plate.Show(m_entry.user);
    const FBFriend* facebook = FacebookFriend();
    // The picture is a badge on the portrait's corner, so the name keeps its place, clear of the buttons.
    Child("Facebook").SetActive(facebook != nullptr);
    if (!facebook) return;
    // After Show, which has just written the last visit into the same line.
    if (m_entry.type == FRIEND_CONTENT_TYPE::FB_FRIEND) plate.SetSecondLine(facebook->Name);
    // The stock picture replaces the one left by the row's previous player. It stays if no picture
    // has been loaded yet, as the update below ignores a null one.
    Child<Sprite>("Picture").SetSprite("ui_profile_03");
    UpdateFBProfilePicture(facebook->UserId, FriendManager::Instance().GetProfilePicture(facebook->UserId));
}

void FriendContentUI::UpdateFBProfilePicture(const std::string& fbId, FriendManager::Picture picture) {
    const FBFriend* facebook = FacebookFriend();
    // The id is checked against the entry shown now, so a picture that arrives after the row was
    // given to another player is not drawn there.
    if (picture && facebook && facebook->UserId == fbId) Child<Sprite>("Picture").SetPicture(std::move(picture));
}

}  // namespace mv
