// A query that would run to the bound of its statement: one whose pattern narrows by letters that most rows hold is
// refused before it runs; one that runs to the bound all the same is refused as such to its caller, and the
// operator's log names the caller once, without its session.

import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { Database, MAINTENANCE_WAITS } from '../../server/database/Database.mjs';
import { TestBackend } from './support/backend.mjs';
import { holdingLock } from './support/locks.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());

// Guilds whose names all hold the letters of the pattern below, and gifts whose receivers all hold those of another:
// a trigram index narrows by them in vain, and the database would match the pattern against each row, some 30 µs a
// name. Filled with the waits of the upkeep's work, since on a slow machine a fill this large takes longer than a
// player's request may; analysed later, as the database does by itself once a tenth of a table has changed.
const ROWS = 60_000;
const db = Database.connect(backend.settings.databaseUrl, () => {}, { waits: MAINTENANCE_WAITS });
await db.query(
  `INSERT INTO "Guild" ("objectId", "createdAt", "updatedAt", "GuildName", "LeaderId")
   SELECT 'fill' || n, now(), now(), 'Name' || md5(n::text), 'leader' FROM generate_series(1, $1) AS n`,
  [ROWS],
);
// Guilds of one name, which the statistics count among the most common values rather than spread over the others.
await db.query(
  `INSERT INTO "Guild" ("objectId", "createdAt", "updatedAt", "GuildName", "LeaderId")
   SELECT 'clan' || n, now(), now(), 'Common Clan', 'leader' FROM generate_series(1, $1) AS n`,
  [ROWS / 10],
);
await db.query(
  `INSERT INTO "GMGiftRequest" ("objectId", "createdAt", "updatedAt", "ReceiverId", "IsClaimed")
   SELECT 'gift' || n, now(), now(), 'P' || lpad(n::text, 9, '0'), false FROM generate_series(1, $1) AS n`,
  [ROWS],
);

const living = { LeaderId: { $ne: '' } };
const searched = (pattern) => ({ ...living, GuildName: { $regex: pattern, $options: 'i' } });
const SLOW_PADDING = '.{0,16}'.repeat(6);

test('before the database has analysed the rows, no pattern counts as narrowed by letters, and searches are answered', async () => {
  const [searcher] = await backend.nobody.via(await backend.addProcess()).newPlayers('Searcher');
  const held = /narrows by letters that more than \d+ rows of \w+ hold/;
  for (const [className, where] of [
    ['Guild', searched(`Name${SLOW_PADDING}!`)],
    ['Guild', searched(`Namez${SLOW_PADDING}!`)],
    ['GMGiftRequest', { ReceiverId: { $regex: `P00${SLOW_PADDING}x` } }],
  ]) {
    const what = `${className} ${JSON.stringify(where)}`;
    await assert.rejects(
      searcher.find(className, where, { limit: 20 }),
      { status: 400, code: 102, message: held },
      what,
    );
  }
  assert.equal((await searcher.find('Guild', searched('Name'), { limit: 20 })).length, 20);
});

test('a pattern whose letters most rows hold is refused before it runs; searches by them, and rarer letters, are answered', async () => {
  await db.query('ANALYZE "Guild", "GMGiftRequest"');
  await db.close();
  // A process started since learns how many rows hold what letters, from the database's statistics.
  const [searcher] = await backend.nobody.via(await backend.addProcess()).newPlayers('Searcher');
  const held = /narrows by letters that more than \d+ rows of \w+ hold/;
  // [class, where, what it is answered: how many rows, or the refusal's text]
  const cases = [
    ['Guild', searched(`Name${SLOW_PADDING}!`), held],
    ['Guild', searched(`ame${SLOW_PADDING}x`), held],
    ['Guild', searched(`Clan${SLOW_PADDING}x`), held],
    ['GMGiftRequest', { ReceiverId: { $regex: `P00${SLOW_PADDING}x` } }, held],
    // The game's search by a name's letters, which every name holds: the database finds its page at once.
    ['Guild', searched('Name'), 20],
    // Letters that no name holds, and a player's own gifts.
    ['Guild', searched(`Namez${SLOW_PADDING}!`), 0],
    ['GMGiftRequest', { ReceiverId: { $regex: `\\Q${searcher.id}\\E` }, IsClaimed: false }, 0],
  ];
  for (const [className, where, answered] of cases) {
    const asked = searcher.find(className, where, { limit: 20 });
    const what = `${className} ${JSON.stringify(where)}`;
    if (typeof answered === 'number') assert.equal((await asked).length, answered, what);
    else await assert.rejects(asked, { status: 400, code: 102, message: answered }, what);
  }
});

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
    const file = join(backend.home, 'backend.log');
    const log = () => (existsSync(file) ? readFileSync(file, 'utf8') : '');
    const before = log().length;
    // Another client of the database holds the guilds locked, for longer than a player's statement may wait.
    const release = await holdingLock(backend.settings.databaseUrl, [['LOCK TABLE "Guild"']]);
    try {
      await assert.rejects(ask(searcher, { objectId: 'fill1' }), { ...answered, code: 102, message: /was stopped/ });
    } finally {
      await release();
    }
    const written = log().slice(before);
    const warnings = written.split('\n').filter((line) => line.includes(' warn: '));
    assert.equal(warnings.length, 1, written);
    assert.match(warnings[0], new RegExp(`Stopped a query of Guild by player ${searcher.id} from 127\\.0\\.0\\.1`));
    assert.ok(!written.includes(searcher.token), 'the session is not logged');
  });
}
