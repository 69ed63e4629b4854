/*
 * Reads guild rows from the server into plain values, builds the few rows and columns that go
 * back, and turns roles, tiers and ranks into texts, pictures and colours. The functions hold no
 * state: they take a row, pull a column out of it and return a value. Membership lookups build on
 * one another, as IsUserInGuild asks GetGuildMember, which searches the list from
 * GetGuildMemberList. Lent cards are checked against Global::CardBalanceData and member limits
 * come from GuildManager, so both must be set up before those calls.
 */
#include "guild/service/GuildUtils.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/ParseResult.h"
#include "backend/ParseUtils.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardData.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "guild/service/GuildManager.h"

namespace mv::GuildUtils {
namespace {

struct RoleLook {
    const char* icon;
    const char* labelKey;
    Color chatColor;
};

// Indexed by the value of GUILD_ROLE, so the entries must keep the order of that enum: SUB_LEAD is
// 2 and finds the third entry. A new role needs its entry at the matching place.
constexpr std::array ROLE_LOOKS{
    RoleLook{"icon_guild_rank_squire", "ui_member", Color::Rgb(0x85c5ba)},
    RoleLook{"icon_guild_rank_warrior", "ui_warrior", Color::Rgb(0xffda6b)},
    RoleLook{"icon_guild_rank_sublead", "ui_sub_lead", Color::Rgb(0xfd894b)},
    RoleLook{"icon_guild_rank_leader", "ui_leader", Color::Rgb(0xff41f8)},
};

// A role of another version looks like a member, without the member's icon.
RoleLook LookOf(GUILD_ROLE role) {
    const int index = ToInt(role);
    // The role is cast from a number, so both ends are checked before it is used as an index.
    if (index >= 0 && index < std::ssize(ROLE_LOOKS)) return ROLE_LOOKS[index];
    RoleLook member = ROLE_LOOKS.front();
    member.icon = "";
    return member;
}

int IntAt(const parse::Json& dictionary, std::string_view key) { return parse::ToInt(parse::At(dictionary, key)); }

}  // namespace

DateTime GetDate(const Row& row, std::string_view column) {
    // A text that does not decode gives the earliest date as well, so callers can compare the
    // result without a check; an expiry date then counts as long past.
    return DecodeDate(row.Get(column)).value_or(DateTime::Min());
}

int GetUserLevel(const Row& user) { return ParseUtils::GetUserLevel(user); }

// A row lent before the server bounded lent cards by the game's rolls may hold more: such a card is not shown.
std::shared_ptr<PowerCardData> GetUserGuildCardData(const Row& user) {
    const std::string text = user.GetString("GuildCard");
    PowerCardPtr card = text.empty() ? nullptr : PowerCardData::Parse(text);
    // A null card, from an empty column or a text that does not parse, is returned here without a
    // warning. The null test must come first, since the roll check dereferences the card.
    if (!card || Global::CardBalanceData->IsWithinRolls(*card)) return card;
    spdlog::warn("A lent card beyond what the game makes is not shown: {}", text);
    return nullptr;
}

void SetUserGuildCardData(Row& user, const std::string& cardText) { user.Set("GuildCard", cardText); }

GuildAvatar GetGuildAvatar(const Row& guild) {
    const parse::Json& avatar = guild.Get("Avatar");
    return {.icon = IntAt(avatar, "Icon"),
            .iconColor = IntAt(avatar, "IconColor"),
            .frame = IntAt(avatar, "Frame"),
            .frameColor = IntAt(avatar, "FrameColor")};
}

// The keys are the ones GetGuildAvatar reads; a key renamed in one of the two would make that
// index read back as 0.
parse::Json EncodeAvatar(const GuildAvatar& avatar) {
    return {{"Icon", avatar.icon},
            {"IconColor", avatar.iconColor},
            {"Frame", avatar.frame},
            {"FrameColor", avatar.frameColor}};
}

std::vector<GuildMember> GetGuildMemberList(const Row& guild) {
    std::vector<GuildMember> members;
    for (const parse::Json& entry : guild.Get("Members")) {
        members.push_back({.id = parse::ToString(parse::At(entry, "id")),
                           .kill = IntAt(entry, "kill"),
                           .coin = IntAt(entry, "coin"),
                           .totalKills = IntAt(entry, "totalKills"),
                           .totalCoins = IntAt(entry, "totalCoins")});
    }
    return members;
}

int GetGuildMemberCount(const Row& guild) { return static_cast<int>(guild.Get("Members").size()); }

// Searches a freshly built list, so the result is a copy and stays valid when the row changes. For
// many lookups in the same guild, fetch the list once instead.
GuildMember GetGuildMember(const Row& guild, const std::string& userId) {
    const auto members = GetGuildMemberList(guild);
    const auto member = std::ranges::find(members, userId, &GuildMember::id);
    return member != members.end() ? *member : GuildMember{};
}

std::vector<std::string> GetSubLeadIdList(const Row& guild) { return parse::ToStringList(guild.Get("SubLeadIds")); }

std::vector<std::string> GetWarriorIdList(const Row& guild) { return parse::ToStringList(guild.Get("WarriorIds")); }

std::vector<std::string> GetSpecialMemberIdList(const Row& guild) {
    // The leader's id goes in even when it is empty, as in a disbanded guild, so the list has at
    // least one entry and the first is the leader's place.
    std::vector<std::string> ids{GetGuildLeaderId(guild)};
    std::ranges::copy(GetSubLeadIdList(guild), std::back_inserter(ids));
    std::ranges::copy(GetWarriorIdList(guild), std::back_inserter(ids));
    return ids;
}

bool IsUserInGuild(const parse::ObjectPtr& user, const Row& guild) {
    // The empty id of a default GuildMember is the sign for "not found".
    return user && !GetGuildMember(guild, GetUserId(*user)).id.empty();
}

bool IsUserGuild(const parse::ObjectPtr& user, const Row& guild) {
    return user && GetUserGuildId(*user) == GetGuildId(guild);
}

parse::ObjectPtr ConvertToGuildObject(const parse::Json& encoded) { return Row::Decode("Guild", encoded); }

parse::ObjectPtr CreateInviteFriendRequest(const std::string& senderId, const std::string& receiverId,
                                           const std::string& guildId, DateTime expiryDate) {
    auto invite = Row::Create("GuildInvite");
    invite->Set("SenderId", senderId);
    invite->Set("ReceiverId", receiverId);
    invite->Set("GuildId", guildId);
    // Encoded in the form that GetDate decodes again.
    invite->Set("ExpiryDate", EncodeDate(expiryDate));
    return invite;
}

GUILD_NOTICE_TYPE GetGuildNoticeType(const Row& noticeOrChat) {
    // A row without the column gives NONE rather than 0, because 0 is a real notice,
    // ASSIGN_AS_LEADER.
    return static_cast<GUILD_NOTICE_TYPE>(noticeOrChat.GetInt("NoticeType", ToInt(GUILD_NOTICE_TYPE::NONE)));
}

GUILD_REWARD_TYPE GetGuildRewardType(const Row& reward) {
    // A missing column reads as 0, which is BOLT_SPARK.
    return static_cast<GUILD_REWARD_TYPE>(reward.GetInt("RewardType"));
}

std::vector<std::string> GetGuildRewardContributedList(const Row& reward) {
    return parse::ToStringList(reward.Get("ContributedList"));
}

std::vector<std::string> GetGuildRewardClaimedList(const Row& reward) {
    return parse::ToStringList(reward.Get("ClaimedList"));
}

// The enum's number is part of the language key, so PUBLIC looks up "ui_guild_type_1"; reordering
// GUILD_TYPE would swap the texts.
std::string GetGuildTypeLabel(GUILD_TYPE type) { return Language::Get(fmt::format("ui_guild_type_{}", ToInt(type))); }

std::string GetGuildTierIconSpriteName(int tier) { return fmt::format("ui_guild_tier_{}", tier); }

std::string GetGuildTierLabel(int tier) { return fmt::format("{} {}", Language::Get("ui_tier"), tier); }

std::string GetGuildRoleIconSpriteName(GUILD_ROLE role) { return LookOf(role).icon; }

std::string GetGuildRoleLabel(GUILD_ROLE role) { return Language::Get(LookOf(role).labelKey); }

Color GetGuildChatColor(GUILD_ROLE role) { return LookOf(role).chatColor; }

std::string GetRankLabel(int rank) {
    if (rank <= 0) return Language::Get("ui_no_rank");
    // The last rank of the ranking still shows as a number: with a length of 1000, rank 1000 gives
    // "1000" and rank 1001 gives ">1000".
    return rank > GuildManager::RANKING_LENGTH ? fmt::format(">{}", GuildManager::RANKING_LENGTH)
                                               : std::to_string(rank);
}

std::string GetMemberCountLabel(const Row& guild) {
    return fmt::format("{}/{}", GetGuildMemberCount(guild),
                       GuildManager::Instance().GetMaxMemberCount(GetGuildTier(guild)));
}

}  // namespace mv::GuildUtils
