// What one caller can read of other players: as a stranger without a session, as any player, as a friend, and as a
// fellow member of a guild. Each class of the schema, and each of its columns, has its row in the tables below.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { LOGIN_COLUMNS, PLAYER_COLUMNS } from '../../server/database/schema.mjs';
import { TestBackend } from './support/backend.mjs';
import { PROVIDERS, pointerTo, standIn } from './support/Client.mjs';
import { between } from './support/friends.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;

// Any refusal will do, but not a crash.
const blocked = (request, what) => assert.rejects(request, ({ code }) => code > 100 && code !== 500, what);
const ALWAYS = ['objectId', 'createdAt', 'updatedAt', 'ACL', '__type', 'className'];
const columnsOf = (row) =>
  Object.keys(row)
    .filter((key) => !ALWAYS.includes(key))
    .sort();

const sample = {
  String: 'x',
  Number: 1,
  Array: ['x'],
  Object: { x: 1 },
  Date: { __type: 'Date', iso: '2031-01-01T00:00:00.000Z' },
};
const loginColumns = Object.values(LOGIN_COLUMNS);

/** A player whose record has a value in every column, and every outside login the record shows. */
async function fullPlayer(name) {
  const logins = Object.fromEntries(PROVIDERS.map((provider) => [provider, standIn(provider, `${name}-${provider}`)]));
  const player = await nobody.signUp({ authData: { facebook: logins.facebook } });
  await player.save({ authData: logins });
  const columns = Object.entries(PLAYER_COLUMNS).filter(
    ([column, { type }]) => sample[type] && !loginColumns.includes(column),
  );
  await player.save({
    ...Object.fromEntries(columns.map(([column, { type }]) => [column, sample[type]])),
    PlayerName: name,
  });
  return player;
}

const victim = await fullPlayer('Victim');
const [stranger, friend] = await nobody.newPlayers('Stranger', 'Friend');
await friend.save({ FriendIds: [victim.id] });
await victim.save({ FriendIds: [friend.id] });

// What the screens show of another player: friend rows, the guild member screen, the account found by a login.
const PROFILE = ['AliensLevel', 'AliensStar', 'DataDict', 'EquippedAlien', 'PlayerLevel', 'PlayerName'];
const SEEN_BY_PLAYERS = [...PROFILE, 'TotalPlayTime', 'TotalSessionDict', 'VIPExpiryDate', 'VIPLevel'].sort();

test('a stranger finds no player but by a login, and then sees the id alone', async () => {
  await blocked(nobody.get('_User', victim.id));
  await blocked(nobody.find('_User', { objectId: victim.id }));
  await blocked(nobody.send('GET', `users/${victim.id}`));
  for (const column of loginColumns) {
    const provider = Object.keys(LOGIN_COLUMNS).find((name) => LOGIN_COLUMNS[name] === column);
    const found = await nobody.find('_User', { [column]: `Victim-${provider}` });
    assert.deepEqual(
      found.map(({ objectId }) => objectId),
      [victim.id],
      column,
    );
    assert.deepEqual(found.map(columnsOf), [[]], column);
    assert.deepEqual(await nobody.find('_User', { [column]: `Nobody-${provider}` }), [], column);
  }
  const counted = (id) => nobody.query('_User', { 'authData.gpgames.id': id }, { count: 1, limit: 0 });
  assert.deepEqual([(await counted('Victim-gpgames')).count, (await counted('other')).count], [1, 0]);
});

test('a player sees the profile of another, however they reach it, and never their logins', async () => {
  await stranger.create('FriendRequest', between(stranger, victim));
  const { SEND_SPIRITS_COUNT } = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data);
  const Item = JSON.stringify({ ItemType: 6, Value: SEND_SPIRITS_COUNT, Tag: -1 });
  await victim.create('GiftRequest', { ...between(victim, stranger), Item });
  const roads = {
    get: () => stranger.get('_User', victim.id),
    'users route': () => stranger.send('GET', `users/${victim.id}`),
    'friend code': async () => (await stranger.find('_User', { objectId: victim.id }))[0],
    'friend list': async () => (await friend.find('_User', { objectId: { $in: [victim.id] } }))[0],
    'login lookup': async () => (await stranger.find('_User', { GPID: 'Victim-gpgames' }))[0],
    'included receiver': async () =>
      (await stranger.find('FriendRequest', { Receiver: pointerTo(victim) }, { include: 'Receiver' }))[0].Receiver,
    'included sender': async () =>
      (await stranger.find('GiftRequest', { Sender: pointerTo(victim) }, { include: 'Sender' }))[0].Sender,
    suggestions: async () =>
      (await stranger.find('_User', { objectId: { $ne: stranger.id } }, { order: '-updatedAt', limit: 100 })).find(
        ({ objectId }) => objectId === victim.id,
      ),
  };
  for (const [road, read] of Object.entries(roads)) {
    const seen = await read();
    assert.equal(seen.objectId, victim.id, road);
    assert.deepEqual(columnsOf(seen), SEEN_BY_PLAYERS, road);
  }
});

test('the Facebook friends who play are found by their ids, and show only the ids that were asked for', async () => {
  const asked = { FBID: { $in: ['Victim-facebook', 'someone'] }, objectId: { $nin: [stranger.id] } };
  const found = await stranger.find('_User', asked, { limit: 50 });
  assert.deepEqual(
    found.map((user) => [user.objectId, user.FBID, columnsOf(user).length]),
    [[victim.id, 'Victim-facebook', SEEN_BY_PLAYERS.length + 1]],
  );
  const excluded = { ...asked, objectId: { $nin: [victim.id] } };
  assert.deepEqual(await stranger.find('_User', excluded), []);
  assert.deepEqual(await stranger.find('_User', { FBID: { $in: [] } }), []);
  assert.equal((await stranger.get('_User', victim.id)).FBID, undefined);
});

test('nobody lists the players, pages through them or searches what they may not see', async () => {
  const manyIds = Array.from({ length: 101 }, (_, i) => `id${i}`);
  const probes = [
    [{}],
    [{}, { limit: 1000 }],
    [{}, { count: 1, limit: 0 }],
    [{ objectId: { $ne: stranger.id } }, { order: '-updatedAt', limit: 100, skip: 100 }],
    [{ objectId: { $ne: stranger.id } }, { order: '-updatedAt', limit: 1000 }],
    [{ objectId: { $ne: stranger.id } }, { order: 'updatedAt', limit: 100 }],
    [{ objectId: { $ne: stranger.id } }, { order: '-updatedAt', limit: 100, count: 1 }],
    [
      { objectId: { $ne: stranger.id }, updatedAt: { $lt: { __type: 'Date', iso: '2031-01-01T00:00:00Z' } } },
      { order: '-updatedAt' },
    ],
    [{ objectId: { $gt: '' } }],
    [{ objectId: { $in: manyIds } }],
    [{ objectId: { $nin: [victim.id] } }],
    [{ PlayerName: 'Victim' }],
    [{ PlayerName: { $regex: '^V' } }],
    [{ PlayerLevel: { $gte: 0 } }],
    [{ FBID: { $exists: true } }],
    [{ FBID: { $regex: '.' } }],
    [{ FBID: { $in: manyIds } }],
    [{ GPID: { $gt: '' } }],
    [{ GPID: '' }],
    [{ GPID: 'Victim-gpgames', PlayerLevel: 1 }],
    [{ $or: [{ objectId: victim.id }, { PlayerName: 'Victim' }] }],
    [{ 'authData.gpgames.id': { $regex: '.' } }, { count: 1 }],
    [{ 'authData.gpgames.id': 'Victim-gpgames' }],
    [{}, { order: 'FBID' }],
  ];
  for (const caller of [nobody, stranger]) {
    for (const probe of probes) await blocked(caller.find('_User', ...probe), JSON.stringify(probe));
    await blocked(caller.send('GET', `users?${new URLSearchParams({ where: '{}', limit: 1000 })}`));
  }
});
