// Brings a database up to the schema. It only ever adds: no column is dropped, and no row but those that no game
// would show, superseded by a newer one where the schema came to hold one row per pair.

import { GAME_VERSION } from '../shared/version.mjs';
import { ROW_BOUND_TRIGGERS } from './bounds.mjs';
import { CHANGE_NOTICE_TRIGGERS } from './changeNotices.mjs';
import { CHEST_POINT_TRIGGER } from './chestPoints.mjs';
import { access, quote } from './Database.mjs';
import { applyIfChanged, fingerprint, prepareFingerprints } from './fingerprint.mjs';
import { GUILD_ACCESS_TRIGGERS, SHARE_EXISTING_GUILD_USERS } from './guildAccess.mjs';
import { FRIEND_REQUEST_TRIGGERS } from './friendRequests.mjs';
import { GIFT_TRIGGERS } from './gifts.mjs';
import { HELD_ROW_TRIGGERS } from './heldRows.mjs';
import { LISTED_CLAIM_TRIGGER } from './listedClaims.mjs';
import { recordTrigger } from './recordTrigger.mjs';
import { WIN_REPORT_TRIGGER } from './winReports.mjs';
import { RATE_COUNT_TABLE } from './rateCounts.mjs';
import { CLASSES, indexSql, PARSE_SERVER_TABLES, STAFF_ROLE } from './schema.mjs';

const NOTHING_ALLOWED = { find: {}, get: {}, count: {}, create: {}, update: {}, delete: {}, addField: {} };

const DEFAULT_CONFIG = {
  Version: GAME_VERSION,
  OldestVersion: '0',
  IsClosed: false,
  IsMaintenance: false,
  IsEventRunning: false,
  IsRateUsEnabled: true,
};

// Parse Server adds the new fields of a class that exists all at once, each in a transaction that locks the table, so
// that on a slow database the last of them would wait past the players' bounds. Added one at a time, none waits. The
// permissions, which name fields, come last.
async function defineClass(className, { fields = {}, permissions }, stored) {
  const schema = new Parse.Schema(className);
  for (const [name, { type, targetClass }] of Object.entries(fields)) {
    if (stored?.fields[name]) continue;
    schema.addField(name, type, { targetClass });
    if (stored) await schema.update();
  }
  schema.setCLP({ ...NOTHING_ALLOWED, ...permissions });
  await (stored ? schema.update() : schema.save());
}

// Of a class of one row per pair (`onePerPair`), such as a sender's request, gift or invitation to a player, a row is
// superseded by the pair's newer one, which the unique index requires.
function removeSuperseded([table, { onePerPair: columns }]) {
  const samePair = columns.map((column) => `older.${quote(column)} = newer.${quote(column)}`).join(' AND ');
  return `DELETE FROM ${quote(table)} AS older USING ${quote(table)} AS newer WHERE ${samePair}
    AND (older."createdAt", older."objectId") < (newer."createdAt", newer."objectId")`;
}

function indexStatements(table, definitions = [], kind = 'INDEX') {
  return definitions.map(indexSql).map((definition) => {
    const name = `${table}_${fingerprint([kind, definition]).slice(0, 8)}`;
    return `CREATE ${kind} IF NOT EXISTS ${quote(name)} ON ${quote(table)} ${definition}`;
  });
}

// A veteran's record holds lists of some 40 kB (the saves of 1,024 runs, a thousand cards), which each save writes anew
// and each read unpacks: lz4 packs and unpacks them in a fraction of the time of the database's own method, for a
// little more room. A value keeps the method it was written with until it is written again. A server built without
// lz4 keeps its own.
const PACKED_RECORD_COLUMNS = Object.entries(CLASSES._User.fields)
  .filter(([, { type }]) => ['String', 'Object', 'Array'].includes(type))
  .map(([name]) => `ALTER COLUMN ${quote(name)} SET COMPRESSION lz4`);
const RECORD_COMPRESSION = `DO $$ BEGIN
  IF EXISTS (SELECT 1 FROM pg_settings WHERE name = 'default_toast_compression' AND 'lz4' = ANY (enumvals)) THEN
    ALTER TABLE "_User" ${PACKED_RECORD_COLUMNS.join(', ')};
  END IF;
END $$`;

// Every statement of the schema beyond Parse Server's classes, in the order they run. The fingerprint is taken of this
// same list, so that a statement added to it reaches a database already in play at its next start.
export const MIGRATION = [
  'CREATE EXTENSION IF NOT EXISTS pg_trgm',
  recordTrigger(CLASSES._User),
  RECORD_COMPRESSION,
  CHEST_POINT_TRIGGER,
  GIFT_TRIGGERS,
  LISTED_CLAIM_TRIGGER,
  WIN_REPORT_TRIGGER,
  ...ROW_BOUND_TRIGGERS,
  ...HELD_ROW_TRIGGERS,
  ...FRIEND_REQUEST_TRIGGERS,
  GUILD_ACCESS_TRIGGERS,
  ...CHANGE_NOTICE_TRIGGERS,
  ...RATE_COUNT_TABLE,
  SHARE_EXISTING_GUILD_USERS,
  ...Object.entries(CLASSES)
    .filter(([, { onePerPair }]) => onePerPair)
    .map(removeSuperseded),
  ...Object.entries({ ...CLASSES, ...PARSE_SERVER_TABLES }).flatMap(([table, { indexes, unique }]) => [
    ...indexStatements(table, indexes),
    ...indexStatements(table, unique, 'UNIQUE INDEX'),
  ]),
];

/**
 * The schema's version, which only grows: each change of MIGRATION or of the classes raises `number` and sets `of` to
 * the start of the new schemaFingerprint(), which the migration's test names. A database keeps the highest version
 * that started on it, and a build of a lower one refuses to start there rather than take the schema back to its own.
 */
export const SCHEMA_VERSION = { number: 7, of: 'c240dc70af03' };

/** What SCHEMA_VERSION is the version of. */
export const schemaFingerprint = () => fingerprint([MIGRATION, CLASSES]);

/**
 * Refuses a start on a database whose schema is of a newer build's version, or records this build's there, before any
 * of the schema changes, so that an older build that starts meanwhile refuses too. `tx` holds the start's lock.
 */
export async function claimSchemaVersion(tx) {
  await tx.query(
    `CREATE TABLE IF NOT EXISTS "_SchemaVersion" (one boolean PRIMARY KEY DEFAULT true CHECK (one), version integer NOT NULL)`,
  );
  const ours = SCHEMA_VERSION.number;
  const [stored] = await tx.query(`SELECT version FROM "_SchemaVersion"`);
  if (stored?.version > ours) {
    throw new Error(
      `This database's schema is at version ${stored.version}, which a newer build of the server gave it; this ` +
        `build's is ${ours}, so it leaves the database as it is and does not start. Start a build whose schema is ` +
        `version ${stored.version} or later, such as the one that last ran \`seed\` or \`serve\` on it.`,
    );
  }
  await tx.query(
    `INSERT INTO "_SchemaVersion" (version) VALUES ($1)
     ON CONFLICT (one) DO UPDATE SET version = $1 WHERE "_SchemaVersion".version <> $1`,
    [ours],
  );
}

// PostgreSQL fires the triggers of a table that fire at the same moment in the order of their names. Where a table has
// more than one, they are listed here in the order they must fire, and a start fails on names that sort otherwise.
export const TRIGGER_ORDER = {
  // The bounds measure the row as it was sent, before the record's own columns are put back and its saves kept.
  // What a save credits to others, after it, in any order among themselves.
  _User: [
    'bound_row',
    'keep_record_columns',
    'credit_chest_points',
    'drop_claimed_gifts',
    'give_sent_gifts',
    'take_listed_claims',
    'take_win_reports',
  ],
  // A state that the write may not move is put back before the open requests are counted by it.
  FriendRequest: ['keep_request_state', 'limit_open_friend_requests'],
};

const TRIGGER = /CREATE OR REPLACE TRIGGER "?(\w+)"? (BEFORE|AFTER)[^;]*? ON "([^"]+)"\s+FOR EACH (ROW|STATEMENT)/g;

/** Of each table, by the moment they fire at, the triggers that `statements` create. */
export function triggersOf(statements) {
  const fired = {};
  for (const [, name, moment, table, each] of statements.join(';').matchAll(TRIGGER)) {
    ((fired[table] ??= {})[`${moment} ${each}`] ??= []).push(name);
  }
  return fired;
}

/** Throws unless the triggers that fire together on a table are listed in `order`, which their names sort as. */
export function checkTriggerOrder(statements, order = TRIGGER_ORDER) {
  for (const [table, moments] of Object.entries(triggersOf(statements))) {
    for (const names of Object.values(moments).filter((names) => names.length > 1)) {
      const listed = (order[table] ?? []).filter((name) => names.includes(name));
      if (listed.length !== names.length) throw new Error(`TRIGGER_ORDER gives no place to ${names} on ${table}`);
      if (String([...names].sort()) !== String(listed)) {
        throw new Error(`The triggers of ${table} fire as their names sort, not as TRIGGER_ORDER lists them`);
      }
    }
  }
}

checkTriggerOrder(MIGRATION);

async function defineClasses() {
  const stored = await Parse.Schema.all();
  for (const [className, definition] of Object.entries(CLASSES)) {
    await defineClass(
      className,
      definition,
      stored.find((schema) => schema.className === className),
    );
  }
}

/**
 * Runs `statements` one after another, each in a transaction of its own: each may be run again, so none needs the
 * others' transaction, and a lock that one takes on a table of play (a trigger's on the records, say) is held for that
 * statement alone, not while the rest of the list rewrites or reads a million rows, so that the players' writes wait
 * moments rather than the whole migration.
 */
export async function runStatements(db, statements) {
  for (const statement of statements) await db.query(statement);
}

/** Runs `statements` on a database that has not run them all yet, as they stand; Parse Server's classes must stand. */
export async function migrateStatements(db, statements = MIGRATION) {
  await prepareFingerprints(db);
  return applyIfChanged(db, 'statements', statements, () => runStatements(db, statements));
}

/**
 * Has the database analyse each table of ours that it never analysed, as after a restore, which brings back rows but
 * no statistics: the cost of a query is judged by them (host/queryCost.mjs), and autovacuum would take its time.
 */
export async function analyseUnanalysed(db) {
  const tables = await db.query(
    `SELECT relname AS name FROM pg_stat_user_tables
     WHERE schemaname = current_schema() AND last_analyze IS NULL AND last_autoanalyze IS NULL`,
  );
  if (tables.length > 0) await db.query(`ANALYZE ${tables.map(({ name }) => quote(name)).join(', ')}`);
}

/** Defines the classes and their defaults, all or nothing, in the transaction of `tx`; Parse Server must have started. */
export async function migrateClasses(tx) {
  await prepareFingerprints(tx);
  await applyIfChanged(tx, 'classes', [CLASSES, DEFAULT_CONFIG], async () => {
    await defineClasses();
    await tx.insert('_Role', { name: STAFF_ROLE, ...access([]) });
    await tx.configure({ ...DEFAULT_CONFIG, ...(await tx.config()) });
  });
}

/**
 * Runs the migration's statements on `db`, whose statements commit one by one (a session of its own, not a
 * transaction: see runStatements); the classes must stand.
 */
export async function migrateTables(db) {
  // Statements that ran may have filled or rewritten rows, whose statistics are then brought up to date with them.
  if (await migrateStatements(db)) await db.query('ANALYZE');
  else await analyseUnanalysed(db);
}
