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
import { RECORD_TRIGGER } from './recordTrigger.mjs';
import { CLASSES, indexSql, RELATION_INDEXES, STAFF_ROLE } from './schema.mjs';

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

// A sender's request, gift or invitation to a player is superseded by their newer one, which the unique index now
// requires.
const ONE_PER_PAIR = {
  FriendRequest: ['Sender', 'Receiver'],
  GiftRequest: ['Sender', 'Receiver'],
  GuildInvite: ['SenderId', 'ReceiverId'],
};

function removeSuperseded([table, columns]) {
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

async function defineSchema(db) {
  const stored = await Parse.Schema.all();
  for (const [className, definition] of Object.entries(CLASSES)) {
    await defineClass(
      className,
      definition,
      stored.find((schema) => schema.className === className),
    );
  }
  const statements = [
    'CREATE EXTENSION IF NOT EXISTS pg_trgm',
    RECORD_TRIGGER,
    CHEST_POINT_TRIGGER,
    GIFT_TRIGGERS,
    ...ROW_BOUND_TRIGGERS,
    ...HELD_ROW_TRIGGERS,
    ...FRIEND_REQUEST_TRIGGERS,
    GUILD_ACCESS_TRIGGERS,
    ...CHANGE_NOTICE_TRIGGERS,
    SHARE_EXISTING_GUILD_USERS,
    ...Object.entries(ONE_PER_PAIR).map(removeSuperseded),
    ...Object.entries(CLASSES).flatMap(([table, { indexes, unique }]) => [
      ...indexStatements(table, indexes),
      ...indexStatements(table, unique, 'UNIQUE INDEX'),
    ]),
    ...Object.entries(RELATION_INDEXES).flatMap(([table, indexes]) => indexStatements(table, indexes)),
  ];
  await db.query(statements.join(';'));
}

/** Parse Server must have started. */
export async function migrate(db) {
  await prepareFingerprints(db);
  await applyIfChanged(
    db,
    'schema',
    [
      CLASSES,
      RELATION_INDEXES,
      RECORD_TRIGGER,
      CHEST_POINT_TRIGGER,
      GIFT_TRIGGERS,
      ROW_BOUND_TRIGGERS,
      HELD_ROW_TRIGGERS,
      FRIEND_REQUEST_TRIGGERS,
      GUILD_ACCESS_TRIGGERS,
      CHANGE_NOTICE_TRIGGERS,
      DEFAULT_CONFIG,
    ],
    async () => {
      await defineSchema(db);
      await db.insert('_Role', { name: STAFF_ROLE, ...access([]) });
      await db.configure({ ...DEFAULT_CONFIG, ...(await db.config()) });
    },
  );
}
