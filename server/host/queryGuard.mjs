// What a query may ask. The game asks no subqueries, and Parse Server's own fail on a column that the caller may not
// see, so none is taken; nor is a constraint nested deeper than a body may be.

import { isTooDeep, nestedObjects } from './jsonBody.mjs';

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

function faultOf(where) {
  for (const [constraint, depth] of nestedObjects(where)) {
    if (isTooDeep(depth)) return 'The query is nested too deeply.';
    if (Object.keys(constraint).some((key) => SUBQUERIES.has(key))) return 'Subqueries are not taken.';
  }
  return undefined;
}

/** A check for guardRequests. */
export function queryGuard({ method, body, query, auth }) {
  if (method !== 'GET' || auth?.isMaster) return;
  for (const where of [body?.where, query?.where]) {
    const fault = faultOf(readWhere(where));
    if (fault) throw badQuery(fault);
  }
}
