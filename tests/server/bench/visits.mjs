// What a player does in one visit, as the game sends it: the benchmarks' clients repeat these.

import { mostOf } from '../../../server/database/recordColumns.mjs';
import { encodeDate } from '../../../server/shared/time.mjs';
import { Client, pointerTo, standIn } from '../support/Client.mjs';
import { encipher } from '../../../server/shared/cipher.mjs';
import { guildWinReport } from '../support/guilds.mjs';

/** How many reports of its newest wins the game keeps in the record, as the game declares it. */
export const KEPT_WIN_REPORTS = mostOf('WinReports');

const since = (date) => ({ $gt: encodeDate(date) });
const newest = (limit) => ({ order: '-createdAt', limit });

/**
 * Logs in by an outside identity, as the game does; returns the player's client, the version of the record that the
 * login answered (none from a server that answers none), on which the game builds its next save, and the reports of
 * the wins that the record keeps.
 */
export async function logIn(nobody, name) {
  await nobody.find('_User', { GPID: name }, { limit: 1 });
  await nobody.query('_User', { 'authData.gpgames.id': name }, { count: 1, limit: 0 });
  const answer = await nobody.send('POST', 'users', { authData: { gpgames: standIn('gpgames', name) } });
  const player = new Client(nobody.settings, { id: answer.objectId, token: answer.sessionToken });
  await player.find('_Session', { user: pointerTo(player), objectId: { $ne: 'current' } });
  await player.call('getUserStatus');
  return { player, version: answer.RecordVersion, wins: answer.WinReports ?? [] };
}

export async function visitFriends(player, friendIds) {
  const me = pointerTo(player);
  const keys = 'PlayerLevel,PlayerName,EquippedAlien,IsNPC,FBID';
  const answers = [
    { Sender: me, RequestState: { $gte: 1 } },
    { Receiver: me, RequestState: -1 },
  ];
  const now = new Date();
  await player.find('FriendRequest', { $or: answers }, { include: 'Sender,Receiver', order: 'updatedAt' });
  await player.find('FriendRequest', { Receiver: me, RequestState: 0 }, { ...newest(50), include: 'Sender' });
  await player.find('FriendRequest', { Sender: me, RequestState: 0 }, { ...newest(50), include: 'Receiver' });
  await player.find(
    'FriendRequest',
    { Sender: me, Receiver: pointerTo({ id: friendIds[0] }) },
    { include: 'Receiver' },
  );
  await player.find('GiftRequest', { Receiver: me, RequestState: 0 }, { ...newest(50), include: 'Sender' });
  await player.find('NoticeRequest', { ExpiryDate: since(now), AvailableDate: { $lte: encodeDate(now) } }, newest(100));
  await player.find('GMGiftRequest', { ReceiverId: { $regex: `\\Q${player.id}\\E` }, IsClaimed: false });
  await player.find('_User', { objectId: { $in: friendIds } }, { keys });
  await player.find('_User', { FBID: { $in: ['fb1', 'fb2'] }, objectId: { $nin: friendIds } }, { keys });
  await player.find('_User', { objectId: { $ne: player.id } }, { keys, order: '-updatedAt', limit: 100 });
  await player.find('GuildUser', { UserId: { $in: friendIds } });
  await player.find('EventTicket', { UserId: player.id, EventId: 'past' }, { limit: 1 });
}

// Before joining, as the guild screens do for a player without one.
async function lookForGuilds(player, { lastWeekId }) {
  const living = { LeaderId: { $ne: '' } };
  await player.find('GuildUser', { UserId: player.id }, { limit: 1 });
  await player.find('GuildRequest', { UserId: player.id, RequestState: 0 });
  await player.find('GuildInvite', { ReceiverId: player.id, ExpiryDate: since(new Date()) }, newest(100));
  await player.find('GuildLastRanking', { WeekId: lastWeekId }, newest(1));
  await player.find('Guild', { ...living, IsFull: false }, { order: '-LastActiveDate' });
  await player.find('Guild', { ...living, GuildName: { $regex: 'ild123', $options: 'i' } }, { limit: 20 });
}

/**
 * A level won, whose report the game lists in the record's `WinReports` with those it kept, the newest few, and saves
 * whole (`PlayerRecord::AddWinReport`).
 */
async function winAsTheGame(player, wins, counts) {
  const report = guildWinReport(await player.callForJson('requestGameToken'), counts);
  await player.save({ WinReports: [...wins, report].slice(-KEPT_WIN_REPORTS) });
}

/**
 * A level won as the game reported it before the record kept its wins: by a call of its own, enciphered with the
 * guild's key of the settings of that build.
 */
async function winAsTheGameBefore(player, counts) {
  const report = {
    ...(await player.callForJson('requestGameToken')),
    KillCount: 0,
    CoinCount: 0,
    Stamina: 0,
    ...counts,
  };
  await player.call('winGame', { Value: encipher(player.settings.cipher.guild, JSON.stringify(report)) });
}

/**
 * A visit to a guild that the player joins and leaves, winning a level for it with `wins` kept in the record; or,
 * `asBefore`, as the game reported a win before the record kept its wins.
 */
export async function visitGuild(player, GuildId, wins, { asBefore = false } = {}) {
  const week = await player.callForJson('serverweekids');
  await lookForGuilds(player, week);
  await player.call('joinGuild', { GuildId });
  const [guild] = await player.find('Guild', { objectId: GuildId }, { limit: 1 });
  await player.find('GuildUser', { GuildId });
  await player.find('GuildUser', { UserId: { $in: [guild.LeaderId, ...guild.SubLeadIds, ...guild.WarriorIds] } });
  await player.find('GuildRequest', { GuildId, RequestState: 0 }, { include: 'GuildUser' });
  await player.find('GuildInvite', { SenderId: player.id }, newest(100));
  await player.find('GuildNotice', { UserId: player.id }, { order: '-createdAt' });
  await player.call('sendChat', { Message: 'Hello' });
  await player.find('GuildChat', { GuildId }, newest(200));
  const counts = { KillCount: 40, CoinCount: 500, Stamina: 5 };
  await (asBefore ? winAsTheGameBefore(player, counts) : winAsTheGame(player, wins, counts));
  await player.find(
    'GuildReward',
    { GuildId, createdAt: since(new Date(0)), ExpiryDate: since(new Date()) },
    newest(100),
  );
  await player.find('GuildChestTicket', { GuildId, WeekId: week.lastWeekId }, newest(1000));
  await player.find('GuildChestReward', { UserId: player.id, WeekId: week.lastWeekId }, { limit: 1 });
  const ranked = await player.find(
    'Guild',
    { LeaderId: { $ne: '' }, WeekId: week.weekId, TotalScore: { $gt: 0 } },
    { order: '-TotalScore' },
  );
  await player.find('Guild', { objectId: { $in: ranked.slice(0, 20).map(({ objectId }) => objectId) } });
  await player.call('queryMyGuildRanking', { GuildId });
  await player.call('leaveGuild');
}
