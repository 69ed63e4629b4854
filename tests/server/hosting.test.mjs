import assert from 'node:assert/strict';
import { execFile, spawnSync } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';
import { Database } from '../../server/database/Database.mjs';
import { readSettings, writeSettings } from '../../server/host/settings.mjs';
import { keepAnEventRunning } from '../../server/private/caretaker.mjs';
import { CLI, TestBackend, launch, makeHome, removeHome } from './support/backend.mjs';
import { Client, refused, standIn } from './support/Client.mjs';

// What older folders held for the limits, as options of Parse Server, which the server's own limits replace.
const PARSE_SERVER_LIMITS = {
  accountLockout: { threshold: 20, duration: 10, unlockOnPasswordReset: true },
  rateLimit: [{ requestPath: '/users', requestCount: 60, requestTimeWindow: 600_000 }],
};
const limitSettings = ({ limits, accountLockout, rateLimit }) =>
  JSON.parse(JSON.stringify({ limits, accountLockout, rateLimit }));

test('a private backend guards its folder, survives a kill, and ends with its parent', async (t) => {
  const home = makeHome();
  const start = () => launch(['private', '--home', home]);
  let running = await start();
  t.after(() => running.stop().then(() => removeHome(home)));

  const settings = readSettings(home);
  for (const file of ['settings.json', 'backend.json']) assert.equal(statSync(join(home, file)).mode & 0o777, 0o600);
  const forGame = readFileSync(join(home, 'settings.json'), 'utf8');
  assert.ok(!forGame.includes(settings.masterKey) && !forGame.includes(settings.databasePassword));
  await assert.rejects(start(), /is in use/);

  const player = await new Client(settings).newPlayer('Ann', { Gold: 42 });
  await running.stop('SIGKILL');
  // As in a folder from before the server's own limits, which gets them at the next start.
  writeSettings(home, { ...settings, limits: undefined, ...PARSE_SERVER_LIMITS });
  running = await start();
  assert.equal((await player.via(readSettings(home).port).record()).Gold, 42);
  assert.deepEqual(limitSettings(readSettings(home)), { limits: true });

  running.child.stdin.end();
  assert.deepEqual(await running.closed, [0, null]);
  assert.throws(() => statSync(join(home, 'database/data/postmaster.pid')), { code: 'ENOENT' });
});

test('a throw-away backend keeps what it acknowledged across a stop and a start, as a test that stops it needs', async (t) => {
  const home = makeHome();
  const start = () => launch(['private', '--home', home, '--throw-away', '--no-limits']);
  let running = await start();
  t.after(() => running.stop().then(() => removeHome(home)));
  // Each player is saved just before the stop, which a crash might cost a throw-away database.
  for (const Gold of [1, 2, 3]) {
    const player = await new Client(readSettings(home)).newPlayer('Saver', { Gold });
    await running.stop();
    running = await start();
    assert.equal((await player.via(readSettings(home).port).record()).Gold, Gold);
  }
});

test('a first start on a database whose every commit is slow keeps within the waits of its statements', async (t) => {
  const home = makeHome();
  const start = () => launch(['private', '--home', home, '--no-limits']);
  let running = await start();
  t.after(() => running.stop().then(() => removeHome(home)));
  // Emptied, the database of a durable backend commits a tenth of a second late from now on, as on a busy disk.
  const db = Database.connect(readSettings(home).databaseUrl, () => {}, { connections: 1 });
  for (const setting of ['commit_delay = 100000', 'commit_siblings = 1']) await db.query(`ALTER SYSTEM SET ${setting}`);
  await db.query('DROP SCHEMA public CASCADE; CREATE SCHEMA public');
  await db.close();
  await running.stop();

  running = await start();
  const player = await new Client(readSettings(home)).newPlayer('Ann', { Gold: 42 });
  assert.equal((await player.record()).Gold, 42);
});

test('a backend for many players has the limits of a private one', async (t) => {
  const home = makeHome();
  t.after(() => removeHome(home));
  const url = 'https://example.org';
  await promisify(execFile)(process.execPath, [
    CLI,
    'init',
    '--home',
    home,
    '--database',
    'postgres://db',
    '--url',
    url,
  ]);
  assert.deepEqual(limitSettings(readSettings(home)), { limits: true });

  for (const old of [{}, PARSE_SERVER_LIMITS]) {
    writeSettings(home, { ...readSettings(home), limits: undefined, ...old });
    assert.deepEqual(limitSettings(readSettings(home)), { limits: true }, 'a folder from before the limits gets them');
  }
});

test('on a running backend', async (t) => {
  const backend = await TestBackend.start();
  t.after(() => backend.stop());
  const { nobody, settings } = backend;
  const config = async () => (await nobody.send('GET', 'config')).params;

  await t.test('the content is there, an event runs, and seeding again changes nothing', async () => {
    assert.equal((await nobody.find('GameData')).length, 16);
    for (const { ZoneName, NORMAL, HARD = 0, EXTREME = 0 } of await nobody.find('ZoneData')) {
      assert.equal(
        (await nobody.find(ZoneName, {}, { keys: 'LevelIndex', limit: 1000 })).length,
        NORMAL + HARD + EXTREME,
      );
    }
    const { IsEventRunning, EventId } = await config();
    assert.ok(IsEventRunning);
    assert.notDeepEqual(await nobody.find('ZONE_EVENT', { EventId }), []);
    assert.match(await backend.operate(['seed']), /up to date/);
  });

  await t.test("the operator's maintenance and version show in the status document and the configuration", async () => {
    const status = async () => (await fetch(`${settings.publicUrl}/mirthvane?638000000000000000`)).json();
    assert.deepEqual(await status(), { maintenance: false, version: '2.11.2', version_android: '2.11.2' });
    await backend.operate(['maintenance', '--on']);
    await backend.operate(['version', '--current', '3.0.0']);
    assert.deepEqual(await status(), { maintenance: true, version: '3.0.0', version_android: '3.0.0' });

    await backend.operate(['maintenance', '--from', '2031-05-17T09:00Z', '--until', '2031-05-17T10:00Z']);
    const { IsMaintenance, MaintenanceDate, Version } = await config();
    assert.deepEqual([IsMaintenance, MaintenanceDate.iso, Version], [true, '2031-05-17T09:00:00.000Z', '3.0.0']);
  });

  await t.test('a second game started on its folder says why, and nothing more', () => {
    // As ./play starts its backend.
    const play = 'set -euo pipefail; source tools/lib/setup.sh; trap stop_backend EXIT; start_backend "$1"';
    const env = { ...process.env, PATH: `${dirname(process.execPath)}:${process.env.PATH}` };
    const { status, stdout, stderr } = spawnSync('bash', ['-c', play, 'play', backend.home], { encoding: 'utf8', env });
    assert.notEqual(status, 0);
    assert.match(stdout + stderr, /is in use by another Mirthvane/);
    assert.doesNotMatch(stdout + stderr, /unbound variable|line \d+/);
    assert.equal((stdout + stderr).trimEnd().split('\n').length, 1, stdout + stderr);
  });

  await t.test('a process whose settings do not allow stand-in identities refuses them', async () => {
    const authData = { facebook: standIn('facebook', 'ann') };
    await nobody.signUp({ authData });
    const home = join(backend.home, 'strict');
    writeSettings(home, { ...settings, standInIdentities: false });
    const strict = nobody.via(await backend.addProcess(['serve', '--home', home, '--port', '0']));
    await refused(strict.signUp({ authData }), 252);
  });
});

test('a private backend starts the next event when it finds the last one over', async (t) => {
  const backend = await TestBackend.start();
  const db = Database.connect(backend.settings.databaseUrl, console.error);
  t.after(() => db.close().then(() => backend.stop()));
  const eventAtStart = () => keepAnEventRunning(db).then(async () => (await db.config()).EventId);

  const first = (await db.config()).EventId;
  assert.equal(await eventAtStart(), first);
  await backend.operate(['clock', '--days', '15']);
  assert.notEqual(await eventAtStart(), first);
});
