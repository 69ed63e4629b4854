// The ways into a guild (joining, asking, being invited) and out of it by one's own choice.

import { access } from '../../database/Database.mjs';
import { after } from '../../shared/time.mjs';
import {
  aclFor,
  allowOnlyDeclaredChanges,
  countParam,
  defineTrigger,
  invalid,
  playerInGoodStanding,
  refusal,
  textField,
  textParam,
} from '../calls.mjs';
import { isFriendOf } from '../social/friends.mjs';
import { lendableCard } from './deck.mjs';
import { Guild } from './Guild.mjs';
import { checkIn, defineGuildFunction, defineMemberFunction } from './players.mjs';
import { GuildType, NoticeType, RULES, Role } from './rules.mjs';

const OPEN_REQUEST = 0;

/** Locks the guild and the caller, and checks that the one could take in the other this way. */
async function approach(context, params, guildType) {
  const guild = await Guild.lock(context, textParam(params, 'GuildId'));
  const player = await checkIn(context);
  if (player.GuildId) throw refusal('ERR_YOU_HAVE_GUILD');
  if (guild.row.GuildType !== guildType) throw refusal('ERR_INVALID_PERMISSION');
  if (player.KickedFrom === guild.id && context.now - player.KickDate < RULES.rejoinBlock) {
    throw refusal('ERR_BLOCK_JOIN');
  }
  if (guild.isFull) throw refusal('ERR_MAX_MEMBER_COUNT');
  return { guild, player };
}

// A new member lends a card as they join, the one of `CardIndex` (its collected index) in their saved inventory, in the
// join's own write: so the member never stands in the deck without one, whatever becomes of the game after the join.
// A card that the saved inventory lacks is not lent, and the join goes in all the same.
async function joinGuild(context, params) {
  const { guild, player } = await approach(context, params, GuildType.PUBLIC);
  const lent = params.CardIndex === undefined ? undefined : countParam(params, 'CardIndex');
  await guild.admit(player);
  const card = lent === undefined ? undefined : await lendableCard(context.tx, context.user, lent);
  if (card) await context.tx.update('GuildUser', player.objectId, { GuildCard: card });
  await guild.save();
}

async function askToJoin(context, params) {
  const { tx, now } = context;
  const { guild, player } = await approach(context, params, GuildType.APPROVAL);
  const open = await tx.all('GuildRequest', { UserId: player.UserId });
  if (open.some(({ GuildId }) => GuildId === guild.id)) return;
  if (open.length >= RULES.maxOpenRequests) throw refusal('ERR_MAX_JOIN_REQUEST');
  await tx.insert('GuildRequest', {
    GuildId: guild.id,
    UserId: player.UserId,
    GuildUser: player.objectId,
    RequestState: OPEN_REQUEST,
    createdAt: now,
    ...access([player.UserId, guild.officersRole]),
  });
}

async function requestToDecide({ tx, guild, user }, params) {
  guild.requireRole(user.id, Role.SUB_LEAD);
  const request = await tx.first('GuildRequest', { objectId: textParam(params, 'RequestId'), GuildId: guild.id });
  if (!request) throw refusal('ERR_NO_REQUEST');
  return request;
}

async function acceptRequest(context, params) {
  const { tx, guild } = context;
  const { UserId } = await requestToDecide(context, params);
  const applicant = await tx.locked('GuildUser', { UserId });
  if (applicant.GuildId) throw refusal('ERR_USER_HAS_OTHER_GUILD');
  await guild.admit(applicant);
  await guild.notify(UserId, NoticeType.JOIN_GUILD);
}

async function declineRequest(context, params) {
  const { objectId } = await requestToDecide(context, params);
  await context.tx.remove('GuildRequest', { objectId });
}

async function leaveGuild({ tx, guild, player }) {
  const isLeader = guild.roleOf(player.UserId) === Role.LEADER;
  if (isLeader && guild.row.Members.length > 1) throw refusal('ERR_GUILD_LEADER_LEAVE');
  await guild.dismiss(player);
  if (!isLeader) return guild.post(player, { type: NoticeType.LEAVE_GUILD });

  // The row stays for the rankings of past weeks that name it; the upkeep deletes it otherwise (purgeEmptiedGuilds).
  guild.row.LeaderId = '';
  await tx.remove('GuildRequest', { GuildId: guild.id });
}

async function checkInvitation(db, request) {
  const { object } = request;
  const sender = (await playerInGoodStanding(db, request)).id;
  allowOnlyDeclaredChanges(request);
  const guildId = (await db.first('GuildUser', { UserId: sender }))?.GuildId;
  if (object.get('SenderId') !== sender || !guildId || object.get('GuildId') !== guildId) {
    throw refusal('ERR_INVALID_PERMISSION');
  }
  const receiver = await db.first('_User', { objectId: textField(object, 'ReceiverId') });
  if (!receiver) throw invalid('ReceiverId');
  if (!(await isFriendOf(db, sender, receiver.objectId))) throw refusal('ERR_INVALID_PERMISSION');
  // A new invitation takes the place of the sender's earlier one to the same player.
  await db.remove('GuildInvite', { SenderId: sender, ReceiverId: receiver.objectId });

  const latest = after(await db.now(), RULES.invitationLifetime);
  if (!(object.get('ExpiryDate') <= latest)) object.set('ExpiryDate', latest);
  const both = [sender, receiver.objectId];
  object.setACL(aclFor({ readers: both, writers: both }));
}

export function registerJoining({ db }) {
  defineGuildFunction(db, 'joinGuild', { pace: 'membership' }, joinGuild);
  defineGuildFunction(db, 'createJoinGuildRequest', { pace: 'membership' }, askToJoin);
  defineMemberFunction(db, 'acceptJoinGuildRequest', { pace: 'guildChange' }, acceptRequest);
  defineMemberFunction(db, 'deleteJoinGuildRequest', { pace: 'guildChange' }, declineRequest);
  defineMemberFunction(db, 'leaveGuild', { pace: 'membership' }, leaveGuild);
  defineTrigger(db, 'beforeSave', 'GuildInvite', (request) => checkInvitation(db, request));
}
