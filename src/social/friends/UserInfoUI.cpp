#include "social/friends/UserInfoUI.h"

#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "engine/platform/Application.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Language.h"
#include "social/service/FriendManager.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// The key of the message that refuses the invitation; null when nothing speaks against it.
const char* RefusalOf(const std::string& userId) {
    const FriendManager& friends = FriendManager::Instance();
    if (friends.IsMaxFriendCount()) return "msg_max_friends";
    if (userId == ParseManager::Instance().GetUserId()) return "msg_friend_own";
    if (friends.IsUserInvited(userId)) return "msg_friend_invited";
    if (FriendManager::IsUserInFriendList(userId)) return "msg_friend_in_list";
    return nullptr;
}

}  // namespace

MV_NODE_TYPE(UserInfoUI);

void UserInfoUI::OnCreate() {
    BindButton("Copy", &UserInfoUI::CopyButtonClicked);
    BindButton("Paste", [this] { Child<TextInput>("CodeInput").SetText(Application::Clipboard()); });
    BindButton("InviteByCode", &UserInfoUI::InviteButtonClicked);
}

void UserInfoUI::SetUserId(const std::string& userId) {
    Child<Label>("OwnCode").SetText(ParseUtils::GetEncryptedUserId(userId));
    SetIsCopied(false);
}

void UserInfoUI::SetIsCopied(bool isCopied) {
    Child<Label>("Copy/Label").SetText(Language::Get(isCopied ? "ui_copied" : "ui_copy"));
}

void UserInfoUI::CopyButtonClicked() {
    SetIsCopied(true);
    Application::SetClipboard(Child<Label>("OwnCode").Text());
}

void UserInfoUI::InviteButtonClicked() {
    const std::string userId = ParseUtils::GetDescryptedUserId(Child<TextInput>("CodeInput").Text());
    if (const char* refusal = RefusalOf(userId)) return PopupManager::Of(*this).ShowMessage(refusal);
    Start(LookUp(userId));
}

Routine UserInfoUI::LookUp(std::string userId) {
    const BusyScope busy;
    const auto found = std::make_shared<ParseQueryUserResult>();
    co_await ParseManager::Instance().QueryUserById(userId, found);
    if (found->User) {
        PlayerFound.Raise(found->User);
    } else if (found->Success) {
        PopupManager::Of(*this).ShowMessage("msg_friend_not_found");
    }
}

}  // namespace mv
