// A query as Parse Server reads it, and whether it is well formed: each constraint names a column of its class and
// compares it with a value of the column's type, by an operator that Parse Server takes, so that the database is never
// handed what it fails on. The game sends only well-formed queries; anything else is answered 400 in our words.

import './quietParse.mjs';
import { defaultColumns } from 'parse-server/lib/Controllers/SchemaController.js';
import { CLASSES } from '../database/schema.mjs';
import { isCalendarDate } from '../shared/time.mjs';
import { faultOfJson } from './jsonBody.mjs';
import { readPattern } from './queryPattern.mjs';

export const badQuery = (message) => new Parse.Error(Parse.Error.INVALID_QUERY, message);

/**
 * The most that one query may list: the queries that its combinations (`$or`, `$and`, `$nor`) hold, at every depth
 * together, the constraints that it holds at every depth together (each operator of a column one), the values of a
 * list (`$in`, `$nin`, `$all`, `$containedBy`), and the columns that it keeps (`keys`) or orders by. The game sends
 * two alternatives, four constraints, lists of a player's friends and notices, and a few keys.
 */
export const QUERY_LISTS = { alternatives: 8, constraints: 16, values: 200, keys: 64 };

// The parameters of a query that the checks below judge, of a find and of a get of one row by its id. Parse Server
// takes others beside them, none of which the game sends: one reads the rows of another class by this one's relation,
// others hand the database's plan or its hints to the caller, and a newer Parse Server may take more; so every other is
// refused, whatever it is named.
const GET_PARAMETERS = ['keys', 'excludeKeys', 'include'];
const QUERY_PARAMETERS = {
  find: new Set([...GET_PARAMETERS, 'where', 'order', 'includeAll', 'limit', 'skip', 'count']),
  get: new Set(GET_PARAMETERS),
};

// Each column of each class, with its type, as Parse Server keeps it; but the password, which it keeps as a hash in a
// column of another name, and which no query names.
const withoutPassword = ({ password, ...columns }) => columns;
const COLUMNS = Object.fromEntries(
  Object.entries(CLASSES).map(([name, { fields }]) => [
    name,
    withoutPassword({ ...defaultColumns._Default, ...defaultColumns[name], ...fields }),
  ]),
);

/** Each column of a class, with its type: of a class that the schema lacks, the columns that every class has. */
export const columnsOf = (className) =>
  Object.hasOwn(COLUMNS, className) ? COLUMNS[className] : defaultColumns._Default;

// Parse Server reads each parameter of an address as JSON where it is JSON, and as text where not. Only a text that
// starts as JSON can be, and a failed parse costs as much as the rest of the checks.
const STARTS_AS_JSON = /^\s*(?:[[{"]|-?\d|true|false|null)/;

function fromAddress(value) {
  if (!STARTS_AS_JSON.test(value)) return value;
  try {
    return JSON.parse(value);
  } catch {
    return value;
  }
}

function readWhere(where) {
  if (typeof where !== 'string') return where;
  const fault = faultOfJson(where);
  if (fault) throw badQuery(fault.message);
  try {
    return JSON.parse(where);
  } catch {
    throw badQuery('The query is not JSON.');
  }
}

// A count of rows to take or skip, where Parse Server reads one, is a whole number from 0.
function checkCount(name, value, isGiven) {
  const number = Number(value);
  if (isGiven && !(Number.isSafeInteger(number) && number >= 0)) {
    throw badQuery(`The ${name} is not a whole number from 0.`);
  }
}

const isDictionary = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

/**
 * What a GET of a class asks, from its body and its address as Parse Server merges them: `where` as an object; `order`,
 * `keys`, `excludeKeys` and `include` as lists of column paths; `limit` and `skip` as numbers (the limit undefined
 * where Parse Server takes its own); and whether it counts. A get of one row by its id (`kind` 'get') takes its keys
 * and includes alone. Throws for a parameter that it does not take, and for a `limit` or `skip` that is no count.
 */
export function readQuery(body, query, kind = 'find') {
  const asked = { ...(isDictionary(body) ? body : {}) };
  for (const [name, value] of Object.entries(query ?? {})) asked[name] = name === 'where' ? value : fromAddress(value);
  const foreign = Object.keys(asked).find((name) => !QUERY_PARAMETERS[kind].has(name) && asked[name] !== undefined);
  if (foreign) throw badQuery(`A query takes no ${foreign.slice(0, 64)}.`);
  const where = asked.where === undefined ? {} : readWhere(asked.where);
  if (!isDictionary(where)) throw badQuery('The query is not an object.');
  const hasLimit = Boolean(asked.limit) || asked.limit === 0;
  checkCount('limit', asked.limit, hasLimit);
  checkCount('skip', asked.skip, Boolean(asked.skip));
  const paths = (name) =>
    asked[name] == null
      ? []
      : String(asked[name])
          .split(',')
          .map((path) => path.trim());
  return {
    where,
    order: paths('order'),
    keys: paths('keys'),
    excludeKeys: paths('excludeKeys'),
    include: paths('include'),
    includesAll: Boolean(asked.includeAll),
    limit: hasLimit ? Number(asked.limit) : undefined,
    skip: Number(asked.skip || 0),
    count: Boolean(asked.count),
  };
}

const COMBINATIONS = ['$or', '$and', '$nor'];
const SUBQUERIES = new Set(['$select', '$dontSelect', '$inQuery', '$notInQuery']);
const REGEX_OPTIONS = /^[imxs]*$/;
const ISO_DATE = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{1,6})?Z$/;

const isOperators = (value) => isDictionary(value) && !('__type' in value) && Object.keys(value)[0]?.startsWith('$');

/**
 * Each `[path, value]` constraint of a query, however deep in its combinations, where `value` is what the column is
 * equal to, or an object of operators.
 */
export function* constraintsOf(where) {
  for (const [key, value] of Object.entries(where)) {
    if (COMBINATIONS.includes(key)) for (const part of value) yield* constraintsOf(part);
    else yield [key, value];
  }
}

/** The queries that a combination (`$or`, `$and`) of the query holds, or none. */
export const combinationsOf = (where, name) => (Array.isArray(where[name]) ? where[name] : []);

const isDate = (value) =>
  isDictionary(value) && value.__type === 'Date' && ISO_DATE.test(value.iso) && isCalendarDate(value.iso);
const isPointer = (value, targetClass) =>
  isDictionary(value) &&
  value.__type === 'Pointer' &&
  value.className === targetClass &&
  typeof value.objectId === 'string';

const isPlain = (value) => ['string', 'number', 'boolean'].includes(typeof value);

function hasType({ type, targetClass }, value) {
  if (type === 'String') return typeof value === 'string';
  if (type === 'Number') return typeof value === 'number' && Number.isFinite(value);
  if (type === 'Boolean') return typeof value === 'boolean';
  if (type === 'Date') return isDate(value);
  if (type === 'Pointer') return isPointer(value, targetClass);
  return false;
}

// Whether a column may equal the value: a column of one value, a value of its type; and a path into an object, a plain
// value. Parse Server compares no whole list or object in the database.
const equals = (column, value, isPath) => (isPath ? isPlain(value) : hasType(column, value));

// Whether the value may stand for one value of the column: of a list, one of its entries. A whole object has none.
function isValueOf(column, value, isPath) {
  if (isPath) return isPlain(value);
  if (column.type === 'Array') return !isDictionary(value);
  return hasType(column, value);
}

// Of each kind of operator, whether it takes the operand on such a column, where Parse Server and the database take it:
// no list or date is compared by `$eq` (a list is equal to a whole list, a date to a plain date), no list nor object is
// ranged, no date is looked for in a list (Parse Server hands the database the date's object), and a path into an
// object is never asked whether it is there, nor to be in an empty list. A path is compared with a text alone: compared
// with a number or a truth, the database reads the value at the path as one, and fails on a row where it is another.
const comparesPath = (operand, isPath) => !isPath || typeof operand === 'string';
// Parse Server leaves out of the statement a range of the empty text or of false, and a pattern of the empty text: alone
// it refuses them in words of its own, and beside another operator of the column it drops them unasked.
const isLeftOut = (operand) => operand === '' || operand === false;
const OPERAND_RULES = {
  equal: (column, operand, isPath) =>
    !['Array', 'Date'].includes(column.type) && comparesPath(operand, isPath) && isValueOf(column, operand, isPath),
  unequal: (column, operand, isPath) =>
    (isPath || column.type !== 'Date') && comparesPath(operand, isPath) && isValueOf(column, operand, isPath),
  range: (column, operand, isPath) =>
    (isPath || column.type !== 'Array') &&
    comparesPath(operand, isPath) &&
    !isLeftOut(operand) &&
    isValueOf(column, operand, isPath),
  list: (column, operand, isPath) =>
    Array.isArray(operand) &&
    column.type !== 'Date' &&
    (!isPath || operand.length > 0) &&
    operand.every((each) => isValueOf(column, each, isPath)),
  // Parse Server looks for no path outside a list.
  exclusion: (column, operand, isPath) => !isPath && OPERAND_RULES.list(column, operand, isPath),
  listMatch: (column, operand, isPath) =>
    !isPath && column.type === 'Array' && Array.isArray(operand) && !operand.some(isDictionary),
  exists: (column, operand, isPath) => !isPath && typeof operand === 'boolean',
  pattern: (column, operand, isPath) =>
    (isPath || column.type === 'String') && typeof operand === 'string' && !isLeftOut(operand),
};
const KIND_OF_OPERATOR = {
  $eq: 'equal',
  $ne: 'unequal',
  $lt: 'range',
  $lte: 'range',
  $gt: 'range',
  $gte: 'range',
  $in: 'list',
  $nin: 'exclusion',
  $all: 'listMatch',
  $containedBy: 'listMatch',
  $exists: 'exists',
  $regex: 'pattern',
};

/** The operators that bound a column's values from above or below. */
export const RANGES = new Set(Object.keys(KIND_OF_OPERATOR).filter((name) => KIND_OF_OPERATOR[name] === 'range'));

function checkOperator(column, isPath, name, operand, operators) {
  if (SUBQUERIES.has(name)) throw badQuery('Subqueries are not taken.');
  if (name === '$options') {
    if ('$regex' in operators && typeof operand === 'string' && REGEX_OPTIONS.test(operand)) return;
    throw badQuery('$options takes the letters i, m, x and s, beside a $regex.');
  }
  const kind = Object.hasOwn(KIND_OF_OPERATOR, name) ? KIND_OF_OPERATOR[name] : undefined;
  if (!kind) throw badQuery(`The operator ${name} is not taken.`);
  if (!OPERAND_RULES[kind](column, operand, isPath)) {
    throw badQuery(`${name} does not take this value on ${isPath ? 'a path into ' : ''}a ${column.type} column.`);
  }
  if (Array.isArray(operand) && operand.length > QUERY_LISTS.values) {
    throw badQuery(`${name} takes at most ${QUERY_LISTS.values} values.`);
  }
  if (kind === 'pattern') {
    const { fault } = readPattern(operand, typeof operators.$options === 'string' ? operators.$options : '');
    if (fault) throw badQuery(fault);
  }
}

const columnNamed = (columns, name) => (Object.hasOwn(columns, name) ? columns[name] : undefined);

// The keys of a path into an object, as Parse Server takes them in a constraint. An order's path it writes into the
// statement's text as it is, where a `$` and a number would be read as one of the statement's values.
const PATH_KEY = /^[A-Za-z0-9_]*$/;

// A path into a column is taken only into one that holds objects.
function columnOfPath(columns, className, path) {
  const [root, ...rest] = path.split('.');
  const column = columnNamed(columns, root);
  if (!column || column.type === 'ACL' || column.type === 'Relation') {
    throw badQuery(`${root} is not a column that a query of ${className} may name.`);
  }
  if (rest.length > 0 && column.type !== 'Object') throw badQuery(`${root} holds no paths.`);
  if (!rest.every((key) => PATH_KEY.test(key))) throw badQuery(`A path names keys of letters, digits and _ alone.`);
  return { column, isPath: rest.length > 0 };
}

// Returns how many queries the combinations hold, at every depth: nested, they would multiply.
function checkCombinations(where) {
  let count = 0;
  for (const name of COMBINATIONS) {
    if (!(name in where)) continue;
    const parts = where[name];
    if (!Array.isArray(parts) || parts.length === 0 || !parts.every(isDictionary)) {
      throw badQuery(`${name} takes a list of one or more queries.`);
    }
    count += parts.length + parts.reduce((sum, part) => sum + checkCombinations(part), 0);
    if (count > QUERY_LISTS.alternatives) {
      throw badQuery(`A query combines at most ${QUERY_LISTS.alternatives} queries, at every depth.`);
    }
  }
  return count;
}

function holdsNul(value) {
  if (typeof value === 'string') return value.includes('\0');
  if (typeof value !== 'object' || value === null) return false;
  for (const key of Object.keys(value)) if (key.includes('\0') || holdsNul(value[key])) return true;
  return false;
}

// What Parse Server lets a query ask of it, beyond what the master key asks. Each include is a further query of the
// rows that it points to; the game includes at most two columns, each one step away, and nests its alternatives
// one deep.
export const QUERY_LIMITS = { includeCount: 8, includeDepth: 2, queryDepth: 4 };

// Parse Server includes, beside the paths that a query names, the path that each of its keys passes through (a key
// `a.b.c` includes `a.b`), and counts each step of every path it includes (`a.b` includes `a` too).
function includedPaths({ include, keys }) {
  const steps = new Set();
  const addSteps = (path) => {
    for (let end = path.indexOf('.'); end >= 0; end = path.indexOf('.', end + 1)) steps.add(path.slice(0, end));
    steps.add(path);
  };
  for (const path of include) addSteps(path);
  for (const key of keys) if (key.includes('.')) addSteps(key.slice(0, key.lastIndexOf('.')));
  return steps;
}

// Parse Server includes the row of any pointer that a path names, stored in an Object or Array column too, where a
// player may put one: the row of a class whose answers hide some columns (queryGuard.mjs), or carry its ACL. So an
// include follows the pointer columns of the schema alone, as the game's do: of the class, and of each class it
// reaches, each by name: none includes every pointer at once (`includeAll`, or `*`). A key's path is one that Parse
// Server includes too, up to its last step (checkKey). Parse Server would refuse more includes, or longer ones, than
// QUERY_LIMITS in words of its own, and print a warning of each past the server's log.
function checkIncludes(className, { include, includesAll, keys }) {
  if (includesAll) throw badQuery('A query names what it includes.');
  for (const path of include) {
    let columns = columnsOf(className);
    for (const name of path.split('.')) {
      const column = columnNamed(columns, name);
      if (column?.type !== 'Pointer') throw badQuery(`An include follows pointer columns, and ${path} is none.`);
      columns = columnsOf(column.targetClass);
    }
  }
  if (include.length === 0 && !keys.some((key) => key.includes('.'))) return;
  const included = [...includedPaths({ include, keys })];
  if (included.length > QUERY_LIMITS.includeCount) {
    throw badQuery(`A query includes at most ${QUERY_LIMITS.includeCount} paths, with those its keys pass through.`);
  }
  if (included.some((path) => path.split('.').length > QUERY_LIMITS.includeDepth)) {
    throw badQuery(
      `A query includes paths of ${QUERY_LIMITS.includeDepth} steps at most, with those its keys pass through.`,
    );
  }
}

// A path of `keys` may go on through a pointer column into the class that it includes, and then names a column of that
// class, or one key of an Object column: a longer path would have Parse Server include the path into the column,
// where a pointer that a player stored would show the row it names.
function checkKey(className, path) {
  let columns = columnsOf(className);
  let rest = path.split('.');
  while (rest.length > 1) {
    const column = columnNamed(columns, rest[0]);
    if (column?.type !== 'Pointer') break;
    columns = columnsOf(column.targetClass);
    rest = rest.slice(1);
  }
  columnOfPath(columns, className, rest.join('.'));
  if (rest.length > 2) throw badQuery(`A key names one key of an Object column at most, and ${path} names more.`);
}

// The columns that a query keeps or orders by are named as a constraint names them. The database orders by no search's
// score, since a query takes no `$text`. A query leaves no columns out: Parse Server keeps the others by the columns
// that it knows, the password among them, which the database keeps under another name. The game leaves none out.
function checkNamedColumns(className, { order, keys, excludeKeys }) {
  if (excludeKeys.length > 0) throw badQuery('A query takes no excludeKeys: it names the keys that it keeps.');
  if (order.length > QUERY_LISTS.keys) throw badQuery(`A query names at most ${QUERY_LISTS.keys} order.`);
  if (keys.length > QUERY_LISTS.keys) throw badQuery(`A query names at most ${QUERY_LISTS.keys} keys.`);
  const columns = columnsOf(className);
  for (const key of order) {
    if (key === '') continue;
    const path = key.replace(/^-/, '');
    if (path === '$score') throw badQuery('A query takes no $text, so it orders by no $score.');
    columnOfPath(columns, className, path);
  }
  for (const path of keys) if (path !== '') checkKey(className, path);
}

// Each constraint is a condition of the statement, which the database plans beside every other: a thousand on the
// paths of one row held it for a second, though the row is one.
function checkConstraintCount(constraints) {
  let count = 0;
  for (const [, value] of constraints) {
    count += isOperators(value) ? Object.keys(value).filter((name) => name !== '$options').length : 1;
    if (count > QUERY_LISTS.constraints) {
      throw badQuery(`A query holds at most ${QUERY_LISTS.constraints} constraints, at every depth.`);
    }
  }
}

/** Throws a 400 in our words for a query that Parse Server or the database would fail on, or that includes unasked. */
export function checkForm(className, asked) {
  const { where } = asked;
  if (holdsNul(where)) throw badQuery('A query holds no NUL character.');
  checkIncludes(className, asked);
  checkNamedColumns(className, asked);
  checkCombinations(where);
  const constraints = [...constraintsOf(where)];
  checkConstraintCount(constraints);
  const columns = columnsOf(className);
  for (const [path, value] of constraints) {
    if (path.startsWith('$')) throw badQuery(`The operator ${path} is not taken.`);
    const { column, isPath } = columnOfPath(columns, className, path);
    if (!isOperators(value)) {
      if (value !== null && !equals(column, value, isPath))
        throw badQuery(`The value of ${path} does not fit the column.`);
      continue;
    }
    for (const [name, operand] of Object.entries(value)) checkOperator(column, isPath, name, operand, value);
  }
}
