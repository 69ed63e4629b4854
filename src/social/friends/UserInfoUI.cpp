/*
 * Decodes a typed friend code into a user id, checks it against what the game already holds, and
 * asks the server only when no check refuses it. A click on the invite button goes through
 * RefusalOf and then LookUp, which ends in the PlayerFound event or a message. Finding a player
 * sends no invitation by itself.
 */
#include "social/friends/UserInfoUI.h"

#include <spdlog/spdlog.h>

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

struct Refusal {
    const char* messageKey;
    const char* logLine;
};

// The first match wins, so the player's own code typed while the friend list is full gets the
// message about the limit, not the one about inviting oneself.
std::optional<Refusal> RefusalOf(const std::string& userId) {
    const FriendManager& friends = FriendManager::Instance();
    if (friends.IsMaxFriendCount()) return Refusal{"msg_max_friends", "MAX FRIENDS"};
    if (userId == ParseManager::Instance().GetUserId()) return Refusal{"msg_friend_own", "Cannot invite yourself!"};
    if (friends.IsUserInvited(userId)) return Refusal{"msg_friend_invited", "User has been invited before!"};
    if (FriendManager::IsUserInFriendList(userId))
        return Refusal{"msg_friend_in_list", "User is already in your friendlist!"};
    return std::nullopt;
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
    if (const auto refusal = RefusalOf(userId)) {
        spdlog::info(refusal->logLine);
        return PopupManager::Of(*this).ShowMessage(refusal->messageKey);
    }
    Start(LookUp(userId));
}

// The id is taken by value: the string in InviteButtonClicked is gone once that method returns,
// while this routine may still be waiting for the query.
Routine UserInfoUI::LookUp(std::string userId) {
    const BusyScope busy;
    const auto found = std::make_shared<ParseQueryUserResult>();
    co_await ParseManager::Instance().QueryUserById(userId, found);
    // Success without a user means that the query worked and matched nobody. After a failed query
    // neither branch runs.
    if (found->User) {
        PlayerFound.Raise(found->User);
    } else if (found->Success) {
        PopupManager::Of(*this).ShowMessage("msg_friend_not_found");
    }
}

}  // namespace mv
