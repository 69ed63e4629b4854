/*
 * Carries out what the popup's buttons ask for, as routines that wait for the server under a busy
 * scope. For invitations, acceptances by real players and removals, a failed request ends the
 * routine before the local lists change. After success the lists in FriendManager are brought in
 * line and UpdateFriendMenuUI redraws from them, so a change to a list must come before that call.
 */
#include <algorithm>

#include <spdlog/spdlog.h>

#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "social/friends/PopupFriendUI.h"
#include "social/service/SpiritGifts.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "world/missions/AchievementManager.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {

// True means the caller must stop; the player has then already been told why.
bool PopupFriendUI::RefuseAtFriendCap() const {
    const bool isFull = FriendManager::Instance().IsMaxFriendCount();
    if (isFull) m_manager->ShowMessage("msg_max_friends");
    return isFull;
}

void PopupFriendUI::InviteButtonClicked(FriendEntry entry) {
    if (!RefuseAtFriendCap()) Start(Invite(entry.user));
}

// The user is taken by value, because the routine goes on after its caller has returned and the
// row may by then show someone else.
Routine PopupFriendUI::Invite(parse::ObjectPtr user) {
    const BusyScope busy;
    const auto sent = std::make_shared<ParseQueryResult>();
    co_await ParseManager::Instance().SendFriendRequest(sent, ParseUtils::CreateNewFriendRequest(user), user);
    if (!sent->Success) co_return spdlog::warn("Error sending friend request!");
    spdlog::info("Friend request sent to {}", ParseUtils::GetUserName(*user));

    FriendManager& friends = FriendManager::Instance();
    // Compared by id, since the same player can stand in these lists as different objects.
    const auto isInvited = [&](const parse::ObjectPtr& other) { return other->ObjectId() == user->ObjectId(); };
    std::erase_if(friends.FBFriendList(), isInvited);
    // The popup shows its own copy of the suggestions, so the player has to leave both this copy
    // and the one in FriendManager, or the next copy would bring them back.
    std::erase_if(m_suggestedList, isInvited);
    friends.RemoveSuggestedList(user);
    friends.AddSentRequest(sent->Result);
    UpdateFriendMenuUI();
}

void PopupFriendUI::AcceptButtonClicked(FriendEntry entry) {
    if (m_tutorialMenuManager) m_tutorialMenuManager->HideMenuTutorial();
    if (!RefuseAtFriendCap()) Start(Accept(std::move(entry)));
}

Routine PopupFriendUI::Accept(FriendEntry entry) {
    const BusyScope busy;
    ParseManager& player = ParseManager::Instance();
    FriendManager& friends = FriendManager::Instance();
    // The non-player friend has no request on the server to approve. Its acceptance is recorded as
    // a completed tutorial and saved with the user.
    if (ParseUtils::IsNPC(entry.user)) {
        player.AddCompletedTutorial(Global::KEY_SOCIAL_ADD_NPC);
        friends.ListTheGamesFriend();
        // It brings its daily gift.
        friends.Start(friends.FetchGiftRequest());
        spdlog::info("Add NPC");
        co_await player.SaveUser();
    } else {
        // Two players may have invited each other.
        const bool wasFriend = player.IsFriendWithUser(entry.user->ObjectId());
        const auto approved = std::make_shared<ParseResult>();
        co_await player.UpdateRequestState(approved, entry.request, REQUEST_STATE::APPROVED);
        if (!approved->Success) co_return spdlog::warn("Failed to accept friend request");
        // The accepted request made the friendship in both records. Unread, it is kept here until the next save.
        const auto followed = std::make_shared<ParseResult>();
        co_await player.FollowServerWrites(followed);
        if (!followed->Success) player.AddFriend(*entry.user);
        if (!wasFriend) friends.FriendList().push_back(entry.user);
    }

    spdlog::info("New friend added");
    TriggerTutorial();
    // Matches the pointer itself: EntryOf put the list's own element into the entry as its
    // request.
    std::erase(friends.ReceivedList(), entry.request);
    // Counted only now, when the new friend is in the list.
    SessionManager::Instance().SetTotalFriendCount(friends.TotalFriends());
    AchievementManager::Instance().CheckAchievementsByType(ACHIEVEMENT_TYPE::INVITE_FRIEND);
    friends.UpdateBadges();
    UpdateFriendMenuUI();
}

void PopupFriendUI::DeleteButtonClicked(FriendEntry entry) {
    // The entry is copied into the answer's handler, as the row may be reused while the question
    // is open. Only entries from the two invitation lists have a request, so its presence tells an
    // invitation from a friendship.
    m_manager->AskYesNo(*this, Language::Get("msg_title", "Message"), Language::Get("msg_delete_friend", "Message"),
                        [this, entry] { Start(entry.request ? CloseRequest(entry) : RemoveFriend(entry.user)); });
}

// Declines a received invitation, or withdraws a sent one.
Routine PopupFriendUI::CloseRequest(FriendEntry entry) {
    const BusyScope busy;
    // Decides both the state sent to the server and the list that loses the request, so the two
    // must keep agreeing.
    const bool isReceived = entry.type == FRIEND_CONTENT_TYPE::FRIEND_RECEIVED;
    const auto closed = std::make_shared<ParseResult>();
    co_await ParseManager::Instance().UpdateRequestState(closed, entry.request,
                                                         isReceived ? REQUEST_STATE::REJECTED : REQUEST_STATE::CLOSED);
    // The invitation stays in its list, where the player can try again.
    if (!closed->Success) co_return;
    FriendManager& friends = FriendManager::Instance();
    std::erase(isReceived ? friends.ReceivedList() : friends.SentList(), entry.request);
    friends.UpdateBadges();
    UpdateFriendMenuUI();
}

Routine PopupFriendUI::RemoveFriend(parse::ObjectPtr user) {
    const BusyScope busy;
    ParseManager& player = ParseManager::Instance();
    const auto told = std::make_shared<ParseResult>();
    co_await player.SendRequest(told, ParseUtils::CreateDeleteFriendRequest(user));
    if (!told->Success) co_return;
    // The removal's row ended the friendship in both records. Unread, it is kept here until the next save.
    const auto followed = std::make_shared<ParseResult>();
    co_await player.FollowServerWrites(followed);
    if (!followed->Success) player.RemoveFriend(*user);
    spdlog::info("Deleted friend: {}", user->ObjectId());
    // Compares pointers, which works because an entry of the friends tab holds the list's own
    // object as its user.
    std::erase(FriendManager::Instance().FriendList(), user);
    UpdateFriendMenuUI();
}

// Sends only to the friends who can get a spirit now. If none is left, a message says so and no
// routine starts.
void PopupFriendUI::SendAllButtonClicked() {
    parse::ObjectList waiting;
    std::ranges::copy_if(FriendManager::Instance().FriendList(), std::back_inserter(waiting), &SpiritGifts::CanSendTo);
    if (waiting.empty()) return m_manager->ShowMessage("msg_sent_all");
    Start(SendSpirit(std::move(waiting)));
}

// Serves both the button for all friends and that of a single row, which passes a list of one. The
// redraw makes each visible row ask CanSendTo again and so changes its icon.
Routine PopupFriendUI::SendSpirit(parse::ObjectList friends) {
    const BusyScope busy;
    co_await SpiritGifts::Send(std::move(friends));
    UpdateFriendMenuUI();
}

}  // namespace mv
