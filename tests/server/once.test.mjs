// A write that reaches the server twice under one request id, as the transport repeats a request whose connection
// closed before the answer, is carried out once; the repeat is refused as a duplicate.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { REQUEST_ID_LENGTH } from '../../server/host/requestIds.mjs';
import { TestBackend } from './support/backend.mjs';
import { refused } from './support/Client.mjs';
import { cloudRegistry } from './support/cloudRegistry.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;

const DUPLICATE_REQUEST = 159;
const EventId = 'once';
await master.create('EventData', { EventId, Data: JSON.stringify({ m_ticketReqList: [5] }) });
await master.create('ZONE_EVENT', { EventId, LevelIndex: 0, Data: '{"m_ticketPoint":5}' });
await backend.operate(['event', '--id', EventId, '--days', '3']);

/** Sends one request twice under one id: the first answer, and the refusal of the second. */
async function sendTwice(client, method, path, body, { atOnce = false } = {}) {
  const headers = { 'X-Parse-Request-Id': crypto.randomUUID() };
  const send = () => client.send(method, path, body, headers).catch((error) => error);
  const [first, second] = atOnce ? await Promise.all([send(), send()]) : [await send(), await send()];
  return { first, second };
}

const isDuplicate = (answer) => answer?.code === DUPLICATE_REQUEST;

test('every cloud function and every kind of write refuses its repeat, one after the other or at once', async () => {
  const player = await nobody.newPlayer('Ann');
  const writes = [
    ...cloudRegistry().functions.map((name) => ['POST', `functions/${name}`, {}]),
    ['PUT', `users/${player.id}`, { Gold: 7 }],
    ['POST', 'classes/FriendRequest', {}],
    ['POST', 'batch', { requests: [{ method: 'PUT', path: `/parse/users/${player.id}`, body: { Gem: 3 } }] }],
    ['POST', 'installations', { installationId: crypto.randomUUID(), deviceType: 'android' }],
  ];
  for (const [method, path, body] of writes) {
    for (const atOnce of [false, true]) {
      const { first, second } = await sendTwice(player, method, path, body, { atOnce });
      // At once, either may be the one carried out.
      assert.equal([first, second].filter(isDuplicate).length, 1, `${method} ${path}${atOnce ? ' at once' : ''}`);
    }
  }
});

test('what adds to a count or a list adds once', async () => {
  const player = await nobody.newPlayer('Bob', { CardInventory: [] });
  const card = { __op: 'Add', objects: ['1;2;3;4'] };
  const { GameToken } = await player.callForJson('requestLevelToken');
  const won = { Id: 'won-once', GameToken, EventId, LevelIndex: 0, TicketCount: 3, SpeedBonus: false };
  const win = { WinReports: { __op: 'Add', objects: [won] } };

  const cardsAfter = async (...request) => {
    await sendTwice(player, ...request);
    return (await player.record()).CardInventory;
  };
  assert.deepEqual(await cardsAfter('PUT', `users/${player.id}`, { CardInventory: card }), ['1;2;3;4']);
  const batched = { requests: [{ method: 'PUT', path: `/parse/users/${player.id}`, body: { CardInventory: card } }] };
  assert.deepEqual(await cardsAfter('POST', 'batch', batched), ['1;2;3;4', '1;2;3;4']);
  await sendTwice(player, 'PUT', `users/${player.id}`, win);
  const [ticket] = await player.find('EventTicket', { UserId: player.id, EventId });
  assert.equal(ticket.TicketPoint, 3);
});

test('a new id is a new write, and the ids seen are purged by the upkeep once they expire', async () => {
  const player = await nobody.newPlayer('Cyd');
  for (const Gold of [1, 2])
    await player.send('PUT', `users/${player.id}`, { Gold }, { 'X-Parse-Request-Id': `gold-${Gold}` });
  assert.equal((await player.record()).Gold, 2);

  const seen = async () =>
    (await master.find('_Idempotency', { reqId: { $in: ['long-gone', 'recent'] } })).map(({ reqId }) => reqId);
  const expiring = (days) => ({ __type: 'Date', iso: new Date(Date.now() + days * 86_400_000).toISOString() });
  await master.create('_Idempotency', { reqId: 'long-gone', expire: expiring(-1) });
  await master.create('_Idempotency', { reqId: 'recent', expire: expiring(1) });
  await master.send('POST', 'jobs/upkeep', {});
  for (let tries = 0; (await seen()).length > 1 && tries < 50; tries++) await sleep(100);
  assert.deepEqual(await seen(), ['recent']);
  await refused(player.send('PUT', `users/${player.id}`, {}, { 'X-Parse-Request-Id': 'recent' }), DUPLICATE_REQUEST);
});

test("a request id longer than the game's is refused before it is stored, alone and for a batch", async () => {
  const player = await nobody.newPlayer('Dee');
  const id = 'x'.repeat(REQUEST_ID_LENGTH + 1);
  const save = { method: 'PUT', path: `/parse/users/${player.id}`, body: { Gold: 3 } };
  for (const [method, path, body] of [
    ['PUT', `users/${player.id}`, save.body],
    ['POST', 'functions/requestLevelToken', {}],
    ['POST', 'batch', { requests: [save] }],
  ]) {
    await refused(player.send(method, path, body, { 'X-Parse-Request-Id': id }), 107);
  }
  assert.deepEqual(await master.find('_Idempotency', { reqId: id }), []);
  assert.notEqual((await player.record()).Gold, 3);
  await player.send('PUT', `users/${player.id}`, save.body, { 'X-Parse-Request-Id': id.slice(1) });
  assert.equal((await player.record()).Gold, 3, 'an id of the bound is taken');
});
