// Won levels fill the guild's two running missions, which earn rewards, score and tiers.

import { addOneToMembers } from '../../database/guilds.mjs';
import { randomText } from '../../shared/random.mjs';
import { MINUTE, after } from '../../shared/time.mjs';
import { countParam, payloadOf, refusal, textParam } from '../calls.mjs';
import { defineMemberFunction } from './players.mjs';
import { grantGems, grantMissionReward } from './rewards.mjs';
import { CONSTANTS, NoticeType, RULES, RewardType } from './rules.mjs';

// A win spends a game token, which it names by its value.
const GAME_TOKEN_GUESSES = {
  secret: 'game token',
  limits: [{ name: 'game tokens', per: 'player', count: 30, window: 10 * MINUTE }],
};

// For each mission, what it takes and pays, and the names of the fields that count it.
const MISSIONS = [
  {
    requirement: CONSTANTS.KillRequirement,
    reward: { RewardType: RewardType.BOLT_SPARK, Value: CONSTANTS.KillRewardCount },
    reported: 'KillCount',
    progress: 'kill',
    memberTotal: 'totalKills',
    guildTotal: 'TotalKillCount',
    completed: 'KillRewardCount',
    completedThisWeek: 'WeeklyKillRewardCount',
    contributorsThisWeek: 'WeeklyKillContributors',
  },
  {
    requirement: CONSTANTS.CoinRequirement,
    reward: { RewardType: RewardType.COIN, Value: CONSTANTS.CoinRewardCount },
    reported: 'CoinCount',
    progress: 'coin',
    memberTotal: 'totalCoins',
    guildTotal: 'TotalCoinCount',
    completed: 'CoinRewardCount',
    completedThisWeek: 'WeeklyCoinRewardCount',
    contributorsThisWeek: 'WeeklyCoinContributors',
  },
];

const LARGEST_GAME_INTEGER = 2 ** 31 - 1;

const sum = (numbers) => numbers.reduce((total, number) => total + number, 0);
const bounded = (payload, name) => Math.min(countParam(payload, name), RULES.maxPerGame[name]);

async function issueToken({ tx, now, guild, user }) {
  const held = await tx.all('GuildGameToken', { UserId: user.id });
  const surplus = held.sort((a, b) => b.ExpiryDate - a.ExpiryDate).slice(RULES.maxOpenTokens - 1);
  await tx.remove('GuildGameToken', { objectId: surplus.map(({ objectId }) => objectId) });

  const running = { KillIndex: guild.row.KillRewardCount, CoinIndex: guild.row.CoinRewardCount };
  const Token = randomText(32);
  const ExpiryDate = after(now, RULES.tokenLifetime);
  await tx.insert('GuildGameToken', { Token, UserId: user.id, GuildId: guild.id, ExpiryDate, ...running });
  return { GameToken: Token, ...running };
}

async function spendToken({ tx, now, guild, user }, payload) {
  const { KillIndex, CoinIndex } = payload;
  const Token = textParam(payload, 'GameToken');
  const [token] = await tx.remove('GuildGameToken', { UserId: user.id, GuildId: guild.id, Token });
  if (!token || token.ExpiryDate <= now || token.KillIndex !== KillIndex || token.CoinIndex !== CoinIndex) {
    throw refusal('ERR_INVALID_GAME_TOKEN');
  }
}

async function raiseTierIfEarned(context) {
  const { guild } = context;
  const { row } = guild;
  const needed = sum(CONSTANTS.TierRequirements.slice(0, CONSTANTS.DefaultTier - row.Tier + 1));
  if (row.Tier === 1 || row.KillRewardCount + row.CoinRewardCount < needed) return;
  row.Tier -= 1;
  for (const { id } of row.Members) await guild.notify(id, NoticeType.TIER_LEVEL_UP, { Tag: row.Tier });
  await grantGems(context, `tier_${row.Tier}`);
}

async function complete(context, mission) {
  const { tx, guild } = context;
  const { row } = guild;
  const contributors = row.Members.filter((member) => member[mission.progress] > 0).map(({ id }) => id);
  for (const member of row.Members) member[mission.progress] = 0;
  row[mission.completed] += 1;
  row[mission.completedThisWeek] += 1;
  row[mission.contributorsThisWeek] += contributors.length;
  await addOneToMembers(tx, mission.completed, contributors);

  await grantMissionReward(context, mission.reward, contributors);
  const thisWeek = row.WeeklyKillRewardCount + row.WeeklyCoinRewardCount;
  if (thisWeek % RULES.missionsPerGemGrant === 0) await grantGems(context, `missions_${thisWeek}`);
  await raiseTierIfEarned(context);
}

// What is left over after completing a mission starts the next one.
async function contribute(context, mission, amount) {
  const { guild, user } = context;
  const member = guild.member(user.id);
  member[mission.memberTotal] = Math.min(member[mission.memberTotal] + amount, LARGEST_GAME_INTEGER);
  guild.row[mission.guildTotal] = Math.min(guild.row[mission.guildTotal] + amount, LARGEST_GAME_INTEGER);
  member[mission.progress] += amount;

  let surplus = sum(guild.row.Members.map((each) => each[mission.progress])) - mission.requirement;
  for (; surplus >= 0; surplus -= mission.requirement) {
    await complete(context, mission);
    member[mission.progress] = surplus;
  }
}

async function sharePowerSuit(context) {
  const { tx, user, player } = context;
  if (player.HasSharedPowerSuit || !user.get('DataDict')?.iap_power_suit) return;
  await tx.update('GuildUser', player.objectId, { HasSharedPowerSuit: true });
  await grantGems(context, 'power_suit');
}

// This may arrive before or after the game's own save of the win, so it leaves the player record alone.
async function recordWin(context, payload) {
  await spendToken(context, payload);
  context.guild.row.WeeklyCompletedGames += 1;
  context.guild.row.WeeklyStamina += bounded(payload, 'Stamina');
  for (const mission of MISSIONS) await contribute(context, mission, bounded(payload, mission.reported));
  await sharePowerSuit(context);
}

export function registerMissions({ db, settings }) {
  defineMemberFunction(db, 'requestGameToken', { pace: 'own' }, issueToken);
  defineMemberFunction(db, 'winGame', { pace: 'guildPlay', ...GAME_TOKEN_GUESSES }, (context, params) =>
    recordWin(context, payloadOf(params, settings)),
  );
}
