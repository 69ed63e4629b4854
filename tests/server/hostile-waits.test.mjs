// Waits on the database: however it is held up, a request is answered or refused as busy in time, the process goes
// on answering the others, and a process told to stop ends within seconds without losing a write it acknowledged.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Database } from '../../server/database/Database.mjs';
import { readSettings, writeSettings } from '../../server/host/settings.mjs';
import { CLI, launch, makeHome, removeHome, TestBackend } from './support/backend.mjs';
import { cloudRegistry } from './support/cloudRegistry.mjs';
import { AVATAR, PUBLIC, foundGuild } from './support/guilds.mjs';
import { refused } from './support/Client.mjs';
import { holdingLock as lockHeld, restartUnderWaitingSessions } from './support/locks.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, settings } = backend;
const port = await backend.addProcess();

// The game gives up on a request after 20 s; the server must answer well before.
const IN_TIME = 12_000;
const AT_ONCE = 20;

/**
 * Sends a request as the game does, to the second process unless `to` names another port, and returns its status and
 * Retry-After, or `unanswered` after `IN_TIME`.
 */
async function ask(player, method, path, body, to = port) {
  const headers = { 'X-Parse-Application-Id': settings.appId, 'X-Parse-Client-Key': settings.clientKey };
  if (player?.token) headers['X-Parse-Session-Token'] = player.token;
  const url = path === '/mirthvane' ? `http://127.0.0.1:${to}${path}` : `http://127.0.0.1:${to}/parse/${path}`;
  try {
    const response = await fetch(url, {
      method,
      headers,
      body: body && JSON.stringify(body),
      signal: AbortSignal.timeout(IN_TIME),
    });
    const text = await response.text();
    return { status: response.status, retryAfter: response.headers.get('Retry-After'), text };
  } catch (error) {
    return { status: error.name === 'TimeoutError' ? 'unanswered' : `cut: ${error.cause?.code ?? error.message}` };
  }
}

// What every player does: a cloud function, a save of the record, and the status document.
const everyday = (player, to = port) => [
  ask(player, 'POST', 'functions/serverdate', {}, to),
  ask(player, 'PUT', `classes/_User/${player.id}`, { Gold: 1 }, to),
  ask(undefined, 'GET', '/mirthvane', undefined, to),
];

/** Each answer is the request's own, or a refusal as busy that says when to try again: never an internal error. */
function assertAnsweredOrBusy(answers, what) {
  for (const { status, retryAfter, text } of answers) {
    assert.ok(typeof status === 'number', `${what}: ${status}`);
    assert.ok(status < 500 || (status === 503 && Number(retryAfter) > 0), `${what}: ${status} ${text}`);
    assert.doesNotMatch(text, /Internal server error|transaction's work/i, what);
  }
}

const assertAllAnswered = async (player, what, to = port) => {
  const answers = await Promise.all(everyday(player, to));
  assert.deepEqual(
    answers.map(({ status }) => status),
    [200, 200, 200],
    `${what}: ${answers.map(({ text }) => text)}`,
  );
};

const members = await nobody.newPlayers('Lead', 'Member1', 'Member2', 'Member3');
const GuildId = await foundGuild(...members);
const outsider = await nobody.newPlayer('Outsider');
const range = (length) => Array.from({ length }, (_, i) => i);

// The parameters that the functions take, for a member of a guild; a function reads those it needs.
const params = (player, { guildId, lead, member }) => ({
  UserId: player.id,
  GuildId: guildId,
  LeaderId: lead.id,
  GuildName: `Guild ${player.id}`,
  GuildDesc: 'Hi',
  Avatar: AVATAR,
  GuildType: PUBLIC,
  Message: 'Hello',
  RequestId: member.id,
  CardIndex: 0,
  TotalScore: 1,
  guid: crypto.randomUUID(),
});

const byTrigger = {
  beforeSave: (player, className, to) => ask(player, 'POST', `classes/${className}`, {}, to),
  beforeDelete: (player, className, to) => ask(player, 'DELETE', `classes/${className}/none`, undefined, to),
  beforeFind: (player, className, to) => ask(player, 'GET', `classes/${className}?limit=1`, undefined, to),
  afterFind: (player, className, to) => ask(player, 'GET', `classes/${className}?limit=1`, undefined, to),
};

test('every cloud function and trigger, each called many times at once, is answered, and the process goes on', async () => {
  const { functions, triggers } = cloudRegistry();
  // The first process takes any number of connections from one address.
  const { port: first } = settings;
  for (const name of functions) {
    // By the members of a guild of their own, and by a player without one.
    const players = await nobody.newPlayers('Lead', 'Member1', 'Member2', 'Member3');
    const guild = { guildId: await foundGuild(...players), lead: players[0], member: players[1] };
    const callers = [...players, outsider];
    const calls = range(AT_ONCE).map((i) => callers[i % callers.length]);
    const answers = calls.map((caller) => ask(caller, 'POST', `functions/${name}`, params(caller, guild), first));
    assertAnsweredOrBusy(await Promise.all(answers), name);
    await assertAllAnswered(outsider, `after ${name}`, first);
  }
  const finds = triggers.flatMap(({ kind, className }) =>
    range(AT_ONCE).map((i) => byTrigger[kind](i % 2 ? outsider : members[0], className, first)),
  );
  assertAnsweredOrBusy(await Promise.all(finds), 'triggers');
  await assertAllAnswered(outsider, 'after the triggers', first);
});

const holdingLock = (statements) => lockHeld(settings.databaseUrl, statements);

/** Holds every connection that the database will still give, as a client that leaks them would. */
async function holdingEveryConnection() {
  const releases = [];
  try {
    for (;;) releases.push(await holdingLock([]));
  } catch {
    // The database is full.
  }
  return () => Promise.all(releases.map((release) => release()));
}

// A process may end while its siblings are looked through.
const parentOf = (pid) => {
  try {
    return Number(/^PPid:\s+(\d+)$/m.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
  } catch {
    return undefined;
  }
};
const childrenOf = (pid) =>
  readdirSync('/proc')
    .filter((entry) => /^\d+$/.test(entry) && parentOf(entry) === pid)
    .map(Number);

function stallDatabase() {
  const processes = [backend.postmaster(), ...childrenOf(backend.postmaster())];
  for (const pid of processes) process.kill(pid, 'SIGSTOP');
  return async () => {
    for (const pid of processes) process.kill(pid, 'SIGCONT');
  };
}

const FAULTS = {
  "a guild's row held by another transaction": () =>
    holdingLock([['SELECT * FROM "Guild" WHERE "objectId" = $1 FOR UPDATE', [GuildId]]]),
  'the table of players locked': () => holdingLock([['LOCK TABLE "_User"']]),
  'the database stalled': stallDatabase,
  "the database's connections all taken": holdingEveryConnection,
};

test('a held lock, a full or a stalled database leave no request without an answer, nor the others waiting', async () => {
  for (const [fault, start] of Object.entries(FAULTS)) {
    const release = await start();
    try {
      // Ten members wait for their guild, each holding a connection of the pool, while the others carry on.
      const waiting = Array.from({ length: 10 }, (_, i) =>
        ask(members[i % members.length], 'POST', 'functions/sendChat', { Message: 'Anyone?' }),
      );
      await sleep(200);
      const others = Array.from({ length: 10 }, () => everyday(outsider)).flat();
      assertAnsweredOrBusy(await Promise.all([...waiting, ...others]), fault);
    } finally {
      await release();
    }
    await assertAllAnswered(outsider, `after ${fault}`);
  }
});

/** Resolves once the database holds the request id, that is, once Parse Server has taken the write. */
async function idStored(reqId) {
  const db = Database.connect(settings.databaseUrl, () => {}, { connections: 1, waits: {} });
  try {
    while ((await db.query('SELECT 1 FROM "_Idempotency" WHERE "reqId" = $1', [reqId])).length === 0) await sleep(20);
  } finally {
    await db.close();
  }
}

/** A process of its own, which the write is sent to, stopped once the write waits. */
async function stoppingProcess() {
  const stopping = await launch(['serve', '--home', backend.home, '--port', '0']);
  return { port: Number(/Listening on .*:(\d+)/.exec(stopping.output)[1]), during: () => stopping.stop() };
}

// Each way that a write whose id was stored may end busy: it goes to `port`, and `during` runs once the id is stored and
// the write waits for its row, and resolves once the write may be sent again.
const ENDS_BUSY = {
  'its row held past the wait for a lock': async () => ({ port, during: async () => {} }),
  'the database restarting under it': async () => ({
    port,
    during: async () => {
      // A fast shutdown ends the sessions one by one: where it ended the lock's holder first, the waiting write would go
      // in before its own session ended. The sessions waiting for a lock are ended first, as the shutdown ends them.
      await restartUnderWaitingSessions(settings.databaseUrl, backend.postmaster());
    },
  }),
  'its process stopping under it': stoppingProcess,
};

// Each kind of write: the row that it waits for, and the write, sent by `send(to, headers)`.
const WRITES = {
  'a save': async () => {
    const player = await nobody.newPlayer('Retrier');
    return {
      row: ['SELECT 1 FROM "_User" WHERE "objectId" = $1 FOR UPDATE', [player.id]],
      send: (to, headers) => player.via(to).send('PUT', `classes/_User/${player.id}`, { Gold: 9 }, headers),
    };
  },
  'a cloud function': async () => {
    const [lead, member] = await nobody.newPlayers('RetryLead', 'RetryMember');
    const GuildId = await foundGuild(lead, member);
    return {
      row: ['SELECT 1 FROM "Guild" WHERE "objectId" = $1 FOR UPDATE', [GuildId]],
      send: (to, headers) => member.via(to).send('POST', 'functions/sendChat', { GuildId, Message: 'Again?' }, headers),
    };
  },
};

test('a write refused as busy keeps no trace of its id, so that another process takes it again', async () => {
  for (const [way, ending] of Object.entries(ENDS_BUSY)) {
    for (const [kind, make] of Object.entries(WRITES)) {
      const what = `${kind}, ${way}`;
      const { port: to, during } = await ending();
      const { row, send } = await make();
      const release = await holdingLock([row]);
      const headers = { 'X-Parse-Request-Id': crypto.randomUUID() };
      const first = send(to, headers).catch((error) => error);
      await idStored(headers['X-Parse-Request-Id']);
      await during();
      assert.equal((await first).status, 503, what);
      await release().catch(() => {});
      // As a proxy sends it on to the next process, or the game again a moment later.
      await send(settings.port, headers);
      await refused(send(settings.port, headers), 159, `${what}: a write that went in is taken once`);
    }
  }
});

test('a process that stops while it forgets the id of a write refused as busy answers it once the id is gone', async () => {
  const { port: to, during: stop } = await stoppingProcess();
  const { row, send } = await WRITES['a save']();
  const releaseRow = await holdingLock([row]);
  const headers = { 'X-Parse-Request-Id': crypto.randomUUID() };
  const first = send(to, headers).catch((error) => error);
  await idStored(headers['X-Parse-Request-Id']);
  // The id's row is held too, past the stop's cut, as a database that restarts under the forgetting holds it up.
  const idRow = 'SELECT 1 FROM "_Idempotency" WHERE "reqId" = $1 FOR UPDATE';
  const releaseId = await holdingLock([[idRow, [headers['X-Parse-Request-Id']]]]);
  const stopped = stop();
  await sleep(9_000);
  await Promise.all([releaseRow(), releaseId()]);
  const answer = await first;
  await stopped;

  assert.equal(answer.status, 503, `answered ${answer.status ?? answer.cause?.code ?? answer.message}`);
  await send(settings.port, headers);
  await refused(send(settings.port, headers), 159, 'a write that went in is taken once');
});

test('a transaction that asks the pool for a connection is refused, where transactions are checked', async (t) => {
  const db = Database.connect(settings.databaseUrl, () => {}, { checksTransactions: true });
  t.after(() => db.close());
  await assert.rejects(
    db.transaction(() => db.query('SELECT 1')),
    /used the pool/,
  );
  assert.deepEqual(await db.transaction((tx) => tx.query('SELECT 1 AS one')), [{ one: 1 }]);
});

test('a process told to stop under load ends within seconds, answers what was under way and keeps what it acknowledged', async () => {
  const stopping = await launch(['serve', '--home', backend.home, '--port', '0']);
  const stoppingPort = Number(/Listening on .*:(\d+)/.exec(stopping.output)[1]);
  const players = await nobody.newPlayers(...range(10).map((i) => `Saver${i}`));
  const acknowledged = new Map();
  const cut = [];
  let signalledAt = Infinity;
  const keepSaving = async (player) => {
    for (let gold = 1; ; gold++) {
      const sentAt = Date.now();
      const answer = await player
        .via(stoppingPort)
        .save({ Gold: gold })
        .then(
          () => 'saved',
          (error) => error.status ?? error.cause?.code ?? error.message,
        );
      if (answer === 'saved') acknowledged.set(player.id, gold);
      else if (typeof answer !== 'number' && sentAt < signalledAt - 50) cut.push(answer);
      if (answer !== 'saved') return;
    }
  };
  const saving = players.map(keepSaving);
  await sleep(1000);
  // Half the players' rows are held a while, so that their saves are under way as the stop begins.
  const held = players.slice(0, 5).map(({ id }) => id);
  const release = await holdingLock([['SELECT 1 FROM "_User" WHERE "objectId" = ANY($1) FOR UPDATE', [held]]]);
  await sleep(300);
  signalledAt = Date.now();
  stopping.child.kill('SIGTERM');
  await Promise.race([stopping.closed, sleep(4000)]);
  await release();
  await stopping.closed;
  const took = Date.now() - signalledAt;
  await Promise.all(saving);

  assert.ok(took < 8000, `the stop took ${took} ms`);
  assert.deepEqual(cut, [], 'requests under way were cut');
  for (const player of players) {
    assert.ok((await player.record()).Gold >= (acknowledged.get(player.id) ?? 0), 'an acknowledged save was lost');
  }
});

test('serve will not start on a database without room for its connections, and says what to change', async (t) => {
  const home = makeHome();
  t.after(() => removeHome(home));
  writeSettings(home, { ...readSettings(backend.home), databasePools: { cloudCode: 60, parseServer: 60 } });
  await assert.rejects(
    launch(['serve', '--home', home, '--port', '0'], CLI),
    /room for \d+ more connections .* may hold 122: lower databasePools in backend.json, raise max_connections/,
  );
});

test('(last, since the database forgets) while the database restarts, requests are refused as busy, and answered again once it is back', async () => {
  process.kill(backend.postmaster(), 'SIGKILL');
  const during = await Promise.all(everyday(outsider));
  assertAnsweredOrBusy(during, 'during the restart');
  assert.ok(
    during.some(({ status }) => status === 503),
    during.map(({ status }) => status),
  );
  const deadline = Date.now() + 20_000;
  while ((await Promise.all(everyday(outsider))).some(({ status }) => status !== 200) && Date.now() < deadline) {
    await sleep(200);
  }
  // A throw-away database forgets its sessions in a crash.
  await assertAllAnswered(await nobody.newPlayer('Returner'), 'after the restart');
});
