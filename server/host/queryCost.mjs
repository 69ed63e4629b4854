// What a player's query may cost: no more than the rows that it asks for, whatever the size of the table. The schema's
// indexes say how the database finds rows without reading the table.
//
// A query that fixes the first column of an index (or the id) where it holds ids reads the rows of those keys alone,
// which the game keeps few, and may order and filter them as it likes; so may one that matches a trigram index by a
// pattern. Where the rows of one key grow without a bound of their own (`walked`: a guild's chat), it walks the key's
// index as a query of a public class walks one, up to the class's page. A query that names no rows so reads the table
// in some order until it has found its rows: only where every player reads every row (the class's `rows` is `public`)
// are they the first it meets, and only a class that does not grow with the players (`few`) may be read in any order.
//
// Of a public class, the rows of a value are few only by a key: the id, a unique column, or what the schema lists as
// `keys`. Any other query walks one index from a point and stops at its limit, which bounds its cost only where every
// row it meets is one it answers: its constraints fix the index's first columns, range the next, ask for what the
// index's rows are chosen by, or leave out rows by their ids; and its order is the index's from there, or none. A
// pattern's match takes no order. Either skips none, counts none, and takes a page at most. A count reads every row
// that it counts, so the class permissions leave players none but where the game counts.

import { CLASSES } from '../database/schema.mjs';
import { textSamples } from '../database/trigramLetters.mjs';
import { holdsNameLetters } from '../shared/playerName.mjs';
import { MINUTE } from '../shared/time.mjs';
import { badQuery, columnsOf, combinationsOf, constraintsOf, RANGES } from './queryForm.mjs';
import { holdsTrigram, PATTERN_BOUNDS, readPattern } from './queryPattern.mjs';

/** The most rows that a query which names no rows by a key may take: Parse Server's page, and the game's largest. */
export const MOST_WALKED = 100;

/**
 * What `checkCost` says of a query that it takes, whose rows a pattern finds in a class that every player reads: it may
 * read the class whole, up to its limit (the guild search by name reads every guild when none matches). So does it of
 * a query that matches a pattern against the texts of the rows it names, which no index narrows: it costs what those
 * texts hold, up to a player's bound in each, not the rows it answers. What such queries hold of the database's
 * connections together is SEARCH_SHARE; every other query the checks take costs the rows it answers, and none waits
 * behind them.
 */
export const READS_CLASS = 'reads its class';

/**
 * The share of the queries that read their class whole: of the connections of the pool that runs the players' queries,
 * a fifth at most in all (two of the ten by default), one at least, and of each caller (its player and its address,
 * the narrower binding) one at a time. Each caller's searches wait in a queue of their own, which its turns keep
 * short, and the turns are handed round the waiting callers, those who hold none first: so a player's search waits
 * for one search of each other caller who waits at most, shared among the turns; past the wait it is refused 429, as a
 * caller past its share of requests is.
 */
export const SEARCH_SHARE = { ofPool: 1 / 5, player: 1, address: 1 };

/** How many queries that read their class whole run at once, in a process whose players' pool holds `connections`. */
export const searchTurns = (connections) => Math.max(1, Math.floor(connections * SEARCH_SHARE.ofPool));

const isDictionary = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);
const isOperators = (value) => isDictionary(value) && !('__type' in value);
const sameJson = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const TRIGRAM = 3;
const patternOf = (value) => readPattern(value.$regex, typeof value.$options === 'string' ? value.$options : '');

/**
 * The most rows of its class that the letters of a pattern may be held by, for a trigram index to narrow it: the
 * database reads each row that holds them, and matches the pattern against its text, some 30 µs a row for the costliest
 * that the checks take. So a pattern whose letters every name holds narrows nothing, as a player who founded guilds of
 * one name might have it.
 */
export const MOST_HOLDING = 2_000;

/** An index of the schema: its columns, each with its direction, the constraints that choose its rows, its kind. */
function readIndex(index, isUnique) {
  const { definition, where = {} } = typeof index === 'string' ? { definition: index } : index;
  const [list] = definition.split(')');
  const columns = [...list.matchAll(/"([^"]+)"( DESC)?/g)].map(([, name, descending]) => ({
    name,
    isDescending: Boolean(descending),
  }));
  // What a query that walks it may name: its columns, what chooses its rows, and the ids it leaves out.
  const named = new Set(['objectId', ...columns.map(({ name }) => name), ...Object.keys(where)]);
  return { columns, where, named, isUnique, isTrigram: /gin_trgm_ops/.test(definition) };
}

const PRIMARY_KEY = readIndex('("objectId")', true);

// An index of some rows alone (`partial`, database/schema.mjs) holds only the rows that its constraints choose, and a
// value of its first column finds by it only those: every row of the value only where it chooses its rows by that
// column's holding one, as the index of a login's id does. By any other index of some rows, a query of a value that
// does not ask what chooses them reads the table (a walk along one asks it: `walks`).
const findsEveryRowOfAValue = ({ columns: [first], where }) =>
  Object.entries(where).every(([column, chosen]) => column === first.name && sameJson(chosen, { $exists: true }));

// The columns whose values are ids: of a player, a guild, a row. A date, a number or a truth is shared by anyone's rows
// (the moment at which many were written, or a date that many players chose, as an invitation's end), so an index that
// one leads orders rows, or serves the upkeep, and names nobody's.
const ID_TYPES = new Set(['String', 'Pointer']);
const isLedByIds = (className, fields) => {
  const columns = { ...columnsOf(className), ...fields };
  return ({ columns: [first] }) => ID_TYPES.has(Object.hasOwn(columns, first.name) && columns[first.name].type);
};

/**
 * For each class: the columns whose values (or patterns) name few rows, those with a trigram index, and the indexes
 * that a query may walk.
 */
function indexesOf(className, { fields = {}, indexes = [], unique = [], rows, keys = [] }) {
  const read = [...indexes.map((index) => readIndex(index, false)), ...unique.map((index) => readIndex(index, true))];
  const walked = [PRIMARY_KEY, ...read.filter(({ isTrigram }) => !isTrigram)];
  const finds = walked.filter(findsEveryRowOfAValue);
  const patterns = new Set(
    read.filter((index) => index.isTrigram && findsEveryRowOfAValue(index)).map(({ columns: [first] }) => first.name),
  );
  // Of a class that every player reads, a value of an index's first column may be that of every row (this week's
  // guilds), and a pattern that of every name; of any other, the rows that hold an id that leads one are a player's or
  // a guild's.
  const isPublic = rows === 'public';
  const isKey = (index) => index.isUnique && index.columns.length === 1;
  const finding = isPublic ? finds.filter(isKey) : finds.filter(isLedByIds(className, fields));
  const leading = new Set([...keys, ...finding.map(({ columns: [first] }) => first.name)]);
  // A value of these names one row at most.
  const identifying = new Set([...keys, ...finds.filter(isKey).map(({ columns: [first] }) => first.name)]);
  const ordering = new Set(walked.map(({ columns: [first] }) => first.name));
  return {
    naming: { className, leading, unique: identifying, patterns: isPublic ? new Set() : patterns },
    patterns,
    walked,
    ordering,
  };
}

const INDEXES = Object.fromEntries(
  Object.entries(CLASSES).map(([name, definition]) => [name, indexesOf(name, definition)]),
);

// The columns that a trigram index finds rows by, and what the database's statistics last told of their texts.
const TRIGRAM_COLUMNS = Object.entries(INDEXES).flatMap(([table, { patterns }]) =>
  [...patterns].map((column) => ({ table, column })),
);
let holders = new Map();

// How often the statistics are read again: the database analyses a table again once a tenth of it has changed.
const RELEARNED_EVERY = MINUTE;

async function learnLetterHolders(db) {
  const samples = await textSamples(db, TRIGRAM_COLUMNS, MOST_HOLDING);
  holders = new Map(TRIGRAM_COLUMNS.map(({ table, column }, i) => [`${table}.${column}`, samples[i]]));
}

/**
 * Learns, from the database's statistics, how many rows of its class hold what letters, for each column that a
 * trigram index finds rows by (MOST_HOLDING): now, and again every minute as the tables grow, keeping what it knew
 * where the database cannot tell it. Resolves, once it has learned, to the function that stops it.
 */
export async function keepLearningLetterHolders(db, log) {
  await learnLetterHolders(db);
  const relearn = () =>
    learnLetterHolders(db).catch((error) => log('warn', `The letters' statistics were not read: ${error.message}`));
  const timer = setInterval(relearn, RELEARNED_EVERY).unref();
  return () => clearInterval(timer);
}

// How many rows of the class hold each of the runs of letters in a column, as the statistics' sample tells: of a
// table of more than MOST_HOLDING rows that the database has not analysed, any of them.
function rowsHolding(className, column, letters) {
  const { rows = 0, sample = [] } = holders.get(`${className}.${column}`) ?? {};
  if (rows === Infinity) return rows;
  const runs = letters.map((run) => run.toLowerCase());
  const holding = sample.filter(({ text }) => runs.every((run) => text.includes(run)));
  return rows * holding.reduce((sum, { share }) => sum + share, 0);
}

// Whether a trigram index of the column narrows a pattern of it to few rows: by letters that every match holds, and
// that few of the class's rows hold.
function narrowsToFew(className, column, value) {
  const { narrows, letters } = patternOf(value);
  return narrows && rowsHolding(className, column, letters) <= MOST_HOLDING;
}

// A text that a trigram index narrows holds a run of three of its letters or digits that few rows hold, and is no
// longer than a pattern may be: the index's cost grows with the text's trigrams, and past some hundreds of them the
// database reads the table instead (at 100,000 gifts, a text of 100 letters by the index in 0.3 ms, of 200 the table
// in 8 ms).
const textNarrowsToFew = (className, column, text) =>
  typeof text === 'string' &&
  [...text].length <= PATTERN_BOUNDS.length &&
  holdsTrigram(text) &&
  rowsHolding(className, column, [text]) <= MOST_HOLDING;

// A value names rows where it is not what many rows hold: none, or the empty text, as the column of a player's guild
// holds for every player in none.
const namesRows = (value) => value !== null && value !== '';

// Equal to a value that names rows, or, of a column whose value names one row at most, to one of a list of them,
// whatever else the constraint asks of those rows. A list of another column's values would name as many players' or
// guilds' rows as it lists, none of which the caller may read: the database reads each, and its ACL then leaves it
// out. The game lists ids alone.
function fixesValue(value, isUnique) {
  if (!isOperators(value)) return namesRows(value);
  const { $eq: one, $in: list } = value;
  return (Object.hasOwn(value, '$eq') && namesRows(one)) || (isUnique && Array.isArray(list) && list.every(namesRows));
}

// Matches a column with a trigram index by a text or a pattern that the index narrows, or by a pattern of a text.
const isPattern = (value) => isOperators(value) && typeof value.$regex === 'string';
const isNarrowingPattern = (className, column, value) =>
  isPattern(value) ? narrowsToFew(className, column, value) : textNarrowsToFew(className, column, value);
// A pattern that the index narrows to few rows, or the text of a search for what a name may hold: its first letters,
// too few for a trigram, letters that the database's pattern search narrows by none of (`中文字`), or letters that many
// names hold. Either is a text that the database looks for in each row in turn, no slower than the game's own search
// by two letters; any other pattern that narrows nothing may cost far more a row, as bounded repeats do (`.{0,16}` ten
// times before `ɐɐɐ`).
function isSearch(className, column, value) {
  if (!isPattern(value)) return false;
  const { narrows, literal } = patternOf(value);
  if (literal === undefined) return narrowsToFew(className, column, value);
  return narrows || [...literal].length < TRIGRAM || holdsNameLetters(literal);
}
const matchesPattern = (where, { className, patterns }) =>
  Object.entries(where).some(([key, value]) => patterns.has(key) && isNarrowingPattern(className, key, value));

// Whether the query, or a part of it that each of its rows meets, fixes one of `keys` as `fixesValue` has it.
function fixesKey(where, keys, unique) {
  if (Object.entries(where).some(([key, value]) => keys.has(key) && fixesValue(value, unique.has(key)))) return true;
  return combinationsOf(where, '$and').some((part) => fixesKey(part, keys, unique));
}

// Whether `test` holds of the query, of each of its alternatives, or of a part of it that each of its rows meets.
function holdsOfEveryRow(where, test) {
  if (test(where)) return true;
  const alternatives = combinationsOf(where, '$or');
  if (alternatives.length > 0 && alternatives.every((part) => holdsOfEveryRow(part, test))) return true;
  return combinationsOf(where, '$and').some((part) => holdsOfEveryRow(part, test));
}

/** Whether the database finds the query's rows by an index: each of its alternatives fixes an index's first column. */
const isNarrowed = (where, naming) =>
  holdsOfEveryRow(where, (part) => matchesPattern(part, naming) || fixesKey(part, naming.leading, naming.unique));

// Whether the query names its rows by ids alone, each of which is one row at most.
const isByIds = (where, naming) => holdsOfEveryRow(where, (part) => fixesKey(part, naming.unique, naming.unique));

// Whether the query's rows are those of one key or pattern, or of ids alone, however many: the database then reads
// them by their index whatever the query orders them by. The rows of several keys of another column it takes in no one
// order from their index, and may walk instead the index of the order's column from its end, through the rows of
// every other key, which the caller may not read: a stranger's query of the chat of 200 guilds, newest first, read
// every line of the table.
function readsKeysInAnyOrder(where, naming) {
  return matchesPattern(where, naming) || fixesKey(where, naming.leading, naming.unique) || isByIds(where, naming);
}

// A query of the rows of several keys orders by what no index leads, which the database cannot walk.
function checkKeysOrder(className, { where, order }, { naming, ordering }) {
  const [first] = readOrder(order);
  if (!first || !ordering.has(first.name) || readsKeysInAnyOrder(where, naming)) return;
  throw badQuery(
    `A query of ${className} that names the rows of several keys orders by no column that an index leads.`,
  );
}

// Whether the query, or any combination it holds, matches a pattern against a column that no trigram index finds by.
function matchesUnindexedText(where, patterns) {
  for (const [key, value] of constraintsOf(where)) {
    if (!patterns.has(key) && isOperators(value) && '$regex' in value) return true;
  }
  return false;
}

const hasOnly = (value, names) => isOperators(value) && Object.keys(value).every((name) => names.has(name));
// Equal to one value, or (where no order asks the rows of several to be merged) to one of a list.
const EQUAL = new Set(['$eq']);
const ONE_OF = new Set(['$in']);
const isEqual = (value, isOrdered) =>
  !isOperators(value) || hasOnly(value, EQUAL) || (!isOrdered && hasOnly(value, ONE_OF));
// Leaves out the rows of some ids, each of which is one row at most.
const EXCLUSIONS = new Set(['$ne', '$nin']);

/** The order's keys, as columns and directions. */
const readOrder = (order) =>
  order.filter((key) => key !== '').map((key) => ({ name: key.replace(/^-/, ''), isDescending: key.startsWith('-') }));

// An order that the walk gives: the index's next columns, each in its direction or each in the other; past all the
// columns of a unique index, any.
function followsIndex(order, columns, isUnique) {
  const compared = isUnique ? order.slice(0, columns.length) : order;
  if (compared.length > columns.length) return false;
  const matches = (isFlipped) =>
    compared.every(
      ({ name, isDescending }, i) =>
        columns[i].name === name && (columns[i].isDescending !== isDescending) === isFlipped,
    );
  return matches(false) || matches(true);
}

/** Whether walking the index from a point meets only rows that the query answers, in the query's order. */
function walks({ columns, where: chosen, named, isUnique }, where, order) {
  if (!Object.keys(where).every((key) => named.has(key)) || !order.every(({ name }) => named.has(name))) return false;
  if (!Object.entries(chosen).every(([column, constraint]) => sameJson(where[column], constraint))) return false;
  const left = new Map(Object.entries(where).filter(([column]) => !Object.hasOwn(chosen, column)));
  let next = 0;
  while (next < columns.length && left.has(columns[next].name)) {
    if (!isEqual(left.get(columns[next].name), order.length > 0)) break;
    left.delete(columns[next++].name);
  }
  const ranged = columns[next]?.name;
  if (left.has(ranged) && hasOnly(left.get(ranged), RANGES)) left.delete(ranged);
  if (left.has('objectId') && hasOnly(left.get('objectId'), EXCLUSIONS)) left.delete('objectId');
  const fixed = new Set(columns.slice(0, next).map(({ name }) => name));
  const unfixed = order.filter(({ name }) => !fixed.has(name));
  return left.size === 0 && followsIndex(unfixed, columns.slice(next), isUnique);
}

// A query that walks an index reads as many rows as it takes, and no more only where it counts none. `walking` names
// the queries that must walk, and `page` the most rows they take.
function checkPage(className, { skip, limit, count }, walking = 'that names no rows by a key', page = MOST_WALKED) {
  if (count) throw badQuery(`A query of ${className} ${walking} counts none.`);
  if (skip > 0) throw badQuery(`A query of ${className} ${walking} skips none.`);
  if (limit > page) throw badQuery(`A query of ${className} ${walking} takes ${page} rows at most.`);
}

// Of a class whose rows of one key grow without a bound of their own (`walked`), a query of a key reads them along one
// index from it up to the class's page, as the game reads a guild's chat; any other order, skip, count or filter
// would read every row of the key.
function checkWalkOfKey(className, asked, walked) {
  const walking = 'of a key of many rows';
  checkPage(className, asked, walking, CLASSES[className].page);
  const order = readOrder(asked.order);
  if (!walked.some((index) => walks(index, asked.where, order))) {
    throw badQuery(`A query of ${className} ${walking} filters and orders by one index.`);
  }
}

function isPatternSearch(className, where, patterns, walked) {
  const searched = Object.entries(where).filter(([key, value]) => patterns.has(key) && isSearch(className, key, value));
  if (searched.length !== 1) return false;
  const [[column]] = searched;
  const chosen = (key, value) => walked.some(({ where: choice }) => sameJson(choice[key], value));
  return Object.entries(where).every(
    ([key, value]) => key === column || chosen(key, value) || (key === 'objectId' && hasOnly(value, EXCLUSIONS)),
  );
}

// A pattern other than a text, whose letters many rows hold, narrows nothing: the database would match it against each.
function checkLettersHeld(className, where, patterns) {
  for (const [column, value] of Object.entries(where)) {
    if (!patterns.has(column) || !isPattern(value)) continue;
    const { narrows, literal } = patternOf(value);
    if (!narrows || literal !== undefined || narrowsToFew(className, column, value)) continue;
    throw badQuery(
      `A pattern of ${column} narrows by letters that more than ${MOST_HOLDING} rows of ${className} hold.`,
    );
  }
}

/**
 * Throws for a player's query that would read more of its class than the rows it asks for; returns READS_CLASS for one
 * that may read its class whole.
 */
export function checkCost(className, asked) {
  const definition = CLASSES[className];
  if (!definition || definition.rows === 'few') return;
  const { naming, patterns, walked } = INDEXES[className];
  const { where } = asked;
  if (isNarrowed(where, naming)) {
    checkKeysOrder(className, asked, INDEXES[className]);
    if (definition.rows === 'walked') checkWalkOfKey(className, asked, walked);
    return matchesUnindexedText(where, patterns) ? READS_CLASS : undefined;
  }
  checkLettersHeld(className, where, patterns);
  if (definition.rows !== 'public') throw badQuery(`A query of ${className} names its rows by an indexed column.`);
  checkPage(className, asked);
  const order = readOrder(asked.order);
  // The database reads the index's entries of the pattern's letters, and the rows themselves up to the limit. A text of
  // fewer letters than the index narrows, such as a search from its first letter, reads the rows in turn up to the
  // limit. Either meets only rows that it answers where it asks nothing else of them but what an index's rows are
  // chosen by, or to leave out some ids; but either reads every row of the class, whose rows are guilds, not players,
  // where few match or where every row holds its letters: so it runs within SEARCH_SHARE.
  if (order.length === 0 && isPatternSearch(className, where, patterns, walked)) return READS_CLASS;
  if (!walked.some((index) => walks(index, where, order))) {
    throw badQuery(`A query of ${className} that names no rows by a key filters and orders by one index.`);
  }
}
