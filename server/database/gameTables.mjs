// The game's tables as this tree holds them, from which the database is seeded and the record's bounds are drawn.

import { readFileSync, readdirSync } from 'node:fs';

const TABLES = new URL('../../resources/GameData/', import.meta.url);

/** The table of that name, such as "alien_data". */
export function readTable(name) {
  try {
    return JSON.parse(readFileSync(new URL(`${name}.json`, TABLES), 'utf8'));
  } catch (error) {
    throw new Error(`resources/GameData/${name}.json cannot be read: ${error.message}`);
  }
}

/** The names of every table. */
export const tableNames = () =>
  readdirSync(TABLES)
    .filter((file) => file.endsWith('.json'))
    .map((file) => file.slice(0, -'.json'.length));
