// The database connections that one server process holds at most, and a check that the database has room for them.

import { isBusy } from '../database/busy.mjs';
import { connectionRoom, hearsNotices, serverPort } from '../database/connectionRoom.mjs';
import { Database, MAINTENANCE_WAITS } from '../database/Database.mjs';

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

// The port that the database listens on (`serverPort`) differs from the one that the process connects to when a
// connection pooler stands between them.
const DATABASE_PORT = 5432;
const portOf = (url) => Number(new URL(url).port || DATABASE_PORT);

const seconds = (ms) => `${ms / 1000} s`;

// What the database, or a connection pooler in front of it, answers a start that it refuses, and what to do then.
const START_FAULTS = [
  [
    /unsupported startup parameter: (\S+)/,
    ([, parameter]) =>
      `A connection pooler in front of the database refuses the connection's parameter ${parameter}: take it out of ` +
      "databaseUrl in backend.json, or add it to the pooler's ignore_startup_parameters.",
  ],
  [
    /max_client_conn|no more connections allowed/,
    () =>
      'A connection pooler in front of the database takes no more clients: raise its max_client_conn to the sum of ' +
      'the connections of all processes (docs/backend.md, "The database\'s connections").',
  ],
  [
    /query_wait_timeout|^timeout exceeded when trying to connect|^Query read timeout|^Connection terminated due to connection timeout/,
    () =>
      `The database gave this process no connection in time. Behind a connection pooler, the other processes hold ` +
      "all that it hands out: the sum of the processes' databasePools, and two more for each, must be no more than " +
      'the pooler\'s pool for the database (docs/backend.md, "The database\'s connections").',
  ],
  [
    /lock timeout/,
    () =>
      `The start waited ${seconds(MAINTENANCE_WAITS.lock_timeout)} for a lock on the database's tables, and a ` +
      'transaction held it longer: start again once the long transactions in pg_stat_activity have ended.',
  ],
  [/ECONNREFUSED|ENOTFOUND|EHOSTUNREACH/, () => 'Nothing answers at the address of databaseUrl in backend.json.'],
];

/**
 * The error that a start which failed on the database ends with: what the database or a pooler said, which the
 * players' busy refusal hides, and what to do about it, where that is known. Any other error as it is. A pooler's
 * refusals are all busy to the players, a parameter that it does not take too, so the faults are looked for first.
 */
export function startFault(error) {
  const cause = error.cause ?? error;
  const said = `${cause.message ?? ''} ${cause.code ?? ''}`;
  const fault = START_FAULTS.map(([pattern, advice]) => [pattern.exec(said), advice]).find(([match]) => match);
  if (!fault && !isBusy(error)) return error;
  const advice = fault ? ` ${fault[1](fault[0])}` : '';
  return new Error(`The database refused this process's start (${cause.message ?? cause.code}).${advice}`);
}

// A pooler in transaction or statement mode hands a client's connection to the database to another client between its
// transactions: the connections that listen for changes would hear none, and the waits that a connection sets for its
// session would hold for others (hearsNotices tells it).
const SESSIONS_NOT_KEPT =
  'The connection pooler in front of the database hands a connection to other clients between transactions ' +
  "(transaction or statement mode). The server's connections listen for changes and keep their waits for their " +
  "session: set the pooler's pool mode to session (PgBouncer's pool_mode = session), and size it as " +
  'docs/backend.md, "The database\'s connections", says.';

/**
 * Throws, saying what to change, when the database has no room for all the connections of one more process, or when a
 * pooler in front of it keeps no sessions.
 */
export async function checkDatabaseRoom(settings, log) {
  const db = Database.connect(settings.databaseUrl, log, { connections: 1 });
  try {
    const port = await serverPort(db).catch((error) => Promise.reject(startFault(error)));
    // A pooler holds idle connections to the database that the process may take, and queues those past its pool: the
    // operator sizes its pool to the sum of the processes' pools (docs/backend.md).
    if (port !== null && port !== portOf(settings.databaseUrl)) {
      if (!(await hearsNotices(settings.databaseUrl, db))) throw new Error(SESSIONS_NOT_KEPT);
      return;
    }
    const { room, most } = await connectionRoom(db);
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
