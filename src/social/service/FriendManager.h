// The player's social lists: friends, invitations, suggestions, gifts and notices. Nothing polls; the screens fetch.
#pragma once

#include <map>

#include "foundation/Singleton.h"
#include "parse/Object.h"
#include "services/facebook/FBManager.h"

namespace mv {

struct ShopNoticeData;

enum class FRIEND_CONTENT_TYPE { FRIENDLIST, FB_FRIEND, FRIEND_INVITED, FRIEND_RECEIVED, SUGGESTED_FRIEND };
enum class MAILBOX_CONTENT_TYPE { GIFT, NOTICE };

// Each fetch ends by raising its event, with whether the query failed. The lists are live: the screens change them
// when the player has changed the rows on the server.
class FriendManager : public PersistentManager<FriendManager> {
public:
    using Picture = FBManager::Picture;
    static constexpr int LIST_LIMIT = 50;

    Event<FRIEND_CONTENT_TYPE, bool> FriendManagerCallback;
    Event<MAILBOX_CONTENT_TYPE, bool> MailboxCallback;
    // The end of `InitNotificationList`.
    Event<> FriendManagerNotificationCallback;
    // A Facebook id and its picture, which is null after a failed try.
    Event<const std::string&, Picture> FBProfilePictureCallback;

    void Reset();

    // Answers twice: for the sent invitations, then for the friends.
    Routine InitFriendManager();
    Routine FetchFriendList();
    Routine FetchFBIDList();
    Routine FetchFBFriendList();
    // Asks the server once in a run of the game.
    Routine FetchSuggestedFriendList();
    Routine FetchFriendRequestSent();
    Routine FetchFriendRequestReceived();
    // Applies what other players have accepted or ended.
    Routine UpdateFriendRequests();

    Routine FetchGiftRequest();
    // Does nothing while another is running.
    Routine FetchNoticeRequest();
    // Fetches what the badges count.
    Routine InitNotificationList();
    void UpdateBadges();
    // Rows that this fails to delete are met again by the next fetch.
    static void DeleteInBackground(parse::ObjectList rows);

    // Users
    parse::ObjectList& FriendList() { return m_friendList; }
    // Once accepted, the game's friend stands first in the friend list, whether that was fetched before or after.
    void ListTheGamesFriend();
    parse::ObjectList& FBFriendList() { return m_fbFriendList; }
    // Request rows
    parse::ObjectList& SentList() { return m_requestSentList; }
    parse::ObjectList& ReceivedList() { return m_requestReceivedList; }
    parse::ObjectList& GiftList() { return m_giftList; }
    parse::ObjectList& NoticeList() { return m_noticeList; }
    const std::vector<FBFriend>& FBList() const { return m_fbList; }

    // Lists the row that `ParseManager::SendFriendRequest` used, if it is an open invitation.
    void AddSentRequest(const parse::ObjectPtr& request);
    bool IsUserInvited(const std::string& objectId) const;
    std::vector<std::string> GetInvitedFriendIdList() const;
    static bool IsUserInFriendList(const std::string& objectId);
    // Open invitations and the non-player friend count too.
    int GetTotalFriendCount() const;
    bool IsMaxFriendCount() const;
    // Real players only.
    int TotalFriends() const;
    int GetFriendReceivedCount() const { return static_cast<int>(m_requestReceivedList.size()); }
    int GetGiftCount() const { return static_cast<int>(m_giftList.size()); }
    // The unread ones.
    int GetNoticeCount() const;

    // A random pick.
    parse::ObjectList GetSuggestedList(int count) const;
    void RemoveSuggestedList(const parse::ObjectPtr& user) { std::erase(m_suggestedList, user); }

    // Null for somebody who is no Facebook friend.
    const FBFriend* GetFBFriend(const std::string& fbId) const;
    // Null until it is downloaded, which the first call starts.
    Picture GetProfilePicture(const std::string& fbId);

protected:
    void OnCreate() override;

private:
    static constexpr int MAX_SUGGESTED_FRIENDS = 100;

    // Waits for a query, and warns when it fails.
    static Routine Await(parse::Task query, const char* name);
    static bool HasNPCFriend();
    bool IsFriendOrInvited(const parse::ObjectPtr& user) const;
    Routine FetchFBFriends(std::shared_ptr<FBFriendResult> result);
    Routine QueryNotices();
    void ListSuggestions(const parse::ObjectList& users);
    void ListGifts(const parse::ObjectList& rows);
    void ListTheGamesGift();

    parse::ObjectList m_friendList;
    parse::ObjectList m_fbFriendList;
    parse::ObjectList m_suggestedList;
    parse::ObjectList m_requestSentList;
    parse::ObjectList m_requestReceivedList;
    parse::ObjectList m_giftList;
    parse::ObjectList m_noticeList;
    std::vector<FBFriend> m_fbList;
    std::map<std::string, Picture> m_picDict;
    RoutineHandle m_noticeFetch;
    bool m_fetchedSuggestedList = false;
};

}  // namespace mv
