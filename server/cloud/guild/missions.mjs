// Won levels fill the guild's two running missions, which earn rewards, score and tiers.

// A won level's guild part comes in the save that keeps the win, which queues it (database/winReports.mjs): the
// process that took the save carries it out once the save is in (host/saveFollowers.mjs), and the upkeep what a
// process left.

import { addOneToMembers } from '../../database/guilds.mjs';
import { randomText } from '../../shared/random.mjs';
import { after } from '../../shared/time.mjs';
import { countParam, isRefusal, refusal } from '../calls.mjs';
import { Guild } from './Guild.mjs';
import { checkIn, defineGuildFunction, defineMemberFunction } from './players.mjs';
import { grantGems, grantMissionReward } from './rewards.mjs';
import { CONSTANTS, NoticeType, RULES, RewardType } from './rules.mjs';
import { inCurrentWeek } from './week.mjs';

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

// A level's start takes a token, which the save that reports the level won spends: for the event in the save itself
// (database/winReports.mjs), and for the guild where the missions carry the win out, which a member's token names with
// the missions running. A player holds the newest few.
async function issueToken({ tx, now, user }, guildPart = { GuildId: '' }) {
  const held = await tx.all('GuildGameToken', { UserId: user.id });
  const surplus = held.sort((a, b) => b.ExpiryDate - a.ExpiryDate).slice(RULES.maxOpenTokens - 1);
  await tx.remove('GuildGameToken', { objectId: surplus.map(({ objectId }) => objectId) });

  const Token = randomText(32);
  const ExpiryDate = after(now, RULES.tokenLifetime);
  await tx.insert('GuildGameToken', { Token, UserId: user.id, ExpiryDate, ...guildPart });
  return { GameToken: Token };
}

async function issueGuildToken(context) {
  const { guild } = context;
  const running = { KillIndex: guild.row.KillRewardCount, CoinIndex: guild.row.CoinRewardCount };
  return { ...(await issueToken(context, { GuildId: guild.id, ...running })), ...running };
}

// A token is the player's own, so a report names it among the player's tokens alone, and is good as of the save.
async function spendToken({ tx, guild, user }, report, savedAt) {
  const { GameToken, KillIndex, CoinIndex } = report;
  const held = await tx.all('GuildGameToken', { UserId: user.id, GuildId: guild.id });
  const token = held.find(({ Token }) => Token === GameToken);
  if (!token || token.ExpiryDate <= savedAt || token.KillIndex !== KillIndex || token.CoinIndex !== CoinIndex) {
    throw refusal('ERR_INVALID_GAME_TOKEN');
  }
  await tx.remove('GuildGameToken', { objectId: token.objectId });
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

async function recordWin(context, report) {
  context.guild.row.WeeklyCompletedGames += 1;
  context.guild.row.WeeklyStamina += bounded(report, 'Stamina');
  for (const mission of MISSIONS) await contribute(context, mission, bounded(report, mission.reported));
  await sharePowerSuit(context);
}

// The record as the guild reads it, of the save that queued the win.
const recordOf = (row) => ({ id: row.objectId, get: (column) => row[column] });

// The guild that a queued win counts for, its token spent; none where it counts for none: the player left the guild
// meanwhile, or the token was spent or made up.
async function guildOfWin(context, { user, Report, createdAt }) {
  try {
    const guild = await Guild.lockOf(context, user.id);
    if (!guild.member(user.id)) throw refusal('ERR_NO_GUILD');
    await spendToken({ ...context, user, guild }, Report, createdAt);
    return guild;
  } catch (error) {
    if (isRefusal(error)) return undefined;
    throw error;
  }
}

// Takes the win off the queue, and counts it where it counts.
async function carryOut(context, queuedId) {
  const [queued] = await context.tx.remove('GuildWin', { objectId: queuedId });
  if (!queued) return; // another process carried it out
  const row = await context.tx.first('_User', { objectId: queued.UserId });
  if (!row) return; // the account is gone
  const user = recordOf(row);
  const guild = await guildOfWin(context, { ...queued, user });
  if (!guild) return;
  const member = { ...context, user, guild };
  await recordWin({ ...member, player: await checkIn(member) }, queued.Report);
  await guild.save();
}

// Carries out the queued wins that `where` finds, each in a transaction of its own.
async function carryOutQueuedWins(db, where) {
  for (const { objectId } of await db.all('GuildWin', where)) {
    await inCurrentWeek(db, (context) => carryOut(context, objectId));
  }
}

/** Carries out the wins that a process left queued, stopped before it could. */
export const carryOutLeftWins = (db) => carryOutQueuedWins(db, {});

/** After a save of a player's record that lists wins, carries out the wins that it queued. */
export const carryOutSavedWins = (db) => async (userId, body) => {
  if (Object.hasOwn(body, 'WinReports')) await carryOutQueuedWins(db, { UserId: userId });
};

export function registerMissions({ db }) {
  defineMemberFunction(db, 'requestGameToken', { pace: 'own' }, issueGuildToken);
  defineGuildFunction(db, 'requestLevelToken', { pace: 'own' }, (context) => issueToken(context));
}
