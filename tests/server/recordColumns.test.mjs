// The server bounds each column of the record that the game declares, by a kind of the column's type, and no other.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { RECORD_KINDS } from '../../server/database/columnKinds.mjs';
import { DECLARED_COLUMNS, PARSE_TYPES } from '../../server/database/recordColumns.mjs';

test("each of the record's declared columns has a kind of its type, and no other column has one", () => {
  const declared = Object.fromEntries(DECLARED_COLUMNS.map(({ name, type }) => [name, PARSE_TYPES[type]]));
  const bounded = Object.fromEntries(Object.entries(RECORD_KINDS).map(([name, { type }]) => [name, type]));
  assert.deepEqual(bounded, declared);
});
