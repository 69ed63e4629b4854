// What a hostile client tries with raw requests, as another player and as nobody.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { CLASSES } from '../../server/database/schema.mjs';
import { TestBackend } from './support/backend.mjs';
import { pointerTo, refused, standIn } from './support/Client.mjs';
import { between } from './support/friends.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;

const victim = await nobody.signUp({ username: 'victim@example.org', password: 'pw' });
await victim.save({
  PlayerName: 'Victim',
  Gem: 5,
  AliensStar: { alien_1: 1 },
  authData: { siwa: standIn('siwa', 'v') },
});
const thief = await nobody.newPlayer('Thief');
const attackers = [thief, nobody];

// Any refusal will do, but not a crash.
const blocked = (request, what) => assert.rejects(request, ({ code }) => code > 100 && code !== 500, what);

test("another's record cannot be changed", async () => {
  const before = await master.get('_User', victim.id);
  for (const attacker of attackers) {
    const changes = [{ Gem: 0 }, { password: 'mine' }, { authData: { google: standIn('google', 'thief') } }];
    for (const change of changes) await blocked(attacker.update('_User', victim.id, change));
    await blocked(attacker.remove('_User', victim.id));
    await blocked(attacker.signUp({ objectId: victim.id, username: 'other@example.org', password: 'pw' }));
    await blocked(attacker.send('POST', 'loginAs', { userId: victim.id }));
    const requests = [{ method: 'PUT', path: `/parse/users/${victim.id}`, body: { Gem: 0 } }];
    assert.ok((await attacker.send('POST', 'batch', { requests }))[0].error);
  }
  assert.deepEqual(await master.get('_User', victim.id), before);
});

test('a player cannot give their own record an unproven login or a new column', async () => {
  const changes = [
    { 'authData.facebook': { id: 'someone' } },
    { 'authData.facebook.id': 'someone' },
    { authData: { facebook: { id: 'someone' } } },
    { authData: { github: { id: 'someone' } } },
    { _auth_data_facebook: { id: 'someone' } },
    { Invented: 1 },
  ];
  for (const change of changes) await assert.rejects(thief.save(change), JSON.stringify(change));
  await blocked(nobody.signUp({ username: 'sly@example.org', password: 'pw', ...changes[0] }));
  await blocked(nobody.signUp({ username: 'sly@example.org', password: 'pw', _auth_data_facebook: { id: 'someone' } }));
  assert.deepEqual(Object.keys((await thief.record()).authData), ['anonymous']);
});

test('a record can neither pose as the built-in friend nor be opened to others', async () => {
  await thief.save({ IsNPC: true, ACL: { '*': { write: true } } });
  assert.equal((await victim.get('_User', thief.id)).IsNPC, undefined);
  await blocked(victim.update('_User', thief.id, { Gem: 0 }));
});

test('others see the profile only, however they ask', async () => {
  const always = ['objectId', 'createdAt', 'updatedAt', 'ACL', 'PlayerName', 'APPLEID'];
  const keysOf = (user) => Object.keys(user).filter((key) => !['__type', 'className', ...always].includes(key));
  await blocked(nobody.get('_User', victim.id));
  assert.deepEqual(keysOf(await thief.get('_User', victim.id)), ['AliensStar']);

  await thief.create('FriendRequest', between(thief, victim));
  const [{ Receiver }] = await thief.find('FriendRequest', { Sender: pointerTo(thief) }, { include: 'Receiver' });
  assert.deepEqual(keysOf(Receiver), ['AliensStar']);
});

test('addresses, login data and sessions cannot be searched', async () => {
  const anonymousId = { 'authData.anonymous.id': { $regex: '^[0-9a-f]' } };
  const probes = [
    [{ username: { $regex: '^v' } }],
    [{ $or: [{ username: 'victim@example.org' }, { PlayerName: 'x' }] }],
    [{}, { order: 'username' }],
    [anonymousId],
    [{ $and: [anonymousId] }],
    [{ 'authData.anonymous.id': { $gt: '8' } }],
    [{}, { order: 'authData.anonymous.id' }],
    [{ objectId: { $select: { query: { className: '_User', where: anonymousId }, key: 'objectId' } } }],
    [{ _perishable_token: { $regex: '.' } }],
  ];
  for (const attacker of attackers) {
    for (const probe of probes) await blocked(attacker.find('_User', ...probe), JSON.stringify(probe));
  }
  await blocked(thief.find('FriendRequest', { Receiver: { $inQuery: { className: '_User', where: anonymousId } } }));

  assert.deepEqual(await thief.find('_Session', { user: pointerTo(victim) }), []);
  await blocked(nobody.find('_Session'));
  const { objectId } = await victim.send('GET', 'sessions/me');
  await blocked(thief.get('_Session', objectId));
  await blocked(thief.remove('_Session', objectId));
});

test('players create rows in no class but the few meant for it', async () => {
  const open = ['_User', '_Installation', 'FriendRequest', 'GiftRequest', 'GuildInvite'];
  const closed = [...Object.keys(CLASSES).filter((name) => !open.includes(name) && name !== '_Session'), 'Invented'];
  for (const attacker of attackers) {
    for (const className of closed) await blocked(attacker.create(className, {}), className);
  }
});

test('content is read by anyone and changed by nobody', async () => {
  for (const className of ['GameData', 'ZONE_0', 'ZONE_DAILY', 'ZONE_EVENT', 'EventData']) {
    const id = await master.create(className, { Data: '{}' });
    assert.equal((await nobody.get(className, id)).Data, '{}');
    for (const attacker of attackers) {
      await refused(attacker.update(className, id, { Data: '[]' }), 119);
      await refused(attacker.remove(className, id), 119);
    }
  }
});

test('nobody makes themselves staff or operator', async () => {
  const [role] = await master.find('_Role', { name: 'staff' });
  const users = { __op: 'AddRelation', objects: [pointerTo(thief)] };
  for (const attacker of attackers) {
    await blocked(attacker.update('_Role', role.objectId, { users }));
    await blocked(attacker.find('BannedUser'));
    await blocked(attacker.send('PUT', 'config', { params: { IsClosed: true } }));
    await blocked(attacker.send('POST', 'schemas/Invented', {}));
    await blocked(attacker.send('POST', 'jobs/upkeep', {}));
    await blocked(attacker.send('POST', 'files/a.txt', 'text'));
    await blocked(attacker.call('createDummyGuild'));
  }
});
