// The migration is one list of statements, fingerprinted from that same list, each run in a transaction of its own, and
// the triggers that fire together on a table fire in an order that it writes down. The schema has a version that only
// grows, and a build older than its database's schema leaves it as it is.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';
import { Database, MAINTENANCE_WAITS } from '../../server/database/Database.mjs';
import { checkTriggerOrder, MIGRATION, SCHEMA_VERSION, schemaFingerprint } from '../../server/database/migrate.mjs';
import { TestBackend } from './support/backend.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());

// A server whose migration gained this trigger since the database last migrated.
const WITH_TRIGGER = fileURLToPath(new URL('./support/migrationWithTrigger.mjs', import.meta.url));
const ADDED_TRIGGER = 'stamp_chat_line';
// One whose migration changes a trigger on the records and then works on for a while.
const LINGERING = fileURLToPath(new URL('./support/migrationThatLingers.mjs', import.meta.url));

test('a trigger added to the migration reaches a database in play at the next start, its fingerprint kept', async (t) => {
  const db = Database.connect(backend.settings.databaseUrl, console.error);
  t.after(() => db.close());
  await backend.nobody.newPlayers('Veteran');
  const fingerprints = await db.query(`SELECT name, hash FROM "_Fingerprint" ORDER BY name`);
  assert.ok(fingerprints.length > 0, 'the database in play has migrated');
  const hasTrigger = async () => (await db.query(`SELECT 1 FROM pg_trigger WHERE tgname = $1`, [ADDED_TRIGGER])).length;
  assert.equal(await hasTrigger(), 0);

  await backend.addProcess(['serve', '--home', backend.home, '--port', '0'], WITH_TRIGGER);
  assert.equal(await hasTrigger(), 1, 'the new trigger arrived');
  const changed = await db.query(`SELECT name, hash FROM "_Fingerprint" ORDER BY name`);
  assert.notDeepEqual(changed, fingerprints, 'the fingerprint follows the list');
});

test('a lock that one statement takes on the records at a start is held for that statement, not the rest of the list', async (t) => {
  const db = Database.connect(backend.settings.databaseUrl, console.error, { waits: MAINTENANCE_WAITS });
  t.after(async () => {
    await db.query('DROP TRIGGER IF EXISTS note_nothing ON "_User"');
    await db.query('DROP FUNCTION IF EXISTS note_nothing()');
    await db.close();
  });
  const [player] = await backend.nobody.newPlayers('Saver');
  // The start changes a trigger on the records, then works on with the statement after it.
  const starting = backend.addProcess(['serve', '--home', backend.home, '--port', '0'], LINGERING);
  const lingering = `SELECT 1 FROM pg_stat_activity WHERE query LIKE '%lingering_statement%' AND pid <> pg_backend_pid()`;
  for (let looked = 0; (await db.query(lingering)).length === 0; looked++) {
    assert.ok(looked < 400, 'the start reached the statement after the trigger');
    await sleep(25);
  }
  const start = performance.now();
  await player.save({ Gold: 7 });
  assert.ok(performance.now() - start < 1_500, 'the save did not wait for the rest of the migration');
  await starting;
});

test('a build older than the schema of its database refuses to start, saying so, and leaves the schema as it is', async (t) => {
  const db = Database.connect(backend.settings.databaseUrl, console.error);
  const version = async () => (await db.query(`SELECT version FROM "_SchemaVersion"`))[0]?.version;
  assert.equal(await version(), SCHEMA_VERSION.number, 'the database holds the version of the build that migrated it');

  // A newer build has migrated the database since: its version, its fingerprint of the statements and a function of its
  // own making.
  const [{ definition }] = await db.query(`SELECT pg_get_functiondef('keep_record_columns'::regproc) AS definition`);
  const fingerprints = await db.query(`SELECT name, hash FROM "_Fingerprint" ORDER BY name`);
  t.after(async () => {
    await db.query(definition);
    await db.query(`UPDATE "_SchemaVersion" SET version = $1`, [SCHEMA_VERSION.number]);
    for (const { name, hash } of fingerprints)
      await db.query(`UPDATE "_Fingerprint" SET hash = $2 WHERE name = $1`, [name, hash]);
    await db.close();
  });
  const newer = SCHEMA_VERSION.number + 1;
  await db.query(definition.replace('AS $function$', "AS $function$\n-- the newer build's"));
  await db.query(`UPDATE "_SchemaVersion" SET version = $1`, [newer]);
  await db.query(`UPDATE "_Fingerprint" SET hash = 'newer'`);

  const said = new RegExp(
    `schema is at version ${newer}.*this build's is ${SCHEMA_VERSION.number}.*Start a build`,
    's',
  );
  await assert.rejects(backend.addProcess(), said, 'serve');
  await assert.rejects(backend.operate(['seed']), said, 'seed');

  assert.equal(await version(), newer, 'the version stays');
  const [{ source }] = await db.query(`SELECT prosrc AS source FROM pg_proc WHERE proname = 'keep_record_columns'`);
  assert.match(source, /the newer build's/, "the newer build's function stays");
  const kept = await db.query(`SELECT name, hash FROM "_Fingerprint" WHERE hash <> 'newer'`);
  assert.deepEqual(kept, [], 'no fingerprint was written');
});

test("the schema's version was raised with the last change of its statements or classes", () => {
  const [fingerprint, recorded] = [schemaFingerprint().slice(0, SCHEMA_VERSION.of.length), SCHEMA_VERSION.of];
  assert.equal(
    fingerprint,
    recorded,
    `raise SCHEMA_VERSION.number in migrate.mjs and set its "of" to '${fingerprint}'`,
  );
});

test('triggers that fire together on a table must be listed in the order that their names fire in', () => {
  const trigger = (name, table, moment = 'BEFORE INSERT') =>
    `CREATE OR REPLACE TRIGGER "${name}" ${moment} ON "${table}"\n    FOR EACH ROW EXECUTE FUNCTION f()`;
  const order = { T: ['a_first', 'b_second'] };
  const cases = [
    ['listed, and sorting as listed', [trigger('a_first', 'T'), trigger('b_second', 'T')], undefined],
    ['at different moments', [trigger('z', 'T'), trigger('y', 'T', 'AFTER INSERT')], undefined],
    ['one not listed', [trigger('a_first', 'T'), trigger('c_third', 'T')], /no place/],
    ['on a table with no order', [trigger('a', 'U'), trigger('b', 'U')], /no place/],
    [
      'listed, but sorting otherwise',
      [trigger('a_first', 'T'), trigger('b_second', 'T')],
      /sort/,
      { T: ['b_second', 'a_first'] },
    ],
  ];
  for (const [what, statements, fault, given = order] of cases) {
    if (fault) assert.throws(() => checkTriggerOrder(statements, given), fault, what);
    else assert.doesNotThrow(() => checkTriggerOrder(statements, given), what);
  }
  assert.doesNotThrow(() => checkTriggerOrder(MIGRATION), 'the schema as it stands');
  const early = trigger('a_bound', '_User', 'BEFORE INSERT OR UPDATE');
  assert.throws(() => checkTriggerOrder([...MIGRATION, early]), /no place/, 'a record trigger of no place');
});

test('a long list of the record is packed by lz4 once it is written', async (t) => {
  const db = Database.connect(backend.settings.databaseUrl, console.error);
  t.after(() => db.close());
  const [player] = await backend.nobody.newPlayers('Collector');
  const cards = Array.from({ length: 400 }, (_, i) => `12,9,2,1,4,${i},5,8;0:480,2:120;0:3`);
  await player.save({ CardInventory: cards, DataDict: { seen: cards.slice(0, 100) } });
  const [packed] = await db.query(
    `SELECT pg_column_compression("CardInventory") AS cards, pg_column_compression("DataDict") AS data
     FROM "_User" WHERE "objectId" = $1`,
    [player.id],
  );
  assert.deepEqual(packed, { cards: 'lz4', data: 'lz4' });
});
