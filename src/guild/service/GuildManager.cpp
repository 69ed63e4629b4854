/*
 * Loads the player's guild from the server and turns the outcome of each call into a result
 * record. A routine takes a shared record, waits for its task and completes the record, which the
 * caller reads after awaiting it. InitGuildManager runs the loading in order, each step resting on
 * the one before, and fills the rows that the getters hand out. Calls that fail are mapped to a
 * GUILD_ERROR_CODE by their message, while queries only pass on success or failure. The marks of
 * what the player has seen are kept on the device, apart from those rows.
 */
#include "guild/service/GuildManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "guild/service/GuildUtils.h"
#include "parse/Client.h"
#include "parse/Query.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// What a device has stored is found by these names, so changing one loses the player's mark.
constexpr const char* LAST_SEEN_MSG_KEY = "guild_last_seen";
constexpr const char* WINNER_WEEK_KEY = "winner_notif_week_id";
constexpr const char* INVITE_SEEN_KEY = "guild_invite_seen";

// The server's messages, in the order of `GUILD_ERROR_CODE`.
constexpr std::array<std::string_view, 22> ERROR_MESSAGES{
    "",
    "ERR_NO_GUILD_NAME",
    "ERR_NO_USER",
    "ERR_NO_GUILD",
    "ERR_GUILD_LEADER_LEAVE",
    "ERR_YOU_HAVE_GUILD",
    "ERR_USER_HAS_OTHER_GUILD",
    "ERR_MAX_MEMBER_COUNT",
    "ERR_MAX_WARRIOR_COUNT",
    "ERR_MAX_SUBLEAD_COUNT",
    "ERR_NO_REQUEST",
    "ERR_INVALID_GAME_TOKEN",
    "ERR_INVALID_PERMISSION",
    "ERR_MAX_JOIN_REQUEST",
    "ERR_NO_REWARDS",
    "ERR_BLOCK_JOIN",
    "ERR_CHEST_CLAIMED",
    "ERR_NO_CHEST",
    "ERR_NO_LAST_RANKING",
    "UpdateRequired",
    "ERR_INVALID_TEXT",
    "ERR_NO_GEMS",
};

// In the order of `GUILD_CHEST_TYPE`.
constexpr std::array CHEST_REWARD_KEYS{"ChestDiamondRewards", "ChestTitaniumRewards", "ChestPlatinumRewards",
                                       "ChestGoldRewards",    "ChestSilverRewards",   "ChestBronzeRewards",
                                       "ChestLuckyRewards"};

// Gives one entry for each level, in the order of the reply.
std::vector<GuildChestReward> ReadChestRewards(const parse::Json& levels) {
    std::vector<GuildChestReward> rewards;
    for (const parse::Json& level : levels) {
        const auto amount = [&](const char* key) { return parse::ToInt(parse::At(level, key)); };
        rewards.push_back({amount("guildCoin"), amount("gold"), amount("gem"), amount("dna")});
    }
    return rewards;
}

GuildConstants ReadConstants(const parse::Json& reply) {
    const auto number = [&](const char* key) { return parse::ToInt(parse::At(reply, key)); };
    const auto list = [&](const char* key) { return parse::ToIntList(parse::At(reply, key)); };
    GuildConstants constants{.defaultTier = number("DefaultTier"),
                             .memberInactiveDays = number("MemberInactiveDays"),
                             .killMissionRequirement = number("KillRequirement"),
                             .coinMissionRequirement = number("CoinRequirement"),
                             .coinContributionPercent = number("CoinContributionPercent"),
                             .coinRewardCount = number("CoinRewardCount"),
                             .killRewardCount = number("KillRewardCount"),
                             .rankExtraGems = list("RankExtraGems"),
                             .rankExtraCoins = list("RankExtraCoins"),
                             .tierExpRequirements = list("TierRequirements"),
                             .maxMemberCounts = list("MaxMemberCounts"),
                             .chestRequirements = list("ChestRequirements"),
                             .chestLaunchWeekId = parse::ToString(parse::At(reply, "ChestLaunchWeekId")),
                             .chestRewards = {}};
    // Fills one slot for each key, so the slot's index is the chest type. The transform does not
    // check the room: chestRewards must have at least as many slots as there are keys.
    std::ranges::transform(CHEST_REWARD_KEYS, constants.chestRewards.begin(),
                           [&](const char* key) { return ReadChestRewards(parse::At(reply, key)); });
    return constants;
}

// Lets callers pass an index they have merely computed. In a list of 5 entries, both -1 and 5 give
// 0.
int EntryOrZero(const std::vector<int>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index] : 0;
}

// The shared end of every function call: it completes the record and, on failure, adds the guild
// error code and logs it. Callers go on to the reply only when it returns true.
bool CompleteCall(ParseGuildResult& result, const parse::Task& task, const std::string& function) {
    if (result.Complete(task)) return true;
    result.GuildErrorCode = GuildManager::GetGuildErrorCode(task.Failure());
    spdlog::warn("{} failed: {}", function, EnumName(result.GuildErrorCode));
    return false;
}

void StoreAtOnce(const char* key, const std::string& value) {
    KeyValueStore::SetString(key, value);
    // Written out right away, so that the mark is not lost if the game ends abruptly.
    KeyValueStore::Flush();
}

}  // namespace

Routine GuildManager::GetGuildConstants(Result result) {
    const auto call = parse::Client::Instance().CallFunction("getGuildConstants", parse::Effect::Reads);
    co_await WaitFor(call);
    if (!result->Complete(call)) co_return;
    // The reply is a string that itself contains JSON, hence the two steps. A failed call has left
    // before this, and the earlier constants stay.
    m_constants = ReadConstants(parse::ParseJson(parse::ToString(call.Result())));
    spdlog::info("Guild constants fetched completed");
}

Routine GuildManager::InitGuildManager() {
    co_await QueryCurrentUser();
    // Loaded before the test for a guild, so that a player without one has the week too.
    co_await LoadWeek();
    if (!GetHasGuild()) {
        spdlog::info("Guild User Not Found!");
        ForgetFormerGuild();
        co_return;
    }
    co_await QueryCurrentGuild();
    // The player's row names a guild but its own row did not load. Members and deck are found
    // through it, so the loading ends here.
    if (!m_data.guild) co_return;
    co_await QueryGuildMembers();
    co_await QueryGuildSpecialMembers();
    spdlog::info("Guild Manager initialized");
}

// For a player who was kicked since the last look.
void GuildManager::ForgetFormerGuild() {
    if (!m_data.guild) return;
    // A copy of the pointer, because clearing the data would drop the row that was loaded a moment
    // ago and that showed the guild to be gone.
    const parse::ObjectPtr user = m_data.user;
    m_data = {};
    m_data.user = user;
    OnGuildUpdatedCallback.Raise();
}

void GuildManager::Reset() {
    // First of all, so that no waiting routine can write old rows into the data cleared below.
    StopRoutines();
    m_data = {};
    m_week = {};
    m_userQuery.reset();
    // Drops every subscriber, so whoever still needs an event has to subscribe again.
    for (Event<>* event : Events()) event->Clear();
}

void GuildManager::Unsubscribe(const Tracked* owner) {
    for (Event<>* event : Events()) event->Unsubscribe(owner);
}

// Reset and Unsubscribe reach the events through this list, so a new event has to be added here or
// its subscribers stay behind.
std::vector<Event<>*> GuildManager::Events() {
    return {&OnGuildUpdatedCallback,         &OnUserUpdatedCallback,        &OnMemberUpdatedCallback,
            &OnSpecialMemberUpdatedCallback, &OnJoinRequestUpdatedCallback, &OnGuildRewardsUpdatedCallback,
            &OnFriendGuildsUpdatedCallback};
}

int GuildManager::GetTierRequirement(int tier) const {
    // Tiers count down from the default one as a guild rises, and the list starts at the default.
    // With a default of 10, tier 10 reads entry 0 and tier 8 entry 2; a tier above 10 gives 0.
    return EntryOrZero(m_constants.tierExpRequirements, m_constants.defaultTier - tier);
}

int GuildManager::GetMaxMemberCount(int tier) const {
    return EntryOrZero(m_constants.maxMemberCounts, m_constants.defaultTier - tier);
}

int GuildManager::GetGuildTierExp(const parse::Object& guild) const {
    int exp = GuildUtils::GetGuildCoinRewardCount(guild) + GuildUtils::GetGuildKillRewardCount(guild);
    // Takes off what the tiers already passed have cost. With a default of 10, a guild in tier 8
    // with 18 missions, and requirements of 5 for tier 10 and 10 for tier 9, has 18 - 10 - 5 = 3.
    // In the default tier nothing is taken off.
    for (int tier = GuildUtils::GetGuildTier(guild) + 1; tier <= m_constants.defaultTier; ++tier)
        exp -= GetTierRequirement(tier);
    return exp;
}

int GuildManager::GetRankExtraGemPercent(int rank) const {
    // Outside the top 100 the index is -1, which makes the bonus 0.
    return EntryOrZero(m_constants.rankExtraGems, GetRankingRewardIndex(rank));
}

int GuildManager::GetRankExtraCoinPercent(int rank) const {
    return EntryOrZero(m_constants.rankExtraCoins, GetRankingRewardIndex(rank));
}

// Levels start at 1 and the list at 0, so level 1 reads the first entry.
int GuildManager::GetChestRequirement(int level) const { return EntryOrZero(m_constants.chestRequirements, level - 1); }

GUILD_ERROR_CODE GuildManager::GetGuildErrorCode(const std::optional<parse::Error>& error) {
    const auto* const known = error ? std::ranges::find(ERROR_MESSAGES, error->message) : ERROR_MESSAGES.end();
    if (known == ERROR_MESSAGES.end()) return GUILD_ERROR_CODE::ERR_UNKNOWN;
    // The position in the table is the enum's value: ERR_NO_GUILD stands at 3 and becomes the code
    // 3. An entry added to one must go to the same place in the other. A message that the table
    // lacks has already become ERR_UNKNOWN.
    return static_cast<GUILD_ERROR_CODE>(known - ERROR_MESSAGES.begin());
}

std::string GuildManager::GetGuildErrorMessage(GUILD_ERROR_CODE code) {
    // The enumerator's name is the key of the text, so renaming one means renaming its language
    // entry.
    return Language::Get(EnumName(code), "Message");
}

void GuildManager::HandleGuildParseError(GUILD_ERROR_CODE code) {
    // Only an outdated game is dealt with here, by a message that ends in quitting. For other
    // codes this does nothing.
    if (code != GUILD_ERROR_CODE::UpdateRequired) return;
    PopupManager::Current().ShowErrorMessagePopup(Language::Get("msg_error_parse", "Message"), {},
                                                  MESSAGE_BOX_ACTION::QUIT_GAME);
}

// The strings and parameters are taken by value because the routine outlives the call that started
// it. The reply itself is only logged; CallForReply is for those who need it.
Routine GuildManager::Call(CallResult result, std::string function, parse::Json parameters, parse::Effect effect) {
    const auto call = parse::Client::Instance().CallFunction(function, parameters, effect);
    co_await WaitFor(call);
    if (CompleteCall(*result, call, function)) spdlog::info("{}: {}", function, parse::ToString(call.Result()));
}

Routine GuildManager::CallNamedWrite(CallResult result, std::string function, parse::Json parameters) {
    parse::TaskOf<parse::Json> call = parse::Client::Instance().CallFunction(function, parameters);
    co_await WaitFor(call);
    // Only a refusal as a duplicate leads to a second call, and only to one. Any other failure, or
    // a failure of the second call, ends up in the record.
    if (call.Failure() && call.Failure()->code == parse::ErrorCode::DuplicateRequest) {
        call = parse::Client::Instance().CallFunction(function, parameters, parse::Effect::FollowsUp);
        co_await WaitFor(call);
    }
    if (CompleteCall(*result, call, function)) spdlog::info("{}: {}", function, parse::ToString(call.Result()));
}

Routine GuildManager::CallForReply(DictResult result, std::string function, parse::Json parameters,
                                   parse::Effect effect) {
    const auto call = parse::Client::Instance().CallFunction(function, parameters, effect);
    co_await WaitFor(call);
    if (!CompleteCall(*result, call, function)) co_return;
    parse::Json reply = parse::ParseJson(parse::ToString(call.Result()));
    // The call has succeeded all the same, so success alone does not mean that there is a reply:
    // whoever reads Result has to allow for it not being filled.
    if (reply.is_null()) {
        spdlog::warn("{} gave no reply", function);
    } else {
        result->Result = std::make_shared<const parse::Json>(std::move(reply));
    }
}

Routine GuildManager::Find(Result result, parse::TaskOf<parse::ObjectList> query, parse::ObjectList* rows) {
    co_await WaitFor(query);
    // The rows are replaced as a whole and only on success, so a failed query leaves the old ones
    // on screen.
    if (result->Complete(query)) *rows = query.Result();
}

// Not a coroutine itself: the query is built from the ids before this returns, so the reference to
// them need not last as long as the routine.
Routine GuildManager::FindGuilds(Result result, const std::vector<std::string>& ids, parse::ObjectList* rows) {
    return Find(std::move(result), parse::Query("Guild").WhereContainedIn("objectId", ids).Find(), rows);
}

bool GuildManager::Require(const parse::ObjectPtr& row, const char* name, ParseResult& result) {
    if (row) return true;
    spdlog::warn("{} not found!", name);
    // Finishes the record, so that whoever waits for it sees a failure. The caller still has to
    // leave by itself on false.
    result.Finish(false);
    return false;
}

std::string GuildManager::GetLastSeenMsgId() { return KeyValueStore::GetString(LAST_SEEN_MSG_KEY); }

void GuildManager::SetLastSeenMsgId(const std::string& id) { StoreAtOnce(LAST_SEEN_MSG_KEY, id); }

std::string GuildManager::GetWinnerNotificationWeekId() { return KeyValueStore::GetString(WINNER_WEEK_KEY); }

void GuildManager::SetWinnerNotificationWeekId(const std::string& weekId) {
    KeyValueStore::SetString(WINNER_WEEK_KEY, weekId);
}

std::string GuildManager::GetInvitationLastSeenGuildId() { return KeyValueStore::GetString(INVITE_SEEN_KEY); }

// Holds the guild's id and not the invitation's, which is what the count of unseen invitations
// compares.
void GuildManager::SetInvitationLastSeenGuildId(const std::string& guildId) { StoreAtOnce(INVITE_SEEN_KEY, guildId); }

}  // namespace mv
