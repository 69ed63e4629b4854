// A device's installation belongs to the player who saved it first (cloud/account/installations.mjs), and no save of
// another player's reaches it.

import { forbidden } from '../cloud/calls.mjs';
import { routeEntry } from './routeTable.mjs';

// Parse Server compares these ids as it stores them.
function storedForm(column, value) {
  if (column === 'installationId') return value.toLowerCase();
  return value.length === 64 ? value.toLowerCase() : value;
}

/**
 * A check for guardRequests. Parse Server merges a saved installation into the rows that share its id or device token,
 * and deletes some of them, before it looks at anyone's rights; so a save that names another's row is refused here.
 */
export function installationGuard(db) {
  return async ({ route, body, auth, installationId }) => {
    if (auth?.isMaster || route?.className !== '_Installation') return;
    if (!auth?.user) throw forbidden('Installations are for players who are logged in.');
    if (!routeEntry(route).saves) return;
    const named = { installationId: body?.installationId ?? installationId, deviceToken: body?.deviceToken };
    for (const [column, value] of Object.entries(named)) {
      if (typeof value !== 'string') continue;
      const rows = await db.all('_Installation', { [column]: storedForm(column, value) });
      if (rows.some((row) => !row._wperm?.includes(auth.user.id))) {
        throw forbidden('This installation belongs to another player.');
      }
    }
  };
}
