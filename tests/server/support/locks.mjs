// A lock held from a connection of its own, as another client of the database would hold it, and the statements that
// wait for one.

import { setTimeout as sleep } from 'node:timers/promises';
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

/**
 * The most statements on `table` that wait at once while `send` runs: each waits at the database for the table, which
 * another connection holds locked meanwhile (or what the statements of `lock` lock), as long as a player's statement
 * may wait. Resolves once `send` has.
 */
export async function mostWaitingAtOnce(databaseUrl, table, send, lock = [[`LOCK TABLE "${table}"`]]) {
  const release = await holdingLock(databaseUrl, lock);
  const db = Database.connect(databaseUrl, () => {}, { connections: 1, waits: {} });
  const answers = send();
  let most = 0;
  for (let looked = 0; looked < 30; looked++) {
    await sleep(50);
    const [{ waiting }] = await db.query(
      `SELECT count(*)::int AS waiting FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND query LIKE $1`,
      [`%"${table}"%`],
    );
    most = Math.max(most, waiting);
  }
  await release();
  await db.close();
  await answers;
  return most;
}

/** Resolves once a new connection to the database at `databaseUrl` is answered, as after it has started again. */
async function databaseBack(databaseUrl) {
  for (const deadline = Date.now() + 20_000; Date.now() < deadline; await sleep(100)) {
    const db = Database.connect(databaseUrl, () => {}, { connections: 1, waits: {} });
    const answered = await db.query('SELECT 1').then(
      () => true,
      () => false,
    );
    await db.close();
    if (answered) return;
  }
  throw new Error('The database did not come back.');
}

/**
 * Restarts the database whose server process is `postmaster` by a fast shutdown, and resolves once it answers again.
 * A fast shutdown ends the sessions one by one: where it ended a lock's holder first, a statement waiting for the lock
 * would go through before its own session ended. So the sessions waiting for a lock are ended first, as the shutdown
 * ends them.
 */
export async function restartUnderWaitingSessions(databaseUrl, postmaster) {
  const db = Database.connect(databaseUrl, () => {}, { connections: 1, waits: {} });
  try {
    await db.query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event_type = 'Lock'");
  } finally {
    await db.close();
  }
  process.kill(postmaster, 'SIGINT');
  await databaseBack(databaseUrl);
}
