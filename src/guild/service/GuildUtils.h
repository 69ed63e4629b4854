// The columns of the guild classes on the server, and the names under which tiers and roles are shown.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/text/Utf8.h"
#include "guild/service/GuildTypes.h"
#include "parse/Object.h"

namespace mv {

class PowerCardData;

// A missing column reads as 0, empty or the earliest date unless stated. What players wrote reads as a shared text
// (Utf8::SharedText): on one line, and only what draws as itself.
namespace GuildUtils {

using Row = parse::Object;

DateTime GetDate(const Row& row, std::string_view column);
inline DateTime GetCreatedAt(const Row& row) { return GetDate(row, "createdAt"); }

// "GuildUser"
inline std::string GetUserId(const Row& user) { return user.GetString("UserId"); }
inline std::string GetUserGuildId(const Row& user) { return user.GetString("GuildId"); }
inline std::string GetUserName(const Row& user) { return Utf8::SharedText(user.GetString("PlayerName")); }
// As a player's own row reads it.
int GetUserLevel(const Row& user);
inline DateTime GetUserJoinDate(const Row& user) { return GetDate(user, "JoinDate"); }
inline DateTime GetUserLastActiveDate(const Row& user) { return GetDate(user, "LastActiveDate"); }
inline int GetUserKillRewardCount(const Row& user) { return user.GetInt("KillRewardCount"); }
inline int GetUserCoinRewardCount(const Row& user) { return user.GetInt("CoinRewardCount"); }
// A new card each time; null when none is lent.
std::shared_ptr<PowerCardData> GetUserGuildCardData(const Row& user);
void SetUserGuildCardData(Row& user, const std::string& cardText);

// "Guild"
inline const std::string& GetGuildId(const Row& guild) { return guild.ObjectId(); }
inline std::string GetGuildName(const Row& guild) { return Utf8::SharedText(guild.GetString("GuildName")); }
inline std::string GetGuildDescription(const Row& guild) { return Utf8::SharedText(guild.GetString("GuildDesc")); }
inline std::string GetGuildLeaderId(const Row& guild) { return guild.GetString("LeaderId"); }
inline int GetGuildTier(const Row& guild) { return guild.GetInt("Tier"); }
inline GUILD_TYPE GetGuildType(const Row& guild) { return static_cast<GUILD_TYPE>(guild.GetInt("GuildType")); }
inline int GetGuildCoinRewardCount(const Row& guild) { return guild.GetInt("CoinRewardCount"); }
inline int GetGuildKillRewardCount(const Row& guild) { return guild.GetInt("KillRewardCount"); }
inline std::string GetGuildScoreWeekId(const Row& guild) { return guild.GetString("WeekId"); }
inline int GetGuildTotalScore(const Row& guild) { return guild.GetInt("TotalScore"); }
inline int GetGuildWeeklyPenaltyScore(const Row& guild) { return guild.GetInt("WeeklyPenalty"); }
inline int GetGuildWeeklyKillRewardCount(const Row& guild) { return guild.GetInt("WeeklyKillRewardCount"); }
inline int GetGuildWeeklyKillContributors(const Row& guild) { return guild.GetInt("WeeklyKillContributors"); }
inline int GetGuildWeeklyCoinRewardCount(const Row& guild) { return guild.GetInt("WeeklyCoinRewardCount"); }
inline int GetGuildWeeklyCoinContributors(const Row& guild) { return guild.GetInt("WeeklyCoinContributors"); }
inline int GetGuildWeeklyStamina(const Row& guild) { return guild.GetInt("WeeklyStamina"); }
inline int GetGuildTotalKillCount(const Row& guild) { return guild.GetInt("TotalKillCount"); }
inline int GetGuildTotalCoinCount(const Row& guild) { return guild.GetInt("TotalCoinCount"); }
// -1 on a row that is not from a ranking.
inline int GetGuildRank(const Row& guild) { return guild.GetInt("Rank", -1); }
inline DateTime GetGuildLastActiveDate(const Row& guild) { return GetDate(guild, "LastActiveDate"); }
GuildAvatar GetGuildAvatar(const Row& guild);
parse::Json EncodeAvatar(const GuildAvatar& avatar);
std::vector<GuildMember> GetGuildMemberList(const Row& guild);
int GetGuildMemberCount(const Row& guild);
// All zero for somebody who is no member.
GuildMember GetGuildMember(const Row& guild, const std::string& userId);
std::vector<std::string> GetSubLeadIdList(const Row& guild);
std::vector<std::string> GetWarriorIdList(const Row& guild);
// The leader, then the sub-leads, then the warriors.
std::vector<std::string> GetSpecialMemberIdList(const Row& guild);
// The first asks the guild's member list, the second the user's row. Both are false for a null user.
bool IsUserInGuild(const parse::ObjectPtr& user, const Row& guild);
bool IsUserGuild(const parse::ObjectPtr& user, const Row& guild);
// A guild out of a cloud function's reply.
parse::ObjectPtr ConvertToGuildObject(const parse::Json& encoded);

// "GuildRequest" and "GuildInvite"
inline std::string GetGuildRequestGuildId(const Row& request) { return request.GetString("GuildId"); }
inline parse::ObjectPtr GetGuildRequestGuildUser(const Row& request) { return request.GetObject("GuildUser"); }
inline std::string GetGuildInviteReceiverId(const Row& invite) { return invite.GetString("ReceiverId"); }
inline std::string GetGuildInviteGuildId(const Row& invite) { return invite.GetString("GuildId"); }
// New and unsaved.
parse::ObjectPtr CreateInviteFriendRequest(const std::string& senderId, const std::string& receiverId,
                                           const std::string& guildId, DateTime expiryDate);

// "GuildNotice" and "GuildChat"
GUILD_NOTICE_TYPE GetGuildNoticeType(const Row& noticeOrChat);
inline int GetGuildNoticeTag(const Row& notice) { return notice.GetInt("Tag"); }
inline std::string GetGuildNoticeContent(const Row& notice) { return Utf8::SharedText(notice.GetString("Content")); }
inline std::string GetGuildChatUserId(const Row& chat) { return chat.GetString("UserId"); }
inline std::string GetGuildChatPlayerName(const Row& chat) { return Utf8::SharedText(chat.GetString("PlayerName")); }
inline std::string GetGuildChatMessage(const Row& chat) { return Utf8::SharedText(chat.GetString("Message")); }

// "GuildReward"
GUILD_REWARD_TYPE GetGuildRewardType(const Row& reward);
inline int GetGuildRewardValue(const Row& reward) { return reward.GetInt("Value"); }
inline int GetGuildRewardExtraValue(const Row& reward) { return reward.GetInt("ExtraValue"); }
inline DateTime GetGuildRewardExpiryDate(const Row& reward) { return GetDate(reward, "ExpiryDate"); }
// Not empty for a grant to every member.
inline std::string GetGuildRewardIAPId(const Row& reward) { return reward.GetString("IAPId"); }
inline std::string GetGuildRewardPlayerName(const Row& reward) {
    return Utf8::SharedText(reward.GetString("PlayerName"));
}
std::vector<std::string> GetGuildRewardContributedList(const Row& reward);
std::vector<std::string> GetGuildRewardClaimedList(const Row& reward);

// "GuildChestTicket"
inline std::string GetGuildChestUserId(const Row& ticket) { return ticket.GetString("UserId"); }
inline std::string GetGuildChestPlayerName(const Row& ticket) {
    return Utf8::SharedText(ticket.GetString("PlayerName"));
}
inline int GetGuildChestPoint(const Row& ticket) { return ticket.GetInt("Point"); }

// Texts, pictures and colours
std::string GetGuildTypeLabel(GUILD_TYPE type);
std::string GetGuildTierIconSpriteName(int tier);
std::string GetGuildTierLabel(int tier);
std::string GetGuildRoleIconSpriteName(GUILD_ROLE role);
std::string GetGuildRoleLabel(GUILD_ROLE role);
Color GetGuildChatColor(GUILD_ROLE role);
// "No rank" up to 0, and ">1000" outside the ranking.
std::string GetRankLabel(int rank);
// Like "12/15".
std::string GetMemberCountLabel(const Row& guild);

}  // namespace GuildUtils
}  // namespace mv
