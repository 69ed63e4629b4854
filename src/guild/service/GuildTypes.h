// The vocabulary of guilds.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace mv {

enum class GUILD_ROLE { MEMBER, WARRIOR, SUB_LEAD, LEADER };
enum class GUILD_TYPE { APPROVAL, PUBLIC };
enum class GUILD_REWARD_TYPE { BOLT_SPARK, COIN, GEM };
// In the order of the rank bands; a rank without a band is lucky.
enum class GUILD_CHEST_TYPE { DIAMOND, TITANIUM, PLATINUM, GOLD, SILVER, BRONZE, LUCKY };

// A chest outside the table is shown and rewarded as the lucky one.
constexpr GUILD_CHEST_TYPE KnownChestType(GUILD_CHEST_TYPE type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(GUILD_CHEST_TYPE::LUCKY) ? type : GUILD_CHEST_TYPE::LUCKY;
}

enum class GUILD_NOTICE_TYPE {
    NONE = -1,
    ASSIGN_AS_LEADER,
    ASSIGN_AS_SUB_LEAD,
    ASSIGN_AS_WARRIOR,
    DEMOTE_AS_MEMBER,
    KICK_OUT,
    TIER_LEVEL_UP,
    JOIN_GUILD,
    CREATE_GUILD,
    LEAVE_GUILD,
};

// A guild's emblem, as indexes into the pictures and the two colour tables.
struct GuildAvatar {
    bool operator==(const GuildAvatar&) const = default;

    int icon = 0;
    int iconColor = 0;
    int frame = 0;
    int frameColor = 0;
};

// What one member has given: to the running missions, and in all.
struct GuildMember {
    std::string id;
    int kill = 0;
    int coin = 0;
    int totalKills = 0;
    int totalCoins = 0;
};

struct GuildChestReward {
    int guildCoin = 0;
    int gold = 0;
    int gem = 0;
    int dna = 0;
};

struct GuildChestProgress {
    int level = 1;
    // The points inside that level.
    int exp = 0;
};

struct GuildChestContributor {
    std::string name;
    int points = 0;
};

// The server's numbers. Lists by tier start at `defaultTier`, from which tiers count down to 1.
struct GuildConstants {
    int defaultTier = 0;
    int memberInactiveDays = 0;
    int killMissionRequirement = 0;
    int coinMissionRequirement = 0;
    int coinContributionPercent = 0;
    int coinRewardCount = 0;
    int killRewardCount = 0;
    std::vector<int> rankExtraGems;
    std::vector<int> rankExtraCoins;
    std::vector<int> tierExpRequirements;
    std::vector<int> maxMemberCounts;
    std::vector<int> chestRequirements;
    std::string chestLaunchWeekId;
    // By chest type, then by level.
    std::array<std::vector<GuildChestReward>, static_cast<int>(GUILD_CHEST_TYPE::LUCKY) + 1> chestRewards;
};

}  // namespace mv
