// Counts of what callers ask in a while, by a key, in one table that every process counts in: the limits of
// host/limits.mjs, and the turns that the recurring jobs take. The table holds nothing that must outlive a crash.

import { createHash } from 'node:crypto';

const TABLE = '"_RateCount"';

/** The table and the index by which the counts whose window is over are purged; run by the migration. */
export const RATE_COUNT_TABLE = [
  `CREATE UNLOGGED TABLE IF NOT EXISTS ${TABLE} (key text PRIMARY KEY, until timestamptz NOT NULL,
    count integer NOT NULL)`,
  `CREATE INDEX IF NOT EXISTS "_RateCount_until" ON ${TABLE} (until)`,
];

/** Keys may be as long as a caller likes, and are kept only as hashes. */
export const hashedKey = (name, key) => createHash('sha256').update(`${name}\n${key}`).digest('base64url');

/** Forgets the counts whose window is over. */
export function purgeOldCounts(db) {
  return db.query(`DELETE FROM ${TABLE} WHERE until <= now()`);
}

/**
 * Counts one for each key, in a window of its duration (ms) that its first count starts, and answers each key's
 * `{ key, count, until }`. All in one statement, so that requests at once count one after another, in any process;
 * the keys must come in one order, or two statements could each wait for a row that the other holds.
 */
export function countAll(db, keys, windows) {
  return db.query(
    `INSERT INTO ${TABLE} AS counts
       SELECT key, now() + duration * interval '1 millisecond', 1
       FROM unnest($1::text[], $2::float8[]) AS asked(key, duration)
     ON CONFLICT (key) DO UPDATE SET
       count = CASE WHEN counts.until <= now() THEN 1 ELSE counts.count + 1 END,
       until = CASE WHEN counts.until <= now() THEN EXCLUDED.until ELSE counts.until END
     RETURNING key, count, until`,
    [keys, windows],
  );
}

/** Takes back one count of each key, as though the call that counted it had not come. */
export function uncountAll(db, keys) {
  return db.query(`UPDATE ${TABLE} SET count = count - 1 WHERE key = ANY($1) AND count > 0 AND until > now()`, [keys]);
}

/** Whether this is the first call by `name` in a window that the first call starts, in any process. */
export async function isFirstInWindow(db, name, window) {
  const [{ count }] = await countAll(db, [hashedKey('turn', name)], [window]);
  return count === 1;
}
