// The part of the guild manager about who is in the guild, in which role, and what they say.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "data/cards/PowerCardData.h"
#include "engine/core/Random.h"
#include "foundation/Enum.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "parse/Query.h"

namespace mv {
namespace {

// Caps one poll of QueryGuildMessages. Lines come oldest first, so with 1500 waiting the oldest
// 1000 arrive, and a poll from the last of them brings the rest.
constexpr int MAX_POLLED_LINES = 1000;

bool Lists(const std::vector<std::string>& ids, const std::string& id) { return std::ranges::count(ids, id) > 0; }

}  // namespace

// False also while no user row is loaded. The null check has to come before the row is read.
bool GuildManager::GetHasGuild() const { return m_data.user && !GuildUtils::GetUserGuildId(*m_data.user).empty(); }

// The checks run from the highest role down, so an id found in two lists gets the higher role.
// MEMBER is also the answer when the user or guild is not loaded and for an id the guild does not
// list, so it does not prove membership.
GUILD_ROLE GuildManager::GetUserRole(const std::string& userId) const {
    if (!m_data.user || !m_data.guild) return GUILD_ROLE::MEMBER;
    const parse::Object& guild = *m_data.guild;
    if (userId == GuildUtils::GetGuildLeaderId(guild)) return GUILD_ROLE::LEADER;
    if (Lists(GuildUtils::GetSubLeadIdList(guild), userId)) return GUILD_ROLE::SUB_LEAD;
    return Lists(GuildUtils::GetWarriorIdList(guild), userId) ? GUILD_ROLE::WARRIOR : GUILD_ROLE::MEMBER;
}

GUILD_ROLE GuildManager::GetUserRole() const {
    return m_data.user ? GetUserRole(GuildUtils::GetUserId(*m_data.user)) : GUILD_ROLE::MEMBER;
}

// A null user counts as new, the answer that grants least: InitGuildChest then offers no chest of
// last week. Joining exactly at m_mondayDate is new too. That date comes from
// QueryRankingGraceDate, which has to run first.
bool GuildManager::IsNewGuildMember(const parse::ObjectPtr& user) const {
    return !user || GuildUtils::GetUserJoinDate(*user) >= m_mondayDate;
}

// Reaching the limit exactly is enough: with memberInactiveDays at 7, a member last seen seven
// full days ago is inactive.
bool GuildManager::IsUserInactive(const parse::Object& user) const {
    const TimeSpan away = TimeManager::Instance().GetCurrentUTC() - GuildUtils::GetUserLastActiveDate(user);
    return away.TotalDays() >= m_constants.memberInactiveDays;
}

Routine GuildManager::QueryCurrentUser(Result result) {
    const auto query =
        parse::Query("GuildUser").WhereEqualTo("UserId", ParseManager::Instance().GetUserId()).FirstOrNone();
    // Stored before the wait, so the query can be reached through the member while it is still
    // running.
    m_userQuery = query;
    co_await WaitFor(query);
    if (!result->Complete(query)) co_return;
    // The query can succeed without finding a row. The user is then null and the callback is
    // raised all the same, so listeners have to cope with a null user.
    m_data.user = query.Result();
    OnUserUpdatedCallback.Raise();
}

// Needs QueryCurrentUser to have run, as the guild id is read from the user row. A guild that is
// not found leaves m_data.guild null, and that is announced like any other update.
Routine GuildManager::QueryCurrentGuild(Result result) {
    if (!Require(m_data.user, "Guild User", *result)) co_return;
    const auto query =
        parse::Query("Guild").WhereEqualTo("objectId", GuildUtils::GetUserGuildId(*m_data.user)).FirstOrNone();
    co_await WaitFor(query);
    if (!result->Complete(query)) co_return;
    m_data.guild = query.Result();
    OnGuildUpdatedCallback.Raise();
}

Routine GuildManager::QueryGuildMembers(Result result) {
    if (!Require(m_data.user, "Guild User", *result)) co_return;
    const auto query =
        parse::Query("GuildUser").WhereEqualTo("GuildId", GuildUtils::GetUserGuildId(*m_data.user)).Find();
    // The filter is the guild id alone, so the user's own row belongs to the list as well.
    // Listeners hear only of a successful load.
    co_await Find(result, query, &m_data.members);
    if (result->Success) OnMemberUpdatedCallback.Raise();
}

// Another guild's rows are for its members, so the server answers for the friends alone.
Routine GuildManager::QueryGuildUsers(ListResult result, std::vector<std::string> userIds) {
    // The server function answers with JSON while callers expect a list of objects, so the reply
    // goes into a result of its own and is converted below.
    const auto reply = std::make_shared<ParseGuildDictResult>();
    co_await CallForReply(reply, "queryFriendGuildUsers", {{"UserIds", std::move(userIds)}}, parse::Effect::Reads);
    // Copies just the shared base part, the outcome and any error, so a failed call reaches the
    // caller too. ResultList is not part of it and is filled row by row afterwards.
    static_cast<ParseGuildResult&>(*result) = *reply;
    if (!reply->Result) co_return;
    for (const parse::Json& row : *reply->Result) result->ResultList.push_back(parse::Object::Decode("GuildUser", row));
}

Routine GuildManager::QueryUserNotice(RowsResult result) {
    parse::Query query("GuildNotice");
    query.WhereEqualTo("UserId", ParseManager::Instance().GetUserId()).OrderByDescending("createdAt");
    // The result is passed without a move because the last argument reads it as well, and the
    // order in which arguments are evaluated is not fixed. The rows land inside the result, not in
    // m_data.
    return Find(result, query.Find(), &result->Results);
}

// Not a coroutine: the reference parameters are read into the JSON before this returns. Turned
// into a coroutine, it would need them by value. Nothing is written to m_data here, so the new
// guild has to be queried afterwards.
Routine GuildManager::CreateGuild(CallResult result, const std::string& name, const std::string& description,
                                  const GuildAvatar& avatar, GUILD_TYPE type) {
    return Call(std::move(result), "createGuild",
                {{"GuildName", name},
                 {"GuildDesc", description},
                 {"Avatar", GuildUtils::EncodeAvatar(avatar)},
                 {"GuildType", ToInt(type)}});
}

// No guild name is sent, so a rename is not part of an edit.
Routine GuildManager::EditGuild(CallResult result, const std::string& guildId, const std::string& description,
                                const GuildAvatar& avatar, GUILD_TYPE type) {
    return Call(std::move(result), "editGuild",
                {{"GuildId", guildId},
                 {"GuildDesc", description},
                 {"Avatar", GuildUtils::EncodeAvatar(avatar)},
                 {"GuildType", ToInt(type)}});
}

Routine GuildManager::LeaveGuild(CallResult result) {
    co_await Call(result, "leaveGuild", parse::Json::object());
    if (!result->Success) co_return;
    // Only a confirmed leave gets here. Everything in m_data goes at once, the user row included,
    // so GetHasGuild is false until the user is queried again. The week data lives in m_week and
    // stays. Listeners are called after the reset and see the empty state.
    m_data = {};
    OnGuildUpdatedCallback.Raise();
}

Routine GuildManager::JoinGuild(CallResult result, const std::string& guildId) {
    parse::Json parameters{{"GuildId", guildId}};
    // CardIndex is sent only when there is a card to lend; otherwise the key is absent.
    if (const Card card = BestCardToLend()) parameters["CardIndex"] = card->m_collectedIndex;
    return Call(std::move(result), "joinGuild", std::move(parameters));
}

Routine GuildManager::KickPlayer(CallResult result, const std::string& userId, bool isActivePlayer) {
    return Call(std::move(result), "kickPlayer", {{"UserId", userId}, {"IsActivePlayer", isActivePlayer}});
}

Routine GuildManager::TransferGuildLeader(CallResult result, const std::string& userId) {
    return Call(std::move(result), "transferGuildLeader", {{"UserId", userId}});
}

Routine GuildManager::AssignWarrior(CallResult result, const std::string& userId) {
    return Call(std::move(result), "assignWarrior", {{"UserId", userId}});
}

Routine GuildManager::RemoveWarrior(CallResult result, const std::string& userId) {
    return Call(std::move(result), "removeWarrior", {{"UserId", userId}});
}

Routine GuildManager::AssignSubLead(CallResult result, const std::string& userId) {
    return Call(std::move(result), "assignSubLead", {{"UserId", userId}});
}

Routine GuildManager::RemoveSubLead(CallResult result, const std::string& userId) {
    return Call(std::move(result), "removeSubLead", {{"UserId", userId}});
}

// Each text is built from the count: 7 gives the name Dummy_7 and the leader Leader_7.
Routine GuildManager::_CreateDummyGuild(CallResult result, int count) {
    return Call(std::move(result), "createDummyGuild",
                {{"GuildName", fmt::format("Dummy_{}", count)},
                 {"GuildDesc", fmt::format("This is dummy guild {}", count)},
                 {"LeaderId", fmt::format("Leader_{}", count)},
                 {"TotalScore", Random::Range(1'000, 100'000)},
                 {"Avatar", GuildUtils::EncodeAvatar({})}});
}

// Brings the latest lines, newest first, which is the reverse of QueryGuildMessages. Code that
// joins the two has to turn one of them round.
Routine GuildManager::QueryFirstGuildMessages(RowsResult result, const std::string& guildId, int limit) {
    parse::Query query("GuildChat");
    query.WhereEqualTo("GuildId", guildId).OrderByDescending("createdAt").Limit(limit);
    return Find(result, query.Find(), &result->Results);
}

Routine GuildManager::QueryGuildMessages(RowsResult result, const std::string& guildId, DateTime after) {
    parse::Query query("GuildChat");
    // Strictly later, so passing the createdAt of the last known line does not bring that line
    // again.
    query.WhereEqualTo("GuildId", guildId).WhereGreaterThan("createdAt", EncodeDate(after));
    return Find(result, query.OrderBy("createdAt").Limit(MAX_POLLED_LINES).Find(), &result->Results);
}

// The caller supplies the line's id, so it knows the id before any reply arrives.
Routine GuildManager::SendGuildChat(CallResult result, std::string message, std::string lineId) {
    return CallNamedWrite(std::move(result), "sendChat",
                          {{"Message", std::move(message)}, {"LineId", std::move(lineId)}});
}

}  // namespace mv
