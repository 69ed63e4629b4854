// What a player's query may cost: no more than the rows that it asks for. The schema's indexes say how the database
// finds rows without reading the table. A query that fixes the first column of an index (or the id) reads the rows of
// those keys alone, which the game keeps few, and may order and filter them as it likes. A query that fixes none reads
// the table in some order until it has found its rows: only where every player reads every row (the class's `rows` is
// `public`) are they the first it meets, and only in the order of an index, bounded by ranges of that index's first
// column; and only a class that does not grow with the players (`few`) may be read in any order. A count reads every
// row that it counts, so the class permissions leave players none but where the game counts.

import { CLASSES } from '../database/schema.mjs';
import { badQuery, combinationsOf, constraintsOf, RANGES } from './queryForm.mjs';

const isDictionary = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);
// A pattern that a trigram index narrows holds at least one run of three letters or digits.
const hasTrigram = (pattern) => typeof pattern === 'string' && /[\p{L}\p{N}]{3}/u.test(pattern);

/** The columns of an index's definition in the schema, such as `("GuildId", "createdAt")`. */
const columnsOfIndex = (definition) => [...definition.split(')')[0].matchAll(/"([^"]+)"/g)].map(([, name]) => name);

/** For each class, the columns that lead an index (and so find rows), and those with a trigram index. */
function indexesOf({ indexes = [], unique = [] }) {
  const leading = new Set(['objectId']);
  const patterns = new Set();
  for (const definition of [...indexes, ...unique]) {
    const [first] = columnsOfIndex(definition);
    if (/gin_trgm_ops/.test(definition)) patterns.add(first);
    else leading.add(first);
  }
  return { leading, patterns };
}

const INDEXES = Object.fromEntries(Object.entries(CLASSES).map(([name, definition]) => [name, indexesOf(definition)]));

// A value names rows where it is not what many rows hold: none, or the empty text, as the column of a player's guild
// holds for every player in none.
const namesRows = (value) => value !== null && value !== '';

// Equal to a value that names rows, or to one of a list of them, whatever else the constraint asks of those rows.
function fixesValue(value) {
  if (!isDictionary(value) || '__type' in value) return namesRows(value);
  const { $eq: one, $in: list } = value;
  return (Object.hasOwn(value, '$eq') && namesRows(one)) || (Array.isArray(list) && list.every(namesRows));
}

/** Whether the database finds the query's rows by an index: each of its alternatives fixes an index's first column. */
function isNarrowed(where, { leading, patterns }) {
  for (const [key, value] of Object.entries(where)) {
    if (leading.has(key) && fixesValue(value)) return true;
    if (patterns.has(key) && hasTrigram(isDictionary(value) ? value.$regex : value)) return true;
  }
  const alternatives = combinationsOf(where, '$or');
  if (alternatives.length > 0 && alternatives.every((part) => isNarrowed(part, { leading, patterns }))) return true;
  return combinationsOf(where, '$and').some((part) => isNarrowed(part, { leading, patterns }));
}

function rangedColumns(where) {
  const columns = [];
  for (const [path, value] of constraintsOf(where)) {
    if (isDictionary(value) && Object.keys(value).some((name) => RANGES.has(name))) columns.push(path);
  }
  return columns;
}

/** Throws for a player's query that would read more of its class than the rows it asks for. */
export function checkCost(className, { where, order }) {
  const definition = CLASSES[className];
  if (!definition || definition.rows === 'few') return;
  const indexes = INDEXES[className];
  if (isNarrowed(where, indexes)) return;
  if (definition.rows !== 'public') {
    throw badQuery(`A query of ${className} names its rows by an indexed column.`);
  }
  const unindexed = [...order.map((key) => key.replace(/^-/, '')), ...rangedColumns(where)].filter(
    (column) => column !== '' && !indexes.leading.has(column),
  );
  if (unindexed.length > 0) throw badQuery(`A query of ${className} orders and ranges by indexed columns.`);
}
