// Knows the player's guild: it holds the rows that the guild screens show, and makes every guild query and call.
#pragma once

#include "backend/ParseResult.h"
#include "foundation/Singleton.h"
#include "guild/service/GuildTypes.h"

namespace mv {

class PowerCardData;

// Operations are routines that fill a result record and show nothing. A failed query leaves its list as it was. What a
// player may do is decided by the server, and a call changes nothing here unless it says so.
class GuildManager : public PersistentManager<GuildManager> {
public:
    using Result = std::shared_ptr<ParseResult>;
    using CallResult = std::shared_ptr<ParseGuildResult>;
    using DictResult = std::shared_ptr<ParseGuildDictResult>;
    using ListResult = std::shared_ptr<ParseGuildQueryResult>;
    using RowsResult = std::shared_ptr<ParseQueryResults>;
    using Card = std::shared_ptr<PowerCardData>;

    static constexpr int MAX_MSG_COUNT = 200;
    // A guild below the last place that is written down has `OUTSIDE_RANKING`.
    static constexpr int RANKING_LENGTH = 1000;
    static constexpr int OUTSIDE_RANKING = RANKING_LENGTH + 1;

    Event<> OnGuildUpdatedCallback;
    Event<> OnUserUpdatedCallback;
    Event<> OnMemberUpdatedCallback;
    Event<> OnSpecialMemberUpdatedCallback;
    Event<> OnJoinRequestUpdatedCallback;
    Event<> OnGuildRewardsUpdatedCallback;
    Event<> OnFriendGuildsUpdatedCallback;
    // From all of them.
    void Unsubscribe(const Tracked* owner);

    // Start-up
    Routine GetGuildConstants(Result result);
    // Loads the player's row, the week, the guild, its members and its deck, as far as it gets.
    Routine InitGuildManager();
    // For a restart of the game. The constants stay.
    void Reset();
    const GuildConstants& Constants() const { return m_constants; }
    int GetTierRequirement(int tier) const;
    int GetMaxMemberCount(int tier) const;
    // The missions that a guild has completed inside its present tier.
    int GetGuildTierExp(const parse::Object& guild) const;

    // Errors
    static GUILD_ERROR_CODE GetGuildErrorCode(const std::optional<parse::Error>& error);
    static std::string GetGuildErrorMessage(GUILD_ERROR_CODE code);

    // Membership. `Guild` is null without a guild, and also when it could not be loaded.
    const parse::ObjectPtr& User() const { return m_data.user; }
    const parse::ObjectPtr& Guild() const { return m_data.guild; }
    const parse::ObjectList& GuildUserList() const { return m_data.members; }
    bool GetHasGuild() const;
    bool IsQueryingUser() const { return m_userQuery && !m_userQuery->IsCompleted(); }
    GUILD_ROLE GetUserRole(const std::string& userId) const;
    GUILD_ROLE GetUserRole() const;
    // Joined in this week, or has no row.
    bool IsNewGuildMember(const parse::ObjectPtr& user) const;
    bool IsUserInactive(const parse::Object& user) const;
    Routine QueryCurrentUser(Result result = NewResult());
    Routine QueryCurrentGuild(Result result = NewResult());
    Routine QueryGuildMembers(Result result = NewResult());
    // Of these players, the friends who are in a guild: the rows hold just their ids, guild ids and names.
    static Routine QueryGuildUsers(ListResult result, std::vector<std::string> userIds);
    static Routine QueryUserNotice(RowsResult result);
    static Routine CreateGuild(CallResult result, const std::string& name, const std::string& description,
                               const GuildAvatar& avatar, GUILD_TYPE type);
    static Routine EditGuild(CallResult result, const std::string& guildId, const std::string& description,
                             const GuildAvatar& avatar, GUILD_TYPE type);
    // Also forgets everything about the guild.
    Routine LeaveGuild(CallResult result);
    // Takes the player's invitations to the guild, and lends their best card (BestCardToLend), in the one write.
    static Routine JoinGuild(CallResult result, const std::string& guildId);
    static Routine KickPlayer(CallResult result, const std::string& userId, bool isActivePlayer);
    static Routine TransferGuildLeader(CallResult result, const std::string& userId);
    static Routine AssignWarrior(CallResult result, const std::string& userId);
    static Routine RemoveWarrior(CallResult result, const std::string& userId);
    static Routine AssignSubLead(CallResult result, const std::string& userId);
    static Routine RemoveSubLead(CallResult result, const std::string& userId);
    // For developers: the server refuses players.
    static Routine _CreateDummyGuild(CallResult result, int count);

    // Join requests. A screen removes from the list those that it has handled.
    parse::ObjectList& JoinGuildRequestList() { return m_data.requests; }
    bool IsGuildRequestSent(const std::string& guildId) const;
    static Routine SendJoinGuildRequest(CallResult result, const std::string& guildId);
    static Routine AcceptJoinGuildRequest(CallResult result, const std::string& requestId);
    static Routine DeleteJoinGuildRequest(CallResult result, const std::string& requestId);
    Routine QueryGuildRequests(Result result = NewResult());
    Routine QueryGuildRequestsSent(Result result = NewResult());

    // Invitations
    const parse::ObjectList& FriendList() const { return m_data.friends; }
    // The newest of each guild, newest first.
    const parse::ObjectList& ReceivedInvitationList() const { return m_data.invitations; }
    const parse::ObjectList& ReceivedGuildList() const { return m_data.invitingGuilds; }
    bool IsFriendInvited(const std::string& friendId) const;
    Routine InviteFriend(Result result, parse::ObjectPtr friendUser);
    Routine QueryFriendUsers(Result result, std::vector<std::string> friendIds);
    Routine QueryReceivedGuilds(Result result, bool includeGuilds);
    // After the player joined the guild, whose join took them on the server.
    void ForgetInvitationsTo(const std::string& guildId);

    // Finding a guild
    const parse::ObjectList& SuggestedGuildList() const { return m_data.suggestedGuilds; }
    const parse::ObjectList& FriendGuildList() const { return m_data.friendGuilds; }
    Routine QuerySuggestedGuilds(Result result = NewResult());
    static Routine QueryGuild(ListResult result, const std::string& text, bool isExact);
    Routine QueryFriendGuilds(Result result = NewResult());

    // Chat. The first lines come newest first, the later ones oldest first.
    static Routine QueryFirstGuildMessages(RowsResult result, const std::string& guildId, int limit);
    static Routine QueryGuildMessages(RowsResult result, const std::string& guildId, DateTime after);
    // A line that the server has under its `lineId` already, as after a lost answer, is answered as the line stored.
    static Routine SendGuildChat(CallResult result, std::string message, std::string lineId);

    // The deck: the cards that the leader, the sub-leads and the warriors lend
    const std::vector<Card>& GuildCardList() const { return m_data.deck; }
    // These three give null when there is none.
    Card GetGuildCard(const std::string& userId, int collectedIndex) const;
    parse::ObjectPtr GetGuildSpecialUser(const std::string& userId) const;
    Card GetUserAssignedCard() const;
    bool IsUserAssignedGuildCard(const Card& card) const;
    // The card that a member lends who lends none: the first of the inventory in the common order, or null.
    static Card BestCardToLend();
    Routine QueryGuildSpecialMembers(Result result = NewResult());
    // A card lent again as it is now, after a change of it, follows that change up.
    Routine AssignGuildCard(CallResult result, std::string userId, Card card,
                            parse::Effect effect = parse::Effect::Writes);
    // After one of the player's cards was changed or destroyed; any card but the lent one is ignored. The server
    // copies from the saved inventory, so call these once the record is saved.
    void UpdateAssignedGuildCard(const Card& card);
    void RemoveAssignedGuildCard(const Card& card);

    // Missions and rewards. A screen removes from the list those that it has claimed.
    parse::ObjectList& GuildRewardList() { return m_data.rewards; }
    static Routine RequestGameToken(DictResult result);
    // What a level won with the game token counts for the guild's missions, for the win's report, which names the
    // token.
    parse::Json WinReport(const parse::Json& token, int killCount, int coinCount, int staminaCount) const;
    Routine QueryGuildRewards(Result result = NewResult());
    static Routine ClaimGuildRewards(CallResult result, parse::ObjectList rewards);

    // Weeks and rankings. Ranks start at 1.
    const std::string& LastWeekId() const { return m_week.lastId; }
    DateTime GraceDate() const { return m_graceDate; }
    DateTime SundayDate() const { return m_sundayDate; }
    bool IsInGracePeriod() const;
    const parse::ObjectList& Top100GuildList() const { return m_data.top100; }
    const parse::ObjectList& Prev100GuildList() const { return m_data.prev100; }
    bool IsThisWeekGuildScore(const parse::Object& guild) const;
    // 0 when the guild's score is of another week.
    int GetThisWeekScore(const parse::Object& guild) const;
    // -1 while last week has no ranking.
    int GetGuildLast1000Ranking(const std::string& guildId) const;
    // These two are 0 without a guild.
    int GetGuildLastRank() const;
    int GetGuildLastTwoWeekRank() const;
    // The rank's band, or -1 outside the top 100.
    static int GetRankingRewardIndex(int rank);
    int GetRankExtraGemPercent(int rank) const;
    int GetRankExtraCoinPercent(int rank) const;
    Routine QueryTop100Ranking(Result result);
    Routine QueryPrev100Ranking(Result result);
    Routine QueryMyGuildRankingList(ListResult result, std::string guildId) const;

    // The chest: last week's until it is claimed, then this week's
    bool IsChestClaimed() const { return m_data.isChestClaimed; }
    // In the order of their newest points.
    const std::vector<GuildChestContributor>& ChestContributors() const { return m_data.chestContributors; }
    int GetChestPoints() const;
    GuildChestProgress CalculateChestProgress(int totalPoints) const;
    // 0 at the top level.
    int GetChestRequirement(int level) const;
    static GUILD_CHEST_TYPE GetChestType(int rank);
    GuildChestReward GetChestReward(GUILD_CHEST_TYPE type, int level) const;
    Routine InitGuildChest(Result result);
    static Routine ClaimGuildChest(DictResult result);

    // What the player has seen, kept on the device
    static std::string GetLastSeenMsgId();
    static void SetLastSeenMsgId(const std::string& id);
    static std::string GetWinnerNotificationWeekId();
    static void SetWinnerNotificationWeekId(const std::string& weekId);
    static std::string GetInvitationLastSeenGuildId();
    static void SetInvitationLastSeenGuildId(const std::string& guildId);

private:
    Routine SettleChestClaim(DictResult result) const;

    // Everything that is forgotten with the guild.
    struct GuildData {
        parse::ObjectPtr user;
        parse::ObjectPtr guild;
        parse::ObjectList members;
        parse::ObjectList specialMembers;
        std::vector<Card> deck;
        parse::ObjectList requests;
        parse::ObjectList requestsSent;
        parse::ObjectList friends;
        std::vector<std::string> invitedFriendIds;
        parse::ObjectList invitations;
        parse::ObjectList invitingGuilds;
        parse::ObjectList suggestedGuilds;
        parse::ObjectList friendGuilds;
        parse::ObjectList rewards;
        parse::ObjectList top100;
        parse::ObjectList prev100;
        std::vector<GuildChestContributor> chestContributors;
        bool isChestClaimed = false;
    };

    // Read once in a session. A ranking holds guild ids, best first, and is unset until its query has succeeded.
    struct Week {
        std::string id;
        std::string lastId;
        std::string lastTwoId;
        bool hasDates = false;
        std::optional<std::vector<std::string>> lastRanking;
        std::vector<std::string> lastTwoRanking;
    };

    static Result NewResult() { return std::make_shared<ParseResult>(); }
    static Routine Call(CallResult result, std::string function, parse::Json parameters,
                        parse::Effect effect = parse::Effect::Writes);
    // For a function that knows a repeat of a write by a name among its parameters: the transport's repeat of a request
    // whose answer was lost is refused as a duplicate, and then the call is made again, which the server answers as
    // the write it has.
    static Routine CallNamedWrite(CallResult result, std::string function, parse::Json parameters);
    // For a function whose reply is JSON.
    static Routine CallForReply(DictResult result, std::string function, parse::Json parameters,
                                parse::Effect effect = parse::Effect::Writes);
    // `rows` must outlive the routine.
    static Routine Find(Result result, parse::TaskOf<parse::ObjectList> query, parse::ObjectList* rows);
    static Routine FindGuilds(Result result, const std::vector<std::string>& ids, parse::ObjectList* rows);
    // Whether the row is there; if not, the record fails.
    static bool Require(const parse::ObjectPtr& row, const char* name, ParseResult& result);
    static void HandleGuildParseError(GUILD_ERROR_CODE code);

    std::vector<Event<>*> Events();
    void ForgetFormerGuild();
    Routine LoadWeek();
    Routine QueryWeekIds();
    Routine QueryRankingGraceDate();
    Routine QueryGuildLast1000Rank();
    Routine QueryGuildLastTwoWeek100Rank();
    Routine QueryGuildChestProgress(Result result, std::string weekId);

    GuildConstants m_constants;
    GuildData m_data;
    Week m_week;
    std::optional<parse::Task> m_userQuery;
    DateTime m_graceDate;
    DateTime m_mondayDate;
    DateTime m_sundayDate;
};

}  // namespace mv
