// A ban follows a player into the account they merge into; what a banned player can no longer do is in
// host/banGuard.mjs.

import { isBanned } from '../../database/bans.mjs';

/** The ban of an account merged into another holds for the one that keeps its logins. Runs in the merge's transaction. */
export async function carryBan(tx, fromId, toId) {
  if ((await isBanned(tx, fromId)) && !(await isBanned(tx, toId))) {
    await tx.insert('BannedUser', { UserId: toId, UserStatus: 'ban' });
  }
}
