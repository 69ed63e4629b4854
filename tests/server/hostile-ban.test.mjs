// Every road that writes for a player meets the same checks: a ban holds on each of them and follows the player into
// the account they merge into, and a merge meets the record's own checks.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { isOpenToBanned } from '../../server/cloud/policy.mjs';
import { access, Database, WATCH_NAME } from '../../server/database/Database.mjs';
import { CLASSES, STAFF_ROLE } from '../../server/database/schema.mjs';
import { decipher } from '../../server/shared/cipher.mjs';
import { TestBackend } from './support/backend.mjs';
import { refused, standIn } from './support/Client.mjs';
import { cloudRegistry } from './support/cloudRegistry.mjs';
import { ClientAt, spellings } from './support/spellings.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;

const BANNED = 'ERR_INVALID_PERMISSION';
const REFUSED_LOGIN = 'A login cannot change the logins of an account.';
const ban = (player) => backend.operate(['ban', '--player', player.id]);
const lift = (player) => backend.operate(['ban', '--player', player.id, '--lift']);
const statusOf = async (player) => decipher(backend.settings.cipher.account, await player.call('getUserStatus'));
const batch = (player, ...requests) => player.send('POST', 'batch', { requests });

const FUNCTIONS = cloudRegistry().functions;
// What a banned player still does, so that the game can tell them of the ban.
const STILL_OPEN = FUNCTIONS.filter(isOpenToBanned);

// Every write that the schema lets a player make, as [method, path].
function playerWrites(ids) {
  const letsPlayers = (who) => who?.['*'] || who?.requiresAuthentication;
  return Object.entries(CLASSES).flatMap(([className, { permissions = {} }]) => {
    const path = `classes/${className}`;
    const id = ids[className] ?? 'someone';
    return [
      letsPlayers(permissions.create) && ['POST', path, {}],
      letsPlayers(permissions.update) && ['PUT', `${path}/${id}`, {}],
      letsPlayers(permissions.delete) && ['DELETE', `${path}/${id}`],
    ].filter(Boolean);
  });
}

test('a banned player reaches no cloud function and makes no write, one at a time or in a batch', async () => {
  const player = await nobody.newPlayer('Rogue');
  const code = await master.create('PromoCode', { CodeId: crypto.randomUUID(), CodeState: 0 });
  const gift = await master.create('GMGiftRequest', { ReceiverId: player.id, Title: 'Hi', Item: 'NONE' });
  const session = (await player.send('GET', 'sessions/me')).objectId;
  await ban(player);

  assert.ok(STILL_OPEN.includes('getUserStatus'), STILL_OPEN.join());
  const functions = FUNCTIONS.filter((name) => !STILL_OPEN.includes(name));
  assert.ok(functions.length > 25);
  const writes = [
    ...functions.map((name) => ['POST', `functions/${name}`, {}]),
    ...playerWrites({ PromoCode: code, GMGiftRequest: gift, _User: player.id, _Session: session }).filter(
      ([method, path]) => !/_Installation|_Session/.test(path) && !(method === 'PUT' && path.includes('_User')),
    ),
    ['PUT', `classes/PromoCode/${code}`, { CodeState: 1 }],
    ['PUT', `classes/GMGiftRequest/${gift}`, { IsClaimed: true }],
    ['PUT', `users/${player.id}`, { authData: { facebook: standIn('facebook', 'rogue-fb') } }],
    ['PUT', `users/${player.id}`, { Gold: 1, RedeemedCode: 'ANY' }],
    ['PUT', `classes/_User/${player.id}`, { authData: { anonymous: null } }],
    ['POST', 'users', { username: 'other@example.org', password: 'pw' }],
  ];
  for (const [method, path, body] of writes) {
    await refused(player.send(method, path, body), BANNED, `${method} ${path}`);
    await refused(batch(player, { method, path: `/parse/${path}`, body }), BANNED, `batched ${method} ${path}`);
  }
  // However they are spelled.
  const spelled = new ClientAt('127.0.0.1', backend.settings, player);
  const claims = [
    { method: 'PUT', path: `/classes/PromoCode/${code}`, body: { CodeState: 1 } },
    { method: 'PUT', path: `/classes/GMGiftRequest/${gift}`, body: { IsClaimed: true } },
    { method: 'PUT', path: `/users/${player.id}`, body: { authData: { anonymous: null } } },
  ];
  for (const each of claims.flatMap(spellings)) {
    await refused(spelled.send(each.method, each.path, each.body), BANNED, `${each.method} ${each.path}`);
  }
  assert.deepEqual(
    [(await master.get('PromoCode', code)).CodeState, (await master.get('GMGiftRequest', gift)).IsClaimed],
    [0, false],
  );

  // What stays open: the game learns of the ban, and the player's own record, sessions and device stay theirs.
  for (const name of STILL_OPEN) await player.call(name, { userId: player.id });
  await player.save({ Gem: 3 });
  await player.send('POST', 'installations', { installationId: crypto.randomUUID(), deviceType: 'linux' });

  await lift(player);
  await player.update('PromoCode', code, { CodeState: 1 });
  await player.update('GMGiftRequest', gift, { IsClaimed: true });
  await player.remove('_Session', session);
});

// Each process keeps the bans and its staff check of lookups, and forgets them when any process changes them, or when
// it can no longer hear of changes: until it listens again, it reads them for each request.
test('a ban, its lifting and the loss of a staff right hold at once in another process, heard or not', async (t) => {
  const port = await backend.addProcess();
  const db = Database.connect(backend.settings.databaseUrl, () => {});
  t.after(() => db.close());
  await backend.operate(['staff', '--user', 'keeper'], 'keeper-secret\n');
  const staff = (await nobody.logIn('keeper', 'keeper-secret')).via(port);
  const [role] = await master.find('_Role', { name: STAFF_ROLE });
  const staffRelation = (op) => ({
    users: { __op: op, objects: [{ __type: 'Pointer', className: '_User', objectId: staff.id }] },
  });
  const player = await nobody.newPlayer('Fickle', { Gem: 3 });
  const elsewhere = player.via(port);
  const seesGems = async () => (await staff.get('_User', player.id)).Gem === 3;

  // While the other process cannot hear, the ban is written straight into the table, faster than it listens again.
  const bans = {
    heard: { ban: () => ban(player), lift: () => lift(player) },
    cut: {
      ban: () => db.insert('BannedUser', { UserId: player.id, UserStatus: 'ban', ...access([]) }),
      lift: () => db.remove('BannedUser', { UserId: player.id }),
    },
  };
  for (const hearing of ['heard', 'cut']) {
    assert.equal(await statusOf(elsewhere), 'safe', hearing);
    if (hearing === 'cut') {
      const cut = await db.query(`SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1`, [
        WATCH_NAME,
      ]);
      assert.ok(cut.length > 0);
      await sleep(200);
    }
    await bans[hearing].ban();
    assert.equal(await statusOf(elsewhere), 'ban', hearing);
    await bans[hearing].lift();
    assert.equal(await statusOf(elsewhere), 'safe', hearing);

    assert.ok(await seesGems(), hearing);
    await master.send('PUT', `roles/${role.objectId}`, staffRelation('RemoveRelation'));
    assert.ok(!(await seesGems()), hearing);
    await master.send('PUT', `roles/${role.objectId}`, staffRelation('AddRelation'));
    assert.ok(await seesGems(), hearing);
  }
});

test('a ban follows the player into the account that a merge keeps, and to its logins', async () => {
  const banned = await nobody.signUp({ authData: { facebook: standIn('facebook', 'banned-fb') } });
  await banned.save({ PlayerName: 'Banned', Gem: 5 });
  const guest = await nobody.newPlayer('Fresh');
  await ban(banned);

  const ids = { primaryId: guest.id, secondaryId: banned.id };
  assert.equal((await guest.call('MergeAccount', { ...ids, data: { sessionToken: banned.token } })).status, 0);
  const returning = await nobody.signUp({ authData: { facebook: standIn('facebook', 'banned-fb') } });
  assert.equal(returning.id, guest.id);
  assert.deepEqual([await statusOf(guest), await statusOf(returning)], ['ban', 'ban']);
  await refused(returning.call('joinGuild', { GuildId: 'any' }), BANNED);

  // A banned account cannot take another's logins either.
  const other = await nobody.signUp({ authData: { gpgames: standIn('gpgames', 'other-gp') } });
  const into = { primaryId: returning.id, secondaryId: other.id };
  await refused(returning.call('MergeAccount', { ...into, data: { sessionToken: other.token } }), BANNED);
  const guestCall = {
    objectId: returning.id,
    sessionToken: returning.token,
    username: 'gp',
    authData: standIn('gpgames', 'gp'),
  };
  await refused(returning.call('registerAnonymous', guestCall), BANNED);
});

// Parse Server's logins link and unlink the outside logins they are given, straight in the database: a login by name,
// and a sign-up that finds the account of one of its identities.
test('no login changes the logins of an account, however it is spelled, so that a ban keeps its logins', async () => {
  const credentials = { username: 'held@example.org', password: 'pw' };
  const identities = { facebook: standIn('facebook', 'held-fb'), gpgames: standIn('gpgames', 'held-gp') };
  const banned = await nobody.signUp({
    ...credentials,
    authData: identities.facebook && { facebook: identities.facebook },
  });
  await banned.save({ authData: { gpgames: identities.gpgames } });
  await ban(banned);
  const spelled = new ClientAt('127.0.0.1', backend.settings, {});
  const changes = [{ facebook: null }, { siwa: standIn('siwa', 'held-ap') }];
  const roads = changes.flatMap((change) => [
    ...['POST', 'GET'].flatMap((method) =>
      spellings({ method, path: '/login', body: { ...credentials, authData: change } }),
    ),
    ...spellings({ method: 'POST', path: '/users', body: { authData: { gpgames: identities.gpgames, ...change } } }),
  ]);
  // A GET or HEAD that carries a body is refused before it is read.
  for (const { method, path, body } of roads) {
    const why = ['GET', 'HEAD'].includes(method) ? undefined : REFUSED_LOGIN;
    await assert.rejects(spelled.send(method, path, body), why && { message: why }, `${method} ${path}`);
    if (why) await refused(batch(nobody, { method, path: `/parse${path}`, body }), why, `batched ${method} ${path}`);
  }

  assert.deepEqual(Object.keys((await master.get('_User', banned.id)).authData).sort(), ['facebook', 'gpgames']);
  for (const [provider, identity] of Object.entries(identities)) {
    const returning = await nobody.signUp({ authData: { [provider]: identity } });
    assert.deepEqual([returning.id, await statusOf(returning)], [banned.id, 'ban'], provider);
  }
  await nobody.logIn(credentials.username, credentials.password);
});

test("a merge meets a save's checks: the outdated game's cut-off and the name rule", async (t) => {
  const primary = await nobody.newPlayer('Keeper', { Gold: 1 });
  const secondaries = await nobody.newPlayers('GuestA', 'GuestB', 'GuestC');
  const guest = await nobody.newPlayer('Late');
  const roads = {
    save: (fields) => primary.save(fields),
    batch: (fields) => batch(primary, { method: 'PUT', path: `/parse/users/${primary.id}`, body: fields }),
    merge: async (fields) => {
      const secondary = secondaries.pop();
      const ids = { primaryId: primary.id, secondaryId: secondary.id };
      const { status, message } = await primary.call('MergeAccount', {
        ...ids,
        data: { sessionToken: secondary.token, ...fields },
      });
      if (status !== 0) throw Object.assign(new Error(message), { code: status });
    },
  };
  const signUps = {
    'sign-up': (fields) => nobody.signUp({ username: `${crypto.randomUUID()}@example.org`, password: 'pw', ...fields }),
    'sign-up by its class': (fields) =>
      nobody.create('_User', { username: `${crypto.randomUUID()}@example.org`, password: 'pw', ...fields }),
  };
  await backend.operate(['version', '--current', '2.100.0', '--oldest', '2.100.0']);
  t.after(() => backend.operate(['version', '--current', '2.11.2', '--oldest', '0']));
  for (const [road, signUp] of Object.entries(signUps)) {
    await refused(signUp({ UserVersion: '2.11.2' }), 'UpdateRequired', road);
    await refused(signUp({ UserVersion: '2.100.0', PlayerName: 'no name!' }), 'InvalidPlayerName', road);
    await signUp({ UserVersion: '2.100.0' });
  }
  for (const [road, write] of Object.entries(roads)) {
    await refused(write({ Gold: 999 }), 'UpdateRequired', road);
    await refused(write({ Gold: 999, UserVersion: '2.100.0', PlayerName: 'no name!' }), 'InvalidPlayerName', road);
    assert.equal((await primary.record()).Gold, 1, road);
  }
  await roads.merge({ Gold: 7, UserVersion: '2.100.0' });
  assert.equal((await primary.record()).Gold, 7);
  const bind = {
    objectId: guest.id,
    sessionToken: guest.token,
    username: 'gp-late',
    authData: standIn('gpgames', 'gp-late'),
  };
  await refused(guest.call('registerAnonymous', bind), 'UpdateRequired');
});
