import pg from 'pg';
import { randomText } from '../shared/random.mjs';

export const quote = pg.escapeIdentifier;

const ACCESS_COLUMNS = new Set(['_rperm', '_wperm']);

// Parse Server keeps lists and dictionaries as JSON, and only its access lists as SQL arrays.
function toColumnValue([column, value]) {
  const isJson = typeof value === 'object' && value !== null && !(value instanceof Date);
  return isJson && !ACCESS_COLUMNS.has(column) ? JSON.stringify(value) : value;
}

function whereClause(where) {
  const tests = Object.entries(where).map(([column, value], i) =>
    Array.isArray(value) ? `${quote(column)} = ANY($${i + 1})` : `${quote(column)} = $${i + 1}`,
  );
  return tests.length > 0 ? `WHERE ${tests.join(' AND ')}` : '';
}

/** The columns that hold a row's ACL. Readers and writers are user ids, or "role:" and a role's name. */
export const access = (readers, writers = []) => ({ _rperm: readers, _wperm: writers });

/**
 * Parse Server's own tables, reached directly, for what its API cannot offer: transactions and locks.
 * Rows are plain objects. In a `where`, a list stands for any of its values.
 */
export class Database {
  #connection;

  static connect(url, log) {
    const pool = new pg.Pool({ connectionString: url, max: 10, idleTimeoutMillis: 60_000 });
    // A connection that breaks says so twice: to the query under way, and by an event that must have a listener.
    pool.on('connect', (client) => client.on('error', () => {}));
    pool.on('error', (error) => log('warn', `Lost a database connection: ${error.message}`));
    return new Database(pool);
  }

  constructor(connection) {
    this.#connection = connection;
  }

  close() {
    return this.#connection.end();
  }

  /** Runs `work` all or nothing. It must use the Database it is handed, or it could wait for ever on a full pool. */
  async transaction(work) {
    const client = await this.#connection.connect();
    try {
      await client.query('BEGIN');
      const result = await work(new Database(client));
      await client.query('COMMIT');
      return result;
    } catch (error) {
      await client.query('ROLLBACK');
      throw error;
    } finally {
      client.release();
    }
  }

  /** Holds a named lock, across all processes, until the transaction ends. */
  lock(name, { shared = false } = {}) {
    return this.query(`SELECT pg_advisory_xact_lock${shared ? '_shared' : ''}(hashtextextended($1, 0))`, [name]);
  }

  async query(sql, values) {
    return (await this.#connection.query(sql, values)).rows;
  }

  all(className, where = {}) {
    return this.#select(className, where, '');
  }

  async first(className, where = {}) {
    return (await this.#select(className, where, 'LIMIT 1'))[0];
  }

  async newest(className, where) {
    return (await this.#select(className, where, `ORDER BY "createdAt" DESC LIMIT 1`))[0];
  }

  /** Like `first`, and keeps others from changing the row until the transaction ends. */
  async locked(className, where) {
    return (await this.#select(className, where, 'LIMIT 1 FOR UPDATE'))[0];
  }

  /** Returns the new row, or nothing when a unique index already holds its like. */
  async insert(className, fields) {
    const now = new Date();
    const entries = Object.entries({ objectId: randomText(10), createdAt: now, updatedAt: now, ...fields });
    const [row] = await this.query(
      `INSERT INTO ${quote(className)} (${entries.map(([column]) => quote(column))})
       VALUES (${entries.map((_, i) => `$${i + 1}`)}) ON CONFLICT DO NOTHING RETURNING *`,
      entries.map(toColumnValue),
    );
    return row;
  }

  /** Inserts many rows of plain values in one statement. */
  insertAll(className, rows) {
    const now = new Date();
    const complete = rows.map((row) => ({ objectId: randomText(10), createdAt: now, updatedAt: now, ...row }));
    const table = quote(className);
    return this.query(`INSERT INTO ${table} SELECT * FROM json_populate_recordset(NULL::${table}, $1)`, [
      JSON.stringify(complete),
    ]);
  }

  /** Locks the row that a unique index knows by `key`, making it from `defaults` first if need be. */
  async lockedOrNew(className, key, defaults) {
    return (await this.insert(className, { ...key, ...defaults })) ?? this.locked(className, key);
  }

  update(className, objectId, fields) {
    const entries = Object.entries({ ...fields, updatedAt: new Date() });
    const assignments = entries.map(([column], i) => `${quote(column)} = $${i + 2}`);
    return this.query(`UPDATE ${quote(className)} SET ${assignments} WHERE "objectId" = $1`, [
      objectId,
      ...entries.map(toColumnValue),
    ]);
  }

  /**
   * Changes the row only while its columns still hold `expected`, in one statement, so that of claims made at once or
   * over again only the first gets through. Returns the changed row, or nothing when the row holds something else.
   */
  async claim(className, objectId, expected, changes) {
    const assigned = Object.entries({ ...changes, updatedAt: new Date() });
    const held = Object.entries(expected);
    const assignments = assigned.map(([column], i) => `${quote(column)} = $${i + 2}`);
    const tests = held.map(([column], i) => `${quote(column)} IS NOT DISTINCT FROM $${i + 2 + assigned.length}`);
    const [row] = await this.query(
      `UPDATE ${quote(className)} SET ${assignments} WHERE ${['"objectId" = $1', ...tests].join(' AND ')} RETURNING *`,
      [objectId, ...assigned.map(toColumnValue), ...held.map(toColumnValue)],
    );
    return row;
  }

  /** Returns the rows that were deleted. */
  remove(className, where = {}) {
    return this.query(`DELETE FROM ${quote(className)} ${whereClause(where)} RETURNING *`, Object.values(where));
  }

  /** The game's time. It comes from the database so that all processes agree on it. */
  async now() {
    const [{ now }] = await this.query(
      `SELECT clock_timestamp() + interval '24 hours' *
         coalesce((SELECT (params->>'ClockShiftDays')::float FROM "_GlobalConfig"), 0) AS now`,
    );
    return now;
  }

  /** The remote configuration. */
  async config() {
    return (await this.first('_GlobalConfig'))?.params ?? {};
  }

  configure(params) {
    return this.query(
      `INSERT INTO "_GlobalConfig" AS config ("objectId", params, "masterKeyOnly") VALUES ('1', $1, '{}')
       ON CONFLICT ("objectId") DO UPDATE SET params = config.params || $1`,
      [JSON.stringify(params)],
    );
  }

  #select(className, where, tail) {
    return this.query(`SELECT * FROM ${quote(className)} ${whereClause(where)} ${tail}`, Object.values(where));
  }
}
