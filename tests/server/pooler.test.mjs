// Processes behind a connection pooler in session mode, as the page of the backend sets them up for many players: the
// waits of each connection reach the database, a start waits for its locks as long as a migration may, whoever's
// statement takes them, and a start that the database or the pooler refuses says why.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Database } from '../../server/database/Database.mjs';
import { CLI, launch, removeHome, TestBackend } from './support/backend.mjs';
import { homeReaching, startPooler } from './support/pooler.mjs';

const backend = await TestBackend.start();
const pooler = await startPooler(backend.settings.databaseUrl);
const pooledHome = homeReaching(backend.home, pooler.url);
after(async () => {
  await backend.stop();
  await pooler.stop();
  removeHome(pooledHome);
});
// Without waits of its own, its transactions idle as long as the test holds them.
const direct = Database.connect(backend.settings.databaseUrl, () => {}, { connections: 2, waits: {} });
after(() => direct.close());

const serve = (home = pooledHome) => backend.addProcess(['serve', '--home', home, '--port', '0']);

/** Holds `sql` in a transaction of its own on the database, until the returned function ends it. */
async function holding(sql) {
  let release;
  const released = new Promise((resolve) => (release = resolve));
  let held;
  const isHeld = new Promise((resolve) => (held = resolve));
  const transaction = direct.transaction(async (tx) => {
    await tx.query(sql);
    held();
    await released;
  });
  await isHeld;
  return () => (release(), transaction);
}

test("a process starts, straight or through the pooler, while a write on the records is open past a request's wait", async () => {
  for (const [road, home] of [
    ['straight', backend.home],
    ['through the pooler', pooledHome],
  ]) {
    // Parse Server's own unique indexes of the records lock the table at each start, as a migration does.
    const release = await holding('LOCK TABLE "_User" IN ROW EXCLUSIVE MODE');
    const started = serve(home);
    // Well past the wait of a request's lock, counted from the start's statements.
    setTimeout(release, 7_000);
    const port = await started;
    const player = await backend.nobody.via(port).newPlayer('Ann', { Gold: 7 });
    assert.equal((await player.record()).Gold, 7, road);
  }
});

test("a start that cannot get a lock within a migration's wait says what held it up", async () => {
  const release = await holding('LOCK TABLE "_User" IN ACCESS EXCLUSIVE MODE');
  try {
    await assert.rejects(launch(['serve', '--home', pooledHome, '--port', '0'], CLI), (error) => {
      assert.match(error.message, /waited 30 s for a lock.*pg_stat_activity/);
      return true;
    });
  } finally {
    await release();
  }
});

test("a request through the pooler waits for a player's row no longer than a request may", async () => {
  const port = await serve();
  const player = await backend.nobody.via(port).newPlayer('Bea');
  const release = await holding(`SELECT 1 FROM "_User" WHERE "objectId" = '${player.id}' FOR UPDATE`);
  const began = Date.now();
  // Without its waits the save would wait for the driver's own bound, or for the row.
  await assert.rejects(player.save({ Gold: 1 }), { status: 503 });
  const waited = Date.now() - began;
  await release();
  assert.ok(waited < 4_000, `waited ${waited} ms`);
});

test('a start that the pooler refuses names the pooler, what it refused and what to change', async (t) => {
  const cases = [
    {
      settings: { max_client_conn: 1 },
      said: /max_client_conn/,
    },
    {
      settings: {},
      url: (url) => `${url}?options=${encodeURIComponent('-c work_mem=8MB')}`,
      said: /refuses the connection's parameter options.*ignore_startup_parameters/,
    },
    {
      // The pooler's one connection to the database, which another client holds.
      settings: { default_pool_size: 1, query_wait_timeout: 2 },
      said: /no connection in time.*databasePools/,
    },
    {
      // Which hands a session's connection to another client between its transactions.
      settings: { pool_mode: 'transaction' },
      said: /transaction or statement mode.*pool_mode = session/,
    },
  ];
  for (const { settings, url = (same) => same, said } of cases) {
    const strict = await startPooler(backend.settings.databaseUrl, settings);
    const home = homeReaching(backend.home, url(strict.url));
    t.after(() => strict.stop().then(() => removeHome(home)));
    // One client of the pooler, or its one connection, is taken already, where it has only one.
    const isFull = settings.max_client_conn || settings.default_pool_size;
    const taken = isFull ? Database.connect(strict.url, () => {}, { connections: 1 }) : undefined;
    await taken?.query('SELECT 1');
    await assert.rejects(launch(['serve', '--home', home, '--port', '0'], CLI), (error) => {
      assert.match(error.message, said);
      assert.doesNotMatch(error.message, /busy/);
      return true;
    });
    await taken?.close();
  }
});

test('(last, since the database restarts) a restart of the database behind the pooler is answered as busy, until it is back', async () => {
  const port = await serve();
  const player = await backend.nobody.via(port).newPlayer('Cal');
  process.kill(backend.postmaster(), 'SIGINT');
  // The pooler, which failed to log in to the database while it was down, tries again only a while later.
  const refusals = new Set();
  for (let gold = 1, deadline = Date.now() + 40_000; Date.now() < deadline; gold++, await sleep(100)) {
    const refusal = await player.save({ Gold: gold }).then(
      () => undefined,
      ({ status, message }) => `${status} ${message}`,
    );
    if (!refusal && refusals.size > 0) break;
    if (refusal) refusals.add(refusal);
  }
  assert.deepEqual([...refusals], ['503 The server is busy. Try again in a moment.']);
  assert.ok((await player.record()).Gold > 1, 'answered again once the database was back');
});
