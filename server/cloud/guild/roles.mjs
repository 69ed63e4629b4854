// What members do to each other: promoting, demoting, kicking and handing over the lead.

import { guildsOfAbsentLeaders } from '../../database/guilds.mjs';
import { after } from '../../shared/time.mjs';
import { refusal, textParam } from '../calls.mjs';
import { Guild } from './Guild.mjs';
import { defineMemberFunction, isActive } from './players.mjs';
import { CONSTANTS, NoticeType, RULES, Role, atTier } from './rules.mjs';
import { inCurrentWeek } from './week.mjs';

const POSTS = {
  Warrior: {
    role: Role.WARRIOR,
    holders: 'WarriorIds',
    places: CONSTANTS.MaxWarriorCounts,
    whenFull: 'ERR_MAX_WARRIOR_COUNT',
    notice: NoticeType.ASSIGN_AS_WARRIOR,
  },
  SubLead: {
    role: Role.SUB_LEAD,
    holders: 'SubLeadIds',
    places: CONSTANTS.MaxSubLeadCounts,
    whenFull: 'ERR_MAX_SUBLEAD_COUNT',
    notice: NoticeType.ASSIGN_AS_SUB_LEAD,
  },
};

/** The row of the fellow member that the call names, once the caller is known to hold at least `lowestRole`. */
function targetOf({ tx, guild, user }, params, lowestRole) {
  guild.requireRole(user.id, lowestRole);
  const UserId = textParam(params, 'UserId');
  if (UserId === user.id) throw refusal('ERR_INVALID_PERMISSION');
  if (!guild.member(UserId)) throw refusal('ERR_NO_USER');
  return tx.locked('GuildUser', { UserId });
}

async function assign({ role, holders, places, whenFull, notice }, context, params) {
  const { guild } = context;
  const target = await targetOf(context, params, Role.LEADER);
  const formerRole = guild.roleOf(target.UserId);
  if (formerRole === role) return;
  if (guild.row[holders].length >= atTier(places, guild.row.Tier)) throw refusal(whenFull);
  guild.setRole(target.UserId, role);
  await guild.notify(target.UserId, notice, { Content: formerRole < role ? 'promoted' : 'demoted' });
  await guild.post(target, { type: notice });
}

async function revoke({ role }, context, params) {
  const { guild } = context;
  const { UserId } = await targetOf(context, params, Role.LEADER);
  if (guild.roleOf(UserId) !== role) return;
  guild.setRole(UserId, Role.MEMBER);
  await guild.notify(UserId, NoticeType.DEMOTE_AS_MEMBER);
}

// The two swap roles, which keeps every post within its places.
async function handOver(guild, leader, heir) {
  guild.setRole(leader.UserId, guild.roleOf(heir.UserId));
  guild.setRole(heir.UserId, Role.LEADER);
  await guild.notify(heir.UserId, NoticeType.ASSIGN_AS_LEADER, { Content: leader.PlayerName });
  await guild.post(heir, { type: NoticeType.ASSIGN_AS_LEADER });
}

// The game also says whether the member was active, but the penalty goes by our own record.
async function kick(context, params) {
  const { tx, now, guild, user } = context;
  const target = await targetOf(context, params, Role.SUB_LEAD);
  if (guild.roleOf(target.UserId) !== Role.MEMBER) guild.requireRole(user.id, Role.LEADER);
  if (isActive(target, now)) guild.row.WeeklyPenalty += RULES.kickPenalty;

  await guild.dismiss(target);
  await tx.update('GuildUser', target.objectId, { KickedFrom: guild.id, KickDate: now });
  await guild.notify(target.UserId, NoticeType.KICK_OUT);
  await guild.post(target, { type: NoticeType.KICK_OUT });
}

async function replaceLeaderIfAbsent(context, guildId) {
  const { tx, now } = context;
  const guild = await Guild.lock(context, guildId);
  const members = await tx.all('GuildUser', { GuildId: guildId });
  const leader = members.find(({ UserId }) => UserId === guild.row.LeaderId);
  const [heir] = members
    .filter((member) => isActive(member, now))
    .sort((a, b) => guild.roleOf(b.UserId) - guild.roleOf(a.UserId) || a.JoinDate - b.JoinDate);
  if (!heir || now - leader.LastActiveDate < RULES.leaderAbsence) return;
  await handOver(guild, leader, heir);
  await guild.save();
}

/**
 * Gives each guild whose leader stays away, while others play on, to its most senior active member. A guild that
 * fails is logged and left as it was, and the others go on.
 */
export async function replaceAbsentLeaders(db, log) {
  const guilds = await guildsOfAbsentLeaders(db, after(await db.now(), -RULES.leaderAbsence));
  for (const objectId of guilds) {
    await inCurrentWeek(db, (context) => replaceLeaderIfAbsent(context, objectId)).catch((error) =>
      log('error', `replaceAbsentLeaders left guild ${objectId} as it was: ${error.message}`),
    );
  }
}

const GUILD_CHANGE = { pace: 'guildChange' };

export function registerRoles({ db }) {
  for (const [name, post] of Object.entries(POSTS)) {
    defineMemberFunction(db, `assign${name}`, GUILD_CHANGE, (context, params) => assign(post, context, params));
    defineMemberFunction(db, `remove${name}`, GUILD_CHANGE, (context, params) => revoke(post, context, params));
  }
  defineMemberFunction(db, 'kickPlayer', GUILD_CHANGE, kick);
  defineMemberFunction(db, 'transferGuildLeader', GUILD_CHANGE, async (context, params) => {
    await handOver(context.guild, context.player, await targetOf(context, params, Role.LEADER));
  });
}
