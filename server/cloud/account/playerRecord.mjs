// Guards the player record: who may save it, and with what name. What a query may ask is in playerLookups.mjs.
//
// Saving is the game's most frequent request, and a before-save trigger would make it half as slow again. So the
// version and the name are checked before Parse Server takes the request (see host/requestGuard.mjs), and the columns
// that players must not choose are kept by the database itself (see database/recordTrigger.mjs).

import { SAVES } from '../../host/requestGuard.mjs';
import { isValidPlayerName } from '../../shared/playerName.mjs';
import { refusal, requireSupportedVersion } from '../calls.mjs';

const RECORD_PATH = /^\/users(\/[^/]+)?$/;

/** The refusal of a name that breaks the naming screen's rule. The game shows it as its own name message. */
export const invalidPlayerName = () => refusal('InvalidPlayerName');

/** A check for guardRequests: refuses a record with a bad name, and the saves and sign-ups of an outdated game. */
export function recordGuard(db) {
  return async ({ method, path, auth, body }) => {
    if (!SAVES.includes(method) || !RECORD_PATH.test(path) || auth?.isMaster) return;
    if (body && Object.hasOwn(body, 'PlayerName') && !isValidPlayerName(body.PlayerName)) throw invalidPlayerName();
    const stored = method === 'PUT' ? auth?.user?.get('UserVersion') : undefined;
    await requireSupportedVersion(db, body?.UserVersion ?? stored);
  };
}
