// The rows by which each player's pace of writes that others read is kept (cloud/pacing.mjs): one for each write.

import { access } from './Database.mjs';

/** How many writes of `kind` the player made after `since`. */
export async function sharedWritesSince(db, userId, kind, since) {
  const [{ recent }] = await db.query(
    `SELECT count(*)::int AS recent FROM "SharedWrite" WHERE "UserId" = $1 AND "Kind" = $2 AND "createdAt" > $3`,
    [userId, kind, since],
  );
  return recent;
}

/** Counts a write of `kind` by the player, made at `now`. */
export const countSharedWrite = (db, userId, kind, now) =>
  db.insert('SharedWrite', { UserId: userId, Kind: kind, createdAt: now, ...access([]) });

/** Forgets the writes of these ids, which were refused after they were counted. */
export const forgetSharedWrites = (db, ids) => db.query(`DELETE FROM "SharedWrite" WHERE "objectId" = ANY($1)`, [ids]);
