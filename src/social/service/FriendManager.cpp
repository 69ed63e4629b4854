/*
 * Fetches the player's social lists with Parse queries, caches them and raises an event with a
 * failure flag when a fetch ends. A failed query leaves the list from the last good one in place.
 * Who is a friend is read from the player's record in ParseManager, not from m_friendList, so
 * UpdateFriendRequests brings that record up to date before the friends are queried. The sent
 * invitations feed the friend limit, the filter on suggestions and the Facebook exclusions, which
 * are therefore only as fresh as the last FetchFriendRequestSent.
 */
#include "social/service/FriendManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "engine/core/Random.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "parse/Query.h"

namespace mv {
namespace {

using parse::Query;

ParseManager& Player() { return ParseManager::Instance(); }

// The requests in which the player is that party.
Query RequestsAs(const char* party) {
    Query query("FriendRequest");
    query.WhereEqualTo(party, Player().User().Pointer());
    return query;
}

// The newest open requests, at most LIST_LIMIT of them. Include makes the server send the other
// player's object along with each row, so that names and levels need no second query.
parse::TaskOf<parse::ObjectList> FindOpenRequests(const char* party, const char* otherParty) {
    return RequestsAs(party)
        .WhereEqualTo("RequestState", ToInt(REQUEST_STATE::NEW))
        .Include(otherParty)
        .OrderByDescending("createdAt")
        .Limit(FriendManager::LIST_LIMIT)
        .Find();
}

Query Players() {
    Query query(parse::USER_CLASS);
    // Only these fields come back with a user. A screen that needs another field of a listed
    // player has to have it added here.
    query.Select({"PlayerLevel", "PlayerName", "EquippedAlien", "IsNPC", "FBID"});
    return query;
}

// Whether they changed the player's friends. The rows' writes changed both records, so only a row older than that
// changes anything here.
bool ApplyAnswers(const parse::ObjectList& rows) {
    // The counters below serve the log alone. The answer comes from comparing the id lists before
    // and after, so rows that leave the list as it was cause no save.
    const std::vector<std::string> before = Player().GetFriendIdList();
    int added = 0;
    int rejected = 0;
    int deleted = 0;
    for (const parse::ObjectPtr& row : rows) {
        const REQUEST_STATE state = ParseUtils::GetRequestState(*row);
        // A DELETED row is asked for with the player as receiver, so the friend is its sender. An
        // APPROVED or rejected row is one the player sent, so the other party is its receiver.
        const parse::ObjectPtr other =
            state == REQUEST_STATE::DELETED ? ParseUtils::GetSender(*row) : ParseUtils::GetReceiver(*row);
        // Without the other player's object there is no friend to add or remove. The caller still
        // deletes the row along with the rest.
        if (!other) continue;
        if (state == REQUEST_STATE::DELETED) {
            Player().RemoveFriend(*other);
            ++deleted;
        } else if (state == REQUEST_STATE::APPROVED) {
            Player().AddFriend(*other);
            ++added;
        } else {
            ++rejected;
        }
    }
    added + deleted > 0 ? spdlog::info("NEW FRIENDS: {} | REJECTED: {} | DELETED: {}", added, rejected, deleted)
                        : spdlog::info("No new friend accepted request");
    return Player().GetFriendIdList() != before;
}

}  // namespace

void FriendManager::OnCreate() { spdlog::info("FriendManager initialized"); }

void FriendManager::Reset() {
    for (parse::ObjectList* list : {&m_friendList, &m_fbFriendList, &m_suggestedList, &m_requestSentList,
                                    &m_requestReceivedList, &m_giftList, &m_noticeList}) {
        list->clear();
    }
    m_fbList.clear();
    m_picDict.clear();
    // Otherwise FetchSuggestedFriendList would take the emptied list for a cached one and not ask
    // the server again.
    m_fetchedSuggestedList = false;
    FriendManagerCallback.Clear();
    MailboxCallback.Clear();
    FriendManagerNotificationCallback.Clear();
    FBProfilePictureCallback.Clear();
    StopRoutines();
}

// A failure is logged and not passed on, so callers must check Succeeded() before they read the
// result. The name is a bare pointer read after the wait, so it has to outlive the query, as a
// string literal does.
Routine FriendManager::Await(parse::Task query, const char* name) {
    co_await WaitFor(query);
    if (query.Failure()) spdlog::warn("{}: {}", name, query.Failure()->Describe());
}

// Returns without waiting for the deletion, which runs as a routine of ParseManager. An empty list
// starts nothing.
void FriendManager::DeleteInBackground(parse::ObjectList rows) {
    if (rows.empty()) return;
    Player().Start(Player().DeleteAllObjects(std::make_shared<ParseResult>(), std::move(rows),
                                             /*autoHandleError=*/false, parse::Effect::FollowsUp));
}

// This friendship is kept as a completed tutorial step, not as a request row or an id in the
// friend list.
bool FriendManager::HasNPCFriend() { return Player().IsTutorialCompleted(Global::KEY_SOCIAL_ADD_NPC); }

void FriendManager::ListTheGamesFriend() {
    // The check makes repeated calls harmless: a list that already holds the friend is left alone.
    if (HasNPCFriend() && std::ranges::none_of(m_friendList, &ParseUtils::IsNPC)) {
        m_friendList.insert(m_friendList.begin(), ParseUtils::CreateNPCUser());
    }
}

// The steps run one after another, and a failed one does not stop those that follow.
Routine FriendManager::InitFriendManager() {
    co_await FetchFBIDList();
    co_await FetchFriendRequestSent();
    co_await FetchFriendList();
}

Routine FriendManager::UpdateFriendRequests() {
    spdlog::info("Querying friend request result...");
    // Oldest changes come first, so the latest one wins: an APPROVED row followed by a DELETED row
    // for the same player ends with that player removed.
    const auto answers =
        Query::Or({RequestsAs("Sender").WhereGreaterThanOrEqualTo("RequestState", ToInt(REQUEST_STATE::APPROVED)),
                   RequestsAs("Receiver").WhereEqualTo("RequestState", ToInt(REQUEST_STATE::DELETED))})
            .Include("Sender")
            .Include("Receiver")
            .OrderBy("updatedAt")
            .Find();
    co_await Await(answers, "UpdateFriendRequest");
    if (!answers.Succeeded()) co_return;
    if (!answers.Result().empty()) {
        const auto followed = std::make_shared<ParseResult>();
        co_await Player().FollowServerWrites(followed);
        // Leaving here keeps the rows on the server, so the next call finds and applies them
        // again.
        if (!followed->Success) co_return;
    }
    // Until the record is saved, the rows are the only trace of these changes.
    if (ApplyAnswers(answers.Result())) co_await Player().SaveUser();
    DeleteInBackground(answers.Result());
    spdlog::info("Successfully query friend request result");
}

Routine FriendManager::FetchFriendList() {
    // Accepted and ended friendships must be in the player's record first, because the query below
    // selects by the ids in that record.
    co_await UpdateFriendRequests();
    spdlog::info("Querying friendlist...");
    const auto friends = Players().WhereContainedIn("objectId", Player().GetFriendIdList()).Find();
    co_await Await(friends, "FetchFriendList");
    if (friends.Succeeded()) {
        m_friendList = friends.Result();
        // The assignment above has replaced the whole list, and the game's own friend with it, so
        // it is put back here.
        ListTheGamesFriend();
        spdlog::info("Successfully query friend list");
        // Counted after the game's own friend is listed, so that friend is part of the total.
        SessionManager::Instance().SetTotalFriendCount(static_cast<int>(m_friendList.size()));
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FRIENDLIST, !friends.Succeeded());
}

Routine FriendManager::FetchFriendRequestSent() {
    spdlog::info("Querying friend request sent...");
    const auto sent = FindOpenRequests("Sender", "Receiver");
    co_await Await(sent, "FetchFriendRequestSent");
    if (sent.Succeeded()) {
        // Rows whose receiver is missing are kept out of the list, because GetInvitedFriendIdList
        // dereferences the receiver of each row in it.
        parse::ObjectList broken;
        m_requestSentList.clear();
        for (const parse::ObjectPtr& row : sent.Result()) {
            (ParseUtils::GetReceiver(*row) ? m_requestSentList : broken).push_back(row);
        }
        if (!broken.empty()) spdlog::info("Deleting broken request lists: {}", broken.size());
        DeleteInBackground(broken);
        spdlog::info("Successfully query friend request sent");
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FRIEND_INVITED, !sent.Succeeded());
}

Routine FriendManager::FetchFriendRequestReceived() {
    spdlog::info("Querying friend request received...");
    const auto received = FindOpenRequests("Receiver", "Sender");
    co_await Await(received, "FetchFriendRequestReceived");
    // A failed fetch keeps the requests last fetched. The non-player friend's is the game's own and needs no server.
    if (received.Succeeded()) {
        m_requestReceivedList.clear();
        for (const parse::ObjectPtr& row : received.Result()) {
            // Rows without a sender are skipped, but unlike broken sent requests they are not
            // deleted.
            if (ParseUtils::GetSender(*row)) m_requestReceivedList.push_back(row);
        }
        spdlog::info("Successfully query friend request received");
    }
    // After a failed fetch the old list may still hold the game's own request. Removing it first
    // prevents a second copy and also drops it once that friend has been accepted.
    std::erase_if(m_requestReceivedList, [](const parse::ObjectPtr& row) { return ParseUtils::IsNPC(row); });
    // The request is shown between two tutorial steps: from the completion of KEY_GO_SOCIAL until
    // that of KEY_SOCIAL_ADD_NPC.
    if (Player().IsTutorialCompleted(Global::KEY_GO_SOCIAL) && !HasNPCFriend()) {
        m_requestReceivedList.insert(m_requestReceivedList.begin(), ParseUtils::CreateNPCFriendRequest());
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FRIEND_RECEIVED, !received.Succeeded());
    UpdateBadges();
}

Routine FriendManager::FetchFBFriends(std::shared_ptr<FBFriendResult> result) {
    co_await FBManager::Instance().GetFriends(result);
    // A failed call keeps the ids from the last good one. The caller reads the outcome from the
    // shared result.
    if (result->Success) m_fbList = result->FriendIDList;
}

Routine FriendManager::FetchFBIDList() {
    if (FBManager::Instance().IsLoggedIn()) co_await FetchFBFriends(std::make_shared<FBFriendResult>());
}

Routine FriendManager::FetchFBFriendList() {
    spdlog::info("Querying FB friends...");
    const auto facebook = std::make_shared<FBFriendResult>();
    co_await FetchFBFriends(facebook);
    if (!facebook->Success) {
        spdlog::warn("ERROR retrieving FB friendlist");
        co_return FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FB_FRIEND, true);
    }
    std::vector<std::string> fbIds;
    for (const FBFriend& each : m_fbList) fbIds.push_back(each.UserId);
    // Friends, invited players and the player are left out by the query itself, so they take up
    // none of the LIST_LIMIT places.
    std::vector<std::string> excluded = Player().GetFriendIdList();
    std::ranges::copy(GetInvitedFriendIdList(), std::back_inserter(excluded));
    excluded.push_back(Player().GetUserId());

    const auto players =
        Players().WhereNotContainedIn("objectId", excluded).WhereContainedIn("FBID", fbIds).Limit(LIST_LIMIT).Find();
    co_await Await(players, "FetchFBFriendList");
    if (players.Succeeded()) {
        m_fbFriendList = players.Result();
        spdlog::info("Successfully query FB friend list");
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FB_FRIEND, !players.Succeeded());
}

Routine FriendManager::FetchSuggestedFriendList() {
    spdlog::info("Querying suggested friends...");
    // The flag is set only after a successful query, so a failed one is tried again at the next
    // call. It also gives the event below its failure flag.
    if (m_fetchedSuggestedList) {
        spdlog::info("Get from cache suggested list");
    } else {
        const auto recent = Players()
                                .WhereNotEqualTo("objectId", Player().GetUserId())
                                .OrderByDescending("updatedAt")
                                .Limit(MAX_SUGGESTED_FRIENDS)
                                .Find();
        co_await Await(recent, "FetchSuggestedFriendList");
        if (recent.Succeeded()) ListSuggestions(recent.Result());
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::SUGGESTED_FRIEND, !m_fetchedSuggestedList);
}

// The flag is set even if no user passes the filter, so an empty result counts as fetched. Of 100
// users with 10 unnamed and 15 others already friends or invited, 75 are listed.
void FriendManager::ListSuggestions(const parse::ObjectList& users) {
    m_fetchedSuggestedList = true;
    m_suggestedList.clear();
    for (const parse::ObjectPtr& user : users) {
        if (!ParseUtils::GetIsUserNameCreated(*user)) {
            spdlog::warn("User: {} doesn't has valid name", user->ObjectId());
        } else if (!IsFriendOrInvited(user)) {
            m_suggestedList.push_back(user);
        }
    }
    spdlog::info("Successfully query suggested friend list");
}

bool FriendManager::IsFriendOrInvited(const parse::ObjectPtr& user) const {
    return IsUserInFriendList(user->ObjectId()) || IsUserInvited(user->ObjectId());
}

parse::ObjectList FriendManager::GetSuggestedList(int count) const {
    // Some may have become friends since the one fetch of this run.
    parse::ObjectList strangers = m_suggestedList;
    std::erase_if(strangers, [this](const parse::ObjectPtr& user) { return IsFriendOrInvited(user); });
    // Too few to choose from, so all are returned in their stored order. With 12 strangers and a
    // count of 5, the copy is shuffled and cut to 5, while m_suggestedList keeps its order.
    if (strangers.size() <= count) return strangers;
    Random::Shuffle(strangers, Random::Cosmetic());
    strangers.resize(count);
    return strangers;
}

// A row that is no longer NEW is ignored, and so is a second one to the same receiver, which would
// otherwise count twice towards the friend limit. An open request must have its receiver.
void FriendManager::AddSentRequest(const parse::ObjectPtr& request) {
    const bool isOpen = ParseUtils::GetRequestState(*request) == REQUEST_STATE::NEW;
    if (isOpen && !IsUserInvited(ParseUtils::GetReceiver(*request)->ObjectId())) m_requestSentList.push_back(request);
}

std::vector<std::string> FriendManager::GetInvitedFriendIdList() const {
    std::vector<std::string> ids;
    for (const parse::ObjectPtr& request : m_requestSentList)
        ids.push_back(ParseUtils::GetReceiver(*request)->ObjectId());
    return ids;
}

bool FriendManager::IsUserInvited(const std::string& objectId) const {
    return std::ranges::count(GetInvitedFriendIdList(), objectId) > 0;
}

bool FriendManager::IsUserInFriendList(const std::string& objectId) { return Player().IsFriendWithUser(objectId); }

// Open invitations take up places because each may still become a friend: 30 friends and 5
// invitations count as 35. The limit is reached when the total equals it.
int FriendManager::GetTotalFriendCount() const {
    return static_cast<int>(m_friendList.size() + m_requestSentList.size());
}
bool FriendManager::IsMaxFriendCount() const { return GetTotalFriendCount() >= Global::GameData->MAX_FRIEND_COUNT; }

int FriendManager::TotalFriends() const {
    return static_cast<int>(std::ranges::count_if(m_friendList, std::not_fn(&ParseUtils::IsNPC)));
}

// The pointer leads into m_fbList, so it must not be kept past the next successful Facebook fetch
// or a Reset.
const FBFriend* FriendManager::GetFBFriend(const std::string& fbId) const {
    const auto found = std::ranges::find(m_fbList, fbId, &FBFriend::UserId);
    return found == m_fbList.end() ? nullptr : &*found;
}

FriendManager::Picture FriendManager::GetProfilePicture(const std::string& fbId) {
    // The empty entry marks the picture as asked for, so later calls start no second download. It
    // stays after a failed try too, so that id is not tried again until Reset clears the map.
    const auto [cached, isNew] = m_picDict.try_emplace(fbId);
    if (isNew) {
        Start(FBManager::Instance().FetchProfilePicture(std::make_shared<FBRequestResult>(), fbId,
                                                        [this](const Picture& picture, const std::string& id) {
                                                            m_picDict[id] = picture;
                                                            FBProfilePictureCallback.Raise(id, picture);
                                                        }));
    }
    // Inserting into a std::map leaves its iterators valid, so this still points to the right
    // entry if others were added meanwhile.
    return cached->second;
}

}  // namespace mv
