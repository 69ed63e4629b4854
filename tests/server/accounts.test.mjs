import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Database, WATCH_NAME } from '../../server/database/Database.mjs';
import { decipher } from '../../server/shared/cipher.mjs';
import { TestBackend } from './support/backend.mjs';
import { PROVIDERS, pointerTo, race, refused, standIn } from './support/Client.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master, settings } = backend;

const statusOf = async (player) => decipher(settings.cipher.account, await player.call('getUserStatus'));

test('a whole record comes back as it was saved', async () => {
  const date = { __type: 'Date', iso: '2030-01-02T03:04:05.678Z' };
  const fields = {
    PlayerName: '宇宙人',
    DNA: '1,2,3',
    TotalPlayTime: 1.5,
    LastLoginDate: date,
    EquippedPowers: ['', '1,-1,-1'],
    DataDict: { lvl_00: [2, 1], color_map_completed: true, iap_date_x: date },
    TimeDict: { last_stamina_saved: null, last_map_ads_time: date },
  };
  const player = await nobody.newPlayer('Ann', { DataDict: { dropped: 1 }, VIPExpiryDate: null, Notices: [] });
  await player.save({ ...fields, Notices: { __op: 'Add', objects: ['n1'] } });
  const record = await player.record();
  assert.deepEqual(record, { ...record, ...fields, Notices: ['n1'] });
});

test('each stand-in identity logs in again to its account, and only with its own proof', async () => {
  for (const provider of PROVIDERS) {
    const logIn = (credential) => nobody.signUp({ authData: { [provider]: credential } });
    const first = await logIn(standIn(provider, 'one'));
    assert.equal((await logIn(standIn(provider, 'one'))).id, first.id);
    assert.deepEqual((await first.record()).authData, { [provider]: { id: 'one' } });
    await refused(logIn(standIn(provider, 'one', 'two')), 101);
    await refused(logIn({ id: 'one' }), 101);
    assert.equal((await nobody.query('_User', { [`authData.${provider}.id`]: 'one' }, { count: 1 })).count, 1);
  }
});

test('login columns follow the proven identities', async () => {
  const [ann, bob] = await nobody.newPlayers('Ann', 'Bob');
  await bob.save({ FBID: 'ann-fb' });
  await ann.save({ FBID: 'ann-fb', authData: { facebook: standIn('facebook', 'ann-fb') } });
  await ann.save({ authData: { siwa: standIn('siwa', 'ann-apple') } });
  assert.deepEqual(
    (await nobody.find('_User', { FBID: 'ann-fb' })).map(({ objectId }) => objectId),
    [ann.id],
  );
  const { FBID, APPLEID } = await master.get('_User', ann.id);
  assert.deepEqual([FBID, APPLEID], ['ann-fb', 'ann-apple']);
  assert.deepEqual(await bob.find('_User', { FBID: { $in: [] } }), []);

  await refused(bob.save({ authData: { facebook: standIn('facebook', 'ann-fb') } }), 208);
  await ann.save({ authData: { facebook: null } });
  assert.deepEqual(await nobody.find('_User', { FBID: 'ann-fb' }), []);
});

test('a guest, and nobody else, binds their account to the game service and keeps their session', async () => {
  const [guest, thief] = await nobody.newPlayers('Guest', 'Thief');
  const params = {
    objectId: guest.id,
    sessionToken: guest.token,
    username: 'gp7',
    authData: standIn('gpgames', 'gp7'),
  };
  await refused(thief.call('registerAnonymous', params), 119);
  await refused(nobody.call('registerAnonymous', params), 119);
  await refused(guest.call('registerAnonymous', { ...params, authData: standIn('gpgames', 'gp7', 'gp8') }), 206);

  await guest.call('registerAnonymous', params);
  assert.equal((await guest.record()).GPID, 'gp7');
  assert.equal((await nobody.signUp({ authData: { gpgames: params.authData } })).id, guest.id);

  const mail = await nobody.signUp({ username: 'keep@example.org', password: 'pw' });
  const own = { objectId: mail.id, sessionToken: mail.token, username: 'gp9', authData: standIn('gpgames', 'gp9') };
  await refused(mail.call('registerAnonymous', own), 119);
});

test('merging takes proof of both accounts', async () => {
  const main = await nobody.newPlayer('Main');
  const old = await nobody.signUp({ authData: { facebook: standIn('facebook', 'old-fb') } });
  await old.save({ PlayerName: 'Old', Gem: 9 });
  const status = async (caller, name, params) => (await caller.call(name, params)).status;

  const columnDatas = ['PlayerName', 'Gem', 'username', 'authData'];
  const preview = await main.call('CheckAccountMerge', { userId: main.id, facebookId: 'old-fb', columnDatas });
  assert.deepEqual(preview, { status: 0, message: { objectId: old.id, PlayerName: 'Old' } });
  assert.equal(await status(main, 'CheckAccountLinkage', { userId: old.id }), -20);

  const ids = { primaryId: main.id, secondaryId: old.id };
  assert.equal(await status(old, 'MergeAccount', { ...ids, data: { sessionToken: old.token } }), -20);
  assert.equal(await status(main, 'MergeAccount', { ...ids, data: { sessionToken: main.token } }), -21);
  assert.equal(await status(main, 'MergeAccount', { ...ids, data: { sessionToken: old.token, password: 'x' } }), -22);
  // As a save is answered: the version that the merge gave the record where it names the version that the game holds,
  // on which the game's next save may build; none where it names no version, and another copy may have saved since.
  const { RecordVersion: held } = await main.record();
  const merged = await main.call('MergeAccount', {
    ...ids,
    data: { sessionToken: old.token, Gem: 9, RecordBase: held },
  });
  assert.deepEqual(merged, {
    status: 0,
    message: 'The accounts are merged.',
    RecordVersion: (await main.record()).RecordVersion,
  });
  const other = await nobody.signUp({ authData: { gpgames: standIn('gpgames', 'other-gp') } });
  await main.save({ Gold: 5 });
  const unbased = await main.call('MergeAccount', {
    ...ids,
    secondaryId: other.id,
    data: { sessionToken: other.token },
  });
  assert.deepEqual(unbased, { status: 0, message: 'The accounts are merged.' });

  assert.deepEqual((await main.call('CheckAccountLinkage', { userId: main.id })).message, ['facebook', 'gpgames']);
  const returning = await nobody.signUp({ authData: { facebook: standIn('facebook', 'old-fb') } });
  assert.deepEqual([returning.id, (await returning.record()).Gem], [main.id, 9]);
});

test('a password is reset by the link in the mail', async () => {
  await nobody.signUp({ username: 'lost@example.org', password: 'forgotten-secret' });
  await nobody.send('POST', 'requestPasswordReset', { email: 'lost@example.org' });
  const folder = join(backend.home, 'mail');
  while (!existsSync(folder) || readdirSync(folder).length === 0) await sleep(20);
  const mail = readFileSync(join(folder, readdirSync(folder)[0]), 'utf8');
  assert.match(mail, /^To: lost@example.org/);

  const link = new URL(/http\S+/.exec(mail)[0]);
  assert.match(await (await fetch(link)).text(), /new_password/);
  const form = new URLSearchParams({ token: link.searchParams.get('token'), new_password: 'fresh-secret' });
  const outcome = await fetch(link.origin + link.pathname, { method: 'POST', body: form });
  assert.match(await outcome.text(), /is changed/);
  assert.match(await (await fetch(link)).text(), /no longer works/);
  await nobody.logIn('lost@example.org', 'fresh-secret');
  await refused(nobody.logIn('lost@example.org', 'forgotten-secret'), 101);
});

test('ending another session of the account counts at once in every process', async () => {
  const port = await backend.addProcess();
  const first = await nobody.signUp({ username: 'twice@example.org', password: 'pw' });
  const second = await nobody.logIn('twice@example.org', 'pw');
  await first.via(port).record();
  const current = await second.send('GET', 'sessions/me');
  const [other] = await second.find('_Session', { user: pointerTo(second), objectId: { $ne: current.objectId } });
  await second.remove('_Session', other.objectId);
  await refused(first.via(port).save({ Gold: 1 }), 209);
});

test('staff ban, and a banned player can still save but not reach others', async () => {
  await backend.operate(['staff', '--user', 'support'], 'staff-secret\n');
  const staff = await nobody.logIn('support', 'staff-secret');
  const player = await nobody.newPlayer('Rogue', { Gem: 7 });
  const seen = await staff.get('_User', player.id);
  assert.deepEqual([seen.Gem, seen.username, seen.authData], [7, undefined, undefined]);
  assert.equal(await statusOf(player), 'safe');

  await staff.create('BannedUser', { UserId: player.id, UserStatus: 'ban' });
  assert.equal(await statusOf(player), 'ban');
  await player.save({ Gem: 8 });
  await refused(player.call('joinGuild', { GuildId: 'any' }), 'ERR_INVALID_PERMISSION');
  await backend.operate(['ban', '--player', player.id, '--lift']);
  assert.equal(await statusOf(player), 'safe');
});

test('saves of an outdated game are refused from the moment the operator says so, whatever the server missed', async (t) => {
  const player = await nobody.newPlayer('Late');
  // The oldest version that may save is never above the published one.
  const setOldest = (version) => backend.operate(['version', '--current', version, '--oldest', version]);
  await setOldest('2.100.0');
  t.after(() => backend.operate(['version', '--current', '2.11.2', '--oldest', '0']));
  await refused(player.save({ Gold: 1 }), 'UpdateRequired');
  await player.save({ Gold: 1, UserVersion: '2.100.0' });
  await nobody.signUp({ username: 'noversion@example.org', password: 'pw' });

  // The server keeps the configuration between the changes that it hears of, and reads it while it cannot hear them.
  const db = Database.connect(backend.settings.databaseUrl, () => {});
  t.after(() => db.close());
  await setOldest('2.200.0');
  await refused(player.save({ Gold: 2 }), 'UpdateRequired');
  const listeners = await db.query(
    `SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '${WATCH_NAME}'`,
  );
  assert.ok(listeners.length > 0);
  await db.configure({ OldestVersion: '0' });
  await player.save({ Gold: 3 });
  await sleep(2000);
  await setOldest('2.300.0');
  await refused(player.save({ Gold: 4 }), 'UpdateRequired');
});

test('a promotion code cannot be listed, and is used once', async () => {
  const id = await master.create('PromoCode', { CodeId: 'STARS', CodeState: 0 });
  const players = await nobody.newPlayers('Ann', 'Bob', 'Cyd');
  await refused(players[0].find('PromoCode', { CodeId: { $regex: '^S' } }), 102);
  await refused(players[0].find('PromoCode', { CodeState: 0 }), 102);
  assert.equal((await players[0].find('PromoCode', { CodeId: 'STARS' })).length, 1);
  assert.equal((await race(players.map((player) => player.update('PromoCode', id, { CodeState: 2 })))).succeeded, 1);
  await refused(players[0].update('PromoCode', id, { CodeState: 0 }), 119);
});

test('a save of the record that redeems a promotion code uses it up in its own write, once', async () => {
  const id = await master.create('PromoCode', { CodeId: 'MOONS', CodeState: 0 });
  const [ann, bob] = await nobody.newPlayers('Ann', 'Bob');
  await ann.save({ Gold: 5, RedeemedCode: 'MOONS' });
  assert.equal((await master.get('PromoCode', id)).CodeState, 2);
  const { Gold, RedeemedCode } = await ann.record();
  assert.deepEqual([Gold, RedeemedCode], [5, undefined]);
  // A code used up already, or none, is no refusal of the save.
  await bob.save({ Gold: 6, RedeemedCode: 'MOONS' });
  await bob.save({ Gold: 7, RedeemedCode: 'NO-SUCH-CODE' });
  assert.equal((await bob.record()).Gold, 7);
});

test('no password, token or key reaches a log', async () => {
  const player = await nobody.newPlayer('Ann');
  await refused(nobody.send('POST', 'login', '{"password": broken-secret}'), 107);
  await refused(nobody.signUp({ username: 'LOST@example.org', password: 'taken-secret' }), 202);
  await refused(nobody.call('registerAnonymous', { sessionToken: player.token }), 119);

  const files = ['backend.log', 'database/postgres.log'].map((file) => readFileSync(join(backend.home, file), 'utf8'));
  const logs = [...files, backend.output].join('');
  const { masterKey, clientKey, databasePassword, cipher } = settings;
  assert.doesNotMatch(logs, /-secret|-sec|stand-in:|r:[0-9a-f]{8}/);
  for (const key of [masterKey, clientKey, databasePassword, ...Object.values(cipher)]) assert.ok(!logs.includes(key));
});
