// The columns of a player's record as the game declares them, each with its type and the rule by which two copies'
// changes to it merge (recordColumns.json, which the game's tests hold to the game's own list of them): the one list
// of the record's columns that the server's others are drawn from.

import { readFileSync } from 'node:fs';

const DECLARED = JSON.parse(readFileSync(new URL('recordColumns.json', import.meta.url), 'utf8'));

/** Each column: { name, type, rule, alwaysSaved, credited }, with `withinDay` and `most` where its rule has them. */
export const DECLARED_COLUMNS = DECLARED.columns;

/** For how many days the row keeps the ids of a device's saves, by which the game tells a save's repeat. */
export const KEPT_SAVE_DAYS = DECLARED.keptSaveDays;

/** The lists whose entries each credit the record once. */
export const CREDITED_COLUMNS = DECLARED_COLUMNS.filter(({ credited }) => credited).map(({ name }) => name);

/** The most that a column holds where its rule has one: a list's newest items, a counter's most. */
export function mostOf(name) {
  const most = DECLARED_COLUMNS.find((column) => column.name === name)?.most;
  if (most === undefined) throw new Error(`The record declares no most of ${name}.`);
  return most;
}

/** The Parse types of the game's column types. */
export const PARSE_TYPES = {
  WHOLE_NUMBER: 'Number',
  REAL_NUMBER: 'Number',
  TEXT: 'String',
  DATE: 'Date',
  LIST: 'Array',
  DICTIONARY: 'Object',
};
