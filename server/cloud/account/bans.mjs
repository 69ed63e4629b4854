// A ban: what a banned player can no longer do, and how it follows them into the account they merge into.

import { isBanned, isCallerBanned, refusal } from '../calls.mjs';

// What a banned player still does: learn of the ban, log in and out, and keep their own sessions and installations.
const STILL_OPEN = [
  /^\/(login|logout)$/,
  /^\/functions\/(serverdate|getUserStatus|extendSessionToken|CheckAccountLinkage)$/,
  /^\/(sessions|installations)(\/|$)/,
];
const RECORD = /^\/users\/([^/]+)$/;

// Their own record too, so that an open game keeps working until it learns of the ban; but not its logins, which
// would carry the account's identities away to an account without the ban.
function savesOwnRecord({ method, path, body, auth }) {
  return method === 'PUT' && RECORD.exec(path)?.[1] === auth.user.id && !Object.hasOwn(body ?? {}, 'authData');
}

/** A check for guardRequests: refuses every write of a banned player but the few above. */
export function banGuard(db) {
  return async (request) => {
    const { method, path, auth } = request;
    if (method === 'GET' || auth?.isMaster || !auth?.user) return;
    if (STILL_OPEN.some((pattern) => pattern.test(path)) || savesOwnRecord(request)) return;
    if (await isCallerBanned(db, auth.user)) throw refusal('ERR_INVALID_PERMISSION');
  };
}

/** The ban of an account merged into another holds for the one that keeps its logins. Runs in the merge's transaction. */
export async function carryBan(tx, fromId, toId) {
  if ((await isBanned(tx, fromId)) && !(await isBanned(tx, toId))) {
    await tx.insert('BannedUser', { UserId: toId, UserStatus: 'ban' });
  }
}
