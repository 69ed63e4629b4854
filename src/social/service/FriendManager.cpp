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
    query.Select({"PlayerLevel", "PlayerName", "EquippedAlien", "IsNPC", "FBID"});
    return query;
}

// True when it changed the player's friends.
bool ApplyAnswer(const parse::Object& row) {
    const REQUEST_STATE state = ParseUtils::GetRequestState(row);
    if (state == REQUEST_STATE::DELETED && ParseUtils::GetSender(row)) {
        Player().RemoveFriend(*ParseUtils::GetSender(row));
        return true;
    }
    if (state == REQUEST_STATE::APPROVED && ParseUtils::GetReceiver(row)) {
        Player().AddFriend(*ParseUtils::GetReceiver(row));
        return true;
    }
    return false;
}

}  // namespace

void FriendManager::Reset() {
    for (parse::ObjectList* list : {&m_friendList, &m_fbFriendList, &m_suggestedList, &m_requestSentList,
                                    &m_requestReceivedList, &m_giftList, &m_noticeList}) {
        list->clear();
    }
    m_fbList.clear();
    m_picDict.clear();
    m_fetchedSuggestedList = false;
    FriendManagerCallback.Clear();
    MailboxCallback.Clear();
    FriendManagerNotificationCallback.Clear();
    FBProfilePictureCallback.Clear();
    StopRoutines();
}

Routine FriendManager::Await(parse::Task query, const char* name) {
    co_await WaitFor(query);
    if (query.Failure()) spdlog::warn("{}: {}", name, query.Failure()->message);
}

void FriendManager::DeleteInBackground(parse::ObjectList rows) {
    if (rows.empty()) return;
    Player().Start(
        Player().DeleteAllObjects(std::make_shared<ParseResult>(), std::move(rows), /*autoHandleError=*/false));
}

bool FriendManager::HasNPCFriend() { return Player().IsTutorialCompleted(Global::KEY_SOCIAL_ADD_NPC); }

Routine FriendManager::InitFriendManager() {
    co_await FetchFBIDList();
    co_await FetchFriendRequestSent();
    co_await FetchFriendList();
}

Routine FriendManager::UpdateFriendRequests() {
    const auto answers =
        Query::Or({RequestsAs("Sender").WhereGreaterThanOrEqualTo("RequestState", ToInt(REQUEST_STATE::APPROVED)),
                   RequestsAs("Receiver").WhereEqualTo("RequestState", ToInt(REQUEST_STATE::DELETED))})
            .Include("Sender")
            .Include("Receiver")
            .OrderBy("updatedAt")
            .Find();
    co_await Await(answers, "UpdateFriendRequest");
    bool hasChanged = false;
    for (const parse::ObjectPtr& row : answers.Result()) hasChanged |= ApplyAnswer(*row);
    // Until the record is saved, the rows are the only trace of these changes.
    if (hasChanged) co_await Player().SaveUser();
    DeleteInBackground(answers.Result());
}

Routine FriendManager::FetchFriendList() {
    co_await UpdateFriendRequests();
    const auto friends = Players().WhereContainedIn("objectId", Player().GetFriendIdList()).Find();
    co_await Await(friends, "FetchFriendList");
    if (friends.Succeeded()) {
        m_friendList = friends.Result();
        if (HasNPCFriend()) m_friendList.insert(m_friendList.begin(), ParseUtils::CreateNPCUser());
        SessionManager::Instance().SetTotalFriendCount(static_cast<int>(m_friendList.size()));
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FRIENDLIST, !friends.Succeeded());
}

Routine FriendManager::FetchFriendRequestSent() {
    const auto sent = FindOpenRequests("Sender", "Receiver");
    co_await Await(sent, "FetchFriendRequestSent");
    if (sent.Succeeded()) {
        parse::ObjectList broken;
        m_requestSentList.clear();
        for (const parse::ObjectPtr& row : sent.Result()) {
            (ParseUtils::GetReceiver(*row) ? m_requestSentList : broken).push_back(row);
        }
        DeleteInBackground(broken);
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FRIEND_INVITED, !sent.Succeeded());
}

Routine FriendManager::FetchFriendRequestReceived() {
    const auto received = FindOpenRequests("Receiver", "Sender");
    co_await Await(received, "FetchFriendRequestReceived");
    m_requestReceivedList.clear();
    if (received.Succeeded() && Player().IsTutorialCompleted(Global::KEY_GO_SOCIAL) && !HasNPCFriend()) {
        m_requestReceivedList.push_back(ParseUtils::CreateNPCFriendRequest());
    }
    for (const parse::ObjectPtr& row : received.Result()) {
        if (ParseUtils::GetSender(*row)) m_requestReceivedList.push_back(row);
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FRIEND_RECEIVED, !received.Succeeded());
    UpdateBadges();
}

Routine FriendManager::FetchFBFriends(std::shared_ptr<FBFriendResult> result) {
    co_await FBManager::Instance().GetFriends(result);
    if (result->Success) m_fbList = result->FriendIDList;
}

Routine FriendManager::FetchFBIDList() {
    if (FBManager::Instance().IsLoggedIn()) co_await FetchFBFriends(std::make_shared<FBFriendResult>());
}

Routine FriendManager::FetchFBFriendList() {
    const auto facebook = std::make_shared<FBFriendResult>();
    co_await FetchFBFriends(facebook);
    if (!facebook->Success) {
        spdlog::warn("ERROR retrieving FB friendlist");
        co_return FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FB_FRIEND, true);
    }
    std::vector<std::string> fbIds;
    for (const FBFriend& each : m_fbList) fbIds.push_back(each.UserId);
    std::vector<std::string> excluded = Player().GetFriendIdList();
    std::ranges::copy(GetInvitedFriendIdList(), std::back_inserter(excluded));
    excluded.push_back(Player().GetUserId());

    const auto players =
        Players().WhereNotContainedIn("objectId", excluded).WhereContainedIn("FBID", fbIds).Limit(LIST_LIMIT).Find();
    co_await Await(players, "FetchFBFriendList");
    if (players.Succeeded()) m_fbFriendList = players.Result();
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::FB_FRIEND, !players.Succeeded());
}

Routine FriendManager::FetchSuggestedFriendList() {
    if (!m_fetchedSuggestedList) {
        const auto recent = Players()
                                .WhereNotEqualTo("objectId", Player().GetUserId())
                                .OrderByDescending("updatedAt")
                                .Limit(MAX_SUGGESTED_FRIENDS)
                                .Find();
        co_await Await(recent, "FetchSuggestedFriendList");
        m_fetchedSuggestedList = recent.Succeeded();
        m_suggestedList = recent.Result();
        std::erase_if(m_suggestedList,
                      [](const parse::ObjectPtr& user) { return !ParseUtils::GetIsUserNameCreated(*user); });
    }
    FriendManagerCallback.Raise(FRIEND_CONTENT_TYPE::SUGGESTED_FRIEND, !m_fetchedSuggestedList);
}

parse::ObjectList FriendManager::GetSuggestedList(int count) const {
    parse::ObjectList strangers = m_suggestedList;
    std::erase_if(strangers, [this](const parse::ObjectPtr& user) {
        return IsUserInFriendList(user->ObjectId()) || IsUserInvited(user->ObjectId());
    });
    if (strangers.size() <= count) return strangers;
    Random::Shuffle(strangers, Random::Cosmetic());
    strangers.resize(count);
    return strangers;
}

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

int FriendManager::GetTotalFriendCount() const {
    return static_cast<int>(m_friendList.size() + m_requestSentList.size());
}
bool FriendManager::IsMaxFriendCount() const { return GetTotalFriendCount() >= Global::GameData->MAX_FRIEND_COUNT; }

int FriendManager::TotalFriends() const {
    return static_cast<int>(std::ranges::count_if(m_friendList, std::not_fn(&ParseUtils::IsNPC)));
}

const FBFriend* FriendManager::GetFBFriend(const std::string& fbId) const {
    const auto found = std::ranges::find(m_fbList, fbId, &FBFriend::UserId);
    return found == m_fbList.end() ? nullptr : &*found;
}

FriendManager::Picture FriendManager::GetProfilePicture(const std::string& fbId) {
    const auto [cached, isNew] = m_picDict.try_emplace(fbId);
    if (isNew) {
        Start(FBManager::Instance().FetchProfilePicture(std::make_shared<FBRequestResult>(), fbId,
                                                        [this](const Picture& picture, const std::string& id) {
                                                            m_picDict[id] = picture;
                                                            FBProfilePictureCallback.Raise(id, picture);
                                                        }));
    }
    return cached->second;
}

}  // namespace mv
