// The part of the guild manager about what members earn together: missions, their rewards, and the weekly chest.

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "foundation/GameUtils.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "parse/Query.h"

namespace mv {
namespace {

// Caps the rows QueryGuildChestProgress reads. Chest points are summed from those rows, so the
// newest 1000 tickets are what counts.
constexpr int MAX_CHEST_TICKETS = 1000;

// A reward with an IAP id is open to the whole guild; any other only to those in its contributed
// list. In both cases a player who has claimed it is out, and new members get none of type GEM.
bool IsClaimable(const parse::Object& reward, const std::string& userId, bool isNewMember) {
    const bool isForAll = !GuildUtils::GetGuildRewardIAPId(reward).empty();
    if (!isForAll && std::ranges::count(GuildUtils::GetGuildRewardContributedList(reward), userId) == 0) return false;
    if (std::ranges::count(GuildUtils::GetGuildRewardClaimedList(reward), userId) > 0) return false;
    return !isNewMember || GuildUtils::GetGuildRewardType(reward) != GUILD_REWARD_TYPE::GEM;
}

// The tickets come newest first, so a player who changed their name counts under the latest.
std::vector<GuildChestContributor> SumByContributor(const parse::ObjectList& tickets) {
    std::map<std::string, std::string> names;
    std::vector<GuildChestContributor> contributors;
    for (const parse::ObjectPtr& ticket : tickets) {
        // emplace leaves an existing name alone, so each user id keeps the name of its newest
        // ticket. Tickets u1 Bob 5, u2 Al 3, u1 Rob 4 give Bob 9 and Al 3. The reference stays
        // valid because a map does not move its entries.
        const std::string& name =
            names.emplace(GuildUtils::GetGuildChestUserId(*ticket), GuildUtils::GetGuildChestPlayerName(*ticket))
                .first->second;
        auto entry = std::ranges::find(contributors, name, &GuildChestContributor::name);
        // The insertion can move the vector's storage, so the iterator has to be taken from its
        // return value. Adding at the end keeps contributors in the order of their newest ticket.
        if (entry == contributors.end()) entry = contributors.insert(entry, {.name = name});
        entry->points += GuildUtils::GetGuildChestPoint(*ticket);
    }
    return contributors;
}

}  // namespace

Routine GuildManager::RequestGameToken(DictResult result) {
    // The token of a level's start, which its win reports.
    return CallForReply(std::move(result), "requestGameToken", parse::Json::object(), parse::Effect::FollowsUp);
}

// Takes the reply to RequestGameToken and copies two indexes from it. Coins are reported as the
// share set by coinContributionPercent; kills and stamina go in as counted.
parse::Json GuildManager::WinReport(const parse::Json& token, int killCount, int coinCount, int staminaCount) const {
    parse::Json report{{"KillCount", killCount},
                       {"CoinCount", GameUtils::GetValueByPercentage(coinCount, m_constants.coinContributionPercent)},
                       {"Stamina", staminaCount}};
    // The token itself goes in beside it, with whatever else the win counts for (ReportWin).
    for (const char* key : {"KillIndex", "CoinIndex"}) report[key] = parse::At(token, key);
    return report;
}

Routine GuildManager::QueryGuildRewards(Result result) {
    // Holds on to the row for the whole routine: during the wait m_data.user may be replaced by
    // QueryCurrentUser or reset by LeaveGuild, and the lines after it still read the same user.
    const parse::ObjectPtr user = m_data.user;
    if (!Require(user, "Guild User", *result)) co_return;
    // Rewards from before the player joined and those already expired are left out by the query
    // itself. Who may claim the rest is decided below, row by row.
    const auto query = parse::Query("GuildReward")
                           .WhereEqualTo("GuildId", GuildUtils::GetUserGuildId(*user))
                           .WhereGreaterThan("createdAt", EncodeDate(GuildUtils::GetUserJoinDate(*user)))
                           .WhereGreaterThan("ExpiryDate", EncodeDate(TimeManager::Instance().GetCurrentUTC()))
                           .OrderByDescending("createdAt")
                           .Find();
    co_await WaitFor(query);
    if (!result->Complete(query)) co_return;

    const bool isNewMember = IsNewGuildMember(user);
    m_data.rewards.clear();
    for (const parse::ObjectPtr& reward : query.Result()) {
        if (!IsClaimable(*reward, GuildUtils::GetUserId(*user), isNewMember)) continue;
        // Changes only the loaded object, which is not saved, so a new member is shown no extra
        // value.
        if (isNewMember) reward->Set("ExtraValue", 0);
        m_data.rewards.push_back(reward);
    }
    // Raised also when no reward is left, so that listeners can clear what they show.
    OnGuildRewardsUpdatedCallback.Raise();
}

Routine GuildManager::ClaimGuildRewards(CallResult result, parse::ObjectList rewards) {
    // Created as an array outright, so that no rewards are sent as an empty list and not as null.
    parse::Json parameters{{"RewardList", parse::Json::array()}};
    for (const parse::ObjectPtr& reward : rewards) parameters["RewardList"].push_back(reward->ObjectId());
    co_await Call(result, "claimRewards", parameters);
    // Runs after each call, whatever its outcome. m_data.rewards is not changed here, so the
    // claimed rewards stay until QueryGuildRewards runs again.
    HandleGuildParseError(result->GuildErrorCode);
}

// Belongs to the week last loaded by QueryGuildChestProgress, which may be this week or the last.
int GuildManager::GetChestPoints() const {
    int total = 0;
    for (const GuildChestContributor& contributor : m_data.chestContributors) total += contributor.points;
    return total;
}

// Each requirement is the cost of one level, not a running total. With 100, 200 and 300, a total
// of 350 pays for two levels and leaves 50 exp. Past the last requirement the surplus stays in
// exp: 700 gives three levels and 100.
GuildChestProgress GuildManager::CalculateChestProgress(int totalPoints) const {
    GuildChestProgress progress{.exp = totalPoints};
    for (const int requirement : m_constants.chestRequirements) {
        if (progress.exp < requirement) break;
        ++progress.level;
        progress.exp -= requirement;
    }
    return progress;
}

// The band's index is used directly as the enum value, so GUILD_CHEST_TYPE has to keep the order
// of the bands. A rank without a band, such as 0 or 101, gets the LUCKY chest.
GUILD_CHEST_TYPE GuildManager::GetChestType(int rank) {
    const int band = GetRankingRewardIndex(rank);
    return band < 0 ? GUILD_CHEST_TYPE::LUCKY : static_cast<GUILD_CHEST_TYPE>(band);
}

// Levels count from 1, so level 1 reads the first entry. Level 0, or one beyond the table, gives
// an empty reward. The type goes through KnownChestType first because at() throws on an index the
// table does not have.
GuildChestReward GuildManager::GetChestReward(GUILD_CHEST_TYPE type, int level) const {
    const auto& levels = m_constants.chestRewards.at(static_cast<std::size_t>(KnownChestType(type)));
    return level >= 1 && level <= std::ssize(levels) ? levels[level - 1] : GuildChestReward{};
}

// Needs the user, the guild and the ids of m_week, so LoadWeek has to come before it.
Routine GuildManager::InitGuildChest(Result result) {
    if (!Require(m_data.user, "Guild User", *result) || !Require(m_data.guild, "Guild", *result)) co_return;
    if (IsNewGuildMember(m_data.user)) {
        // Someone who joined this week has no part in last week's chest. Marking it claimed skips
        // the lookup and leads straight to the current week.
        m_data.isChestClaimed = true;
    } else {
        const auto claim = parse::Query("GuildChestReward")
                               .WhereEqualTo("UserId", ParseManager::Instance().GetUserId())
                               .WhereEqualTo("WeekId", m_week.lastId)
                               .FirstOrNone();
        co_await WaitFor(claim);
        // Counts as claimed when the lookup failed, when a claim row exists, or when last week is
        // the chest's launch week. Set before the failure is handled, so no chest is offered while
        // its state is uncertain.
        m_data.isChestClaimed = !claim.Succeeded() || claim.Result() || m_week.lastId == m_constants.chestLaunchWeekId;
        if (!claim.Succeeded()) {
            result->Complete(claim);
            co_return;
        }
    }
    if (!m_data.isChestClaimed) co_await QueryGuildLastTwoWeek100Rank();
    // An unclaimed chest shows the points of last week, which it was earned with; once claimed,
    // the progress of the current week is shown.
    co_await QueryGuildChestProgress(result, m_data.isChestClaimed ? m_week.id : m_week.lastId);
}

Routine GuildManager::QueryGuildChestProgress(Result result, std::string weekId) {
    if (!Require(m_data.guild, "Guild", *result)) co_return;
    const auto tickets = parse::Query("GuildChestTicket")
                             .WhereEqualTo("GuildId", GuildUtils::GetGuildId(*m_data.guild))
                             .WhereEqualTo("WeekId", weekId)
                             .OrderByDescending("createdAt")
                             .Limit(MAX_CHEST_TICKETS)
                             .Find();
    co_await WaitFor(tickets);
    // After a failed query the former contributors stay.
    if (result->Complete(tickets)) m_data.chestContributors = SumByContributor(tickets.Result());
}

Routine GuildManager::ClaimGuildChest(DictResult result) {
    co_await CallForReply(result, "claimChest", parse::Json::object());
    // Only a lost answer is settled this way. A refusal by the server is a known outcome and goes
    // straight to the error handling.
    if (result->IsOutcomeUnknown()) co_await Instance().SettleChestClaim(result);
    HandleGuildParseError(result->GuildErrorCode);
}

// A claim whose answer did not come may have been carried out: its mark, which keeps what it paid, tells. Unless the
// mark could be read, the outcome stays unknown, to be seen at the next look. A claim carried out so credited the
// record, which the lost answer carried, and which is read here instead.
Routine GuildManager::SettleChestClaim(DictResult result) const {
    // The same lookup as in InitGuildChest: one player, last week's id. m_week.lastId has to be
    // the week the claim was made for.
    const auto mark = parse::Query("GuildChestReward")
                          .WhereEqualTo("UserId", ParseManager::Instance().GetUserId())
                          .WhereEqualTo("WeekId", m_week.lastId)
                          .FirstOrNone();
    co_await WaitFor(mark);
    if (!mark.Succeeded()) co_return;
    // The lookup worked and found no mark, so the claim was not carried out. The new code turns
    // the unknown outcome into a plain failure. Exception is written to without a check, so this
    // may only be called with a result that holds one.
    if (!mark.Result()) {
        result->Exception->code = parse::ErrorCode::ConnectionFailed;
        co_return;
    }
    // From here the result is rewritten as if the answer had arrived: no exception, success, and
    // the paid reward in place of the reply.
    result->Exception.reset();
    result->Success = true;
    result->Result = std::make_shared<const parse::Json>(mark.Result()->Get("Paid"));
    // Uses a result of its own, so whatever comes of this read, the claim stays reported as
    // successful.
    co_await ParseManager::Instance().FollowServerWrites(std::make_shared<ParseResult>());
}

}  // namespace mv
