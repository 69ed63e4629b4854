// A query that passes the checks and still runs to the bound of its statement is refused as such to its caller, and
// the operator's log names the caller once, without its session.

import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { Database } from '../../server/database/Database.mjs';
import { TestBackend } from './support/backend.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());

// Guilds whose names all hold the letters of the pattern below, which the trigram index then narrows by in vain: the
// database matches the pattern against each of them, some 30 µs a name.
const GUILDS = 60_000;
const db = Database.connect(backend.settings.databaseUrl, () => {});
await db.query(
  `INSERT INTO "Guild" ("objectId", "createdAt", "updatedAt", "GuildName", "LeaderId")
   SELECT 'fill' || n, now(), now(), 'Name' || md5(n::text), 'leader' FROM generate_series(1, $1) AS n`,
  [GUILDS],
);
await db.close();

// Each road of a query to the database, with what its refusal is answered as: on its own, and inside a batch, whose
// answer tells each of its requests.
const ROADS = {
  alone: { ask: (player, where) => player.find('Guild', where, { limit: 20 }), answered: { status: 400 } },
  'in a batch': {
    async ask(player, where) {
      const request = { method: 'GET', path: '/parse/classes/Guild', body: { where, limit: 20 } };
      const [answer] = await player.send('POST', 'batch', { requests: [request] });
      throw Object.assign(new Error(answer.error?.error), answer.error);
    },
    answered: {},
  },
};

for (const [road, { ask, answered }] of Object.entries(ROADS)) {
  test(`a query stopped at the bound of its statement, ${road}, is refused to its caller, and its caller is logged`, async () => {
    const [searcher] = await backend.nobody.newPlayers('Searcher');
    const pattern = `Name${'.{0,16}'.repeat(6)}!`;
    const asked = { LeaderId: { $ne: '' }, GuildName: { $regex: pattern, $options: 'i' } };
    const file = join(backend.home, 'backend.log');
    const log = () => (existsSync(file) ? readFileSync(file, 'utf8') : '');
    const before = log().length;
    await assert.rejects(ask(searcher, asked), { ...answered, code: 102, message: /was stopped/ });
    const written = log().slice(before);
    const warnings = written.split('\n').filter((line) => line.includes(' warn: '));
    assert.equal(warnings.length, 1, written);
    assert.match(warnings[0], new RegExp(`Stopped a query of Guild by player ${searcher.id} from 127\\.0\\.0\\.1`));
    assert.ok(!written.includes(searcher.token), 'the session is not logged');
  });
}
