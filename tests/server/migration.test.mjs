// The migration is one list of statements, fingerprinted from that same list, and the triggers that fire together on a
// table fire in an order that it writes down.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { Database } from '../../server/database/Database.mjs';
import { checkTriggerOrder, MIGRATION } from '../../server/database/migrate.mjs';
import { TestBackend } from './support/backend.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());

// A server whose migration gained this trigger since the database last migrated.
const WITH_TRIGGER = fileURLToPath(new URL('./support/migrationWithTrigger.mjs', import.meta.url));
const ADDED_TRIGGER = 'stamp_chat_line';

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
