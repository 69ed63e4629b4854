// The database connections that one server process holds at most, and a check that the database has room for them.

import { Database } from '../database/Database.mjs';

// A folder from before these settings holds pools of this size.
const DEFAULT_POOLS = { cloudCode: 10, parseServer: 10 };
// Parse Server's own, which listens for changes of the schema, and ours for changes of the configuration.
const LISTENING = 2;

/** `databasePools` of backend.json: for the guards, cloud code and jobs, and for Parse Server. */
export function databasePools({ databasePools: pools = {} }) {
  const sizes = { ...DEFAULT_POOLS, ...pools };
  for (const [name, size] of Object.entries(sizes)) {
    if (!Number.isSafeInteger(size) || size < 1) {
      throw new Error(`databasePools.${name} in backend.json must be a whole number of connections, at least 1.`);
    }
  }
  return sizes;
}

export const connectionsOfProcess = (settings) => {
  const { cloudCode, parseServer } = databasePools(settings);
  return cloudCode + parseServer + LISTENING;
};

// What is left of max_connections once the reserved connections and those in use by others are taken away.
const ROOM = `SELECT current_setting('max_connections')::int
    - current_setting('superuser_reserved_connections')::int
    - coalesce(current_setting('reserved_connections', true)::int, 0)
    - (SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid())
  AS room, current_setting('max_connections')::int AS most`;

/** Throws, saying what to change, when the database has no room for all the connections of one more process. */
export async function checkDatabaseRoom(settings, log) {
  const db = Database.connect(settings.databaseUrl, log, { connections: 1 });
  try {
    const [{ room, most }] = await db.query(ROOM);
    const needed = connectionsOfProcess(settings);
    if (room >= needed) return;
    throw new Error(
      `The database has room for ${Math.max(room, 0)} more connections (max_connections is ${most}), and this ` +
        `process may hold ${needed}: lower databasePools in backend.json, raise max_connections, or put a ` +
        'connection pooler in front of the database (docs/backend.md).',
    );
  } finally {
    await db.close();
  }
}
