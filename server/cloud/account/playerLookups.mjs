// The ways in which a player finds others, which are the only queries the class of players answers.
//
// What each caller sees of a found record is up to the class's protected fields (database/schema.mjs): a stranger
// sees its id alone, a player the profile. A login column is never shown, nor searched by Parse Server: a lookup by
// an outside identity is answered here, by the ids of the records that hold it.

import { quote } from '../../database/Database.mjs';
import { LOGIN_COLUMNS, SHOWN_TO_PLAYERS } from '../../database/schema.mjs';
import { forbidden } from '../calls.mjs';

/** The newest players that a player may see as suggestions of friends. */
export const MOST_RECENT = 100;
/** The most Facebook friends one lookup may ask for: as many as Parse Server answers at once. */
export const MOST_FACEBOOK_IDS = 1000;

const IDENTITY_COUNT = /^authData\.\w+\.id$/;
const unlisted = () => forbidden('Players are found by their friend code, or among friends.');
const FACEBOOK_COLUMN = LOGIN_COLUMNS.facebook;
const LOGIN_COLUMN_NAMES = Object.values(LOGIN_COLUMNS);
// What a query that names its records may also filter and order them by: what the caller sees of them anyway.
const SEEN_COLUMNS = [...SHOWN_TO_PLAYERS, 'createdAt', 'updatedAt'];
// The outside ids that a query of Facebook friends asked for, by the record that holds each, for its answer.
const FACEBOOK_IDS = Symbol('Facebook ids');

// An id matches one record at most, and the empty one none.
const isId = (value) => typeof value === 'string' && !value.includes('\0');
const isText = (value) => isId(value) && value !== '';
const isList = (value, isEntry, most = Infinity) =>
  Array.isArray(value) && value.length <= most && value.every(isEntry);
const isDictionary = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);
const hasOnly = (value, ...keys) => isDictionary(value) && Object.keys(value).every((key) => keys.includes(key));

// Records by their ids, which nobody guesses: a friend code, a friend list, the senders of requests; or any of such.
function namesRecords(where) {
  if (!isDictionary(where)) return false;
  if (Object.hasOwn(where, '$or'))
    return hasOnly(where, '$or') && isList(where.$or, namesRecords) && where.$or.length > 0;
  const { objectId, ...filters } = where;
  const isNamedList =
    hasOnly(objectId, '$in', '$nin') &&
    isList(objectId.$in, isId) &&
    (objectId.$nin === undefined || isList(objectId.$nin, isId));
  const filtersSeenColumns = Object.keys(filters).every((key) => SEEN_COLUMNS.includes(key.split('.')[0]));
  return (isId(objectId) || isNamedList) && filtersSeenColumns;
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
  return isLookup ? { ids: ids.$in, excluded: objectId.$nin, limit: Math.min(limit, MOST_FACEBOOK_IDS) } : undefined;
}

async function holderOf(db, { column, provider, id }) {
  const [row] = provider
    ? await db.query(`SELECT "objectId" FROM "_User" WHERE "authData" -> $1 ->> 'id' = $2 LIMIT 1`, [provider, id])
    : await db.query(`SELECT "objectId" FROM "_User" WHERE ${quote(column)} = $1 LIMIT 1`, [id]);
  return row?.objectId;
}

function facebookFriends(db, { ids, excluded, limit }) {
  return db.query(
    `SELECT "objectId", "FBID" FROM "_User" WHERE "FBID" = ANY($1) AND NOT "objectId" = ANY($2) LIMIT $3`,
    [ids, excluded, limit],
  );
}

// The records by id alone, with the rest of the query as it was. Parse Server reads "in an empty list" as "has no
// value", so none is asked for by an id that no record has.
function onlyRecords(query, ids) {
  if (ids.length === 0) return query.withJSON({ ...query.toJSON(), where: { objectId: '' } });
  return query.withJSON({ ...query.toJSON(), where: { objectId: { $in: ids } } });
}

/** Gives a query of players the form of one of the lookups above, or refuses it. */
async function lookUp(db, { query, count, user, context }) {
  const request = { ...query.toJSON(), count };
  if (!isDictionary(request.where)) throw unlisted();
  const login = loginLookup(request);
  if (login) return onlyRecords(query, [await holderOf(db, login)].filter(Boolean));
  if (!user) throw forbidden('Players are found by the logins they prove.');
  if (namesRecords(request.where) || asksForRecentPlayers(request)) return query;
  const facebook = facebookLookup(request);
  if (!facebook) throw unlisted();
  const found = await facebookFriends(db, facebook);
  context[FACEBOOK_IDS] = new Map(found.map((row) => [row.objectId, row.FBID]));
  return onlyRecords(query, [...context[FACEBOOK_IDS].keys()]);
}

export function registerPlayerLookups({ db }) {
  Parse.Cloud.beforeFind(Parse.User, (request) => (request.master ? request.query : lookUp(db, request)));
  // A query of Facebook friends shows each found player's Facebook id, which the caller sent: it tells them apart.
  Parse.Cloud.afterFind(Parse.User, ({ objects, context }) => {
    const facebookIds = context[FACEBOOK_IDS];
    if (facebookIds) for (const object of objects) object.set(FACEBOOK_COLUMN, facebookIds.get(object.id));
    return objects;
  });
}
