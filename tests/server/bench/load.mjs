#!/usr/bin/env node
// The backend's load benchmark. Prints each figure beside its goal, and fails when one is missed.
//
//   node tests/server/bench/load.mjs [--players 100000] [--guilds 2000] [--clients 200] [--seconds 60]

import { randomInt } from 'node:crypto';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { Database } from '../../../server/database/Database.mjs';
import { TestBackend } from '../support/backend.mjs';
import { pointerTo, standIn } from '../support/Client.mjs';
import { winLevel } from '../support/guilds.mjs';
import { playerId, populate, typicalSave } from './population.mjs';

const DEFAULTS = { players: 100_000, guilds: 2000, clients: 200, seconds: 60 };
const LARGE_TABLE_ROWS = 10_000;
const SAVES_COMPARED = 1000;
const SAVE_COST_GOAL = 1.3;
// An idle PostgreSQL connection reports its counters within ten seconds.
const STATISTICS_DELAY = 11_000;

function readSizes() {
  const options = Object.fromEntries(Object.keys(DEFAULTS).map((name) => [name, { type: 'string' }]));
  const { values } = parseArgs({ options });
  return Object.fromEntries(Object.entries(DEFAULTS).map(([name, size]) => [name, Number(values[name] ?? size)]));
}

async function logIn(nobody, name) {
  await nobody.find('_User', { GPID: name }, { limit: 1 });
  const player = await nobody.signUp({ authData: { gpgames: standIn('gpgames', name) } });
  await player.find('_Session', { user: pointerTo(player) });
  await player.call('getUserStatus');
  return player;
}

async function visitFriends(player, friendIds) {
  const me = pointerTo(player);
  const newest = { order: '-createdAt', limit: 50, include: 'Sender' };
  const keys = 'PlayerLevel,PlayerName,EquippedAlien,IsNPC';
  const answers = [
    { Sender: me, RequestState: { $gte: 1 } },
    { Receiver: me, RequestState: -1 },
  ];
  await player.find('FriendRequest', { $or: answers }, { include: 'Sender,Receiver', order: 'updatedAt' });
  await player.find('FriendRequest', { Receiver: me, RequestState: 0 }, newest);
  await player.find('GiftRequest', { Receiver: me, RequestState: 0 }, newest);
  await player.find('GMGiftRequest', { ReceiverId: { $regex: `\\Q${player.id}\\E` }, IsClaimed: false });
  await player.find('_User', { objectId: { $in: friendIds } }, { keys });
  await player.find('_User', { FBID: { $in: ['fb1', 'fb2'] }, objectId: { $nin: friendIds } }, { keys });
  await player.find('_User', { objectId: { $ne: player.id } }, { keys, order: '-updatedAt', limit: 100 });
  await player.find('GuildUser', { UserId: { $in: friendIds } });
}

async function visitGuild(player, GuildId) {
  const living = { LeaderId: { $ne: '' } };
  const { weekId } = await player.callForJson('serverweekids');
  await player.find('Guild', { ...living, IsFull: false }, { order: '-LastActiveDate' });
  await player.find('Guild', { ...living, GuildName: { $regex: 'ild123', $options: 'i' } }, { limit: 20 });
  await player.call('joinGuild', { GuildId });
  await player.find('GuildUser', { GuildId });
  await player.call('sendChat', { Message: 'Hello' });
  await player.find('GuildChat', { GuildId }, { order: '-createdAt', limit: 200 });
  await winLevel(player, { KillCount: 40, CoinCount: 500, Stamina: 5 });
  await player.find('GuildReward', { GuildId }, { order: '-createdAt' });
  await player.find('Guild', { ...living, WeekId: weekId, TotalScore: { $gt: 0 } }, { order: '-TotalScore' });
  await player.call('queryMyGuildRanking', { GuildId });
  await player.call('leaveGuild');
}

async function play(nobody, sizes, guildIds) {
  const end = Date.now() + sizes.seconds * 1000;
  const tally = { visits: 0, errors: [] };
  const visit = async (n) => {
    const player = await logIn(nobody, `client${n}`);
    await player.save({ PlayerName: `Client${n}`, UserVersion: '2.11.2', ...typicalSave(tally.visits) });
    await visitFriends(
      player,
      Array.from({ length: 20 }, () => playerId(randomInt(sizes.players))),
    );
    await visitGuild(player, guildIds[n % guildIds.length]);
    tally.visits += 1;
  };
  const client = async (_, n) => {
    while (Date.now() < end) await visit(n).catch((error) => tally.errors.push(error.message));
  };
  await Promise.all(Array.from({ length: sizes.clients }, client));
  return tally;
}

async function tablesScannedDuring(db, work) {
  await sleep(STATISTICS_DELAY);
  const large = await db.query('SELECT relname FROM pg_stat_user_tables WHERE n_live_tup >= $1', [LARGE_TABLE_ROWS]);
  await db.query('SELECT pg_stat_reset()');
  await work();
  await sleep(STATISTICS_DELAY);
  const scanned = await db.query('SELECT relname FROM pg_stat_user_tables WHERE seq_scan > 0 AND relname = ANY($1)', [
    large.map(({ relname }) => relname),
  ]);
  return scanned.map(({ relname }) => relname);
}

/** The median milliseconds of a save through each client. They take turns, so other load hits them alike. */
async function timeSaves(clients) {
  const times = clients.map(() => []);
  for (let n = 0; n < SAVES_COMPARED * clients.length; n++) {
    const start = performance.now();
    await clients[n % clients.length].save(typicalSave(n));
    times[n % clients.length].push(performance.now() - start);
  }
  return times.map((list) => list.sort((a, b) => a - b)[SAVES_COMPARED / 2]);
}

function report(isMet, figure, goal) {
  console.log(`${isMet ? 'ok    ' : 'MISSED'} ${figure} (goal: ${goal})`);
  if (!isMet) process.exitCode = 1;
}

async function measure(backend, db, sizes) {
  console.log(`Adding ${sizes.players} players and ${sizes.guilds} guilds...`);
  const guildIds = await populate(db, sizes);

  console.log(`Playing with ${sizes.clients} clients for ${sizes.seconds} s...`);
  const scanned = await tablesScannedDuring(db, async () => {
    const { visits, errors } = await play(backend.nobody, sizes, guildIds);
    report(errors.length === 0, [`${errors.length} errors in ${visits} visits`, ...new Set(errors)].join('; '), 'none');
  });
  report(scanned.length === 0, `large tables scanned whole: ${scanned.join(', ') || 'none'}`, 'none');

  const barePort = await backend.addProcess([backend.home], fileURLToPath(new URL('bareServer.mjs', import.meta.url)));
  const player = await backend.nobody.newPlayer('Saver');
  const [ours, bare] = await timeSaves([player.via(await backend.addProcess()), player.via(barePort)]);
  const figure = `a save takes ${ours.toFixed(2)} ms, ${(ours / bare).toFixed(2)} times as long as without cloud code`;
  report(ours / bare <= SAVE_COST_GOAL, figure, `at most ${SAVE_COST_GOAL}`);
}

const sizes = readSizes();
const backend = await TestBackend.start();
const db = Database.connect(backend.settings.databaseUrl, console.error);
try {
  await measure(backend, db, sizes);
} finally {
  await db.close();
  await backend.stop();
}
