// The part of the guild manager about weeks and their rankings.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "parse/Query.h"

namespace mv {
namespace {

// Bounds both lists: the query for the current week and the ids taken from last week's ranking.
constexpr int TOP_COUNT = 100;
// Has to stay ascending, as GetRankingRewardIndex does a binary search on it. The last value is
// the worst rank still rewarded. Positions matter too: GetChestType casts them to
// GUILD_CHEST_TYPE, so a band added in the middle shifts the chests of all bands after it.
constexpr std::array LAST_RANK_OF_BAND{1, 2, 3, 10, 50, 100};

// If a week has more than one ranking row, the newest counts. Success with a null object means
// there is none.
parse::TaskOf<parse::ObjectPtr> FindFinalRanking(const std::string& weekId) {
    return parse::Query("GuildLastRanking").WhereEqualTo("WeekId", weekId).OrderByDescending("createdAt").FirstOrNone();
}

// Best first; empty when the week has no ranking.
std::vector<std::string> RankedIds(const parse::ObjectPtr& ranking) {
    std::vector<std::string> ids;
    if (!ranking) return ids;
    for (const parse::Json& entry : ranking->Get("Guilds")) ids.push_back(parse::ToString(parse::At(entry, "guildId")));
    return ids;
}

// The position in the list is the rank: index 2 gives rank 3. A guild that is not listed, or an
// empty list, gives OUTSIDE_RANKING.
int RankIn(const std::vector<std::string>& ids, const std::string& guildId) {
    const auto found = std::ranges::find(ids, guildId);
    return found != ids.end() ? static_cast<int>(found - ids.begin()) + 1 : GuildManager::OUTSIDE_RANKING;
}

}  // namespace

// Each part is asked for until it has come once.
Routine GuildManager::LoadWeek() {
    // The ids come first because the last ranking is looked up by lastId. A step that fails leaves
    // its mark unset, so the next LoadWeek asks for that part again and skips those already there.
    if (m_week.id.empty()) co_await QueryWeekIds();
    if (!m_week.hasDates) co_await QueryRankingGraceDate();
    if (!m_week.lastRanking && !m_week.lastId.empty()) co_await QueryGuildLast1000Rank();
}

Routine GuildManager::QueryWeekIds() {
    const auto result = std::make_shared<ParseGuildDictResult>();
    co_await CallForReply(result, "serverweekids", parse::Json::object(), parse::Effect::Reads);
    // Without a reply m_week stays as it was. An empty id is what makes LoadWeek ask again.
    if (!result->Result) co_return;
    m_week.id = parse::ToString(parse::At(*result->Result, "weekId"));
    m_week.lastId = parse::ToString(parse::At(*result->Result, "lastWeekId"));
    m_week.lastTwoId = parse::ToString(parse::At(*result->Result, "lastTwoWeekId"));
    spdlog::info("This week: {} | Last week: {} | Last 2 week: {}", m_week.id, m_week.lastId, m_week.lastTwoId);
}

Routine GuildManager::QueryRankingGraceDate() {
    const auto result = std::make_shared<ParseGuildDictResult>();
    co_await CallForReply(result, "servergracedate", parse::Json::object(), parse::Effect::Reads);
    if (!result->Result) co_return;
    // A date that cannot be decoded becomes a default DateTime and does not hold up the other two.
    const auto date = [&](const char* key) { return DecodeDate(parse::At(*result->Result, key)).value_or(DateTime()); };
    m_graceDate = date("grace");
    m_mondayDate = date("monday");
    m_sundayDate = date("sunday");
    m_week.hasDates = true;
}

Routine GuildManager::QueryGuildLast1000Rank() {
    const auto ranking = FindFinalRanking(m_week.lastId);
    co_await WaitFor(ranking);
    // Success without a ranking row stores an empty list, which counts as loaded and is not asked
    // for again. A failure leaves lastRanking unset for the next try.
    if (ranking.Succeeded()) m_week.lastRanking = RankedIds(ranking.Result());
}

Routine GuildManager::QueryGuildLastTwoWeek100Rank() {
    // Here a filled list is the sign of having loaded, so a week without a ranking is queried on
    // each call.
    if (!m_week.lastTwoRanking.empty()) co_return;
    const auto ranking = FindFinalRanking(m_week.lastTwoId);
    co_await WaitFor(ranking);
    m_week.lastTwoRanking = RankedIds(ranking.Result());
}

Routine GuildManager::QueryTop100Ranking(Result result) {
    parse::Query query("Guild");
    // The week has to match because a guild row can still hold the score of an earlier week;
    // GetThisWeekScore applies the same rule to a single guild. m_week.id has to be loaded before
    // this.
    query.WhereNotEqualTo("LeaderId", "").WhereGreaterThan("TotalScore", 0).WhereEqualTo("WeekId", m_week.id);
    // Of two equal guilds the older ranks first, as on the server.
    query.OrderByDescending("TotalScore").OrderBy("createdAt").Limit(TOP_COUNT);
    return Find(std::move(result), query.Find(), &m_data.top100);
}

Routine GuildManager::QueryPrev100Ranking(Result result) {
    const auto ranking = FindFinalRanking(m_week.lastId);
    co_await WaitFor(ranking);
    // Without a ranking row the result takes the outcome of that query, and m_data.prev100 keeps
    // its former content.
    if (!ranking.Result()) {
        result->Complete(ranking);
        co_return;
    }
    std::vector<std::string> ids = RankedIds(ranking.Result());
    // Cut before the lookup, so that no more than 100 guilds are fetched however long the ranking
    // is.
    if (ids.size() > TOP_COUNT) ids.resize(TOP_COUNT);
    parse::ObjectList guilds;
    co_await FindGuilds(result, ids, &guilds);
    if (!result->Success) co_return;

    m_data.prev100.clear();
    // Walking the ids keeps the ranking's order, whatever order the guilds were returned in.
    // Guilds that were not found are skipped: A, B, C without B gives A, C, so a place in prev100
    // can be better than the guild's rank.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The same index fits the ranking's own entries, since RankedIds copies them one for one
        // and the cut removes only the tail. The score is taken from there because the guild row
        // may have moved on since.
        const auto guild = std::ranges::find(guilds, ids[i], &parse::Object::ObjectId);
        if (guild == guilds.end()) continue;
        (*guild)->Set("TotalScore", parse::At(ranking.Result()->Get("Guilds")[i], "totalScore"));
        m_data.prev100.push_back(*guild);
    }
}

// The id is taken by value, as the coroutine may outlive the caller's string.
Routine GuildManager::QueryMyGuildRankingList(ListResult result, std::string guildId) const {
    const auto page = std::make_shared<ParseGuildDictResult>();
    const parse::Json parameters{{"GuildId", guildId}};
    co_await CallForReply(page, "queryMyGuildRanking", parameters, parse::Effect::Reads);
    static_cast<ParseGuildResult&>(*result) = *page;
    if (!page->Result) co_return;

    for (const parse::Json& guild : *page->Result)
        result->ResultList.push_back(GuildUtils::ConvertToGuildObject(guild));
    // When the server returns no page, the player's own guild stands alone in the list.
    if (!result->ResultList.empty() || !m_data.guild) co_return;
    // A guild that scored this week is shown as outside the ranking, one without a score as rank
    // 0. This writes to the shared guild object although the method is const, so other holders of
    // m_data.guild see the rank as well.
    m_data.guild->Set("Rank", GetThisWeekScore(*m_data.guild) > 0 ? OUTSIDE_RANKING : 0);
    result->ResultList.push_back(m_data.guild);
}

bool GuildManager::IsInGracePeriod() const { return TimeManager::Instance().GetCurrentDate() < m_graceDate; }

bool GuildManager::IsThisWeekGuildScore(const parse::Object& guild) const {
    // Without the first check, a guild with no score week would match a week id that has not been
    // loaded yet.
    return !m_week.id.empty() && GuildUtils::GetGuildScoreWeekId(guild) == m_week.id;
}

// A total left from an earlier week counts as 0: 5000 points stored under last week's id give 0
// now.
int GuildManager::GetThisWeekScore(const parse::Object& guild) const {
    return IsThisWeekGuildScore(guild) ? GuildUtils::GetGuildTotalScore(guild) : 0;
}

// -1 means there is no ranking to look in, either not loaded or empty. OUTSIDE_RANKING means there
// is one and the guild is not in it.
int GuildManager::GetGuildLast1000Ranking(const std::string& guildId) const {
    return m_week.lastRanking && !m_week.lastRanking->empty() ? RankIn(*m_week.lastRanking, guildId) : -1;
}

// Unlike GetGuildLast1000Ranking, a ranking that is not loaded counts as being outside it. 0 is
// kept for having no guild.
int GuildManager::GetGuildLastRank() const {
    if (!m_data.guild) return 0;
    return m_week.lastRanking ? RankIn(*m_week.lastRanking, GuildUtils::GetGuildId(*m_data.guild)) : OUTSIDE_RANKING;
}

// Gives OUTSIDE_RANKING until QueryGuildLastTwoWeek100Rank has filled the list, and 0 without a
// guild.
int GuildManager::GetGuildLastTwoWeekRank() const {
    return m_data.guild ? RankIn(m_week.lastTwoRanking, GuildUtils::GetGuildId(*m_data.guild)) : 0;
}

int GuildManager::GetRankingRewardIndex(int rank) {
    // Also catches rank 0, which the methods above return without a guild, so it earns no reward.
    if (rank < 1 || rank > LAST_RANK_OF_BAND.back()) return -1;
    // Finds the first band whose last rank is not below the given one. Rank 1 gives 0, rank 7
    // falls to the band ending at 10 and gives 3, rank 50 gives 4 and rank 51 gives 5.
    return static_cast<int>(std::ranges::lower_bound(LAST_RANK_OF_BAND, rank) - LAST_RANK_OF_BAND.begin());
}

}  // namespace mv
