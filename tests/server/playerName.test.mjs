// The game's tests read the same table, so that the game never accepts a name that the server refuses.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { isValidPlayerName } from '../../server/shared/playerName.mjs';

const table = JSON.parse(readFileSync(new URL('../support/player-names.json', import.meta.url), 'utf8'));

test('a player name is letters of any script and ASCII digits, 3 to 12 UTF-16 units long', () => {
  assert.ok(table.length > 0);
  for (const { name, valid, why } of table)
    assert.equal(isValidPlayerName(name), valid, `${JSON.stringify(name)}: ${why}`);
});
