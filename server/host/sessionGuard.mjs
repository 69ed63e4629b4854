// Parse Server fails on some session routes with an internal error (`fails` in routeTable.mjs): `me` names no session
// that a player may change or end by it (the game ends its other sessions by their ids), and every session is
// revocable from the start, so none needs upgrading. The game sends none of them.

import { routeEntry } from './routeTable.mjs';

/** A check for guardRequests. */
export function sessionGuard({ route }) {
  const { fails } = routeEntry(route);
  if (fails === true || (fails === 'me' && route.objectId === 'me')) {
    throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'A session is ended by its id, and is revocable already.');
  }
}
