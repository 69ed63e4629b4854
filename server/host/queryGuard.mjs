// What a query may ask. The game asks no subqueries, and Parse Server's own fail on a column that the caller may not
// see, so none is taken; nor is a constraint nested deeper than a body may be.

import { isNestedTooDeeply } from './jsonBody.mjs';

const SUBQUERIES = new Set(['$select', '$dontSelect', '$inQuery', '$notInQuery']);

const badQuery = (message) => new Parse.Error(Parse.Error.INVALID_QUERY, message);

function readWhere(where) {
  if (typeof where !== 'string') return where;
  try {
    return JSON.parse(where);
  } catch {
    return undefined; // Parse Server answers this itself
  }
}

function asksSubquery(where) {
  const pending = [where];
  while (pending.length > 0) {
    const next = pending.pop();
    if (typeof next !== 'object' || next === null) continue;
    if (Object.keys(next).some((key) => SUBQUERIES.has(key))) return true;
    pending.push(...Object.values(next));
  }
  return false;
}

/** A check for guardRequests. */
export function queryGuard({ method, body, query, auth }) {
  if (method !== 'GET' || auth?.isMaster) return;
  for (const where of [body?.where, query?.where].map(readWhere)) {
    if (isNestedTooDeeply(where)) throw badQuery('The query is nested too deeply.');
    if (asksSubquery(where)) throw badQuery('Subqueries are not taken.');
  }
}
