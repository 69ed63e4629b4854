// What a player's query may ask, checked on the query as Parse Server reads it, before the database runs it: that it is
// well formed (queryForm.mjs), that it asks nothing of what the answer hides, and that it costs no more than the rows it
// asks for (queryCost.mjs). The master key asks anything. A query sent as text is bounded as a body is, before it is
// parsed.

import { CLASSES, KEY_READERS } from '../database/schema.mjs';
import { checkCost } from './queryCost.mjs';
import { badQuery, checkForm, constraintsOf, readQuery } from './queryForm.mjs';
import { routeEntry } from './routeTable.mjs';

export { QUERY_LIMITS } from './queryForm.mjs';

/**
 * For each class, the columns that cloud code hides from some readers, and what of each a query may still ask: any
 * other mention of them in a player's query is refused, so that none learns by a query's answer what the rows hide.
 */
export const HIDDEN_COLUMNS = Object.fromEntries(
  Object.entries(CLASSES)
    .filter(([, { hidden }]) => hidden)
    .map(([className, { hidden }]) => [className, hidden]),
);

const rootOf = (path) => path.split('.')[0];
const sameJson = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// An include names pointer columns alone (queryForm.mjs), none of which is hidden.
function checkHidden(className, { where, order, keys }) {
  const hidden = HIDDEN_COLUMNS[className];
  if (!hidden) return;
  const named = [...order.map((key) => key.replace(/^-/, '')), ...keys];
  const column = named.map(rootOf).find((name) => Object.hasOwn(hidden, name));
  if (column) throw badQuery(`A query of ${className} does not name ${column}.`);
  for (const [path, value] of constraintsOf(where)) {
    const root = rootOf(path);
    if (!Object.hasOwn(hidden, root)) continue;
    if (path !== root || !hidden[root].some((asked) => sameJson(asked, value))) {
      throw badQuery(`A query of ${className} does not ask of ${root}.`);
    }
  }
}

// The columns that Parse Server keeps out of a player's answers, which it takes out of their queries' constraints but
// not out of their order: rows ordered by one would tell its values apart. A player's are those hidden from everyone
// and from every player alike.
function protectedFrom(className, isPlayer) {
  const fields = CLASSES[className]?.permissions?.protectedFields ?? {};
  const groups = ['*', ...(isPlayer ? ['authenticated'] : [])].filter((group) => fields[group]);
  const keptOut = KEPT_OUT_BY_PARSE_SERVER[className] ?? [];
  if (groups.length === 0) return new Set(keptOut);
  const hidden = fields[groups[0]].filter((column) => groups.every((group) => fields[group].includes(column)));
  return new Set([...hidden, ...keptOut]);
}

// What Parse Server itself leaves out of every answer but the caller's own row, whatever the class permissions say: a
// player's logins, which it would also refuse to order by in words of its own.
const KEPT_OUT_BY_PARSE_SERVER = { _User: ['authData'] };

// By class, what is protected from a caller who is no player, and from a player.
const PROTECTED = Object.fromEntries(
  Object.keys(CLASSES).map((className) => [
    className,
    [protectedFrom(className, false), protectedFrom(className, true)],
  ]),
);

function checkProtectedOrder(className, { order }, auth) {
  if (order.length === 0) return;
  const hidden = PROTECTED[className][auth?.user ? 1 : 0];
  const column = order.map((key) => rootOf(key.replace(/^-/, ''))).find((name) => hidden.has(name));
  if (column) throw badQuery(`A query of ${className} orders by no ${column}.`);
}

// The value that a constraint fixes a column to, where it fixes one.
const fixedValue = (value) => (isDictionary(value) && Object.keys(value).length === 1 ? value.$eq : value);
const isDictionary = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// The database walks the rows of a key of a class that grows without a bound of its own (queryCost.mjs) filtering each
// by its ACL, so a query of a key whose rows its caller cannot read walks every one of them for none that it answers: a
// stranger's read of a guild's chat of 1,500,000 lines took 480 ms, and of one player's lines (260,000 in 30 days at
// the most pace) 65 ms. So a player's query of a class of KEY_READERS (database/schema.mjs) fixes a column of it to a
// value whose role the player holds, or names its rows by their ids.
async function checkKeyReaders(className, { where }, auth) {
  if (!Object.hasOwn(KEY_READERS, className) || !auth?.user) return;
  const keys = Object.entries(KEY_READERS[className])
    .map(([column, roleOf]) => [column, fixedValue(where[column]), roleOf])
    .filter(([, value]) => typeof value === 'string');
  if (keys.length === 0) {
    const ids = fixedValue(where.objectId);
    if (typeof ids === 'string' || Array.isArray(where.objectId?.$in)) return;
    throw badQuery(`A query of ${className} names its ${Object.keys(KEY_READERS[className]).join(' or ')}.`);
  }
  const roles = new Set(await auth.getUserRoles());
  const unread = keys.find(([, value, roleOf]) => !roles.has(roleOf(value)));
  if (unread) throw badQuery(`A query of ${className} names a ${unread[0]} whose rows its player does not read.`);
}

/** A check for guardRequests: returns what the cost judgement says of a query that may read its class whole. */
export async function queryGuard({ route, body, query, auth }) {
  const kind = routeEntry(route).query;
  if (!kind || auth?.isMaster) return;
  // Parse Server keeps classes of its own beside the game's, which players do not read.
  if (!Object.hasOwn(CLASSES, route.className)) throw badQuery(`There is no class ${route.className} to query.`);
  const asked = readQuery(body, query, kind);
  checkForm(route.className, asked);
  checkHidden(route.className, asked);
  checkProtectedOrder(route.className, asked, auth);
  if (kind !== 'find') return undefined;
  const cost = checkCost(route.className, asked);
  await checkKeyReaders(route.className, asked, auth);
  return cost;
}
