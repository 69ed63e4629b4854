// Every class with its columns, its class permissions and the indexes behind the game's queries, and behind the
// upkeep that purges old rows by their dates (retention.mjs).
// An operation that a class does not list is for the master key alone, and no client can add a column. A count reads
// every row that it counts, so players count only where the game does.
// `rows` says how a player's query finds the rows of a class (host/queryCost.mjs): by an index that the query names,
// unless every player reads every row (`public`), or the rows are few and do not grow with the players (`few`); and
// where the rows of one value of the index grow without a bound of their own, as a guild's chat does with its
// members' pace over its days (`walked`), along one index from that value, up to its `page` of rows (and KEY_READERS
// names who reads the rows of each value). Of a public class, `keys`
// are the columns besides the id and its unique ones where a value names one row at most.
// An index is its definition in SQL, or `partial(definition, where)`: an index of the rows that a query's constraints
// `where` ask for, which the database takes for a query that asks the same.
// `bounds` are the kind and the bound of every column that a client may write (columnKinds.mjs, bounds.mjs): a class
// without them takes no client's write, and a column missing there cannot be set. `rowBound` bounds a row's bytes.
// Where its cloud code takes players' writes (cloud/calls.mjs `allowOnlyDeclaredChanges`), a player's new row sets
// only columns of `bounds` but the ACL, which the cloud code sets, and a change only those of `updates`, where it names
// fewer.
// A class that players create or change declares the `pace` of those writes (cloud/policy.mjs): a kind, for a write
// that other players read, or `own`. The cloud code counts each player's new row of a class paced by a kind, and each
// change of one, or with `pacedChange` only a change that sets those columns to those values (cloud/pacing.mjs). A
// class whose rows players delete declares the pace of those deletes, `deletePace`, alike.
// `retention` is how long the upkeep keeps a row: `days` after its `date` (retention.mjs), by an index that the date
// leads. `keptPerPlayer` is how many rows one player holds at most, the newest in place of the oldest (heldRows.mjs),
// and `by` the column that names whose row it is. `onePerPair` is a pair of columns of which each pair of values has one
// row, by a unique index: a newer one supersedes the older where a database held more before the index.
// `kept` names the kind of CHANNELS (changeNotices.mjs) under which each process keeps the class's rows in memory.
// `hidden` are the columns that a player's answers show otherwise than they are, unless the row is theirs, each with what
// a query may still ask of it (host/queryGuard.mjs); its `hider` hides them in the rows answered (host/answerHiding.mjs),
// as `hider(db, rows, user, columns)`, which changes the rows in place.
// `secrets` are the values by which players find rows of the class that are not theirs, which a caller might guess at:
// each names the `columns` that hold it (none: the row's id) and the `limits` of the guesses at the routes that query
// the class (`{ name, per, count, window }` each, as a function's, host/limits.mjs). A class that players query
// declares the limits of each of its secrets; a secret of another is looked up by the functions that declare it.
// A class that names none of these has none of them; one that no player may write, query or count lists no permission.

import {
  acl,
  date,
  flag,
  id,
  INSTALLATION_COLUMNS,
  INT32,
  PLAYER_TYPES,
  RECORD_COLUMNS,
  REQUEST,
  RequestState,
  SENT_WITH_A_SAVE_COLUMNS,
  STAFF_MESSAGE,
  text,
  whole,
} from './columnKinds.mjs';
import { HOUR, MINUTE } from '../shared/time.mjs';
import { hideFromOtherGuilds } from './guildView.mjs';
import { LOGIN_COLUMNS, OUTSIDE_LOGIN, SIGN_IN_SERVICES } from './logins.mjs';

export const STAFF_ROLE = 'staff';

/** The names by which an ACL admits the members of a guild, and its leader with the sub-leads. */
export const guildMembersRole = (guildId) => `role:guild-${guildId}`;
export const guildOfficersRole = (guildId) => `role:officers-${guildId}`;

const ANYONE = { '*': true };
const PLAYERS = { requiresAuthentication: true };
const STAFF = { [`role:${STAFF_ROLE}`]: true };

const readBy = (who) => ({ find: who, get: who });

/** One row for each pair of values of the two columns, kept so by a unique index of them. */
const onePerPair = (first, second) => ({ onePerPair: [first, second], unique: [`("${first}", "${second}")`] });

const literal = (text) => `'${text.replaceAll("'", "''")}'`;

// A constraint of a partial index's rows as Parse Server writes it in SQL, so that the database sees that a query which
// asks it asks for rows of the index.
function constraintSql(column, constraint) {
  const name = `"${column}"`;
  if (typeof constraint.$ne === 'string') return `(${name} <> ${literal(constraint.$ne)} OR ${name} IS NULL)`;
  if (constraint.$exists === true) return `${name} IS NOT NULL`;
  throw new Error(`A partial index does not take ${JSON.stringify(constraint)}.`);
}

const partial = (definition, where) => ({ definition, where });

/** The SQL of an index of the schema, after `ON table`. */
export function indexSql(index) {
  if (typeof index === 'string') return index;
  const { definition, where } = index;
  return `${definition} WHERE ${Object.entries(where)
    .map(([column, constraint]) => constraintSql(column, constraint))
    .join(' AND ')}`;
}

/** The guilds that have a leader, which the game shows and ranks. A guild's row stays after its last member left. */
const LIVING_GUILDS = { LeaderId: { $ne: '' } };

const names = (text) => text.trim().split(/\s+/);

/** Turns { String: "A B", Number: "C" } into columns. A type such as "*_User" is a pointer to that class. */
function columns(namesByType) {
  const describe = (type) => (type.startsWith('*') ? { type: 'Pointer', targetClass: type.slice(1) } : { type });
  return Object.fromEntries(
    Object.entries(namesByType).flatMap(([type, list]) => names(list).map((name) => [name, describe(type)])),
  );
}

/** The columns of a player's row: the record's, as the game declares them, and what a save sends beside them. */
export const PLAYER_COLUMNS = PLAYER_TYPES;

const ACCOUNT_COLUMNS = names('username email emailVerified');
/**
 * What a player sees of another in a list, one row of many: a friend's row, a suggestion, a request's sender, a
 * Facebook friend who plays. A gift's row in the mailbox shows the level and stars of its sender's alien, which are
 * small dictionaries: one entry for each alien of the tables.
 */
export const SHOWN_IN_LISTS = names(
  'PlayerName PlayerLevel EquippedAlien AliensLevel AliensStar IsNPC TotalPlayTime VIPLevel VIPExpiryDate',
);
/**
 * What a player sees besides of one other at a time, found by their id or a login: the statistics of the profile and
 * of the guild member screen. Each is a dictionary that its player fills up to its bound (64 KB for DataDict), which
 * a list of many would answer many times over.
 */
export const SHOWN_OF_ONE = names('DataDict TotalSessionDict');
/** What a player sees of another. */
export const SHOWN_TO_PLAYERS = [...SHOWN_IN_LISTS, ...SHOWN_OF_ONE];
const allBut = (shown) => [...ACCOUNT_COLUMNS, ...Object.keys(PLAYER_COLUMNS).filter((name) => !shown.includes(name))];

const accountClasses = {
  // A query must be one of the lookups of cloud/account/playerLookups.mjs. A stranger finds only an id by a login.
  _User: {
    fields: PLAYER_COLUMNS,
    rows: 'public',
    bounds: RECORD_COLUMNS,
    // What a save sends beside the record, which the record's trigger reads and never keeps (recordTrigger.mjs).
    sentWithASave: SENT_WITH_A_SAVE_COLUMNS,
    // A hundred times a veteran's record, and room for the tables' largest inventory, 1,000 cards, each as long as a
    // line may be.
    rowBound: 512 * 1024,
    // A record replaces what others see of it, and adds no row.
    pace: 'own',
    permissions: {
      ...readBy(ANYONE),
      // A login asks whether an account holds an outside identity.
      count: ANYONE,
      create: ANYONE,
      update: PLAYERS,
      protectedFields: {
        '*': allBut([]),
        // A player's queries leave the Facebook id out, but for a lookup of Facebook friends by it.
        authenticated: allBut([...SHOWN_TO_PLAYERS, LOGIN_COLUMNS.facebook]),
        [`role:${STAFF_ROLE}`]: ACCOUNT_COLUMNS,
      },
    },
    // Players find each other by a friend code, which is the record's id; and a caller without a session finds which
    // account holds an outside login, when it logs in.
    secrets: {
      'friend code': { limits: [{ name: 'players looked up', per: 'player', count: 600, window: HOUR }] },
      [OUTSIDE_LOGIN]: {
        columns: Object.values(LOGIN_COLUMNS),
        limits: [{ name: 'logins looked up', per: 'addressWithoutSession', count: 60, window: 10 * MINUTE }],
      },
    },
    // Parse Server links an outside login to one account at most, by a unique index of its ids.
    keys: [...Object.values(LOGIN_COLUMNS), ...SIGN_IN_SERVICES.map((name) => `authData.${name}.id`)],
    indexes: [
      `("updatedAt")`,
      ...Object.values(LOGIN_COLUMNS).map((name) => partial(`("${name}")`, { [name]: { $exists: true } })),
    ],
  },
  // Parse Server itself confines a player to their own sessions.
  _Session: {
    permissions: { ...readBy(PLAYERS), delete: PLAYERS },
    deletePace: 'own', // a player's own sessions
    keptPerPlayer: { most: 5, by: 'user' },
    indexes: [`("sessionToken")`, `("user")`],
  },
  // Each belongs to the player who made it (cloud/account/installations.mjs).
  _Installation: {
    permissions: { get: PLAYERS, create: PLAYERS, update: PLAYERS },
    bounds: INSTALLATION_COLUMNS,
    pace: 'own',
    // A phone, a tablet, a reinstall or two; a device is its player's alone to write (cloud/account/installations.mjs).
    keptPerPlayer: { most: 5, by: '_wperm' },
    indexes: [`("installationId")`, `("deviceToken")`, `("_wperm", "createdAt")`],
  },
  _Role: { kept: 'roles' },
  // Written by the staff alone. The support tool counts the bans to learn whether its account is staff.
  BannedUser: {
    fields: columns({ String: 'UserId UserStatus' }),
    rows: 'few',
    kept: 'bans',
    permissions: { ...readBy(STAFF), count: STAFF, create: STAFF, update: STAFF },
    bounds: { UserId: id(), UserStatus: text(16), ACL: acl() },
    indexes: [`("UserId", "createdAt")`],
  },
  // One row for each write that other players read, by which cloud/pacing.mjs keeps each player's pace.
  SharedWrite: {
    fields: columns({ String: 'UserId Kind' }),
    retention: { date: 'createdAt', days: 1 },
    indexes: [`("UserId", "Kind", "createdAt")`, `("createdAt")`],
  },
  PromoCode: {
    fields: columns({ String: 'CodeId', Number: 'CodeState' }),
    permissions: { find: PLAYERS, get: PLAYERS, update: PLAYERS },
    bounds: { CodeId: text(64), CodeState: whole(-INT32, INT32 - 1), ACL: acl() },
    pace: 'own', // a claim of the player's own
    updates: ['CodeState'],
    // A person can guess a code that a person made up; and since guests cost nothing, each address guesses only so
    // often.
    secrets: {
      'promotion code': {
        columns: ['CodeId'],
        limits: [
          { name: 'promotion codes', per: 'player', count: 20, window: HOUR },
          { name: 'promotion codes from one address', per: 'address', count: 100, window: HOUR },
        ],
      },
    },
    unique: [`("CodeId")`],
  },
};

const content = (fields, indexes) => ({ fields: columns(fields), rows: 'few', permissions: readBy(ANYONE), indexes });
const zone = content({ String: 'Data', Number: 'DifficultyIndex LevelIndex' }, [`("DifficultyIndex", "LevelIndex")`]);

const contentClasses = {
  GameData: content({ String: 'FileName Data' }),
  ZoneData: content({ String: 'ZoneName', Number: 'NORMAL HARD EXTREME' }),
  ...Object.fromEntries([0, 1, 2, 3, 4, 5, 6].map((number) => [`ZONE_${number}`, zone])),
  ZONE_DAILY: content({ String: 'Data', Number: 'MinPlayerLevel MaxPlayerLevel' }),
  ZONE_COLOR: content({ String: 'Data' }),
  ZONE_EVENT: content({ String: 'EventId Data', Number: 'LevelIndex' }, [`("EventId", "LevelIndex")`]),
  EventData: content({ String: 'EventId Data' }),
};

const eventClasses = {
  EventTicket: {
    fields: columns({
      String: 'UserId EventId',
      Number: 'TicketPoint RewardLevel',
      Array: 'CompletedLevelList SpeedBonusList',
    }),
    permissions: readBy(PLAYERS),
    unique: [`("UserId", "EventId")`],
  },
};

const socialClasses = {
  FriendRequest: {
    fields: columns({ '*_User': 'Sender Receiver', Number: 'RequestState' }),
    permissions: { ...readBy(PLAYERS), create: PLAYERS, update: PLAYERS, delete: PLAYERS },
    bounds: { ...REQUEST, ACL: acl() },
    pace: 'friendRequest',
    // A request sent again reaches its receiver as a new one; an answer is not paced.
    pacedChange: { RequestState: RequestState.NEW },
    // A player changes a request only by moving it (cloud/social/friends.mjs).
    updates: ['RequestState'],
    // A request is deleted by the one who has seen its end (cloud/social/friends.mjs), which adds nothing for anyone.
    deletePace: 'own',
    ...onePerPair('Sender', 'Receiver'),
    indexes: [`("Receiver", "RequestState")`],
  },
  GiftRequest: {
    fields: columns({ '*_User': 'Sender Receiver', String: 'Item', Number: 'RequestState' }),
    permissions: { ...readBy(PLAYERS), create: PLAYERS, delete: PLAYERS },
    bounds: { ...REQUEST, Item: text(256), ACL: acl() },
    pace: 'gift',
    deletePace: 'own', // its receiver's claim
    ...onePerPair('Sender', 'Receiver'),
    indexes: [`("Receiver", "createdAt")`],
  },
  // The staff's notices to everyone.
  NoticeRequest: {
    fields: columns({ String: 'Title ShortMessage Message Item', Date: 'AvailableDate ExpiryDate' }),
    rows: 'few',
    permissions: { ...readBy(PLAYERS), create: STAFF },
    bounds: { ...STAFF_MESSAGE, AvailableDate: date(), ExpiryDate: date(), ACL: acl() },
    indexes: [`("ExpiryDate")`],
  },
  GMGiftRequest: {
    fields: columns({ String: 'Title ShortMessage Message Item ReceiverId', Boolean: 'IsClaimed' }),
    permissions: { ...readBy(PLAYERS), create: STAFF, update: PLAYERS },
    bounds: { ...STAFF_MESSAGE, ReceiverId: id(), IsClaimed: flag(), ACL: acl() },
    pace: 'own', // a claim of the player's own
    updates: ['IsClaimed'],
    indexes: [`USING gin ("ReceiverId" gin_trgm_ops)`],
  },
};

const guildClasses = {
  // Players who are not members see a guild as guildView.mjs shows it.
  Guild: {
    fields: columns({
      String: 'GuildName GuildDesc LeaderId WeekId',
      Number: `GuildType Tier CoinRewardCount KillRewardCount TotalCoinCount TotalKillCount TotalScore WeeklyPenalty
               WeeklyKillRewardCount WeeklyCoinRewardCount WeeklyKillContributors WeeklyCoinContributors
               WeeklyCompletedGames WeeklyStamina`,
      Object: 'Avatar',
      Array: 'SubLeadIds WarriorIds Members',
      Boolean: 'IsFull',
      Date: 'LastActiveDate',
    }),
    rows: 'public',
    permissions: readBy(PLAYERS),
    // Others see that the guild has a leader, which the game's list of living guilds asks, and which members are friends.
    hidden: { LeaderId: [{ $ne: '' }], SubLeadIds: [], WarriorIds: [], Members: [] },
    hider: hideFromOtherGuilds,
    indexes: [
      // The week's ranking: its guilds, the best first and of two with one score the older.
      partial(`("WeekId", "TotalScore" DESC, "createdAt")`, LIVING_GUILDS),
      // The guilds suggested to a player, those played last first; and those found by their name.
      partial(`("IsFull", "LastActiveDate")`, LIVING_GUILDS),
      partial(`("GuildName")`, LIVING_GUILDS),
      `USING gin ("GuildName" gin_trgm_ops)`,
      // The weeks to rank (cloud/guild/week.mjs), and the guilds that played lately (cloud/guild/roles.mjs).
      `("WeekId", "TotalScore")`,
      `("LastActiveDate")`,
      // The guilds left without a leader, among which the upkeep's purge finds those that their last member left
      // (guilds.mjs), rather than in every guild.
      `("objectId") WHERE "LeaderId" = ''`,
    ],
  },
  // Each row is read by its player, their guild, and the officers of the guilds they ask to join (guildAccess.mjs).
  GuildUser: {
    fields: columns({
      String: 'UserId GuildId PlayerName EquippedAlien GuildCard KickedFrom',
      Number: 'PlayerLevel KillRewardCount CoinRewardCount',
      Date: 'JoinDate LastActiveDate KickDate',
      Boolean: 'HasSharedPowerSuit',
    }),
    permissions: { ...readBy(PLAYERS), protectedFields: { '*': names('KickedFrom KickDate HasSharedPowerSuit') } },
    unique: [`("UserId")`],
    indexes: [`("GuildId")`],
  },
  GuildRequest: {
    fields: columns({ String: 'GuildId UserId', Number: 'RequestState', '*GuildUser': 'GuildUser' }),
    permissions: readBy(PLAYERS),
    unique: [`("UserId", "GuildId")`],
    retention: { date: 'createdAt', days: 7 },
    indexes: [`("GuildId")`, `("createdAt")`],
  },
  GuildInvite: {
    fields: columns({ String: 'SenderId ReceiverId GuildId', Date: 'ExpiryDate' }),
    permissions: { ...readBy(PLAYERS), create: PLAYERS, delete: PLAYERS },
    bounds: { SenderId: id(), ReceiverId: id(), GuildId: id(), ExpiryDate: date(), ACL: acl() },
    pace: 'invitation',
    deletePace: 'own', // an invitation declined or taken back, which adds nothing for anyone
    ...onePerPair('SenderId', 'ReceiverId'),
    retention: { date: 'ExpiryDate', days: 0 },
    indexes: [`("SenderId")`, `("ReceiverId")`, `("ExpiryDate")`],
  },
  GuildNotice: {
    fields: columns({ String: 'GuildId UserId Content', Number: 'NoticeType Tag' }),
    permissions: { ...readBy(PLAYERS), delete: PLAYERS },
    deletePace: 'own', // a player's own notices
    retention: { date: 'createdAt', days: 30 },
    indexes: [`("UserId")`, `("createdAt")`],
  },
  GuildChat: {
    fields: columns({ String: 'GuildId UserId PlayerName Message LineId', Number: 'NoticeType' }),
    // Fifty members at their pace keep some 13,000,000 lines of one guild over the 30 days. The game reads the newest
    // 200 as the chat opens, and then up to 1,000 since the last line it read.
    rows: 'walked',
    page: 1_000,
    permissions: readBy(PLAYERS),
    retention: { date: 'createdAt', days: 30 },
    // A line that its writer's game named is stored once under that name (cloud/guild/chat.mjs).
    unique: [`("UserId", "LineId")`],
    indexes: [`("GuildId", "createdAt")`, `("createdAt")`],
  },
  GuildReward: {
    fields: columns({
      String: 'GuildId IAPId PlayerName',
      Number: 'RewardType Value ExtraValue',
      Array: 'ContributedList ClaimedList',
      Date: 'ExpiryDate',
    }),
    permissions: readBy(PLAYERS),
    retention: { date: 'ExpiryDate', days: 0 },
    indexes: [`("GuildId", "createdAt")`, `("ExpiryDate")`],
  },
  GuildLastRanking: {
    fields: columns({ String: 'WeekId', Array: 'Guilds' }),
    rows: 'public',
    permissions: readBy(PLAYERS),
    unique: [`("WeekId")`],
  },
  GuildChestTicket: {
    fields: columns({ String: 'GuildId UserId PlayerName WeekId', Number: 'Point' }),
    permissions: readBy(PLAYERS),
    unique: [`("GuildId", "WeekId", "UserId")`],
    retention: { date: 'createdAt', days: 30 },
    indexes: [`("createdAt")`],
  },
  GuildChestReward: {
    fields: columns({ String: 'UserId WeekId', Object: 'Paid' }),
    permissions: readBy(PLAYERS),
    unique: [`("UserId", "WeekId")`],
    retention: { date: 'createdAt', days: 30 },
    indexes: [`("createdAt")`],
  },
  GuildGameToken: {
    // A token of a level's start (cloud/guild/missions.mjs), of a guild or of none, and whether a report of the won
    // level counted it for the event.
    fields: columns({
      String: 'Token UserId GuildId',
      Number: 'KillIndex CoinIndex',
      Date: 'ExpiryDate',
      Boolean: 'EventSpent',
    }),
    retention: { date: 'ExpiryDate', days: 0 },
    // A win's report names its token among its player's own (cloud/guild/missions.mjs), so none looks a token up.
    secrets: { 'game token': { columns: ['Token'] } },
    indexes: [`("UserId")`, `("ExpiryDate")`],
  },
  // The guild's part of a won level, queued by the save that keeps the win (winReports.mjs) until the missions carry
  // it out. The upkeep carries out what a process left, soon after; a week on, a row is of a week long ranked.
  GuildWin: {
    fields: columns({ String: 'UserId', Object: 'Report' }),
    retention: { date: 'createdAt', days: 7 },
    indexes: [`("UserId")`, `("createdAt")`],
  },
};

export const CLASSES = { ...accountClasses, ...contentClasses, ...eventClasses, ...socialClasses, ...guildClasses };

/**
 * Of a class whose rows are walked, the column whose value a player's query names, with the role that reads the rows
 * of each value (host/queryGuard.mjs): the database walks the rows of a value filtering each by its ACL, so a query of
 * a value whose rows the player cannot read would walk every one of them for none. A guild's chat is its members'.
 * Kept beside the classes, since it says nothing of the database's schema.
 */
export const KEY_READERS = { GuildChat: { GuildId: guildMembersRole } };

/**
 * Parse Server's own tables that are no classes, with what the schema declares of each as it would of a class: the ids
 * of writes already carried out, which the upkeep purges by a date that Parse Server indexes itself (it purges them
 * only on MongoDB); the configuration; and the members of roles.
 */
export const PARSE_SERVER_TABLES = {
  _Idempotency: { retention: { date: 'expire', days: 0 } },
  _GlobalConfig: { kept: 'config' },
  '_Join:users:_Role': { kept: 'roles', indexes: [`("owningId")`] },
};

// The first column of an index, as its definition names it.
const leadingColumn = (index) => /\(\s*"([^"]+)"/.exec(indexSql(index).replace(/^USING \w+ /, ''))?.[1];

/** Throws for a class that purges its rows by a date that no index leads, which would read the whole table. */
export function checkRetention(classes) {
  for (const [className, { retention, indexes = [], unique = [] }] of Object.entries(classes)) {
    if (retention && ![...indexes, ...unique].some((index) => leadingColumn(index) === retention.date)) {
      throw new Error(`${className} is purged by ${retention.date}, which no index of it leads`);
    }
  }
}

checkRetention(CLASSES);

/** Throws for a class whose players' changes name a column that its bounds lack, which no write could set. */
export function checkUpdates(classes) {
  for (const [className, { updates = [], bounds = {} }] of Object.entries(classes)) {
    const unbounded = updates.find((column) => !Object.hasOwn(bounds, column));
    if (unbounded) throw new Error(`${className} lets players change ${unbounded}, which it has no bound of`);
  }
}

checkUpdates(CLASSES);

/** Throws for a class that hides columns without a function that hides them, or has a hider of none. */
export function checkHiders(classes) {
  for (const [className, { hidden, hider }] of Object.entries(classes)) {
    if (hidden && typeof hider !== 'function') throw new Error(`No function hides the hidden columns of ${className}`);
    if (hider && !hidden) throw new Error(`The hider of ${className} hides columns that the class shows`);
  }
}

checkHiders(CLASSES);
