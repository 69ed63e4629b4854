// The kinds of the columns that a client may write, each with its type and its size, for the classes of schema.mjs to
// bound their columns by. The game's own values lie far inside: a veteran's record takes about 5 KB, and each list
// holds well over what the tables allow (1,000 cards, 50 friends).
//
// Each kind answers `faultOf(value)`: undefined for a value that it takes, else `{ message, tooLarge }`, where
// `tooLarge` tells a value of the right type beyond its bound from one of the wrong type or form.

import { MAIL_ADDRESS, MAX_MAIL_ADDRESS_LENGTH } from '../shared/mailAddress.mjs';
import { isCalendarDate } from '../shared/time.mjs';
import { readTable } from './gameTables.mjs';
import { mostOf } from './recordColumns.mjs';
import { KEPT_SAVES } from './recordTrigger.mjs';

export const INT32 = 2 ** 31;
const OBJECT_ID = /^[\w-]{1,32}$/;

const fault = (test, message) => (test ? undefined : { message, tooLarge: false });
const bound = (test, message) => (test ? undefined : { message, tooLarge: true });
export const bytesOf = (value) => Buffer.byteLength(JSON.stringify(value) ?? '');

// The digits of a whole number, and its sign, counted without writing it: most of a record's values are such.
function wholeNumberBytesOf(value) {
  let bytes = value < 0 ? 2 : 1;
  const size = Math.abs(value);
  for (let power = 10; size >= power; power *= 10) bytes += 1;
  return bytes;
}

// The database keeps a number that JSON writes with an exponent with all its digits: 1e+300 as 301 of them, 1e-7 as
// 0.0000001.
function numberBytesOf(value) {
  if (Number.isSafeInteger(value)) return wholeNumberBytesOf(value);
  const text = String(value);
  const at = text.indexOf('e');
  if (at === -1) return text.length;
  const [sign, digits] = [value < 0 ? 1 : 0, text.slice(0, at).replace(/[-.]/g, '').length];
  const power = Number(text.slice(at + 1));
  return sign + (power >= 0 ? Math.max(digits, power + 1) : 1 - power + digits);
}

// A text that JSON writes as it is, between its quotes: one byte a character, nothing escaped.
const PLAIN_TEXT = /^[\x20\x21\x23-\x5b\x5d-\x7e]*$/;
const textBytesOf = (value) => (PLAIN_TEXT.test(value) ? value.length + 2 : bytesOf(value));

/**
 * The bytes of a value as the database prints it in a row as JSON: with a space after each comma and colon. A save's
 * values and the caller's whole record are measured at every save, so this adds as it walks, making nothing.
 */
export function storedBytesOf(value) {
  if (typeof value === 'string') return textBytesOf(value);
  if (typeof value === 'number') return numberBytesOf(value);
  if (typeof value !== 'object' || value === null) return bytesOf(value);
  if (!Array.isArray(value)) return storedBytesOfObject(value);
  let total = 2;
  for (const entry of value) total += storedBytesOf(entry);
  return value.length > 1 ? total + 2 * (value.length - 1) : total;
}

/** The bytes of an object as `storedBytesOf` measures them, telling `measured(key, bytes)` of each of its values'. */
export function storedBytesOfObject(object, measured) {
  let total = 2;
  let count = 0;
  for (const key in object) {
    if (!Object.hasOwn(object, key)) continue;
    const bytes = storedBytesOf(object[key]);
    measured?.(key, bytes);
    total += textBytesOf(key) + 2 + bytes;
    count += 1;
  }
  return count > 1 ? total + 2 * (count - 1) : total;
}

// The database keeps no NUL in a text.
export const text = (max, pattern) => ({
  type: 'String',
  max,
  faultOf: (value) =>
    fault(typeof value === 'string', 'is not a text') ??
    bound(value.length <= max, `is longer than ${max}`) ??
    fault(!value.includes('\0') && (!pattern || pattern.test(value)), 'holds characters it may not'),
});

const number = ({ min, max, whole }) => ({
  type: 'Number',
  min,
  max,
  whole,
  faultOf: (value) =>
    fault(typeof value === 'number' && Number.isFinite(value), 'is not a number') ??
    fault(!whole || Number.isInteger(value), 'is not a whole number') ??
    bound(value >= min && value <= max, `lies outside ${min} to ${max}`),
});
export const whole = (min, max) => number({ min, max, whole: true });

export const date = () => ({
  type: 'Date',
  faultOf: (value) =>
    fault(value?.__type === 'Date' && typeof value.iso === 'string' && value.iso.length <= 32, 'is not a date') ??
    fault(isCalendarDate(value.iso), 'is not a date'),
});

export const flag = () => ({
  type: 'Boolean',
  faultOf: (value) => fault(typeof value === 'boolean', 'is not true or false'),
});

/** A list of at most `maxItems` values of the kind `item`. */
const list = (item, maxItems) => ({
  type: 'Array',
  item,
  maxItems,
  faultOf: (value) =>
    fault(Array.isArray(value), 'is not a list') ??
    bound(value.length <= maxItems, `holds more than ${maxItems} entries`) ??
    value.map((entry) => item.faultOf(entry)).find(Boolean),
});

// JSON writes a NUL, and half of a surrogate pair alone, as an escape (`\u0000`, `\ud800`), as it writes no other
// character; an escape's backslash follows no other backslash, or an even run of them, which stand for themselves.
const UNKEPT_ESCAPE = /(?<!\\)(?:\\\\)*\\u(?:0000|d[89a-f])/;

/**
 * The fault of a value whose texts or names the database keeps in no dictionary: a NUL, or half of a surrogate pair
 * alone (the database refuses either in a JSON column, and would fail on the statement).
 */
export const unkeptTextFault = (value) => unkeptJsonFault(JSON.stringify(value) ?? '');
// The same of a value as JSON writes it. Most hold no escape of the kind at all, which a plain search tells at once.
const unkeptJsonFault = (json) =>
  fault(!json.includes('\\u') || !UNKEPT_ESCAPE.test(json), 'holds characters it may not');

/**
 * A JSON object of at most `maxBytes`, which is also the bound of each value that a dot path writes into it. Only the
 * game's own dictionaries take dot paths: Parse Server keeps the others in forms of its own. With `entry`, each of its
 * values is of that kind, such as a number by alien, and a dot path names one of them; with `key`, each of its names
 * is one of `key.names`, such as the aliens of the tables.
 */
const dictionary = (maxBytes, { takesPaths = true, entry, key } = {}) => ({
  type: 'Object',
  maxBytes,
  takesPaths,
  entry,
  key,
  faultOf: (value) =>
    fault(typeof value === 'object' && value !== null && !Array.isArray(value), 'is not an object') ??
    dictionaryTextFault(JSON.stringify(value), maxBytes) ??
    (key && Object.keys(value).map(key.faultOf).find(Boolean)) ??
    (entry &&
      Object.entries(value)
        .map(([key, item]) => entryFault(key, entry.faultOf(item)))
        .find(Boolean)),
});
// A dictionary's bytes and characters, from its JSON written once.
const dictionaryTextFault = (json, maxBytes) =>
  bound(Buffer.byteLength(json) <= maxBytes, `takes more than ${maxBytes} bytes`) ?? unkeptJsonFault(json);
const entryFault = (key, found) => found && { ...found, message: `holds ${JSON.stringify(key)} that ${found.message}` };

const pointer = (targetClass) => ({
  type: 'Pointer',
  targetClass,
  faultOf: (value) =>
    fault(
      value?.__type === 'Pointer' && value.className === targetClass && OBJECT_ID.test(value.objectId),
      `is not a player`,
    ),
});

/** A text of up to `maxCount` whole numbers within the game's range, such as "12,0,7". */
function counts(maxCount) {
  const shape = text(maxCount * 12, /^(-?\d{1,10}(,-?\d{1,10})*)?$/);
  const numbers = (value) => (value === '' ? [] : value.split(',').map(Number));
  return {
    ...shape,
    faultOf: (value) =>
      shape.faultOf(value) ??
      bound(numbers(value).length <= maxCount, `holds more than ${maxCount} numbers`) ??
      bound(
        numbers(value).every((count) => count >= -INT32 && count < INT32),
        'holds a number outside the game',
      ),
  };
}

export const id = () => text(32, OBJECT_ID);
// A claim's id, or the id of one that names no day with the day it was made (`<id>@<YYYY-MM-DD>`).
const claimId = () => text(43, /^[\w@-]{1,43}$/);
const currency = () => whole(-INT32, INT32 - 1);

// What the game makes of a player's level and of an alien's stars and level, by its tables: others' games draw them.
const ALIENS = readTable('alien_data');
const MOST_ALIEN_STARS = ALIENS.m_passiveLevelCount;
const MOST_ALIEN_LEVEL = ALIENS.m_alienBaseMaxUpgrade + ALIENS.m_alienMaxUpgradePerStar * (MOST_ALIEN_STARS - 1);
const MOST_PLAYER_LEVEL = readTable('exp_data').m_maxLevel;
// The aliens of the tables, by which a record counts levels and stars: others' lists show them of each player, so
// that each list holds a few hundred bytes of them at most.
const ALIEN_IDS = ALIENS.m_alienList.map(({ m_alienId }) => m_alienId);
const alienOfTheTables = {
  names: ALIEN_IDS,
  faultOf: (name) => fault(ALIEN_IDS.includes(name), `names ${JSON.stringify(name)}, which is no alien of the tables`),
};
// Counts of what a player did, by what, and the most done at once: the game only ever adds to them.
const tallies = (maxBytes) => dictionary(maxBytes, { entry: whole(0, INT32 - 1) });
// The game adds the minutes between a player's sessions, and nobody plays for a century.
const MOST_PLAY_MINUTES = 100 * 366 * 24 * 60;
// The device's installation, the run of the game on it, and the number of the save in the run; as the row keeps it,
// with the version it was given.
const SAVE_ID = text(96, /^[\w-]+(:[\w-]+)?(:\d+)?$/);
const KEPT_SAVE = text(128, /^[\w-]+(:[\w-]+)?(:\d+)?(@\d+)?$/);
export const acl = () => dictionary(4096, { takesPaths: false });

/**
 * A JSON object of named fields, each of its kind, whose `required` are there and whose `parts` are each there whole or
 * not at all. Its `sample` holds the required fields alone.
 */
const fieldsOf = (fields, { required, parts }, sample) => ({
  type: 'Object',
  fields,
  sample,
  faultOf: (value) =>
    fault(typeof value === 'object' && value !== null && !Array.isArray(value), 'is not an object') ??
    Object.entries(value)
      .map(([key, item]) => entryFault(key, fields[key]?.faultOf(item) ?? fault(key in fields, 'is not a field')))
      .find(Boolean) ??
    fault(required.every((key) => key in value) && parts.every(isWholeOrAbsentIn(value)), 'is not whole'),
});
const isWholeOrAbsentIn = (value) => (part) => part.every((key) => key in value) || !part.some((key) => key in value);

// A won level's report (winReports.mjs): its own id, the token of the level's start, the event's part where the level
// is the event's, and the guild's part where the player is in a guild.
const WIN_REPORT = fieldsOf(
  {
    Id: text(36, /^[\w-]+$/),
    EventId: text(64),
    LevelIndex: whole(0, 9999),
    TicketCount: whole(0, INT32 - 1),
    SpeedBonus: flag(),
    GameToken: text(64),
    KillIndex: whole(0, INT32 - 1),
    CoinIndex: whole(0, INT32 - 1),
    KillCount: whole(0, INT32 - 1),
    CoinCount: whole(0, INT32 - 1),
    Stamina: whole(0, INT32 - 1),
  },
  {
    required: ['Id'],
    parts: [
      ['EventId', 'LevelIndex', 'TicketCount', 'SpeedBonus'],
      ['KillIndex', 'CoinIndex', 'KillCount', 'CoinCount', 'Stamina'],
    ],
  },
  { Id: 'won' },
);

// A card's text, "header;stats;imbues;runes". A game keeps the lines it cannot read, so the record holds any text.
export const CARD_LINE = text(320);

// The kinds of the record's columns, one for each that the game declares (recordColumns.mjs), and of what a save sends
// beside them.
const RECORD = {
  PlayerName: text(12),
  EquippedAlien: text(64),
  DNA: counts(8),
  SmallSparks: counts(8),
  BigSparks: counts(8),
  SupremeSparks: counts(8),
  UserVersion: text(16, /^\d+(\.\d+)*$/),
  // The database sets the version (recordTrigger.mjs), and keeps the ids of the saves.
  RecordVersion: whole(0, Number.MAX_SAFE_INTEGER),
  RecordSaves: list(KEPT_SAVE, KEPT_SAVES),
  // The database writes these, whatever a write says (recordTrigger.mjs): the record as a restore left it, and the
  // table that last wrote the row.
  RecordRestored: dictionary(512 * 1024),
  RecordTable: whole(0, 2 ** 32),
  // Each mirrors a proven identity, whatever a save says (recordTrigger.mjs).
  FBID: text(256),
  GCID: text(256),
  GPID: text(256),
  APPLEID: text(256),
  PlayerLevel: whole(0, MOST_PLAYER_LEVEL),
  Gold: currency(),
  Gem: currency(),
  Spirit: currency(),
  Stamina: currency(),
  StaminaRefilled: whole(0, INT32 - 1),
  VIPLevel: currency(),
  BoltSpark: currency(),
  GuildCoin: currency(),
  GuildChestPoints: whole(0, INT32 - 1),
  TotalPlayTime: number({ min: 0, max: MOST_PLAY_MINUTES }),
  EquippedIndex: whole(-1, 99),
  VIPExpiryDate: date(),
  LastLoginDate: date(),
  CardInventory: list(CARD_LINE, 2000),
  EquippedPowers: list(text(512, /^[\w:,-]*$/), 16),
  Notices: list(id(), 2000),
  // The game keeps its newest few.
  WinReports: list(WIN_REPORT, mostOf('WinReports')),
  FriendIds: list(id(), 500),
  GiftSentIds: list(id(), 500),
  GiftReceivedIds: list(id(), 500),
  DailyClaimIds: list(claimId(), mostOf('DailyClaimIds')),
  AliensLevel: dictionary(8 * 1024, { key: alienOfTheTables, entry: whole(0, MOST_ALIEN_LEVEL) }),
  AliensStar: dictionary(8 * 1024, { key: alienOfTheTables, entry: whole(0, MOST_ALIEN_STARS) }),
  DataDict: dictionary(64 * 1024),
  TimeDict: dictionary(16 * 1024),
  TutorialDict: dictionary(16 * 1024),
  DoneQuestDict: dictionary(32 * 1024),
  QuestLevelDict: dictionary(32 * 1024),
  DoneDailyDict: dictionary(32 * 1024),
  DailySessionDict: tallies(32 * 1024),
  TotalSessionDict: tallies(16 * 1024),
  Expedition: dictionary(32 * 1024),
};

// What a save sends beside the record's columns, which no row keeps as they are sent.
const SENT_WITH_A_SAVE = {
  // The version that a save was built on, and its own id (recordTrigger.mjs).
  RecordBase: whole(0, Number.MAX_SAFE_INTEGER),
  RecordSave: SAVE_ID,
  // The version that a copy had confirmed before a restore, and that record, sent by the save that keeps it over the
  // restored one.
  RecordHeld: whole(0, Number.MAX_SAFE_INTEGER),
  RecordHeldRecord: dictionary(256 * 1024),
  // The card lent to the guild, as the save that changed it holds it (host/recordGuard.mjs).
  LentCard: CARD_LINE,
  // The promotion code that the save uses up (recordTrigger.mjs).
  RedeemedCode: text(64),
};

/** The columns that a save sends beside the record's, none of which a row keeps. */
export const SENT_WITH_A_SAVE_COLUMNS = Object.keys(SENT_WITH_A_SAVE);

/** The kinds of the record's own columns, as the game declares them, by name. */
export const RECORD_KINDS = RECORD;

const PLAYER = {
  ...RECORD,
  ...SENT_WITH_A_SAVE,
  IsNPC: flag(), // never stored, but the game selects it
};

/** The columns of a player's row, each with its Parse type, for the schema. */
export const PLAYER_TYPES = Object.fromEntries(Object.entries(PLAYER).map(([name, { type }]) => [name, { type }]));

// The game keeps an account's mail address as its name, which Parse Server holds unique, and writes no `email`: a second
// column would let one account name another's address as its own. So the name is an address, and only an address
// reaches the game's mail.
const ACCOUNT = {
  username: text(MAX_MAIL_ADDRESS_LENGTH, MAIL_ADDRESS),
  password: text(1024),
  authData: dictionary(16 * 1024, { takesPaths: false }),
};

// Parse Server's own columns of a device.
const INSTALLATION = {
  installationId: text(64),
  deviceToken: text(512),
  deviceType: text(32),
  pushType: text(32),
  GCMSenderId: text(64),
  appIdentifier: text(256),
  appName: text(256),
  appVersion: text(64),
  parseVersion: text(64),
  localeIdentifier: text(64),
  timeZone: text(64),
  badge: whole(0, INT32 - 1),
  channels: list(text(128), 32),
};

// What the staff write to players.
export const STAFF_MESSAGE = { Title: text(256), ShortMessage: text(1024), Message: text(16 * 1024), Item: text(1024) };

/** The states of a friend or gift request, in its `RequestState`. */
export const RequestState = { CLOSED: -999, DELETED: -1, NEW: 0, APPROVED: 1, REJECTED: 2 };

export const REQUEST = { Sender: pointer('_User'), Receiver: pointer('_User'), RequestState: whole(-INT32, INT32 - 1) };

/** Every column of the player record that a client may write: the game's, and the account's. */
export const RECORD_COLUMNS = { ...PLAYER, ...ACCOUNT, ACL: acl() };

/** Every column of a device that a client may write. */
export const INSTALLATION_COLUMNS = { ...INSTALLATION, ACL: acl() };
