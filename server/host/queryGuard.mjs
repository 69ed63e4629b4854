// What a query may ask. The game asks no subqueries, and Parse Server's own fail on a column that the caller may not
// see, so none is taken. A query sent as text is bounded as a body is, before it is parsed.

import { faultOfJson } from './jsonBody.mjs';

// What Parse Server lets a query ask of it, beyond what the master key asks. Each include is a further query of the
// rows that it points to; the game includes at most two columns, each one step away, and nests its alternatives
// one deep.
export const QUERY_LIMITS = { includeCount: 8, includeDepth: 2, queryDepth: 4 };

const SUBQUERIES = new Set(['$select', '$dontSelect', '$inQuery', '$notInQuery']);

const badQuery = (message) => new Parse.Error(Parse.Error.INVALID_QUERY, message);

function readWhere(where) {
  if (typeof where !== 'string') return where;
  const fault = faultOfJson(where);
  if (fault) throw badQuery(fault.message);
  try {
    return JSON.parse(where);
  } catch {
    return undefined; // Parse Server answers this itself
  }
}

/** Each object and list within a value. */
function* nestedObjects(value) {
  const pending = [value];
  while (pending.length > 0) {
    const next = pending.pop();
    if (typeof next !== 'object' || next === null) continue;
    yield next;
    pending.push(...Object.values(next));
  }
}

function asksSubquery(where) {
  for (const constraint of nestedObjects(where)) {
    if (Object.keys(constraint).some((key) => SUBQUERIES.has(key))) return true;
  }
  return false;
}

/** A check for guardRequests. */
export function queryGuard({ method, body, query, auth }) {
  if (method !== 'GET' || auth?.isMaster) return;
  for (const where of [body?.where, query?.where]) {
    if (asksSubquery(readWhere(where))) throw badQuery('Subqueries are not taken.');
  }
}
