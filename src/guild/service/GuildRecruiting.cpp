// The part of the guild manager about the ways into a guild: searching, asking and being invited.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "foundation/Enum.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "parse/Query.h"

namespace mv {
namespace {

// Counted from the moment InviteFriend builds the invitation: one made on Monday noon UTC expires
// on Thursday noon.
constexpr double INVITATION_DAYS = 3;
constexpr int MAX_INVITATIONS = 100;
constexpr int MAX_SUGGESTIONS = 100;
constexpr int MAX_SEARCH_RESULTS = 20;

// The column chooses the side: GuildId for requests made to a guild, UserId for those a player has
// made. Only requests in state NEW are found.
parse::Query OpenRequests(const char* column, const std::string& id) {
    return parse::Query("GuildRequest")
        .WhereEqualTo(column, id)
        .WhereEqualTo("RequestState", ToInt(REQUEST_STATE::NEW));
}

// Takes SenderId or ReceiverId for the current player. Expired invitations are included unless the
// caller adds a condition on ExpiryDate, as QueryReceivedGuilds does.
parse::Query NewestInvitations(const char* playerColumn) {
    return parse::Query("GuildInvite")
        .WhereEqualTo(playerColumn, ParseManager::Instance().GetUserId())
        .OrderByDescending("createdAt")
        .Limit(MAX_INVITATIONS);
}

// Starting point for suggestions and search, so that both leave out the same guilds. Callers add
// their own conditions, order and limit.
parse::Query LivingGuilds() { return parse::Query("Guild").WhereNotEqualTo("LeaderId", ""); }

}  // namespace

// Answers from the list of the last QueryGuildRequestsSent. SendJoinGuildRequest adds nothing to
// it, so a new request shows only after that query has run again.
bool GuildManager::IsGuildRequestSent(const std::string& guildId) const {
    return std::ranges::any_of(m_data.requestsSent, [&](const parse::ObjectPtr& request) {
        return GuildUtils::GetGuildRequestGuildId(*request) == guildId;
    });
}

Routine GuildManager::SendJoinGuildRequest(CallResult result, const std::string& guildId) {
    return Call(std::move(result), "createJoinGuildRequest", {{"GuildId", guildId}});
}

// Takes the id of the request, not of the player. The request stays in m_data.requests until
// QueryGuildRequests loads the list anew; the same holds for deleting one.
Routine GuildManager::AcceptJoinGuildRequest(CallResult result, const std::string& requestId) {
    return Call(std::move(result), "acceptJoinGuildRequest", {{"RequestId", requestId}});
}

Routine GuildManager::DeleteJoinGuildRequest(CallResult result, const std::string& requestId) {
    return Call(std::move(result), "deleteJoinGuildRequest", {{"RequestId", requestId}});
}

Routine GuildManager::QueryGuildRequests(Result result) {
    if (!Require(m_data.user, "Guild User", *result)) co_return;
    // Include brings the asking player's row along with each request. The filter below relies on
    // it.
    const auto query = OpenRequests("GuildId", GuildUtils::GetUserGuildId(*m_data.user)).Include("GuildUser").Find();
    co_await Find(result, query, &m_data.requests);
    if (!result->Success) co_return;
    // Requests without a player row are dropped before listeners hear of the list, so they can
    // read the player of each entry without a null check.
    std::erase_if(m_data.requests, [](const auto& request) { return !GuildUtils::GetGuildRequestGuildUser(*request); });
    OnJoinRequestUpdatedCallback.Raise();
}

// Needs the user row but no guild, as it serves players who are still looking for one. No callback
// is raised; the caller watches the result.
Routine GuildManager::QueryGuildRequestsSent(Result result) {
    if (!Require(m_data.user, "Guild User", *result)) co_return;
    co_await Find(result, OpenRequests("UserId", GuildUtils::GetUserId(*m_data.user)).Find(), &m_data.requestsSent);
}

// Knows the invitations of the last QueryFriendUsers and those InviteFriend has saved since.
bool GuildManager::IsFriendInvited(const std::string& friendId) const {
    return std::ranges::count(m_data.invitedFriendIds, friendId) > 0;
}

// The friend is taken by value: the pointer keeps the object alive over the wait, after which its
// id is read again.
Routine GuildManager::InviteFriend(Result result, parse::ObjectPtr friendUser) {
    if (!Require(m_data.guild, "Guild", *result)) co_return;
    const auto invitation = GuildUtils::CreateInviteFriendRequest(
        ParseManager::Instance().GetUserId(), friendUser->ObjectId(), GuildUtils::GetGuildId(*m_data.guild),
        TimeManager::Instance().GetCurrentUTC() + TimeSpan::FromDays(INVITATION_DAYS));
    const parse::Task save = invitation->Save();
    co_await WaitFor(save);
    // The id is added only once the save has succeeded, so IsFriendInvited turns true without
    // another query and a failed invitation can be sent again.
    if (result->Complete(save)) m_data.invitedFriendIds.push_back(friendUser->ObjectId());
}

Routine GuildManager::QueryFriendUsers(Result result, std::vector<std::string> friendIds) {
    const auto sent = NewestInvitations("SenderId").Find();
    co_await WaitFor(sent);
    // Failing to read the sent invitations does not end the routine: the ids already known stay
    // and the friends are still loaded. Only the query for friends decides the result.
    if (sent.Succeeded()) {
        m_data.invitedFriendIds.clear();
        for (const parse::ObjectPtr& invitation : sent.Result())
            m_data.invitedFriendIds.push_back(GuildUtils::GetGuildInviteReceiverId(*invitation));
    }
    parse::Query friends(parse::USER_CLASS);
    friends.WhereContainedIn("objectId", friendIds).OrderByDescending("PlayerLevel");
    co_await Find(result, friends.Find(), &m_data.friends);
}

Routine GuildManager::QueryReceivedGuilds(Result result, bool includeGuilds) {
    const parse::Json now = EncodeDate(TimeManager::Instance().GetCurrentUTC());
    const auto received = NewestInvitations("ReceiverId").WhereGreaterThan("ExpiryDate", now).Find();
    co_await WaitFor(received);
    // On failure the invitations already held stay untouched, because the list is cleared only
    // further down.
    if (!result->Complete(received)) co_return;

    const std::string ownGuildId = m_data.guild ? GuildUtils::GetGuildId(*m_data.guild) : "";
    std::vector<std::string> guildIds;
    m_data.invitations.clear();
    for (const parse::ObjectPtr& invitation : received.Result()) {
        const std::string guildId = GuildUtils::GetGuildInviteGuildId(*invitation);
        // Rows come newest first, so the first one for a guild is its latest and older ones are
        // dropped: A, B, A leaves the newer A and B. Invitations to the player's own guild are
        // left out as well.
        if (guildId == ownGuildId || std::ranges::count(guildIds, guildId) > 0) continue;
        guildIds.push_back(guildId);
        m_data.invitations.push_back(invitation);
    }
    // The result was completed by the first query, so the routine can stop here. invitingGuilds
    // then still holds what an earlier call loaded.
    if (!includeGuilds) co_return;
    // The same result has already been completed and now has to report the second query, so it is
    // cleared first.
    result->Reset();
    co_await FindGuilds(result, guildIds, &m_data.invitingGuilds);
}

// Works on the local lists only and sends nothing to the server. Both are cleaned together, so
// that no guild is shown as inviting when its invitation is gone.
void GuildManager::ForgetInvitationsTo(const std::string& guildId) {
    std::erase_if(m_data.invitations,
                  [&](const parse::ObjectPtr& row) { return GuildUtils::GetGuildInviteGuildId(*row) == guildId; });
    std::erase_if(m_data.invitingGuilds,
                  [&](const parse::ObjectPtr& guild) { return GuildUtils::GetGuildId(*guild) == guildId; });
}

// Only guilds with room left, the most recently active first, so the limit cuts the least active
// ones.
Routine GuildManager::QuerySuggestedGuilds(Result result) {
    parse::Query query = LivingGuilds();
    query.WhereEqualTo("IsFull", false).OrderByDescending("LastActiveDate").Limit(MAX_SUGGESTIONS);
    return Find(std::move(result), query.Find(), &m_data.suggestedGuilds);
}

Routine GuildManager::QueryGuild(ListResult result, const std::string& text, bool isExact) {
    parse::Query query = LivingGuilds();
    // An exact search compares the whole name as typed. The other finds the text anywhere in the
    // name, ignores case and returns at most 20 guilds.
    if (isExact) {
        query.WhereEqualTo("GuildName", text);
    } else {
        query.WhereContains("GuildName", text, /*ignoreCase=*/true).Limit(MAX_SEARCH_RESULTS);
    }
    return Find(result, query.Find(), &result->ResultList);
}

Routine GuildManager::QueryFriendGuilds(Result result) {
    const auto friends = std::make_shared<ParseGuildQueryResult>();
    // The friends' rows are only a step on the way, so they go into a separate result. The
    // caller's result stays free for the final outcome.
    co_await QueryGuildUsers(friends, ParseManager::Instance().GetFriendIdList());
    std::vector<std::string> guildIds;
    for (const parse::ObjectPtr& user : friends->ResultList) guildIds.push_back(GuildUtils::GetUserGuildId(*user));
    std::erase(guildIds, "");

    // No ids means either that the call failed or that no friend has a guild. There is nothing to
    // look up, so the outcome of the first call is passed on as it is.
    if (guildIds.empty()) {
        result->Exception = friends->Exception;
        result->Finish(friends->Success);
        // Success without guilds empties the list; after a failure the former list stays.
        if (result->Success) m_data.friendGuilds.clear();
    } else {
        co_await FindGuilds(result, guildIds, &m_data.friendGuilds);
    }
    // Reached from both branches, so listeners also learn that the list has become empty.
    if (result->Success) OnFriendGuildsUpdatedCallback.Raise();
}

}  // namespace mv
