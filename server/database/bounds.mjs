// The type and the size of every column that a client may write, and of the whole player record. The game's own
// values lie far inside: a veteran's record takes about 5 KB, and each list holds well over what the tables allow
// (1,000 cards, 50 friends).
//
// Each kind answers `faultOf(value)`: undefined for a value that it takes, else `{ message, tooLarge }`, where
// `tooLarge` tells a value of the right type beyond its bound from one of the wrong type or form.

import { MAIL_ADDRESS, MAX_MAIL_ADDRESS_LENGTH } from '../shared/mailAddress.mjs';
import { KEPT_SAVES } from './recordTrigger.mjs';
import { OUT_OF_BOUNDS } from './refusals.mjs';

const INT32 = 2 ** 31;
const OBJECT_ID = /^[\w-]{1,32}$/;

const fault = (test, message) => (test ? undefined : { message, tooLarge: false });
const bound = (test, message) => (test ? undefined : { message, tooLarge: true });
const bytesOf = (value) => Buffer.byteLength(JSON.stringify(value) ?? '');

// The database keeps a number that JSON writes with an exponent with all its digits: 1e+300 as 301 of them, 1e-7 as
// 0.0000001.
function numberBytesOf(value) {
  const text = String(value);
  const at = text.indexOf('e');
  if (at === -1) return text.length;
  const [sign, digits] = [value < 0 ? 1 : 0, text.slice(0, at).replace(/[-.]/g, '').length];
  const power = Number(text.slice(at + 1));
  return sign + (power >= 0 ? Math.max(digits, power + 1) : 1 - power + digits);
}

/** The bytes of a value as the database prints it in a row as JSON: with a space after each comma and colon. */
function storedBytesOf(value) {
  if (Array.isArray(value)) return 2 + separated(value.map(storedBytesOf));
  if (typeof value === 'number') return numberBytesOf(value);
  if (typeof value !== 'object' || value === null) return bytesOf(value);
  return 2 + separated(Object.entries(value).map(([key, entry]) => bytesOf(key) + 2 + storedBytesOf(entry)));
}
const separated = (sizes) => sizes.reduce((total, size) => total + size, 0) + Math.max(0, 2 * (sizes.length - 1));

const text = (max, pattern) => ({
  type: 'String',
  max,
  faultOf: (value) =>
    fault(typeof value === 'string', 'is not a text') ??
    bound(value.length <= max, `is longer than ${max}`) ??
    fault(!pattern || pattern.test(value), 'holds characters it may not'),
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
const whole = (min, max) => number({ min, max, whole: true });

const date = () => ({
  type: 'Date',
  faultOf: (value) =>
    fault(value?.__type === 'Date' && typeof value.iso === 'string' && value.iso.length <= 32, 'is not a date') ??
    fault(!Number.isNaN(Date.parse(value.iso)), 'is not a date'),
});

const flag = () => ({ type: 'Boolean', faultOf: (value) => fault(typeof value === 'boolean', 'is not true or false') });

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

/**
 * A JSON object of at most `maxBytes`, which is also the bound of each value that a dot path writes into it. Only the
 * game's own dictionaries take dot paths: Parse Server keeps the others in forms of its own.
 */
const dictionary = (maxBytes, { takesPaths = true } = {}) => ({
  type: 'Object',
  maxBytes,
  takesPaths,
  faultOf: (value) =>
    fault(typeof value === 'object' && value !== null && !Array.isArray(value), 'is not an object') ??
    bound(bytesOf(value) <= maxBytes, `takes more than ${maxBytes} bytes`),
});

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

const id = () => text(32, OBJECT_ID);
const currency = () => whole(-INT32, INT32 - 1);
// The device's installation, the run of the game on it, and the number of the save in the run; as the row keeps it,
// with the version it was given.
const SAVE_ID = text(96, /^[\w-]+(:[\w-]+)?(:\d+)?$/);
const KEPT_SAVE = text(128, /^[\w-]+(:[\w-]+)?(:\d+)?(@\d+)?$/);
const acl = () => dictionary(4096, { takesPaths: false });

// A card's text, "header;stats;imbues;runes". A game keeps the lines it cannot read, so the record holds any text.
export const CARD_LINE = text(320);

const PLAYER = {
  PlayerName: text(12),
  EquippedAlien: text(64),
  DNA: counts(8),
  SmallSparks: counts(8),
  BigSparks: counts(8),
  SupremeSparks: counts(8),
  UserVersion: text(16, /^\d+(\.\d+)*$/),
  // The database sets the version (recordTrigger.mjs): a save names the one it was built on, and its own id.
  RecordVersion: whole(0, Number.MAX_SAFE_INTEGER),
  RecordBase: whole(0, Number.MAX_SAFE_INTEGER),
  RecordSave: SAVE_ID,
  RecordSaves: list(KEPT_SAVE, KEPT_SAVES),
  // Each mirrors a proven identity, whatever a save says (recordTrigger.mjs).
  FBID: text(256),
  GCID: text(256),
  GPID: text(256),
  APPLEID: text(256),
  PlayerLevel: whole(0, 999),
  Gold: currency(),
  Gem: currency(),
  Spirit: currency(),
  Stamina: currency(),
  VIPLevel: currency(),
  BoltSpark: currency(),
  GuildCoin: currency(),
  TotalPlayTime: number({ min: 0, max: 1e10 }),
  EquippedIndex: whole(-1, 99),
  VIPExpiryDate: date(),
  LastLoginDate: date(),
  CardInventory: list(CARD_LINE, 2000),
  EquippedPowers: list(text(512, /^[\w:,-]*$/), 16),
  Notices: list(id(), 2000),
  FriendIds: list(id(), 500),
  GiftSentIds: list(id(), 500),
  GiftReceivedIds: list(id(), 500),
  AliensLevel: dictionary(8 * 1024),
  AliensStar: dictionary(8 * 1024),
  DataDict: dictionary(64 * 1024),
  TimeDict: dictionary(16 * 1024),
  TutorialDict: dictionary(16 * 1024),
  DoneQuestDict: dictionary(32 * 1024),
  QuestLevelDict: dictionary(32 * 1024),
  DoneDailyDict: dictionary(32 * 1024),
  DailySessionDict: dictionary(32 * 1024),
  TotalSessionDict: dictionary(16 * 1024),
  Expedition: dictionary(32 * 1024),
  IsNPC: flag(),
};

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
const STAFF_MESSAGE = { Title: text(256), ShortMessage: text(1024), Message: text(16 * 1024), Item: text(1024) };

const REQUEST = { Sender: pointer('_User'), Receiver: pointer('_User'), RequestState: whole(-INT32, INT32 - 1) };

/** Every class that a client may create or change, with every column of it. A column missing here cannot be set. */
export const COLUMN_BOUNDS = {
  _User: { ...PLAYER, ...ACCOUNT, ACL: acl() },
  _Installation: { ...INSTALLATION, ACL: acl() },
  PromoCode: { CodeId: text(64), CodeState: whole(-INT32, INT32 - 1), ACL: acl() },
  FriendRequest: { ...REQUEST, ACL: acl() },
  GiftRequest: { ...REQUEST, Item: text(256), ACL: acl() },
  NoticeRequest: {
    ...STAFF_MESSAGE,
    AvailableDate: date(),
    ExpiryDate: date(),
    ACL: acl(),
  },
  GMGiftRequest: { ...STAFF_MESSAGE, ReceiverId: id(), IsClaimed: flag(), ACL: acl() },
  BannedUser: { UserId: id(), UserStatus: text(16), ACL: acl() },
  GuildInvite: { SenderId: id(), ReceiverId: id(), GuildId: id(), ExpiryDate: date(), ACL: acl() },
};

/**
 * The bytes that a row may take as JSON, as the database writes it: a hundred times a veteran's record, and room for
 * the tables' largest inventory, 1,000 cards, each as long as a line may be. The other classes are bound by their
 * columns alone.
 */
export const ROW_BOUNDS = { _User: 512 * 1024 };

/** The fault of a value for a column, or undefined when the column takes it. */
export function columnFault(className, column, value) {
  const kind = COLUMN_BOUNDS[className]?.[column];
  if (!kind) return { message: 'cannot be set', tooLarge: false };
  return value === null ? undefined : kind.faultOf(value);
}

/** Whether a column takes the value: for copies of a player's values into rows that others read. */
export const fits = (className, column, value) => value !== undefined && !columnFault(className, column, value);

export { bytesOf, storedBytesOf };

const refuse = (message) => `RAISE EXCEPTION '${message}' USING ERRCODE = '${OUT_OF_BOUNDS}'`;

// A number that a save changes stays in its range, whatever the road and however many saves race.
function numberChecks(table) {
  return Object.entries(COLUMN_BOUNDS[table])
    .filter(([, { type }]) => type === 'Number')
    .map(
      ([column, { min, max }]) => `
    IF NEW."${column}" NOT BETWEEN ${min} AND ${max}
       AND (TG_OP = 'INSERT' OR NEW."${column}" IS DISTINCT FROM OLD."${column}") THEN
      ${refuse(`${column} lies outside ${min} to ${max}.`)};
    END IF;`,
    )
    .join('');
}

// So does the number of a list's entries, which appends that race each other would take past it otherwise.
function listChecks(table) {
  return Object.entries(COLUMN_BOUNDS[table])
    .filter(([, { type, maxItems }]) => type === 'Array' && maxItems)
    .map(([column, { maxItems }]) => {
      const entries = (row) => `jsonb_array_length(${row}."${column}")`;
      return `
    IF ${entries('NEW')} > ${maxItems} AND (TG_OP = 'INSERT' OR ${entries('NEW')} > coalesce(${entries('OLD')}, 0)) THEN
      ${refuse(`${column} may hold at most ${maxItems} entries.`)};
    END IF;`;
    })
    .join('');
}

/**
 * Holds the row bounds in the database itself, for every road that writes and for saves that race each other. A row
 * stored before a bound may still shrink.
 */
export const ROW_BOUND_TRIGGERS = Object.entries(ROW_BOUNDS).map(
  ([table, bytes]) => `
  CREATE OR REPLACE FUNCTION "bound_row_${table}"() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    size int := octet_length(row_to_json(NEW)::text);
  BEGIN
    IF size > ${bytes} AND (TG_OP = 'INSERT' OR size > octet_length(row_to_json(OLD)::text)) THEN
      ${refuse(`A row of ${table} may take at most ${bytes} bytes.`)};
    END IF;${numberChecks(table)}${listChecks(table)}
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER "bound_row" BEFORE INSERT OR UPDATE ON "${table}"
    FOR EACH ROW EXECUTE FUNCTION "bound_row_${table}"()`,
);
