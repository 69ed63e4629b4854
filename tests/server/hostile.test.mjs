// A hostile client that holds nothing but the game's own settings file: what one player can do to another, or to the
// server. This backend keeps its rate limits, so the tests that spend them come last.

import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { CLASSES } from '../../server/database/schema.mjs';
import { TestBackend } from './support/backend.mjs';
import { Client, pointerTo, refused } from './support/Client.mjs';
import { APPROVED, befriend, between, CLOSED, move, NEW, REJECTED } from './support/friends.mjs';
import { foundGuild, guildDetails } from './support/guilds.mjs';
import { PACES } from '../../server/cloud/policy.mjs';
import { holdingLock, restartUnderWaitingSessions } from './support/locks.mjs';

const backend = await TestBackend.start({ limits: true });
after(() => backend.stop());
const { master } = backend;
const gameSettings = JSON.parse(readFileSync(join(backend.home, 'settings.json'), 'utf8'));
const { url, appId, clientKey } = gameSettings.servers.production;
const nobody = new Client({ url, appId, clientKey });

const [victim, thief, friend, rogue] = await nobody.newPlayers('Victim', 'Thief', 'Friend', 'Rogue');
const mailAccount = await nobody.signUp({ username: 'mail@example.org', password: 'right-password' });

const batch = (player, ...requests) => player.send('POST', 'batch', { requests });

// Refused with a 4xx answer, whether on its own or as the only request of a batch.
const blocked = (request, what) => assert.rejects(request, ({ status }) => status >= 400 && status < 500, what);
async function blockedInBatch(player, request, what) {
  const outcome = await batch(player, request).catch((error) => error);
  if (outcome instanceof Error) return assert.ok(outcome.status >= 400 && outcome.status < 500, what);
  assert.ok(outcome[0].error, what);
}

test('an installation is read and changed by its own player alone', async () => {
  const [installationId, deviceToken] = [crypto.randomUUID(), crypto.randomUUID()];
  const mine = { installationId, deviceToken, deviceType: 'linux', channels: ['news'] };
  const { objectId } = await victim.send('POST', 'installations', mine);
  const before = await master.get('_Installation', objectId);

  const takeOver = (fields) => ({
    method: 'POST',
    path: '/parse/installations',
    body: { deviceType: 'linux', ...fields },
  });
  const change = {
    method: 'PUT',
    path: `/parse/installations/${objectId}`,
    body: { deviceToken: 'mine', channels: [] },
  };
  const writes = [
    change,
    takeOver({ installationId, deviceToken: 'mine' }),
    takeOver({ installationId: installationId.toUpperCase() }),
    takeOver({ installationId: crypto.randomUUID(), deviceToken }),
  ];
  for (const write of writes) {
    await blocked(thief.send(write.method, write.path.replace('/parse/', ''), write.body), JSON.stringify(write));
    await blockedInBatch(thief, write, JSON.stringify(write));
  }
  await blocked(
    thief.send('POST', 'installations', { deviceType: 'linux' }, { 'X-Parse-Installation-Id': installationId }),
  );
  await blocked(nobody.send('POST', 'installations', { installationId: crypto.randomUUID(), deviceType: 'linux' }));
  for (const reader of [thief, nobody]) {
    await blocked(reader.get('_Installation', objectId));
    await blocked(reader.find('_Installation'));
  }
  assert.deepEqual(await master.get('_Installation', objectId), before);

  await victim.send('PUT', `installations/${objectId}`, { channels: ['news', 'events'] });
  assert.deepEqual((await victim.get('_Installation', objectId)).channels, ['news', 'events']);
});

test("a name keeps the naming screen's rule, however the record is saved", async () => {
  const secondary = await nobody.signUp({ username: 'second@example.org', password: 'pw' });
  const saves = [
    (PlayerName) => thief.save({ PlayerName }),
    (PlayerName) => thief.update('_User', thief.id, { PlayerName }),
    (PlayerName) => batch(thief, { method: 'PUT', path: `/parse/users/${thief.id}`, body: { PlayerName } }),
    (PlayerName) => nobody.signUp({ username: `new-${crypto.randomUUID()}@example.org`, password: 'pw', PlayerName }),
  ];
  const merge = async (PlayerName) => {
    const ids = { primaryId: thief.id, secondaryId: secondary.id };
    return (await thief.call('MergeAccount', { ...ids, data: { sessionToken: secondary.token, PlayerName } })).status;
  };

  const astral = '𠀀'; // a letter of two UTF-16 units
  const bad = [
    '',
    'ab',
    astral,
    'a b c',
    'abc!',
    'abc\0',
    '١٢٣abc',
    '☃☃☃',
    'x'.repeat(13),
    astral.repeat(7),
    123,
    null,
  ];
  for (const PlayerName of [...bad, 'x'.repeat(1_500_000)]) {
    const what = JSON.stringify(PlayerName).slice(0, 20);
    for (const save of saves) await refused(save(PlayerName), 'InvalidPlayerName', what);
    assert.equal(await merge(PlayerName), -22, what);
  }
  assert.equal((await master.get('_User', thief.id)).PlayerName, 'Thief');

  for (const PlayerName of ['Abc', '小星星', 'x'.repeat(12), astral.repeat(2), astral.repeat(6), 'Ünal7', 'ʰʰʰ']) {
    await thief.save({ PlayerName });
    assert.equal((await thief.record()).PlayerName, PlayerName);
  }
  await thief.save({ PlayerName: 'Thief' });
});

test('a name stored against the rule reaches no shared row', async () => {
  const longName = 'x'.repeat(100_000);
  await master.update('_User', friend.id, { PlayerName: longName });
  const GuildId = await foundGuild(friend);
  await friend.call('sendChat', { Message: 'Hello' });
  const [member] = await master.find('GuildUser', { UserId: friend.id });
  const lines = await master.find('GuildChat', { GuildId });
  assert.deepEqual([member.PlayerName, ...lines.map((line) => line.PlayerName)], ['', '']);
  await master.update('_User', friend.id, { PlayerName: 'Friend' });
});

test("the outdated game's guard holds inside a batch, however its path is spelled", async (t) => {
  await backend.operate(['version', '--current', '2.100.0', '--oldest', '2.100.0']);
  t.after(() => backend.operate(['version', '--current', '2.11.2', '--oldest', '0']));
  const { Gold } = await master.get('_User', thief.id);
  const spellings = ['users', 'Users', 'classes/_User', 'classes/../users', '/users', 'users/../users'];
  for (const spelling of spellings) {
    const path = `/parse/${spelling}/${thief.id}`;
    await refused(batch(thief, { method: 'PUT', path, body: { Gold: Gold + 1 } }), 'UpdateRequired', path);
  }
  await refused(thief.send('PUT', `Users/${thief.id}`, { Gold: Gold + 1 }), 'UpdateRequired');
  assert.equal((await master.get('_User', thief.id)).Gold, Gold);
});

test('a banned player makes no move on a friend request', async () => {
  const incoming = await friend.create('FriendRequest', between(friend, rogue));
  const outgoing = await rogue.create('FriendRequest', between(rogue, friend));
  await master.create('BannedUser', { UserId: rogue.id, UserStatus: 'ban' });
  for (const [id, state] of [
    [incoming, APPROVED],
    [incoming, REJECTED],
    [outgoing, CLOSED],
  ]) {
    await refused(move(rogue, id, state), 'ERR_INVALID_PERMISSION');
  }
  await refused(rogue.remove('FriendRequest', outgoing), 'ERR_INVALID_PERMISSION');
  for (const id of [incoming, outgoing]) assert.equal((await master.get('FriendRequest', id)).RequestState, NEW);
  await friend.remove('FriendRequest', incoming);
});

test('malformed requests are refused without a crash, at sign-up too', async () => {
  const deep = (depth) => `${'{"a":'.repeat(depth)}1${'}'.repeat(depth)}`;
  const deepList = (depth) => `${'['.repeat(depth)}${']'.repeat(depth)}`;
  const where = (constraint) => `classes/_User?where=${encodeURIComponent(JSON.stringify(constraint))}`;
  const subquery = (operator, key) => ({ [operator]: { query: { className: '_User', where: {} }, key } });
  const requests = [
    ['POST', 'users', `{"username":"deep","password":"pw","DataDict":${deep(10_000)}}`],
    ['PUT', `users/${thief.id}`, `{"DataDict":${deep(10_000)}}`],
    ['PUT', `users/${thief.id}`, `{"CardInventory":${deepList(10_000)}}`],
    ['POST', 'functions/serverdate', deep(10_000)],
    ['POST', 'login', `{"username":"deep","password":${deep(10_000)}}`],
    ['POST', 'batch', `{"requests":[{"method":"PUT","path":"/parse/users/${thief.id}","body":${deep(10_000)}}]}`],
    ['GET', `classes/_User?where=${encodeURIComponent(`{"DataDict":{"$in":${deepList(2_000)}}}`)}`],
    ['POST', 'classes/_User', `{"_method":"GET","where":{"DataDict":${deep(10_000)}}}`],
    ...['$select', '$dontSelect'].flatMap((operator) =>
      ['Gem', 'email', 'username', 'authData', 'sessionToken'].map((key) => [
        'GET',
        where({ PlayerName: subquery(operator, key) }),
      ]),
    ),
    [
      'GET',
      `classes/FriendRequest?where=${encodeURIComponent(JSON.stringify({ Sender: subquery('$select', 'Gem') }))}`,
    ],
  ];
  for (const [method, path, body] of requests) {
    for (const caller of [thief, nobody])
      await blocked(caller.send(method, path, body), `${method} ${path.slice(0, 40)}`);
  }
  // Refusals before Parse Server takes a request may leave no line at all.
  const file = join(backend.home, 'backend.log');
  const log = (existsSync(file) ? readFileSync(file, 'utf8') : '') + backend.output;
  assert.doesNotMatch(log, /call stack|^\s+at /m);
});

test('no row of another player can be changed or deleted, one at a time or in a batch', async () => {
  const GuildId = await foundGuild(victim);
  await victim.call('sendChat', { Message: 'Hi' });
  await victim.create('FriendRequest', between(victim, friend));
  const gift = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data).SEND_SPIRITS_COUNT;
  const Item = JSON.stringify({ $type: 'ShopItem', Value: gift, ItemType: 6, Tag: -1 });
  await befriend(victim, friend);
  await befriend(rogue, victim);
  await friend.create('GiftRequest', { ...between(friend, victim), Item });
  await master.create('GMGiftRequest', { ReceiverId: victim.id, Title: 'Sorry', Item: 'NONE', IsClaimed: false });
  const ExpiryDate = { __type: 'Date', iso: '2999-01-01T00:00:00.000Z' };
  await victim.create('GuildInvite', { SenderId: victim.id, ReceiverId: rogue.id, GuildId, ExpiryDate });
  await victim.send('POST', 'installations', { installationId: crypto.randomUUID(), deviceType: 'linux' });

  const isThiefs = (row) => row.ACL?.[thief.id] || row.user?.objectId === thief.id;
  const snapshot = async () => {
    const rows = await Promise.all(
      Object.keys(CLASSES).map(async (className) => {
        const found = await master.find(className, {}, { limit: 1000, order: 'objectId' });
        return found.filter((row) => !isThiefs(row)).map((row) => ({ className, ...row }));
      }),
    );
    return rows.flat();
  };
  const before = await snapshot();
  assert.ok(before.length > 20);
  const opened = { ACL: { '*': { read: true, write: true } } };
  const writes = before.flatMap(({ className, objectId }) => [
    { method: 'PUT', path: `/parse/classes/${className}/${objectId}`, body: opened },
    { method: 'DELETE', path: `/parse/classes/${className}/${objectId}` },
  ]);
  for (const { method, path, body } of writes)
    await blocked(thief.send(method, path.replace('/parse/', ''), body), path);
  for (let i = 0; i < writes.length; i += 50) {
    // Refused whole, or each request in its place.
    const outcomes = await batch(thief, ...writes.slice(i, i + 50)).catch((error) => [{ error }]);
    assert.ok(outcomes.every((outcome) => outcome.error));
  }
  assert.deepEqual(await snapshot(), before);

  const privateClasses = ['FriendRequest', 'GiftRequest', 'GMGiftRequest', '_Session', 'GuildInvite', 'GuildNotice'];
  for (const className of privateClasses) {
    const seen = await thief.find(className).catch(() => []);
    assert.deepEqual(
      seen.filter((row) => !isThiefs(row)),
      [],
      className,
    );
  }
});

test('open friend requests are capped per sender, however they are reopened', async () => {
  const limit = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data).MAX_FRIEND_COUNT;
  // A sender holds one request for each receiver.
  const receivers = await nobody.newPlayers(...Array.from({ length: limit + 1 }, (_, i) => `Receiver${i}`));
  const sent = [];
  for (const receiver of receivers.slice(0, limit)) {
    sent.push(await thief.create('FriendRequest', between(thief, receiver)));
  }
  await refused(thief.create('FriendRequest', between(thief, receivers[limit])), 119);
  await move(thief, sent[0], CLOSED);
  await thief.create('FriendRequest', between(thief, receivers[limit]));
  await refused(move(thief, sent[0], NEW), 119);
  await blockedInBatch(thief, { method: 'POST', path: '/parse/classes/FriendRequest', body: between(thief, friend) });
});

test('wrong passwords shut their address out of the account for a while, in every server process', async () => {
  const other = new Client({ port: await backend.addProcess(), appId, clientKey });
  for (let i = 0; i < 10; i++) await refused([nobody, other][i % 2].logIn('mail@example.org', `guess-${i}`), 101);
  await assert.rejects(nobody.logIn('mail@example.org', 'right-password'), { status: 429 });
  await assert.rejects(other.logIn('mail@example.org', 'right-password'), { status: 429 });
  assert.equal((await mailAccount.record()).objectId, mailAccount.id);
});

test('a login refused as busy is not counted against the account, however often the game tries again', async () => {
  const player = await nobody.signUp({ username: 'busy@example.org', password: 'right-password' });
  const release = await holdingLock(backend.settings.databaseUrl, [
    [`SELECT 1 FROM "_User" WHERE "objectId" = $1 FOR UPDATE`, [player.id]],
  ]);
  const tries = Array.from({ length: 10 }, () => nobody.logIn('busy@example.org', 'right-password'));
  const outcomes = await Promise.allSettled(tries).finally(release);
  // Each try is answered busy: by the locked row, or, for those past the address's share that waited out its queue
  // on a slow machine, by the share itself, in its own words; never as a login shut out.
  const busy = outcomes.map(({ reason }) =>
    reason?.status === 429 && reason.message.startsWith('Too many requests at once')
      ? 'past its share'
      : reason?.status,
  );
  assert.ok(busy.includes(503), `${busy}`);
  assert.ok(
    busy.every((outcome) => outcome === 503 || outcome === 'past its share'),
    `${busy}`,
  );
  assert.equal((await nobody.logIn('busy@example.org', 'right-password')).id, player.id);
});

test('a paced write refused as busy leaves its pace untouched, alone or in a batch, so that the game may try it again as often', async () => {
  const [founder, asker, asked] = await nobody.newPlayers('Hasty', 'Asker', 'Asked');
  await founder.save({ Gem: { __op: 'Increment', amount: 1000 } });
  const writes = [
    // As many tries as the pace allows in an hour, and one more that then goes in.
    {
      player: founder,
      tries: PACES.membership.most,
      lock: ['SELECT 1 FROM "_User" WHERE "objectId" = $1 FOR UPDATE', [founder.id]],
      send: () => founder.call('createGuild', guildDetails()),
    },
    {
      player: asker,
      tries: 3,
      lock: ['LOCK TABLE "FriendRequest" IN EXCLUSIVE MODE', []],
      send: () => asker.create('FriendRequest', between(asker, asked)),
    },
  ];
  for (const { player, tries, lock, send } of writes) {
    const paced = () => master.find('SharedWrite', { UserId: player.id });
    const before = (await paced()).length;
    const release = await holdingLock(backend.settings.databaseUrl, [lock]);
    const outcomes = [];
    for (let i = 0; i < tries; i++)
      outcomes.push(
        await send().then(
          () => 200,
          (error) => error.status,
        ),
      );
    await release();
    assert.deepEqual(outcomes, Array(tries).fill(503));
    assert.equal((await paced()).length, before, 'no busy try is counted');
    await send();
    assert.equal((await paced()).length, before + 1);
  }

  // A batch is answered whole, so the busy refusal of a request inside it never reaches the server's error handler:
  // here a gift to each friend at once.
  const pals = [founder, asked];
  for (const pal of pals) await befriend(asker, pal);
  const spirit = JSON.parse((await nobody.find('GameData', { FileName: 'game_data' }))[0].Data).SEND_SPIRITS_COUNT;
  const Item = JSON.stringify({ $type: 'ShopItem', Value: spirit, ItemType: 6, Tag: -1 });
  const gifts = pals.map((pal) => ({
    method: 'POST',
    path: '/parse/classes/GiftRequest',
    body: { ...between(asker, pal), Item },
  }));
  const paced = async () => (await master.find('SharedWrite', { UserId: asker.id })).length;
  const codes = (answers) => answers.map(({ success, error }) => (success ? 'sent' : error.code));
  const before = await paced();
  const release = await holdingLock(backend.settings.databaseUrl, [['LOCK TABLE "GiftRequest" IN EXCLUSIVE MODE']]);
  const refusals = await batch(asker, ...gifts);
  await release();
  assert.deepEqual(codes(refusals), [100, 100]);
  assert.equal(await paced(), before, 'no busy gift is counted');
  assert.deepEqual(codes(await batch(asker, ...gifts)), ['sent', 'sent']);
  assert.equal(await paced(), before + pals.length);
  assert.equal((await master.find('GiftRequest', { Sender: pointerTo(asker) })).length, pals.length);

  // The database may be what made it busy: its rows go once it is back from a restart.
  const counted = await paced();
  const gift = () => asker.create('GiftRequest', { ...between(asker, founder), Item });
  const held = await holdingLock(backend.settings.databaseUrl, [['LOCK TABLE "GiftRequest" IN EXCLUSIVE MODE']]);
  const waiting = gift().catch((error) => error);
  await sleep(500);
  await restartUnderWaitingSessions(backend.settings.databaseUrl, backend.postmaster());
  await held().catch(() => {});
  assert.equal((await waiting).status, 503);
  assert.equal(await paced(), counted, 'no gift refused as the database restarts is counted');
  await gift();
  assert.equal(await paced(), counted + 1);
});

test('one address makes only so many accounts, also in batches', async () => {
  const signUps = [
    () => nobody.call('createAnonymous', { guid: crypto.randomUUID() }),
    () => nobody.signUp({ username: `many-${crypto.randomUUID()}@example.org`, password: 'pw' }),
  ];
  const asBatch = [
    { method: 'POST', path: '/parse/functions/createAnonymous', body: {} },
    { method: 'POST', path: '/parse/users', body: { username: 'batched@example.org', password: 'pw' } },
  ];
  for (const request of asBatch) await refused(batch(nobody, request), 119);
  for (const signUp of signUps) {
    for (let made = 0; (await signUp().catch((error) => error)).status !== 429; made++) assert.ok(made < 60);
  }
  await victim.save({ Gold: 1 });
});
