// Parse Server fails on these session routes with an internal error: `me` names no session that a player may change or
// end by it (the game ends its other sessions by their ids), and every session is revocable from the start, so none
// needs upgrading. The game sends none of them.

const FAILING_ROUTES = new Set(['PUT /sessions/me', 'DELETE /sessions/me', 'POST /upgradeToRevocableSession']);

/** A check for guardRequests. */
export function sessionGuard({ method, path }) {
  if (!FAILING_ROUTES.has(`${method} ${path}`)) return;
  throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'A session is ended by its id, and is revocable already.');
}
