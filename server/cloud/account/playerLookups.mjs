// The ways in which a player finds others, which are the only queries the class of players answers.
//
// What each caller sees of a found record is up to the class's protected fields (database/schema.mjs): a stranger
// sees its id alone, a player the profile; and of a lookup of several records, what a list shows of each, however the
// lookup is sent (a find, a batch, an include of the senders of requests). A login column is never shown, nor
// searched by Parse Server: a lookup by an outside identity is answered here, by the ids of the records that hold
// it. Only a lookup of Facebook friends, by the Facebook ids that the caller sent, shows them again.

import { CHANNELS } from '../../database/changeNotices.mjs';
import { LOGIN_COLUMNS } from '../../database/logins.mjs';
import { holderOfLogin } from '../../database/records.mjs';
import { holdsRole } from '../../database/roles.mjs';
import { SHOWN_IN_LISTS, SHOWN_TO_PLAYERS, STAFF_ROLE } from '../../database/schema.mjs';
import { defineTrigger, forbidden } from '../calls.mjs';

/** The newest players that a player may see as suggestions of friends. */
export const MOST_RECENT = 100;
/** The most Facebook friends one lookup may ask for: as many as Parse Server answers at once. */
export const MOST_FACEBOOK_IDS = 1000;

const IDENTITY_COUNT = /^authData\.\w+\.id$/;
const unlisted = () => forbidden('Players are found by their friend code, or among friends.');
const FACEBOOK_COLUMN = LOGIN_COLUMNS.facebook;
const LOGIN_COLUMN_NAMES = Object.values(LOGIN_COLUMNS);
// What a query that names its records may also filter and order them by, and keep: what the caller sees of them
// anyway, of one record, and of each of several.
const SEEN_COLUMNS = [...SHOWN_TO_PLAYERS, 'createdAt', 'updatedAt'];
const LISTED_COLUMNS = [...SHOWN_IN_LISTS, 'createdAt', 'updatedAt'];
/**
 * The most records that one lookup names, in all its alternatives: the game names a player's friends, 50 by default,
 * or the members of a guild; and as many as a query's one list may hold.
 */
export const MOST_NAMED = 200;

// An id matches one record at most, and the empty one none.
const isId = (value) => typeof value === 'string' && !value.includes('\0');
const isText = (value) => isId(value) && value !== '';
const isList = (value, isEntry, most = Infinity) =>
  Array.isArray(value) && value.length <= most && value.every(isEntry);
const isDictionary = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);
const hasOnly = (value, ...keys) => isDictionary(value) && Object.keys(value).every((key) => keys.includes(key));

// Records by their ids, which nobody guesses: a friend code, a friend list, the senders of requests; or any of such,
// filtered by the `seen` columns. Returns how many ids it names in all, or 0 for another query.
function namedRecords(where, seen) {
  if (!isDictionary(where)) return 0;
  if (Object.hasOwn(where, '$or')) {
    const counts =
      hasOnly(where, '$or') && Array.isArray(where.$or) ? where.$or.map((part) => namedRecords(part, seen)) : [];
    return counts.length > 0 && counts.every((count) => count > 0) ? counts.reduce((sum, count) => sum + count) : 0;
  }
  const { objectId, ...filters } = where;
  const isNamedList =
    hasOnly(objectId, '$in', '$nin') &&
    isList(objectId.$in, isId) &&
    (objectId.$nin === undefined || isList(objectId.$nin, isId));
  if (!Object.keys(filters).every((key) => seen.includes(key.split('.')[0]))) return 0;
  return isId(objectId) ? 1 : isNamedList ? Math.max(objectId.$in.length, 1) : 0;
}

// The players who played last, but for the caller: suggestions of friends.
function asksForRecentPlayers({ where, order, skip, limit = MOST_RECENT, count }) {
  const { objectId } = where;
  const butOne = objectId === undefined || (hasOnly(objectId, '$ne') && isText(objectId.$ne));
  return hasOnly(where, 'objectId') && butOne && order === '-updatedAt' && !skip && !count && limit <= MOST_RECENT;
}

// The one record that a proven login belongs to, as a column, or as a count of the login data.
function loginLookup({ where, count }) {
  const [entry, ...others] = Object.entries(where);
  if (!entry || others.length > 0 || !isText(entry[1])) return undefined;
  const [key, id] = entry;
  if (LOGIN_COLUMN_NAMES.includes(key)) return { column: key, id };
  if (IDENTITY_COUNT.test(key) && count) return { provider: key.split('.')[1], id };
  return undefined;
}

// Players among the caller's Facebook friends, but for some: `FBID` in a list, `objectId` not in another.
function facebookLookup({ where, limit = MOST_RECENT }) {
  const { [FACEBOOK_COLUMN]: ids, objectId = { $nin: [] } } = where;
  const isLookup =
    hasOnly(where, FACEBOOK_COLUMN, 'objectId') &&
    ids !== undefined &&
    hasOnly(ids, '$in') &&
    isList(ids.$in, isText, MOST_FACEBOOK_IDS) &&
    hasOnly(objectId, '$nin') &&
    isList(objectId.$nin, isId);
  return isLookup && limit <= MOST_FACEBOOK_IDS;
}

// The records by id alone, with the rest of the query as it was. Parse Server reads "in an empty list" as "has no
// value", so none is asked for by an id that no record has.
function onlyRecords(query, ids) {
  if (ids.length === 0) return query.withJSON({ ...query.toJSON(), where: { objectId: '' } });
  return query.withJSON({ ...query.toJSON(), where: { objectId: { $in: ids } } });
}

// Orders by what the caller sees, as a query of named records may.
const ordersSeenColumns = (order = '', seen) =>
  order.split(',').every((key) => key === '' || ['objectId', ...seen].includes(key.replace(/^-/, '')));

// Of one record, found by its id or by a login (`login`, as loginLookup found it), the caller sees the profile; of
// several, what a list shows of each.
const seenOf = ({ where }, login) => (isId(where.objectId) || login ? SEEN_COLUMNS : LISTED_COLUMNS);

// Keeps of the columns asked for those that the caller sees, or all of them: a login's among them only where `seen`
// lists it.
function keptColumns(query, { keys }, seen) {
  const asked = keys ? keys.split(',').filter((key) => seen.includes(key.split('.')[0])) : seen;
  return query.withJSON({ ...query.toJSON(), keys: (asked.length > 0 ? asked : ['objectId']).join(',') });
}

// The named records, within the bound, filtered and ordered by the `seen` columns, or the players who played last.
function isListed(request, seen) {
  const named = namedRecords(request.where, seen);
  if (named > MOST_NAMED)
    throw new Parse.Error(Parse.Error.INVALID_QUERY, `A lookup names at most ${MOST_NAMED} players.`);
  return (named > 0 && ordersSeenColumns(request.order, seen)) || asksForRecentPlayers(request);
}

// Staff see more of a record than players do, as the class's protected fields say.
function isStaff(db, user) {
  return db.kept(CHANNELS.roles, user.id, () => holdsRole(db, user.id, STAFF_ROLE));
}

/** Gives a query of players the form of one of the lookups above, or refuses it. */
async function lookUp(db, { query, count, user }) {
  const request = { ...query.toJSON(), count };
  if (!isDictionary(request.where)) throw unlisted();
  if (user && request.where.objectId === user.id && Object.keys(request.where).length === 1) return query;
  if (user && facebookLookup(request)) {
    const found = request.where[FACEBOOK_COLUMN].$in.length > 0 ? query : onlyRecords(query, []);
    return keptColumns(found, request, [...LISTED_COLUMNS, FACEBOOK_COLUMN]);
  }
  const login = loginLookup(request);
  const seen = seenOf(request, login);
  if (login) onlyRecords(query, [await holderOfLogin(db, login)].filter(Boolean));
  else if (!user) throw forbidden('Players are found by the logins they prove.');
  else if (!isListed(request, seen)) throw unlisted();
  return (await isStaff(db, user ?? { id: '' })) ? query : keptColumns(query, request, seen);
}

export function registerPlayerLookups({ db }) {
  defineTrigger(db, 'beforeFind', Parse.User, (request) => (request.master ? request.query : lookUp(db, request)));
}
