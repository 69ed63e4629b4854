// Whether a player is banned, as the staff's rows of BannedUser say, kept in each process until a ban changes. What a
// banned player can no longer do is in host/banGuard.mjs and in each cloud function's policy.

import { CHANNELS } from './changeNotices.mjs';

/** Whether the player of the id is banned; `db` may be a transaction. */
export function isBanned(db, userId) {
  return db.kept(
    CHANNELS.bans,
    userId,
    async () => (await db.newest('BannedUser', { UserId: userId }))?.UserStatus === 'ban',
  );
}

// Parse Server reads the caller anew for each request, and hands the same object to the request guard and to the
// function or trigger behind it; so each request asks after its caller's ban once.
const callerBans = new WeakMap();

/** Whether the caller of the request under way, its `user`, is banned. */
export function isCallerBanned(db, user) {
  if (!callerBans.has(user)) callerBans.set(user, isBanned(db, user.id));
  return callerBans.get(user);
}
