// Guards the player record: who may save it, and with what name. What a query may ask is in playerLookups.mjs.
//
// Saving is the game's most frequent request, and a before-save trigger would make it half as slow again. So the
// version and the name are checked before Parse Server takes the request (see host/requestGuard.mjs), and the columns
// that players must not choose are kept by the database itself (see database/recordTrigger.mjs).

import { SAVES } from '../../host/requestGuard.mjs';
import { isValidPlayerName } from '../../shared/playerName.mjs';
import { refusal, requireSupportedVersion } from '../calls.mjs';

const RECORD_PATH = /^\/(users|classes\/_User)(\/\w+)?\/?$/i;

/** The refusal of a name that breaks the naming screen's rule. The game shows it as its own name message. */
export const invalidPlayerName = () => refusal('InvalidPlayerName');

/** A check for guardRequests: refuses a record with a bad name, and the saves of an outdated game. */
export function recordGuard(db) {
  return async ({ method, path, auth, body }) => {
    if (!SAVES.includes(method) || !RECORD_PATH.test(path)) return;
    const namesPlayer = !auth?.isMaster && body && Object.hasOwn(body, 'PlayerName');
    if (namesPlayer && !isValidPlayerName(body.PlayerName)) throw invalidPlayerName();
    if (method === 'PUT' && auth?.user) {
      await requireSupportedVersion(db, body?.UserVersion ?? auth.user.get('UserVersion'));
    }
  };
}
