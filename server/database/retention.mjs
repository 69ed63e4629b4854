// The upkeep's purge of old rows, by the retention that each class declares (schema.mjs).

import { after, DAY } from '../shared/time.mjs';
import { quote } from './Database.mjs';
import { purgeEmptiedGuilds } from './guilds.mjs';
import { CLASSES, PARSE_SERVER_TABLES } from './schema.mjs';

/** Class, the date that ages its rows, and the days they are kept after it, as each class declares its retention. */
export const RETENTION = Object.entries({ ...CLASSES, ...PARSE_SERVER_TABLES })
  .filter(([, { retention }]) => retention)
  .map(([className, { retention }]) => [className, retention.date, retention.days]);

/**
 * Deletes the rows that each class keeps no longer, and the guilds that their last member left, in one transaction,
 * which one process runs at a time.
 */
export async function purgeOldRows(db) {
  await db.transaction(async (tx) => {
    await tx.lock('purge');
    const now = await tx.now();
    for (const [className, column, days] of RETENTION) {
      await tx.query(`DELETE FROM ${quote(className)} WHERE ${quote(column)} <= $1`, [after(now, -days * DAY)]);
    }
    await purgeEmptiedGuilds(tx);
  });
}
