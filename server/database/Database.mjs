import { AsyncLocalStorage } from 'node:async_hooks';
import { setTimeout as sleep } from 'node:timers/promises';
import pg from 'pg';
import { randomText } from '../shared/random.mjs';
import { asBusy, isBusy } from './busy.mjs';
import { CHANNELS } from './changeNotices.mjs';
import { CHECK_TRANSACTIONS } from './checks.mjs';
import { checkLookupBy } from './secretLookups.mjs';

export const quote = pg.escapeIdentifier;

const ACCESS_COLUMNS = new Set(['_rperm', '_wperm']);
// After a lost connection, the watch of changes listens again this much later.
const RELISTEN_DELAY_MS = 1000;
// After this long without a word, the listening connection's keepalive asks whether the database is still there.
const KEEPALIVE_DELAY_MS = 10_000;
/** The `application_name` of each process's connection that listens for changes. */
export const WATCH_NAME = 'mirthvane change watch';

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

/**
 * How long a connection that serves players waits, in milliseconds: for a connection of its own or its turn at the
 * pool, for a lock, for a statement, and for a transaction that idles; and for any answer at all, when the database
 * stalls. Each is far below the 20 s after which the game gives up on a request, so that a request is answered, or
 * refused, before that; a refused one changed nothing. Parse Server's pool has them too. The turn at the pool is where
 * requests queue when many come at once, so it is as long as the wait for a stalled database: a loaded process serves
 * its queue within seconds.
 */
export const REQUEST_WAITS = {
  connectionTimeoutMillis: 5_000,
  lock_timeout: 2_000,
  statement_timeout: 4_000,
  idle_in_transaction_session_timeout: 4_000,
  query_timeout: 5_000,
};

/** The like for the schema's migrations and the recurring jobs, whose statements take longer on a large database. */
export const MAINTENANCE_WAITS = {
  lock_timeout: 30_000,
  statement_timeout: 10 * 60_000,
  idle_in_transaction_session_timeout: 10 * 60_000,
  query_timeout: 10 * 60_000 + 5_000,
};

// The waits that the database holds for a session or a transaction; the others are the driver's own.
const SESSION_WAITS = ['lock_timeout', 'statement_timeout', 'idle_in_transaction_session_timeout'];
// The statements that set those of `waits`: the others stay as the database has them.
const setWaits = (waits, scope = 'LOCAL') =>
  SESSION_WAITS.filter((name) => name in waits).map((name) => `SET ${scope} ${name} = ${Number(waits[name])}`);

/** The statements that give a connection `waits` for the rest of its session. */
export const setSessionWaits = (waits) => setWaits(waits, 'SESSION');

/**
 * The options of a pool (the driver's, as Parse Server's takes them too) whose connections wait as long as `waits`
 * allow. The driver would send the database's waits as parameters of the connection's start, which a connection
 * pooler refuses ("unsupported startup parameter") or, told to ignore them, drops; so each connection sets them by
 * a statement as it begins, which reaches the database through any pooler in session mode.
 */
export const poolWaits = (waits) => ({
  connectionTimeoutMillis: REQUEST_WAITS.connectionTimeoutMillis,
  query_timeout: waits.query_timeout,
  onConnect: (client) => setSessionWaits(waits).length > 0 && client.query(setSessionWaits(waits).join(';')),
});

// A transaction holds one of the pool's connections until it ends. Work that asks the pool for another while it runs
// reads outside the transaction, and once as many transactions at once fill the pool, waits for a connection that it
// keeps itself until the pool's turn runs out (REQUEST_WAITS). A pool that checks transactions, as those of the tests
// do, refuses whatever runs inside one at once. Play leaves it unchecked: the check gives every promise of the process
// a context to carry, which took a tenth of a busy server's time.
const transactionUnderWay = new AsyncLocalStorage();

// Takes the lock whose name the statement holds as `nameSql`, a parameter or a literal.
const lockStatement = (shared, nameSql) =>
  `SELECT pg_advisory_xact_lock${shared ? '_shared' : ''}(hashtextextended(${nameSql}, 0))`;

/** A new row's id, as SQL, of the form that Parse Server gives one. */
export const NEW_OBJECT_ID = `substr(md5(random()::text || clock_timestamp()::text), 1, 10)`;

/** The game's time, as SQL: the database's clock, moved by the configuration's `ClockShiftDays`. */
export const GAME_TIME = `(clock_timestamp() + interval '24 hours' *
  coalesce((SELECT (params->>'ClockShiftDays')::float FROM "_GlobalConfig"), 0))`;

// A new row of `fields`, with the id and dates that Parse Server gives every row.
const newRow = (fields, now = new Date()) => ({ objectId: randomText(10), createdAt: now, updatedAt: now, ...fields });

/** How long a process that stops waits for the connections under way to come back. */
const CLOSE_PATIENCE = 1_000;

/** The columns that hold a row's ACL. Readers and writers are user ids, or "role:" and a role's name. */
export const access = (readers, writers = []) => ({ _rperm: readers, _wperm: writers });

/**
 * Parse Server's own tables, reached directly, for what its API cannot offer: transactions and locks.
 * Rows are plain objects. In a `where`, a list stands for any of its values.
 */
export class Database {
  #connection;
  #isPool;
  #waits;
  #changeWatch;
  #checksTransactions;

  /**
   * A pool of at most `connections`, which wait as long as `waits` allow, and which refuses a transaction's work when it
   * `checksTransactions` (by default, when the environment asks it to).
   */
  static connect(url, log, { connections = 10, waits = REQUEST_WAITS, checksTransactions } = {}) {
    const pool = new pg.Pool({
      connectionString: url,
      max: connections,
      idleTimeoutMillis: 60_000,
      ...poolWaits(waits),
    });
    // A connection that breaks says so twice: to the query under way, and by an event that must have a listener.
    pool.on('connect', (client) => client.on('error', () => {}));
    pool.on('error', (error) => log('warn', `Lost a database connection: ${error.message}`));
    return new Database(pool, undefined, checksTransactions ?? process.env[CHECK_TRANSACTIONS] === '1');
  }

  constructor(connection, waits, checksTransactions = false) {
    this.#connection = connection;
    this.#isPool = connection instanceof pg.Pool;
    this.#waits = waits;
    this.#checksTransactions = checksTransactions;
  }

  /** The same pool, whose statements and transactions wait as long as `waits` (such as MAINTENANCE_WAITS) allow. */
  withWaits(waits) {
    return new Database(this.#connection, waits, this.#checksTransactions);
  }

  /** Ends the pool, waiting a moment at most for the connections that are under way. */
  close() {
    const ended = Promise.all([this.#changeWatch?.stop(), this.#connection.end()]);
    return Promise.race([ended, sleep(CLOSE_PATIENCE, undefined, { ref: false })]);
  }

  /**
   * Runs `work` all or nothing, with the Database it is handed, which alone it uses (a pool that checks transactions
   * refuses it). A `lock` ({ name, shared }) is taken as the transaction begins, in the same round trip.
   */
  async transaction(work, { lock } = {}) {
    const client = await this.#connection.connect().catch((error) => Promise.reject(asBusy(error)));
    let broken;
    try {
      const opening = [
        'BEGIN',
        ...(this.#waits ? setWaits(this.#waits) : []),
        ...(lock ? [lockStatement(lock.shared, pg.escapeLiteral(lock.name))] : []),
      ];
      // The wait for the lock is the transaction's own, as for any of its statements.
      await client.query({ text: opening.join(';'), query_timeout: this.#waits?.query_timeout });
      const tx = new Database(client, this.#waits);
      const result = await (this.#checksTransactions ? transactionUnderWay.run(true, () => work(tx)) : work(tx));
      await client.query('COMMIT');
      return result;
    } catch (error) {
      // A connection that failed, or whose answer is overdue, is not to be trusted with a ROLLBACK: closing it rolls
      // the transaction back.
      broken = isBusy(error)
        ? error
        : await client.query('ROLLBACK').then(
            () => undefined,
            (failure) => failure,
          );
      throw asBusy(error);
    } finally {
      client.release(broken);
    }
  }

  /**
   * Runs `work` with a Database of one connection of its own, each of whose statements commits on its own, while that
   * connection holds the lock named `lock` across all processes. The connection is closed after, and its waits and
   * its lock with it.
   */
  async session(work, { lock }) {
    const client = await this.#connection.connect().catch((error) => Promise.reject(asBusy(error)));
    try {
      const opening = [
        ...setSessionWaits(this.#waits ?? {}),
        `SELECT pg_advisory_lock(hashtextextended(${pg.escapeLiteral(lock)}, 0))`,
      ];
      await client.query({ text: opening.join(';'), query_timeout: this.#waits?.query_timeout });
      return await work(new Database(client, this.#waits));
    } catch (error) {
      throw asBusy(error);
    } finally {
      client.release(true);
    }
  }

  /** Holds a named lock, across all processes, until the transaction ends. */
  lock(name, { shared = false } = {}) {
    return this.query(lockStatement(shared, '$1'), [name]);
  }

  async query(sql, values) {
    if (this.#checksTransactions && transactionUnderWay.getStore()) {
      throw new Error("A transaction's work used the pool rather than the Database it was handed.");
    }
    // The waits of a session hold for a transaction alone.
    if (this.#isPool && this.#waits) return this.transaction((tx) => tx.query(sql, values));
    try {
      return (await this.#connection.query({ text: sql, values, query_timeout: this.#waits?.query_timeout })).rows;
    } catch (error) {
      throw asBusy(error);
    }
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
    const entries = Object.entries(newRow(fields));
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
    const complete = rows.map((row) => newRow(row, now));
    const table = quote(className);
    return this.query(`INSERT INTO ${table} SELECT * FROM json_populate_recordset(NULL::${table}, $1)`, [
      JSON.stringify(complete),
    ]);
  }

  /** Locks the row that a unique index knows by `key`, making it from `defaults` first if need be. */
  async lockedOrNew(className, key, defaults) {
    return (await this.insert(className, { ...key, ...defaults })) ?? this.locked(className, key);
  }

  /**
   * Writes `changes` into the row that a unique index on the columns of `key` knows, making it from `defaults` and
   * `changes` if there is none, in one statement. Returns the row as written, which stays locked until the
   * transaction ends.
   */
  async upsert(className, key, defaults, changes) {
    const entries = Object.entries(newRow({ ...defaults, ...changes, ...key }));
    const updated = [...Object.keys(changes), 'updatedAt'].map(
      (column) => `${quote(column)} = EXCLUDED.${quote(column)}`,
    );
    const [row] = await this.query(
      `INSERT INTO ${quote(className)} (${entries.map(([column]) => quote(column))})
       VALUES (${entries.map((_, i) => `$${i + 1}`)})
       ON CONFLICT (${Object.keys(key).map(quote)}) DO UPDATE SET ${updated} RETURNING *`,
      entries.map(toColumnValue),
    );
    return row;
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
    checkLookupBy(className, where);
    return this.query(`DELETE FROM ${quote(className)} ${whereClause(where)} RETURNING *`, Object.values(where));
  }

  /** The game's time. It comes from the database so that all processes agree on it. */
  async now() {
    const [{ now }] = await this.query(`SELECT ${GAME_TIME} AS now`);
    return now;
  }

  /** The remote configuration. Once `watchChanges` listens, it is read again only after a change. */
  config() {
    return this.kept(CHANNELS.config, '', async () => Object.freeze((await this.first('_GlobalConfig'))?.params ?? {}));
  }

  /**
   * What `read()` gives, kept under `key` until the rows behind `channel` change (changeNotices.mjs) while
   * `watchChanges` listens; read for every call otherwise, and always in a transaction.
   */
  kept(channel, key, read) {
    return this.#changeWatch?.kept(channel, key, read) ?? read();
  }

  /** Listens for the changes of the rows that `kept` keeps, which every process hears of at once. */
  watchChanges() {
    this.#changeWatch ??= new ChangeWatch(this.#connection.options.connectionString);
    return this.#changeWatch.listen();
  }

  configure(params) {
    return this.query(
      `INSERT INTO "_GlobalConfig" AS config ("objectId", params, "masterKeyOnly") VALUES ('1', $1, '{}')
       ON CONFLICT ("objectId") DO UPDATE SET params = config.params || $1`,
      [JSON.stringify(params)],
    );
  }

  #select(className, where, tail) {
    checkLookupBy(className, where);
    return this.query(`SELECT * FROM ${quote(className)} ${whereClause(where)} ${tail}`, Object.values(where));
  }
}

// A process that listens keeps this many values of one kind at most, and forgets them all when it would keep more.
const MOST_KEPT = 100_000;

class ChangeWatch {
  #url;
  #listener;
  #kept = new Map();
  #relisten;
  #isStopped = false;

  constructor(url) {
    this.#url = url;
  }

  /** Undefined while the notices cannot be heard. */
  kept(channel, key, read) {
    if (!this.#listener) return undefined;
    if (!this.#kept.has(channel)) this.#kept.set(channel, new Map());
    const values = this.#kept.get(channel);
    if (!values.has(key)) {
      if (values.size >= MOST_KEPT) values.clear();
      const value = read();
      values.set(key, value);
      value.catch(() => values.get(key) === value && values.delete(key));
    }
    return values.get(key);
  }

  // A read under way when a change is heard is handed to those who asked for it, and not kept.
  #forget(channel) {
    if (channel) this.#kept.delete(channel);
    else this.#kept.clear();
  }

  async listen() {
    // A connection that dies without a word is found out by the keepalive, as one that closes is by its end.
    const listener = new pg.Client({
      connectionTimeoutMillis: REQUEST_WAITS.connectionTimeoutMillis,
      query_timeout: REQUEST_WAITS.query_timeout,
      connectionString: this.#url,
      application_name: WATCH_NAME,
      keepAlive: true,
      keepAliveInitialDelayMillis: KEEPALIVE_DELAY_MS,
    });
    listener.on('notification', ({ channel }) => this.#forget(channel));
    listener.on('error', () => this.#lose(listener));
    listener.on('end', () => this.#lose(listener));
    try {
      await listener.connect();
      await listener.query(
        [...setSessionWaits(REQUEST_WAITS), ...Object.values(CHANNELS).map((channel) => `LISTEN ${channel}`)].join(';'),
      );
    } catch {
      return this.#lose(listener);
    }
    if (this.#isStopped) return listener.end();
    this.#forget();
    this.#listener = listener;
  }

  #lose(listener) {
    listener.end().catch(() => {});
    // A listener lost before, whose end comes after another listens, leaves that one be.
    if (this.#listener && this.#listener !== listener) return;
    this.#listener = undefined;
    this.#forget();
    if (this.#isStopped || this.#relisten) return;
    this.#relisten = setTimeout(() => {
      this.#relisten = undefined;
      this.listen();
    }, RELISTEN_DELAY_MS);
  }

  async stop() {
    this.#isStopped = true;
    clearTimeout(this.#relisten);
    const listener = this.#listener;
    this.#listener = undefined;
    await listener?.end();
  }
}
