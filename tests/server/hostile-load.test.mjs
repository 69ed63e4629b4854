// One hostile client against one server process: bodies that are cheap to send and dear to read, many bodies at
// once, slow clients, many connections and long batches. Each is refused or cut off, and other players are answered.

import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, test } from 'node:test';
import { gzipSync } from 'node:zlib';
import { BODIES_UNDER_WAY, BYTES_PER_VALUE } from '../../server/host/bodyBudget.mjs';
import { CONNECTION_LIMITS } from '../../server/host/connections.mjs';
import { FAIR_SHARE } from '../../server/host/fairShare.mjs';
import { BODY_LIMITS } from '../../server/host/jsonBody.mjs';
import { QUERY_LIMITS } from '../../server/host/queryGuard.mjs';
import { MAX_BATCH_LENGTH } from '../../server/host/requestGuard.mjs';
import { TestBackend } from './support/backend.mjs';
import { pointerTo } from './support/Client.mjs';
import { PLAYER_COLUMNS } from '../../server/database/schema.mjs';
import { mostWaitingAtOnce } from './support/locks.mjs';
import { openConnection, requestHead, sendFrom as send, statusOf, trickle } from './support/rawHttp.mjs';

const backend = await TestBackend.start({ limits: true });
after(() => backend.stop());
const { nobody, settings } = backend;
const { port, appId, clientKey } = settings;
const player = await nobody.newPlayer('Bystander');

const range = (count) => Array.from({ length: count }, (_, i) => i);
const ATTACKER = '127.0.0.2';

// The root value and its one member take two of the values; the list holds the rest.
const listBody = (items) => `{"p":[${items.join(',')}]}`;
const withValues = (values, item) => listBody(Array(values - 2).fill(item));
const withMembers = (values) => `{${range(values - 1).map((i) => `"k${i}":0`)}}`;

const outcome = (request) =>
  request.then(
    () => ({ status: 200, message: undefined }),
    ({ status, message }) => ({ status, message }),
  );

test('a body is refused past its bound of values, levels or bytes, and is taken at the bound, however it is made', async () => {
  const { values, depth, bytes } = BODY_LIMITS;
  const shapes = [
    ['empty objects', (count) => withValues(count, '{}')],
    ['empty lists', (count) => withValues(count, '[]')],
    ['numbers', (count) => withValues(count, '0')],
    ['texts with signs of JSON in them', (count) => withValues(count, '"],{\\"[,"')],
    ['members', withMembers],
  ];
  const cases = [
    ...shapes.flatMap(([shape, make]) => [
      [`${values} values of ${shape}`, make(values), 200],
      [`${values + 1} values of ${shape}`, make(values + 1), 413, 'The request holds too many values.'],
    ]),
    [`${depth} levels`, `{"p":${'['.repeat(depth - 1)}${']'.repeat(depth - 1)}}`, 200],
    [`${depth + 1} levels`, `{"p":${'['.repeat(depth)}${']'.repeat(depth)}}`, 400, 'The request is nested too deeply.'],
    [`${bytes} bytes`, `{"p":"${'x'.repeat(bytes - 8)}"}`, 200],
    [`${bytes + 1} bytes`, `{"p":"${'x'.repeat(bytes - 7)}"}`, 413, 'The request body is too large.'],
    // More than the address's share of bodies under way is still too large, not a wait for room.
    [`${3 * bytes} bytes`, `{"p":"${'x'.repeat(3 * bytes - 8)}"}`, 413, 'The request body is too large.'],
  ];
  for (const [what, body, status, message] of cases) {
    const answer = await outcome(nobody.send('POST', 'functions/serverdate', body));
    assert.deepEqual(answer, { status, message }, what);
    if (status === 413) {
      const zipped = await outcome(
        nobody.send('POST', 'functions/serverdate', gzipSync(body), {
          'Content-Type': 'application/json',
          'Content-Encoding': 'gzip',
        }),
      );
      assert.deepEqual(zipped, answer, `${what}, compressed`);
    }
  }
});

test('what could hide the values of a body is refused too', async () => {
  const tooMany = withValues(BODY_LIMITS.values + 1, '0');
  const where = JSON.stringify({ Gem: { $in: Array(BODY_LIMITS.values).fill(0) } });
  const cases = [
    [
      'another character set',
      () => send('POST', 'functions/serverdate', Buffer.from('{}', 'utf16le'), 'utf-16le'),
      415,
    ],
    // Bytes that are no UTF-8, which would be read with their signs replaced, named as UTF-8 or with no character set.
    ...['utf-8', undefined].map((charset) => [
      `Latin-1 as ${charset ?? 'no character set'}`,
      () => send('POST', 'functions/serverdate', Buffer.from('{"Name":"Andrés"}', 'latin1'), charset),
      415,
    ]),
    [
      'a batch',
      () =>
        nobody.send('POST', 'batch', {
          requests: [{ method: 'POST', path: '/parse/functions/serverdate', body: JSON.parse(tooMany) }],
        }),
      413,
    ],
    ['a query sent as text', () => player.send('POST', 'classes/_User', { _method: 'GET', where }), 400],
  ];
  function send(method, path, body, charset) {
    return nobody.send(method, path, body, {
      'Content-Type': charset ? `application/json; charset=${charset}` : 'application/json',
    });
  }
  for (const [what, request, status] of cases) assert.equal((await outcome(request())).status, status, what);
});

// Bodies a little short of the largest, so that the shares keep a remainder that tells one body from another.
const HELD = BODY_LIMITS.bytes - 1000;

/** Sends the head of a request with a body of HELD bytes and a byte of it, and keeps the rest back. */
function holdBody(from) {
  const socket = openConnection(port, from);
  socket.write(`${requestHead({ path: 'functions/serverdate', length: HELD, appId, clientKey })}{`);
  return socket;
}

const answeredWithin = async (socket, ms) => {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline && !statusOf(socket.answer())) await sleep(20);
  return statusOf(socket.answer());
};

test('the bodies under way are held to a share for each address and one for the process, by bytes and by values', async () => {
  const { perAddress, total } = BODIES_UNDER_WAY;
  const busy = { status: 503, message: 'The server is busy. Try again in a moment.' };
  const held = range(Math.floor(perAddress / HELD)).map(() => holdBody(ATTACKER));
  await sleep(1000);
  const past = holdBody(ATTACKER);
  assert.equal(await answeredWithin(past, 2000), 503, 'one address past its share');
  assert.match(past.answer(), /Retry-After: 1[\s\S]*The server is busy\. Try again in a moment\./);
  const closed = await Promise.race([past.ended, sleep(2000).then(() => false)]);
  assert.ok(closed, 'the connection is closed rather than the body read');

  // What is left of the address's share takes a body of few values, but not one as short that holds many.
  const left = perAddress - held.length * HELD;
  const sendFrom = (from, body) => send(from, { port, path: 'functions/serverdate', body, appId, clientKey });
  const dense = withValues(Math.ceil(left / BYTES_PER_VALUE) + 1, '0');
  const light = `{"p":"${'x'.repeat(Buffer.byteLength(dense))}"}`;
  assert.deepEqual(await sendFrom(ATTACKER, dense), busy, 'many values');
  assert.equal((await sendFrom(ATTACKER, light)).status, 200, 'few values');
  await player.save({ Gold: 1 });
  assert.ok(
    held.every((socket) => !statusOf(socket.answer())),
    'the bodies within the share are still read',
  );

  // Bodies that only say how long they will be hold their addresses' shares, but nothing of the process's: many
  // addresses that each declare their share and trickle it take nobody else's.
  const others = range(Math.floor(total / HELD) - held.length).map((i) => `127.0.1.${1 + Math.floor(i / held.length)}`);
  held.push(...others.map(holdBody));
  await sleep(1000);
  const fresh = '127.0.2.1';
  const heavier = `{"p":"${'x'.repeat(64 * 1024)}"}`;
  assert.equal((await sendFrom(fresh, heavier)).status, 200, 'past bodies that are only declared');

  // What has arrived of them fills the process's share: a body from an address that holds less takes the place of one
  // of theirs still arriving, which is answered busy, and the others are still read.
  await Promise.all(held.map((socket) => new Promise((resolve) => socket.write('x'.repeat(HELD - 2), resolve))));
  await sleep(1000);
  assert.equal((await sendFrom(fresh, heavier)).status, 200, 'in the place of a body of an address that holds more');
  assert.equal(held.filter((socket) => statusOf(socket.answer()) === 503).length, 1, 'one body cut off');
  assert.match(
    held.find((socket) => statusOf(socket.answer())).answer(),
    /The server is busy\. Try again in a moment\./,
  );
  assert.ok(await nobody.find('GameData', {}, { limit: 1 }), 'a request without a body is answered');
  await player.save({ Gold: 2 });
  assert.equal(held.filter((socket) => statusOf(socket.answer())).length, 1, 'the other bodies are still read');

  for (const socket of [...held, past]) socket.destroy();
  await sleep(500);
  await player.save({ Gold: 3 });
  assert.equal((await player.record()).Gold, 3);
});

test('a client that sends its request slowly is cut off, told so in JSON, and a new request is answered meanwhile', async () => {
  const { headersTimeout, requestTimeout, connectionsCheckingInterval } = CONNECTION_LIMITS.http;
  const head = requestHead({ path: 'functions/serverdate', length: 100, appId, clientKey });
  const cases = [
    ['its head', '', head, headersTimeout],
    ['its body', head, '{}'.padEnd(100), requestTimeout],
  ];
  const cutOff = cases.map(async ([what, atOnce, slowly, timeout]) => {
    const socket = openConnection(port, ATTACKER);
    const opened = Date.now();
    socket.write(atOnce);
    trickle(socket, slowly, 1000);
    await socket.ended;
    const lasted = Date.now() - opened;
    assert.ok(
      lasted >= timeout - 1000 && lasted <= timeout + connectionsCheckingInterval + 3000,
      `${what}: ${lasted} ms`,
    );
    // Told so as every refusal is, in JSON with a code.
    const answer = socket.answer();
    assert.equal(statusOf(answer), 408, `${what}: ${answer}`);
    assert.ok(Number.isInteger(JSON.parse(answer.slice(answer.indexOf('\r\n\r\n'))).code), `${what}: ${answer}`);
  });
  for (let i = 0; i < 5; i++) {
    const started = Date.now();
    await nobody.call('serverdate');
    assert.ok(Date.now() - started < 1000);
    await sleep(1000);
  }
  await Promise.all(cutOff);
});

test('one address holds no more than its share of connections, and a new request is answered', async () => {
  const { perAddress } = CONNECTION_LIMITS;
  const sockets = range(perAddress * 3).map(() => openConnection(port, ATTACKER));
  await Promise.all(sockets.map(({ opened }) => opened));
  const stillOpen = () => sockets.filter(({ isClosed }) => !isClosed()).length;
  for (let waited = 0; stillOpen() > perAddress && waited < 3000; waited += 100) await sleep(100);
  await sleep(200);
  assert.equal(stillOpen(), perAddress);
  const started = Date.now();
  await nobody.call('serverdate');
  assert.ok(Date.now() - started < 1000);
  for (const socket of sockets) socket.destroy();
});

test('a batch holds at most its bound of requests, and a longer one is refused however its path is spelt', async () => {
  const saves = (length, Gold) =>
    range(length).map(() => ({ method: 'PUT', path: `/parse/users/${player.id}`, body: { Gold } }));
  const answers = await player.send('POST', 'batch', { requests: saves(MAX_BATCH_LENGTH, 7) });
  assert.equal(answers.filter(({ success }) => success).length, MAX_BATCH_LENGTH);
  const refusal = { status: 400, message: `A batch holds at most ${MAX_BATCH_LENGTH} requests.` };
  for (const path of ['batch', 'batch/', 'BATCH', 'Batch/']) {
    for (const length of [MAX_BATCH_LENGTH + 1, 1000]) {
      const answer = await outcome(player.send('POST', path, { requests: saves(length, 8) }));
      assert.deepEqual(answer, refusal, `${path} ${length}`);
    }
  }
  assert.equal((await player.record()).Gold, 7);
});

test('a query names a bounded number of includes, each a bounded chain, and nests its alternatives to a bound', async () => {
  const { includeCount, includeDepth, queryDepth } = QUERY_LIMITS;
  const mine = { Sender: pointerTo(player) };
  const chain = (depth) =>
    range(depth)
      .map(() => 'Sender')
      .join('.');
  const paths = (count) =>
    range(count)
      .map((i) => `Column${i}`)
      .join(',');
  const nested = (depth) => (depth === 0 ? mine : { $or: [nested(depth - 1)] });
  // Parse Server includes the path that each key passes through, and counts each step of every path included.
  const objects = Object.keys(PLAYER_COLUMNS).filter((name) => PLAYER_COLUMNS[name].type === 'Object');
  const keysInto = (count) => ({
    keys: objects
      .slice(0, count)
      .map((name) => `Sender.${name}.x`)
      .join(','),
  });
  // An include follows the schema's pointer columns (queryForm.mjs), none of which leads on to another: so the game's
  // own includes are the longest chain and the most includes that a query can name.
  const cases = [
    ["the game's own", { $or: [mine, { Receiver: pointerTo(player) }] }, { include: 'Sender,Receiver' }, 200],
    [`a chain of ${includeDepth}`, mine, { include: chain(includeDepth) }, 400],
    [`a chain of ${includeDepth + 1}`, mine, { include: chain(includeDepth + 1) }, 400],
    [`${includeCount + 1} includes`, mine, { include: paths(includeCount + 1) }, 400],
    ['a thousand includes', mine, { include: paths(1000) }, 400],
    [`keys that pass through ${includeCount} paths`, mine, keysInto(includeCount - 1), 200],
    [`keys that pass through ${includeCount + 1} paths`, mine, keysInto(includeCount), 400],
    ['a key that passes through a chain too long', mine, { keys: `Sender.DataDict.x.y` }, 400],
    [`alternatives ${queryDepth} deep`, nested(queryDepth), { include: 'Sender' }, 200],
    [`alternatives ${queryDepth + 1} deep`, nested(queryDepth + 1), { include: 'Sender' }, 400],
  ];
  // Parse Server warns of its own refusals of these on the standard output, past the backend's log.
  const printed = backend.output.length;
  for (const [what, where, options, status] of cases) {
    const answer = await outcome(player.query('FriendRequest', where, options));
    assert.equal(answer.status, status, `${what}: ${answer.message}`);
  }
  assert.equal(backend.output.slice(printed), '', 'a refused query has nothing printed');
});

test('a batch holds no batch, which would carry its requests past the bound and the checks', async () => {
  const save = (Gold) => ({ method: 'PUT', path: `/parse/users/${player.id}`, body: { Gold } });
  const inner = (length, Gold) => ({
    method: 'POST',
    path: '/parse/batch',
    body: { requests: range(length).map(() => save(Gold)) },
  });
  const refusal = { status: 400, message: 'A batch holds no batch.' };
  await player.send('POST', 'batch', { requests: [save(5)] });
  for (const spelling of ['/parse/batch', '/parse/BATCH/', '/parse//batch']) {
    for (const length of [1, MAX_BATCH_LENGTH + 1]) {
      const nested = { ...inner(length, 9), path: spelling };
      const answer = await outcome(player.send('POST', 'batch', { requests: [save(6), nested] }));
      assert.deepEqual(answer, refusal, `${spelling} ${length}`);
    }
  }
  assert.equal((await player.record()).Gold, 5);
});

test("a batch's requests take the turns of whoever sends it: its player's and its address's, the narrower", async () => {
  const [first, second] = await nobody.newPlayers('Batcher', 'Housemate');
  // Each reads one small table, so that the answers of a batch stay well within their bound.
  const read = { method: 'GET', path: '/parse/classes/GameData', body: { where: { FileName: 'exp_data' } } };
  const batch = (caller, length = 20) => caller.send('POST', 'batch', { requests: range(length).map(() => read) });
  const cases = [
    ['a batch without a session', () => batch(nobody)],
    ["two players' batches from one address", () => Promise.all([batch(first), batch(second)])],
    ["one player's two batches", () => Promise.all([batch(first), batch(first)])],
  ];
  for (const [what, send] of cases) {
    const most = await mostWaitingAtOnce(settings.databaseUrl, 'GameData', send);
    assert.ok(most >= 1 && most <= FAIR_SHARE.address, `${what}: ${most} at once`);
  }
  // A batch gives its own turn back while its requests take theirs: two at once of one player are answered whole.
  const answers = (await Promise.all([batch(first), batch(first)])).flat();
  assert.equal(answers.filter(({ success }) => success).length, answers.length);
});
