// The numbers and the vocabulary of guilds. docs/guilds.md tells the rules in words.

import { DAY, HOUR, MINUTE } from '../../shared/time.mjs';

export const GuildType = { APPROVAL: 0, PUBLIC: 1 };
export const Role = { MEMBER: 0, WARRIOR: 1, SUB_LEAD: 2, LEADER: 3 };
export const RewardType = { BOLT_SPARK: 0, COIN: 1, GEM: 2 };
export const NoticeType = {
  NONE: -1,
  ASSIGN_AS_LEADER: 0,
  ASSIGN_AS_SUB_LEAD: 1,
  ASSIGN_AS_WARRIOR: 2,
  DEMOTE_AS_MEMBER: 3,
  KICK_OUT: 4,
  TIER_LEVEL_UP: 5,
  JOIN_GUILD: 6,
  LEAVE_GUILD: 8,
};

const LUCKY_CHEST = [
  { guildCoin: 20, gold: 500, gem: 2, dna: 3 },
  { guildCoin: 40, gold: 1000, gem: 4, dna: 6 },
  { guildCoin: 70, gold: 2000, gem: 8, dna: 10 },
  { guildCoin: 110, gold: 3500, gem: 14, dna: 16 },
  { guildCoin: 160, gold: 5000, gem: 20, dna: 24 },
];

function chestWorth(factor) {
  const scale = (reward) => Object.entries(reward).map(([key, amount]) => [key, Math.round(amount * factor)]);
  return LUCKY_CHEST.map((reward) => Object.fromEntries(scale(reward)));
}

/** What the game fetches at start-up. Lists by tier begin at `DefaultTier`; tier 1 is the top. */
export const CONSTANTS = {
  DefaultTier: 5,
  TierRequirements: [10, 40, 120, 300],
  MaxMemberCounts: [15, 20, 30, 40, 50],
  MaxWarriorCounts: [2, 2, 3, 4, 4],
  MaxSubLeadCounts: [1, 2, 2, 2, 3],
  MemberInactiveDays: 7,
  KillRequirement: 100,
  KillRewardCount: 2,
  CoinRequirement: 2000,
  CoinRewardCount: 500,
  CoinContributionPercent: 50,
  RankExtraGems: [100, 75, 50, 30, 20, 10],
  RankExtraCoins: [100, 75, 50, 30, 20, 10],
  ChestRequirements: [10, 40, 100, 250],
  ChestLaunchWeekId: '2024-01-01',
  ChestDiamondRewards: chestWorth(4),
  ChestTitaniumRewards: chestWorth(3.5),
  ChestPlatinumRewards: chestWorth(3),
  ChestGoldRewards: chestWorth(2.5),
  ChestSilverRewards: chestWorth(2),
  ChestBronzeRewards: chestWorth(1.5),
  ChestLuckyRewards: LUCKY_CHEST,
};

/** What the server alone needs to know. */
export const RULES = {
  maxNameLength: 20,
  maxDescriptionLength: 200,
  maxMessageLength: 200,
  maxOpenRequests: 5,
  invitationLifetime: 3 * DAY,
  rejoinBlock: DAY,
  leaderAbsence: 14 * DAY,
  tokenLifetime: 12 * HOUR,
  maxOpenTokens: 3,
  maxPerGame: { KillCount: 300, CoinCount: 4000, Stamina: 200 },
  rewardLifetime: 7 * DAY,
  gemsPerGrant: 10,
  missionsPerGemGrant: 10,
  missionScore: 100,
  kickPenalty: 100,
  gracePeriod: 10 * MINUTE,
  rankingLength: 1000,
};

export const atTier = (list, tier) => list[CONSTANTS.DefaultTier - tier];

/** The index into lists by rank, or -1 for a rank outside the top 100. Ranks start at 1. */
export const rankBand = (rank) => [1, 2, 3, 10, 50, 100].findIndex((lastOfBand) => rank <= lastOfBand);

/** Missions count up to double when the whole guild took part. The scoreboard shows every term. */
export function weeklyScore(guild) {
  const missions = guild.WeeklyCoinRewardCount + guild.WeeklyKillRewardCount;
  const teamwork = (guild.WeeklyCoinContributors + guild.WeeklyKillContributors) / Math.max(guild.Members.length, 1);
  const earned = Math.round(RULES.missionScore * (missions + Math.min(teamwork, missions))) + guild.WeeklyStamina;
  return Math.max(earned - guild.WeeklyPenalty, 0);
}
