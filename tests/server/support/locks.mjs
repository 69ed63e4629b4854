// A lock held from a connection of its own, as another client of the database would hold it.

import { Database } from '../../../server/database/Database.mjs';

/**
 * Holds what the statements lock, from a connection of its own to the database at `databaseUrl` that waits without
 * bound; resolves to the function that releases it.
 */
export async function holdingLock(databaseUrl, statements) {
  const db = Database.connect(databaseUrl, () => {}, { connections: 1, waits: {} });
  let release, hold;
  const released = new Promise((resolve) => (release = resolve));
  const held = new Promise((resolve) => (hold = resolve));
  const holding = db.transaction(async (tx) => {
    for (const [sql, values] of statements) await tx.query(sql, values);
    hold();
    await released;
  });
  await Promise.race([held, holding]).catch((error) => db.close().then(() => Promise.reject(error)));
  return async () => {
    release();
    await holding;
    await db.close();
  };
}
