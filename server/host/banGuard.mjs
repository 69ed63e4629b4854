// What a banned player can no longer do.

import { refusal } from '../cloud/calls.mjs';
import { isCallerBanned } from '../database/bans.mjs';
import { isOpenToBanned } from '../cloud/policy.mjs';
import { RECORD_SAVE, routeEntry } from './routeTable.mjs';

// What a banned player still does: the routes of the table open to them (routeTable.mjs), and the functions whose
// policy says so, by which they learn of the ban.
const isStillOpen = ({ route }) => routeEntry(route).openToBanned || isOpenToBanned(route?.functionName);

// Their own record too, so that an open game keeps working until it learns of the ban; but not its logins, which
// would carry the account's identities away to an account without the ban, nor a promotion code that the save would
// use up.
function savesOwnRecord({ route, body }) {
  const isOwnRecord = route?.name === RECORD_SAVE && route.isOwnRecord;
  return isOwnRecord && !Object.hasOwn(body ?? {}, 'authData') && !Object.hasOwn(body ?? {}, 'RedeemedCode');
}

/** A check for guardRequests: refuses every write of a banned player but the few above. */
export function banGuard(db) {
  return async (request) => {
    const { method, auth } = request;
    if (method === 'GET' || auth?.isMaster || !auth?.user) return;
    if (isStillOpen(request) || savesOwnRecord(request)) return;
    if (await isCallerBanned(db, auth.user)) throw refusal('ERR_INVALID_PERMISSION');
  };
}
