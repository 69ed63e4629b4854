// A ban: what a banned player can no longer do, and how it follows them into the account they merge into.

import { isBanned, refusal } from '../calls.mjs';

// What a banned player still does: learn of the ban, log in and out, and keep their own sessions and installations.
const STILL_OPEN = [
  /^\/(login|logout)\/?$/i,
  /^\/functions\/(serverdate|getUserStatus|extendSessionToken|CheckAccountLinkage)\/?$/i,
  /^\/(sessions|classes\/_Session)(\/|$)/i,
  /^\/(installations|classes\/_Installation)(\/|$)/i,
];
const RECORD = /^\/(users|classes\/_User)\/(\w+)\/?$/i;

// Their own record too, so that an open game keeps working until it learns of the ban; but not its logins, which
// would carry the account's identities away to an account without the ban.
function savesOwnRecord({ method, path, body, auth }) {
  return method === 'PUT' && RECORD.exec(path)?.[2] === auth.user.id && !Object.hasOwn(body ?? {}, 'authData');
}

/** A check for guardRequests: refuses every write of a banned player but the few above. */
export function banGuard(db) {
  return async (request) => {
    const { method, path, auth } = request;
    if (method === 'GET' || auth?.isMaster || !auth?.user) return;
    if (STILL_OPEN.some((pattern) => pattern.test(path)) || savesOwnRecord(request)) return;
    if (await isBanned(db, auth.user.id)) throw refusal('ERR_INVALID_PERMISSION');
  };
}

/** The ban of either of two merged accounts holds for the account that keeps their logins. Runs in the merge's transaction. */
export async function carryBan(tx, fromId, toId) {
  if ((await isBanned(tx, fromId)) && !(await isBanned(tx, toId))) {
    await tx.insert('BannedUser', { UserId: toId, UserStatus: 'ban' });
  }
}
