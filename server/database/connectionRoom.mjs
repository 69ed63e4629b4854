// What the database says of its connections, which a process reads as it starts.

import { randomBytes } from 'node:crypto';
import { once } from 'node:events';
import { setTimeout as sleep } from 'node:timers/promises';
import pg from 'pg';
import { REQUEST_WAITS } from './Database.mjs';

// A notice comes within milliseconds to a connection that listens.
const NOTICE_PATIENCE_MS = 2_000;

/** The port that the database itself listens on, or null for a connection by a socket. */
export async function serverPort(db) {
  const [{ port }] = await db.query('SELECT inet_server_port() AS port');
  return port;
}

/**
 * `{ room, most }`: what is left of max_connections once the reserved connections and those in use by others are taken
 * away, and max_connections itself.
 */
export async function connectionRoom(db) {
  const [found] = await db.query(
    `SELECT current_setting('max_connections')::int
       - current_setting('superuser_reserved_connections')::int
       - coalesce(current_setting('reserved_connections', true)::int, 0)
       - (SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid())
     AS room, current_setting('max_connections')::int AS most`,
  );
  return found;
}

/**
 * Whether a connection through `url` that listens hears a notice that `db` sends. A notice reaches a client that listens
 * only while its session keeps its connection to the database, which tells a pooler's session mode from the others,
 * whatever the pooler.
 */
export async function hearsNotices(url, db) {
  const channel = `mirthvane_probe_${randomBytes(6).toString('hex')}`;
  const listener = new pg.Client({
    connectionString: url,
    connectionTimeoutMillis: REQUEST_WAITS.connectionTimeoutMillis,
    query_timeout: REQUEST_WAITS.query_timeout,
  });
  listener.on('error', () => {});
  try {
    await listener.connect();
    await listener.query(`LISTEN ${channel}`);
    const heard = once(listener, 'notification').then(() => true);
    await db.query(`NOTIFY ${channel}`);
    return await Promise.race([heard, sleep(NOTICE_PATIENCE_MS, false, { ref: false })]);
  } finally {
    await listener.end().catch(() => {});
  }
}
