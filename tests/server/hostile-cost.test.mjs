// What one player may cost the others: no query that would hold a database connection for long runs, however it is
// sent (alone, many at once, from many addresses, inside a batch), and one caller's many requests wait behind each
// other, not in front of another player's.

import assert from 'node:assert/strict';
import { request } from 'node:http';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { databasePools } from '../../server/host/databaseRoom.mjs';
import { FAIR_SHARE, processRoom } from '../../server/host/fairShare.mjs';
import { SEARCH_SHARE, searchTurns } from '../../server/host/queryCost.mjs';
import { QUERY_LISTS } from '../../server/host/queryForm.mjs';
import { PATTERN_BOUNDS } from '../../server/host/queryPattern.mjs';
import { MAX_BATCH_LENGTH } from '../../server/host/requestGuard.mjs';
import { TestBackend } from './support/backend.mjs';
import { foundGuild, guildDetails } from './support/guilds.mjs';
import { heaviestOwnSave } from './support/heavyRecord.mjs';
import { mostWaitingAtOnce } from './support/locks.mjs';
import { BACKTRACKED_TEXT, BACKTRACKING, queryRequest, slowQueryForms } from './support/slowQueries.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody } = backend;

const [player, founder, bystander] = await nobody.newPlayers('Prober', 'Founder', 'Bystander');
await player.save({ DataDict: { k: BACKTRACKED_TEXT } });
const GuildId = await foundGuild(founder);
await founder.call('editGuild', guildDetails({ GuildId, GuildDesc: BACKTRACKED_TEXT }));

const many = (count, make) => Array.from({ length: count }, (_, i) => make(i));
const SLOW_FORMS = [
  ...slowQueryForms(player.id, { values: QUERY_LISTS.values, pattern: PATTERN_BOUNDS.length }).map((form) => [
    player,
    ...form,
  ]),
  // A founder's own guild, by its id.
  [founder, 'Guild', { objectId: GuildId, GuildDesc: { $regex: BACKTRACKING } }],
  // The chat of the founder's guild, whose lines grow with its members' pace, filtered by what no index holds.
  [founder, 'GuildChat', { GuildId, Message: 'nothing' }],
  [founder, 'GuildChat', { GuildId, PlayerName: { $ne: 'Founder' } }],
  // A stranger's read of the chat, whose every line the database would walk for none that the stranger may read.
  [player, 'GuildChat', { GuildId }],
  [player, 'GuildChat', { UserId: founder.id }],
];

/** Sends the player's request from another loopback address, as a player elsewhere would. */
function sendFrom(localAddress, caller, { path, body }) {
  const { port, appId, clientKey } = backend.settings;
  const text = JSON.stringify(body);
  const headers = {
    'X-Parse-Application-Id': appId,
    'X-Parse-Client-Key': clientKey,
    ...(caller.token && { 'X-Parse-Session-Token': caller.token }),
    'Content-Type': 'application/json',
    'Content-Length': Buffer.byteLength(text),
  };
  return new Promise((resolve, reject) => {
    const sent = request({ host: '127.0.0.1', port, path: `/parse/${path}`, method: 'POST', headers, localAddress });
    sent.on('response', (answer) => {
      let data = '';
      answer
        .on('data', (chunk) => (data += chunk))
        .on('end', () =>
          resolve({ status: answer.statusCode, retryAfter: answer.headers['retry-after'], ...JSON.parse(data) }),
        );
    });
    sent.on('error', reject);
    sent.end(text);
  });
}

const send = (caller, { path, body }) => asSent(caller.send('POST', path, body));
const asSent = (promise) =>
  promise.then(
    (answer) => ({ status: 200, ...answer }),
    ({ status, code, message }) => ({ status, code, error: message }),
  );

const batched = (caller, className, where, length) =>
  asSent(
    caller.send('POST', 'batch', {
      requests: many(length, () => ({
        method: 'GET',
        path: `/parse/${queryRequest(className, where).path}`,
        body: { where },
      })),
    }),
  );

// What the database's bound of a player's statement answers (host/databaseAdapter.mjs).
const STOPPED = /^The query ran for the \d+ ms that one may run/;

// Each way of sending a form: the answers it got.
const DELIVERIES = {
  alone: (caller, className, where) => [send(caller, queryRequest(className, where))],
  '30 at once': (caller, className, where) => many(30, () => send(caller, queryRequest(className, where))),
  'three each from ten addresses': (caller, className, where) =>
    many(30, (i) => sendFrom(`127.0.0.${2 + (i % 10)}`, caller, queryRequest(className, where))),
  'alone in a batch': (caller, className, where) => [batched(caller, className, where, 1)],
  'in a full batch': (caller, className, where) => [batched(caller, className, where, MAX_BATCH_LENGTH)],
};

test('no slow form of a query runs, however it is sent, and a bystander saves all along', async () => {
  let saving = true;
  const saves = (async () => {
    let failures = 0;
    for (let n = 0; saving; n++) await bystander.save({ Gold: n }).catch(() => failures++);
    return failures;
  })();
  const failures = [];
  for (const [caller, className, where] of SLOW_FORMS) {
    for (const [delivery, deliver] of Object.entries(DELIVERIES)) {
      const answers = await Promise.all(deliver(caller, className, where));
      // Refused as costing too much before it runs, not stopped at the bound of a statement once it has held its
      // connection that long; or, fifty in a batch, as a body of too many values.
      const tooLarge = delivery === 'in a full batch' ? 413 : undefined;
      const isJudged = ({ status, code, error }) => status === 400 && code === 102 && !STOPPED.test(error);
      const wrong = answers.filter((answer) => !isJudged(answer) && answer.status !== tooLarge);
      if (wrong.length > 0)
        failures.push(
          `${className} ${JSON.stringify(where).slice(0, 80)} ${delivery}: ${JSON.stringify(wrong[0]).slice(0, 100)}`,
        );
    }
  }
  saving = false;
  assert.deepEqual(failures, []);
  assert.equal(await saves, 0, "the bystander's saves all went in");
});

test("one player's many requests wait in their own queue: past it they are refused 429, and others are answered", async () => {
  // Each reads one small table, so that the answers of a batch stay well within their bound.
  const read = { method: 'GET', path: '/parse/classes/GameData', body: { where: { FileName: 'exp_data' } } };
  const batch = () => player.send('POST', 'batch', { requests: many(MAX_BATCH_LENGTH, () => read) });
  const [first, second, bystanderAnswer] = await Promise.all([
    batch(),
    batch(),
    sleep(5).then(() => bystander.find('GameData', {})),
  ]);
  const answers = [...first, ...second];
  const refused = answers.filter(({ error }) => error);
  assert.ok(answers.length - refused.length >= MAX_BATCH_LENGTH, 'a whole batch was answered');
  for (const { error } of refused)
    assert.deepEqual([error.code, error.error], [100, 'Too many requests at once. Try again in a moment.']);
  assert.ok(Array.isArray(bystanderAnswer));
  // The queue empties: the next batch is answered whole.
  assert.ok((await batch()).every(({ success }) => success));
  // Nor does a batch hold one connection from its first request to its last, in a transaction.
  const saves = many(2, () => ({ method: 'PUT', path: `/parse/users/${player.id}`, body: { Gold: 5 } }));
  await assert.rejects(player.send('POST', 'batch', { transaction: true, requests: saves }), { status: 400 });
});

test("a player's requests past their queue are refused 429 in JSON, saying when to try again", async () => {
  const read = queryRequest('GameData', { FileName: 'exp_data' });
  // From a few addresses, each within its connections, under one session: the player's share binds.
  const count = FAIR_SHARE.player + FAIR_SHARE.waiting + 10;
  let answers;
  await mostWaitingAtOnce(backend.settings.databaseUrl, 'GameData', async () => {
    answers = await Promise.all(many(count, (i) => sendFrom(`127.0.2.${1 + (i % 4)}`, player, read)));
  });
  const refused = answers.filter(({ status }) => status === 429);
  assert.ok(refused.length >= count - FAIR_SHARE.player - FAIR_SHARE.waiting, `${refused.length} refused`);
  for (const { retryAfter, code, error } of refused) {
    assert.deepEqual([retryAfter, code, error], ['1', 100, 'Too many requests at once. Try again in a moment.']);
  }
});

// The game's own search by name, of two letters that no name holds: it reads every guild and answers none.
const SEARCH = { LeaderId: { $ne: '' }, GuildName: { $regex: 'zq', $options: 'i' } };
const searchesOf = (count, where) => ({
  requests: many(count, () => ({ method: 'GET', path: '/parse/classes/Guild', body: { where, limit: 100 } })),
});
const searches = (count) => searchesOf(count, SEARCH);

test("searches that may read the guilds whole hold a few of the pool's connections together, whoever sends them", async () => {
  const searchers = await nobody.newPlayers(...many(10, (i) => `Searcher${i}`));
  const fromTen = (sendOne) => Promise.all(searchers.map((searcher, i) => sendOne(searcher, `127.0.0.${2 + i}`)));
  const deliveries = {
    'three each from ten addresses': () =>
      fromTen((searcher, from) => Promise.all(many(3, () => sendFrom(from, searcher, queryRequest('Guild', SEARCH))))),
    'a batch each from ten addresses': () =>
      fromTen((searcher, from) => sendFrom(from, searcher, { path: 'batch', body: searches(10) })),
  };
  const turns = searchTurns(databasePools(backend.settings).parseServer);
  let saving = true;
  const saves = (async () => {
    const failures = [];
    for (let n = 0; saving; n++) await bystander.save({ Gold: n }).catch(({ status }) => failures.push(status));
    return failures;
  })();
  for (const [delivery, send] of Object.entries(deliveries)) {
    const most = await mostWaitingAtOnce(backend.settings.databaseUrl, 'Guild', send);
    assert.ok(most >= 1 && most <= turns, `${delivery}: ${most} at once, of ${turns}`);
  }
  saving = false;
  assert.deepEqual(await saves, [], "the bystander's saves were all answered");
  // The turns are all given back: each searcher's next search is answered.
  const answers = await fromTen((searcher, from) => sendFrom(from, searcher, queryRequest('Guild', SEARCH)));
  assert.deepEqual(
    answers.map(({ status, results }) => [status, results?.length]),
    many(10, () => [200, 0]),
  );
});

/** Sends the player's request and goes away once it has had a moment to reach the database. */
function giveUp(caller, { path, body }) {
  const { port, appId, clientKey } = backend.settings;
  const headers = {
    'X-Parse-Application-Id': appId,
    'X-Parse-Client-Key': clientKey,
    'X-Parse-Session-Token': caller.token,
    'Content-Type': 'application/json',
  };
  const sent = request({ host: '127.0.0.1', port, path: `/parse/${path}`, method: 'POST', headers, agent: false });
  sent.on('error', () => {});
  sent.end(JSON.stringify(body));
  return sleep(150).then(() => sent.destroy());
}

test('a request given up while it runs holds its turns until its work ends, on every road', async () => {
  const [quitter] = await nobody.newPlayers('Quitter');
  const roads = [
    ['a read by id', 'Guild', { path: `classes/Guild/${GuildId}`, body: { _method: 'GET' } }, FAIR_SHARE.player],
    ['a search', 'Guild', queryRequest('Guild', SEARCH), SEARCH_SHARE.player],
    ['a batch of reads', 'Guild', { path: 'batch', body: searchesOf(5, { objectId: GuildId }) }, FAIR_SHARE.player],
    ['a cloud function', 'GuildLastRanking', { path: 'functions/serverweekids', body: {} }, FAIR_SHARE.player],
  ];
  const found = [];
  for (const [road, table, sent, share] of roads) {
    let sending = true;
    const quitting = () =>
      Promise.all(
        many(6, async () => {
          while (sending) await giveUp(quitter, sent);
        }),
      );
    const most = await mostWaitingAtOnce(backend.settings.databaseUrl, table, () => {
      const loops = quitting();
      return sleep(1400).then(() => ((sending = false), loops));
    });
    found.push([road, most >= 1 && most <= share ? 'within its share' : `${most} at once, of ${share}`]);
  }
  assert.deepEqual(
    found,
    roads.map(([road]) => [road, 'within its share']),
  );
  // Every turn came back once the work ended: the next request is answered.
  assert.ok(Array.isArray(await quitter.find('Guild', { objectId: GuildId })));
});

test("many addresses' cheap requests hold no more than the process's room, and a player's save keeps a place in it", async () => {
  const { turns, reserve } = processRoom(databasePools(backend.settings));
  const answered = [];
  const flood = many(80, (i) => ({ from: `127.0.1.${1 + (i % 40)}` }));
  const most = await mostWaitingAtOnce(backend.settings.databaseUrl, 'GameData', async () => {
    const reads = flood.map(({ from }) =>
      sendFrom(from, {}, queryRequest('GameData', {})).then(() => answered.push('a read')),
    );
    await sleep(300);
    await bystander.save({ Gold: 1 });
    answered.push('the save');
    await Promise.all(reads);
  });
  assert.ok(most >= 1 && most <= turns - reserve, `${most} at once, of ${turns - reserve}`);
  assert.equal(answered[0], 'the save', 'the save was answered while the reads all waited');
});

test('a turn weighs what its request carries: heavy saves from many callers run one at a time, beside light ones', async () => {
  const savers = await nobody.newPlayers(...many(3, (i) => `Heavy${i}`));
  const heavy = heaviestOwnSave();
  const rows = [[`SELECT 1 FROM "_User" WHERE "objectId" = ANY($1) FOR UPDATE`, [savers.map(({ id }) => id)]]];
  const answered = [];
  const most = await mostWaitingAtOnce(
    backend.settings.databaseUrl,
    '_User',
    async () => {
      const saves = savers.map((saver, i) =>
        sendFrom(`127.0.2.${1 + i}`, saver, { path: `users/${saver.id}`, body: { _method: 'PUT', ...heavy } }),
      );
      await sleep(300);
      await bystander.save({ Gold: 2 });
      answered.push('the light save');
      for (const { status } of await Promise.all(saves)) answered.push(status);
    },
    rows,
  );
  assert.equal(most, 1, 'heavy saves waiting at once');
  assert.equal(answered[0], 'the light save');
});
