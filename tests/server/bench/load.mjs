#!/usr/bin/env node
// The backend's load benchmark. Prints each figure beside its goal, and fails when one is missed.
//
//   node tests/server/bench/load.mjs [--players 100000] [--guilds 2000] [--clients 200] [--seconds 60] [--tree DIR]
//                                   [--as-before]
//
// `--tree` runs the server and its upkeep of another checkout (with its packages installed), the build before a change,
// under this checkout's clients and fill. `--as-before` has the clients speak as the game did before the record kept
// its wins, for such a tree: a win reported by a call of its own, the timed save's counters whole under an id of its
// device and number alone; all else they send is the same.

import { randomInt, randomUUID } from 'node:crypto';
import { setTimeout as sleep } from 'node:timers/promises';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { Database, MAINTENANCE_WAITS } from '../../../server/database/Database.mjs';
import { TestBackend } from '../support/backend.mjs';
import { playerId, populate, typicalChanges, typicalSave } from './population.mjs';
import { logIn, visitFriends, visitGuild } from './visits.mjs';

const DEFAULTS = { players: 100_000, guilds: 2000, clients: 200, seconds: 60 };
const LARGE_TABLE_ROWS = 10_000;
const SAVES_COMPARED = 1000;
const SAVE_COST_GOAL = 1.3;
const BARE_DATABASE = 'bare';
// An idle PostgreSQL connection reports its counters within ten seconds.
const STATISTICS_DELAY = 11_000;

/** The sizes, and the server with its upkeep (`cli`, `runJobs`) of this checkout or of `--tree`. */
async function readOptions() {
  const options = {
    ...Object.fromEntries([...Object.keys(DEFAULTS), 'tree'].map((name) => [name, { type: 'string' }])),
    'as-before': { type: 'boolean' },
  };
  const { values } = parseArgs({ options });
  const sizes = Object.fromEntries(
    Object.entries(DEFAULTS).map(([name, size]) => [name, Number(values[name] ?? size)]),
  );
  const tree = resolve(values.tree ?? fileURLToPath(new URL('../../..', import.meta.url)));
  const { runJobs } = await import(pathToFileURL(join(tree, 'server/cloud/jobs.mjs')));
  const server = { cli: join(tree, 'server/cli.mjs'), runJobs };
  return { sizes, tree, server, asBefore: values['as-before'] === true };
}

// Every request of a client goes through fetch, so this counts them all.
const requests = { sent: 0 };
const send = globalThis.fetch;
globalThis.fetch = (...args) => {
  requests.sent += 1;
  return send(...args);
};

async function play(nobody, { sizes, asBefore }, guildIds) {
  const end = Date.now() + sizes.seconds * 1000;
  const tally = { visits: 0, errors: [] };
  const visit = async (n) => {
    const { player, wins } = await logIn(nobody, `client${n}`);
    await player.save({ PlayerName: `Client${n}`, UserVersion: '2.11.2', ...typicalSave(tally.visits) });
    await visitFriends(
      player,
      Array.from({ length: 20 }, () => playerId(randomInt(sizes.players))),
    );
    await visitGuild(player, guildIds[n % guildIds.length], wins, { asBefore });
    tally.visits += 1;
  };
  const client = async (_, n) => {
    while (Date.now() < end) await visit(n).catch((error) => tally.errors.push(error.message));
  };
  const [start, sentBefore] = [performance.now(), requests.sent];
  await Promise.all(Array.from({ length: sizes.clients }, client));
  return { ...tally, perSecond: ((requests.sent - sentBefore) * 1000) / (performance.now() - start) };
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
  return { large: large.length, names: scanned.map(({ relname }) => relname) };
}

/**
 * The n-th timed save of client `i` as the game sends it: its changes with the id of its device, its run and its
 * number in the run; or, `asBefore`, its values whole with the id of its device and its number alone.
 */
const timedSave = (i, n, asBefore) =>
  asBefore
    ? { ...typicalSave(n), RecordSave: `bench${i}:${n}` }
    : { ...typicalChanges(n), RecordSave: `bench${i}:run:${n}` };

/**
 * The median milliseconds of a save through each client, each on the record version of the last answer. They take
 * turns, so other load hits them alike.
 */
async function timeSaves(clients, asBefore) {
  const times = clients.map(() => []);
  const versions = clients.map(() => undefined);
  for (let n = 0; n < SAVES_COMPARED * clients.length; n++) {
    const i = n % clients.length;
    const condition = { RecordBase: versions[i], RecordVersion: { __op: 'Increment', amount: 1 } };
    const start = performance.now();
    ({ RecordVersion: versions[i] } = await clients[i].save({ ...timedSave(i, n, asBefore), ...condition }));
    times[i].push(performance.now() - start);
  }
  return times.map((list) => list.sort((a, b) => a - b)[SAVES_COMPARED / 2]);
}

// Laid out as the game's own benchmark prints its figures.
function report(what, figure, goal, details = []) {
  const isMet = figure <= goal;
  console.log(
    `${what.padEnd(62)}${figure.toFixed(2).padStart(9)}     goal: at most ${goal}${isMet ? '' : '   MISSED'}`,
  );
  for (const line of details) console.log(`    ${line}`);
  if (!isMet) process.exitCode = 1;
}

async function playWithUpkeep(backend, db, options, guildIds) {
  const upkeepErrors = [];
  const upkeep = sleep(options.sizes.seconds * 500).then(() =>
    options.server.runJobs(db, (_, message) => upkeepErrors.push(message)),
  );
  const tally = await play(backend.nobody, options, guildIds);
  await upkeep;
  return { ...tally, errors: [...tally.errors, ...upkeepErrors] };
}

/** Clients of one player on our server and of another on a bare one, which has a database of its own. */
async function saversOnBoth(backend, db, cli) {
  await db.query(`CREATE DATABASE ${BARE_DATABASE}`);
  const bareUrl = new URL(backend.settings.databaseUrl);
  bareUrl.pathname = `/${BARE_DATABASE}`;
  const bareScript = fileURLToPath(new URL('bareServer.mjs', import.meta.url));
  const barePort = await backend.addProcess([backend.home, bareUrl.href], bareScript);
  const bare = await backend.nobody.via(barePort).signUp({ username: 'saver', password: randomUUID() });
  const ours = await backend.nobody.newPlayer('Saver');
  // The bare server adds each column at its first save.
  await bare.save({ PlayerName: 'Saver', UserVersion: '2.11.2', ...typicalSave(0) });
  return [ours.via(await backend.addProcess(undefined, cli)), bare];
}

// The fill writes thousands of rows a statement and vacuums the tables, as the operator's jobs do, so it waits as long
// as theirs, on connections of its own that take VACUUM outside a transaction.
async function fill(backend, sizes) {
  const patient = Database.connect(backend.settings.databaseUrl, console.error, { waits: MAINTENANCE_WAITS });
  try {
    return await populate(patient, sizes);
  } finally {
    await patient.close();
  }
}

async function measure(backend, db, options) {
  const { sizes, server, asBefore } = options;
  console.log(`Adding ${sizes.players} players and ${sizes.guilds} guilds...`);
  const guildIds = await fill(backend, sizes);

  console.log(`Playing with ${sizes.clients} clients for ${sizes.seconds} s...`);
  let tally;
  const scanned = await tablesScannedDuring(
    db,
    async () => (tally = await playWithUpkeep(backend, db, options, guildIds)),
  );
  const pace = `${tally.visits} visits, ${Math.round(tally.perSecond)} requests a second`;
  report(`errors of ${sizes.clients} clients (${pace})`, tally.errors.length, 0, [...new Set(tally.errors)]);
  report(`large tables scanned whole (of ${scanned.large})`, scanned.names.length, 0, scanned.names);

  const [ours, bare] = await timeSaves(await saversOnBoth(backend, db, server.cli), asBefore);
  report(`a save (${ours.toFixed(2)} ms), over the same without our cloud code`, ours / bare, SAVE_COST_GOAL);
}

const options = await readOptions();
console.log(
  `The server of ${options.tree}${options.asBefore ? ', its clients as the game before the record kept its wins' : ''}`,
);
const backend = await TestBackend.start({ asPlayed: true, script: options.server.cli });
const db = Database.connect(backend.settings.databaseUrl, console.error);
try {
  await measure(backend, db, options);
} finally {
  await db.close();
  await backend.stop();
}
