// What a player's query may ask: nothing of what the answer hides, no ACL of any row, nothing that costs more than the
// rows it asks for, and nothing malformed, which is answered 400 in our words. Each is checked over the hiding rule,
// the schema and its indexes, against the queries that the game itself sends, which all pass.

import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { access, Database } from '../../server/database/Database.mjs';
import { CLASSES } from '../../server/database/schema.mjs';
import { QUERY_LISTS } from '../../server/host/queryForm.mjs';
import { PATTERN_BOUNDS } from '../../server/host/queryPattern.mjs';
import { HIDDEN_COLUMNS } from '../../server/host/queryGuard.mjs';
import { TestBackend } from './support/backend.mjs';
import { pointerTo } from './support/Client.mjs';
import { between } from './support/friends.mjs';
import { BATCH_SPELLINGS, spellings } from './support/spellings.mjs';
import { APPROVAL, foundGuild, guildDetails, winLevel } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { nobody, master } = backend;

const [leader, member, warrior, applicant, stranger, founder] = await nobody.newPlayers(
  'Leader',
  'Member',
  'Warrior',
  'Applicant',
  'Stranger',
  'Founder',
);
const GuildId = await foundGuild(leader, member, warrior);
const OtherGuildId = await foundGuild(founder);
await leader.call('editGuild', guildDetails({ GuildId, GuildType: APPROVAL }));
await founder.call('editGuild', guildDetails({ GuildId: OtherGuildId, GuildType: APPROVAL }));
await leader.call('assignSubLead', { UserId: member.id });
await leader.call('assignWarrior', { UserId: warrior.id });
await winLevel(member, { CoinCount: 40, KillCount: 3 });
await applicant.call('createJoinGuildRequest', { GuildId });
await applicant.call('createJoinGuildRequest', { GuildId: OtherGuildId });

const isRefusal = ({ status, code }) => status === 400 && code !== 1;
const readByPlayers = ({ get }) => get?.['*'] || get?.requiresAuthentication;
const refusedAs400 = (request, what) => assert.rejects(request, isRefusal, what);
const asGame = (player, className, where, options = {}) => player.query(className, where, options);

// Every form of a constraint that compares a path with the value it holds, or with values near it.
function constraintForms(value) {
  const forms = [value, { $eq: value }, { $ne: value }, { $in: [value] }, { $nin: [value] }, { $exists: true }];
  if (typeof value === 'string') forms.push({ $regex: `^${value.slice(0, 1)}` }, { $gte: value }, { $lt: value });
  if (typeof value === 'number') forms.push({ $gte: value }, { $lt: value + 1 }, { $gt: value - 1, $lte: value });
  if (Array.isArray(value)) forms.push({ $all: value }, { $containedBy: value });
  return forms;
}

// A path into each hidden column, and into each entry of a list and each member of its entries.
function pathsInto(column, value) {
  const paths = [[column, value]];
  const [entry] = Array.isArray(value) ? value : [];
  if (entry === undefined) return paths;
  paths.push([`${column}.0`, entry]);
  if (typeof entry === 'object')
    for (const [key, held] of Object.entries(entry)) paths.push([`${column}.0.${key}`, held]);
  return paths;
}

// Where a constraint may stand: alone, beside another, in each combination, and nested.
const PLACES = [
  (c) => c,
  (c) => ({ objectId: GuildId, ...c }),
  (c) => ({ $or: [c, { objectId: 'none' }] }),
  (c) => ({ $and: [{ objectId: GuildId }, c] }),
  (c) => ({ $nor: [c] }),
  (c) => ({ $and: [{ $or: [{ $nor: [c] }] }] }),
];

test('what an answer hides of a row is asked of it by no query, in any form, at any depth', async () => {
  const stored = await master.get('Guild', GuildId);
  const seen = await stranger.get('Guild', GuildId);
  const differing = Object.keys(stored).filter((key) => JSON.stringify(stored[key]) !== JSON.stringify(seen[key]));
  assert.deepEqual(differing.sort(), Object.keys(HIDDEN_COLUMNS.Guild).sort(), 'the answer hides what the rule lists');

  for (const [className, hidden] of Object.entries(HIDDEN_COLUMNS)) {
    const [row] = await master.find(className, { objectId: GuildId });
    for (const [column, kept] of Object.entries(hidden)) {
      assert.ok(row[column]?.length > 0, `the fixture holds ${column}`);
      for (const [path, value] of pathsInto(column, row[column])) {
        for (const form of constraintForms(value)) {
          if (path === column && kept.some((asked) => JSON.stringify(asked) === JSON.stringify(form))) continue;
          for (const [i, place] of PLACES.entries()) {
            const where = place({ [path]: form });
            for (const caller of [stranger, member]) {
              await refusedAs400(caller.query(className, where, { count: 1, limit: 0 }), `${JSON.stringify(where)}`);
              await refusedAs400(caller.find(className, where), `${i}: ${JSON.stringify(where)}`);
            }
          }
        }
        for (const option of ['order', 'keys', 'excludeKeys', 'include']) {
          for (const named of [path, `-${path}`, `GuildName,${path}`].slice(0, option === 'order' ? 3 : 1)) {
            await refusedAs400(
              stranger.find(className, { objectId: GuildId }, { [option]: named }),
              `${option} ${named}`,
            );
          }
          await refusedAs400(stranger.send('GET', `classes/${className}/${GuildId}?${option}=${path}`), option);
        }
      }
    }
  }
  // The same in a batch, and in a query sent as a body.
  const where = { objectId: GuildId, LeaderId: { $regex: `^${leader.id.slice(0, 2)}` } };
  const batch = { requests: [{ method: 'GET', path: '/parse/classes/Guild', body: { where } }] };
  await refusedAs400(stranger.send('POST', 'batch', batch));
  await refusedAs400(stranger.send('POST', 'classes/Guild', { _method: 'GET', where }));
  // What the game asks of them stays: the guilds that have a leader.
  const living = await stranger.find(
    'Guild',
    { LeaderId: { $ne: '' }, IsFull: false },
    { order: '-LastActiveDate', limit: 20 },
  );
  assert.ok(living.some(({ objectId }) => objectId === GuildId));
});

test('no answer to a player shows the ACL of a row, in any class, included or batched', async () => {
  // The leader decides on the applicant by the request, and the row that it includes.
  const requests = await leader.find('GuildRequest', { GuildId, RequestState: 0 }, { include: 'GuildUser' });
  assert.equal(requests[0].GuildUser.UserId, applicant.id);
  const batched = await leader.send('POST', 'batch', {
    requests: [
      { method: 'GET', path: '/parse/classes/GuildRequest', body: { where: { GuildId }, include: 'GuildUser' } },
    ],
  });
  const own = await applicant.find('GuildUser', { UserId: applicant.id });
  for (const answer of [requests, batched, own]) assert.doesNotMatch(JSON.stringify(answer), /ACL|officers-|guild-/);

  // A row of each class that players read, readable by the player and by a role that they may not know of.
  const db = Database.connect(backend.settings.databaseUrl, console.error);
  const readable = Object.entries(CLASSES).filter(
    ([name, { permissions = {} }]) => !name.startsWith('_') && readByPlayers(permissions),
  );
  assert.ok(readable.length > 15);
  // A notice shows within its days, and the database gives a GuildUser row the readers of its player.
  const shown = {
    NoticeRequest: { AvailableDate: new Date(0), ExpiryDate: new Date(Date.now() + 86_400_000) },
    GuildUser: { UserId: stranger.id },
  };
  for (const [className] of readable) {
    const { objectId: id } = await db.insert(className, {
      ...shown[className],
      ...access([stranger.id, 'role:secret']),
    });
    const answers = [
      await stranger.get(className, id).catch((error) => assert.fail(`${className}: ${error.message}`)),
      await stranger.find(className, { objectId: id }),
      await stranger.send('POST', 'batch', {
        requests: [{ method: 'GET', path: `/parse/classes/${className}/${id}` }],
      }),
    ];
    assert.equal(answers[0].objectId, id, className);
    for (const answer of answers) assert.doesNotMatch(JSON.stringify(answer), /ACL|secret/, className);
  }
  await db.close();
});

// A value of each type, for a range; and the columns of each class.
const SAMPLES = { String: 'm', Number: 1, Date: { __type: 'Date', iso: '2031-01-01T00:00:00.000Z' } };
const DEFAULT_COLUMNS = { objectId: { type: 'String' }, createdAt: { type: 'Date' }, updatedAt: { type: 'Date' } };
// The columns that Parse Server gives a class of its own beside the schema's (`_User`'s logins and names), but the
// password, which it keeps under another name.
const { defaultColumns } = createRequire(new URL('../../server/package.json', import.meta.url))(
  'parse-server/lib/Controllers/SchemaController.js',
);
const ownColumnsOf = (className) => {
  const { password, ...columns } = defaultColumns[className] ?? {};
  return columns;
};
const columnsOf = ({ fields }) => ({ ...DEFAULT_COLUMNS, ...fields });

test('a player counts, orders and ranges only what an index finds, in every class, on every column', async () => {
  for (const [className, definition] of Object.entries(CLASSES)) {
    if (definition.rows === 'public') continue; // the next test takes these
    const cheap = definition.rows === 'few';
    const columns = columnsOf(definition);
    await refusedAs400(stranger.query(className, {}, { count: 1, limit: 0 }), `count of ${className}`);
    await refusedAs400(stranger.query(className, { objectId: 'x' }, { count: 1, limit: 0 }), `count of ${className}`);
    for (const [column, { type }] of Object.entries(columns)) {
      const asks = [
        [{}, { order: column }],
        [{}, { order: `-${column}` }],
        [{}, { order: `objectId,${column}` }],
      ];
      if (SAMPLES[type])
        asks.push([{ [column]: { $gt: SAMPLES[type] } }, {}], [{ [column]: { $lte: SAMPLES[type] } }, {}]);
      for (const [where, options] of asks) {
        const what = `${className} ${JSON.stringify(where)} ${JSON.stringify(options)}`;
        if (!readByPlayers(definition.permissions ?? {}))
          await refusedAs400(stranger.query(className, where, options), what);
        else if (cheap) await stranger.query(className, where, options);
        else await refusedAs400(stranger.query(className, where, options), what);
      }
    }
  }
  // A query that names its rows by an index orders and ranges them as it likes, where the rows of its key are few.
  await stranger.find('GuildUser', { GuildId: OtherGuildId, PlayerName: { $gt: 'a' } }, { order: 'PlayerName' });
  await refusedAs400(
    stranger.find('GuildChat', { GuildId: OtherGuildId, Message: { $gt: 'a' } }, { order: 'Message' }),
  );
  await stranger.find('EventTicket', { UserId: stranger.id }, { order: '-TicketPoint' });
  await stranger.find('EventTicket', { UserId: { $eq: stranger.id, $nin: ['x'] } }, { order: '-TicketPoint' });
  // A list names rows by ids alone: of another column, each value may name a player's or a guild's rows that the
  // caller may not read, which the database reads all the same.
  await refusedAs400(stranger.find('EventTicket', { UserId: { $in: [stranger.id], $nin: ['x'] } }));
  await stranger.find('GuildUser', { UserId: { $in: [stranger.id, leader.id] } });
  await stranger.find(
    'FriendRequest',
    { $or: [{ Sender: pointerTo(stranger) }, { Receiver: pointerTo(stranger) }] },
    {
      order: 'updatedAt',
    },
  );
  await refusedAs400(stranger.find('FriendRequest', { $or: [{ Sender: pointerTo(stranger) }, { RequestState: 1 }] }));
  // The empty text names no rows: it is the guild of every player in none.
  await refusedAs400(stranger.find('GuildUser', { GuildId: '' }, { order: 'PlayerName' }));
  await refusedAs400(stranger.find('GuildUser', { GuildId: { $in: [''] } }));
  await master.query('GuildChat', {}, { count: 1, limit: 0, order: 'Message' });
  // The support tool's check that its account is staff.
  await backend.operate(['staff', '--user', 'support'], 'pw\n');
  const staff = await nobody.logIn('support', 'pw');
  assert.equal(typeof (await staff.query('BannedUser', {}, { count: 1, limit: 0 })).count, 'number');
  await assert.rejects(stranger.query('BannedUser', {}, { count: 1, limit: 0 }), { code: 119 });
});

// The indexes of a class by the schema: the columns of each, in order, and the constraints that choose its rows.
function indexesOf({ indexes = [], unique = [] }) {
  const read = (index, isUnique) => {
    const { definition, where = {} } = typeof index === 'string' ? { definition: index } : index;
    const columns = [...definition.split(')')[0].matchAll(/"([^"]+)"/g)].map(([, name]) => name);
    return { columns, where, isUnique, isTrigram: /gin/.test(definition) };
  };
  const all = [{ columns: ['objectId'], where: {}, isUnique: true }, ...indexes.map((i) => read(i, false))];
  return [...all, ...unique.map((i) => read(i, true))].filter(({ isTrigram }) => !isTrigram);
}

// Of a class that every player reads: whether the value of a column names one row at most, and whether a query of one
// column's value (or range) beside the constraints that choose an index's rows, in the order of one column, walks an
// index from a point and meets only rows that it answers.
const isKey = (definition, column) =>
  (definition.keys ?? []).includes(column) ||
  indexesOf(definition).some(({ columns, isUnique }) => isUnique && sameList(columns, [column]));
const sameList = (a, b) => JSON.stringify(a) === JSON.stringify(b);
function walksIndex(definition, chosen, column, isRange, ordered) {
  return indexesOf(definition).some(
    ({ columns: [first, second], where }) =>
      sameList(where, chosen) &&
      first === column &&
      (ordered === undefined || ordered === first || (!isRange && ordered === second)),
  );
}

test('a query of a class that every player reads costs what it returns: by a key, or along one index', async () => {
  const isCostRefusal = ({ status, code }) => status === 400 && code === 102;
  const failures = [];
  const ask = async (className, where, options, isCheap, what) => {
    const answer = await stranger.query(className, where, options).then(
      () => 'answered',
      (error) => error,
    );
    // A lookup of players refuses what it does not know, once the query was found cheap.
    const isAnswered = answer === 'answered' || (className === '_User' && answer.code === 119);
    if (isCheap ? !isAnswered : !isCostRefusal(answer)) failures.push(`${what}: ${answer.message ?? answer}`);
  };
  const publicClasses = Object.entries(CLASSES).filter(([, { rows }]) => rows === 'public');
  assert.deepEqual(publicClasses.map(([name]) => name).sort(), ['Guild', 'GuildLastRanking', '_User']);
  let walked = 0;
  for (const [className, definition] of publicClasses) {
    const indexes = indexesOf(definition);
    // No player orders by what the answer hides from them (the next test).
    const shown = (column) => !definition.permissions?.protectedFields?.authenticated?.includes(column);
    const orders = [undefined, ...new Set(indexes.flatMap(({ columns }) => columns.slice(0, 2)))].filter(
      (column) => column === undefined || shown(column),
    );
    // Each index's rows as a query asks for them, and no such constraint.
    const choices = [...new Set(indexes.map(({ where }) => JSON.stringify(where)))].map((text) => JSON.parse(text));
    const hidden = HIDDEN_COLUMNS[className] ?? {};
    for (const [column, { type }] of Object.entries(columnsOf(definition))) {
      if (!SAMPLES[type] && type !== 'Boolean') continue;
      if (Object.hasOwn(hidden, column)) continue;
      const value = SAMPLES[type] ?? true;
      for (const chosen of choices) {
        if (Object.hasOwn(chosen, column)) continue;
        for (const ordered of orders) {
          for (const [isRange, form] of [
            [false, value],
            [true, { $gte: value }],
          ]) {
            if (isRange && type === 'Boolean') continue;
            const where = { ...chosen, [column]: form };
            const order = ordered && { order: `-${ordered}` };
            const isNamed = !isRange && isKey(definition, column);
            const isWalked = !isNamed && walksIndex(definition, chosen, column, isRange, ordered);
            walked += isWalked;
            const what = `${className} ${JSON.stringify(where)} ${ordered}`;
            await ask(className, where, { ...order, limit: 20 }, isNamed || isWalked, what);
            if (!isWalked) continue;
            // A walk skips nothing, counts nothing, and takes a page at most.
            await ask(className, where, { ...order, skip: 1 }, false, `${what} skip`);
            await ask(className, where, { ...order, count: 1, limit: 0 }, false, `${what} count`);
            await ask(className, where, { ...order, limit: 101 }, false, `${what} limit 101`);
            await ask(className, where, { ...order, limit: 100 }, true, `${what} limit 100`);
          }
        }
      }
    }
  }
  assert.ok(walked > 10, 'some queries walk an index');
  // Named by a key, its rows are few: a query may skip among them.
  await stranger.find('Guild', { objectId: { $in: [GuildId, OtherGuildId] } }, { order: 'Tier', skip: 1 });
  // The ranking's order: the index's, or each key the other way; not a mix.
  const week = { LeaderId: { $ne: '' }, WeekId: 'x' };
  await stranger.find('Guild', week, { order: 'TotalScore,-createdAt' });
  await ask('Guild', week, { order: '-TotalScore,-createdAt' }, false, 'a mixed order');
  // A list of values walks the index from several points, whose rows the database cannot merge into one order.
  await stranger.find('Guild', { ...week, WeekId: { $in: ['x', 'y'] } });
  await ask('Guild', { ...week, WeekId: { $in: ['x', 'y'] } }, { order: '-TotalScore' }, false, 'a list, ordered');
  // Rows left out by their ids are one each; any other constraint beside a walk may leave out every row it meets.
  await stranger.find('Guild', { IsFull: false, LeaderId: { $ne: '' }, objectId: { $nin: [GuildId] } });
  await ask('Guild', { IsFull: true, Tier: 1 }, { order: '-LastActiveDate' }, false, 'an unindexed filter');
  await ask('Guild', { $or: [{ IsFull: true }, { Tier: 1 }] }, {}, false, 'alternatives');
  // A pattern may match every name: its rows are read up to the limit, in no order.
  const named = { GuildName: { $regex: 'Gui', $options: 'i' } };
  await stranger.find('Guild', named, { limit: 20 });
  for (const options of [{ order: '-LastActiveDate' }, { skip: 1 }, { limit: 101 }]) {
    await ask('Guild', named, options, false, `a pattern ${JSON.stringify(options)}`);
  }
  // A text is judged by its letters as any pattern is: one the index does not narrow is a search from the first
  // letters of a name, fewer than a trigram holds, and no longer.
  const searched = (text) => ({ LeaderId: { $ne: '' }, GuildName: { $regex: text, $options: 'i' } });
  await stranger.find('Guild', searched('zq'), { limit: 20 });
  for (const text of ['\\-'.repeat(50), 'a\\-b', '\\Qa b\\E', 'zq\\.']) {
    await ask('Guild', searched(text), { limit: 20 }, false, `the text ${text}`);
  }
  assert.deepEqual(failures, []);
  // A login's id names its account only for the services that Parse Server indexes.
  await assert.rejects(nobody.query('_User', { 'authData.nowhere.id': 'x' }, { count: 1, limit: 0 }), isCostRefusal);
});

test('a pattern or a text narrows by the letters that the database searches a pattern by alone', async () => {
  // The database's trigrams of a text take its C library's letters and digits: '²', a digit to Unicode, is none, nor
  // are the letters that Unicode has added since the library was made. Its search by a pattern takes fewer still:
  // none past the first 2,048 signs, nor one whose other case lies past them, though it makes trigrams of them all.
  const narrowing = ['ééé', 'x7q', 'ııı', 'ßßß', 'ǅǅǅ', 'ΩΩΩ', 'ддд', 'աաա', 'אאא', 'ببب'];
  const unindexed = ['²²²', '①①①', '\u{11F04}\u{11F05}\u{11F06}', '\u{A7CB}\u{A7CB}\u{A7CB}'];
  const unsearched = [
    'ɐɐɐ',
    'ⅰⅰⅰ',
    'ᲀᲀᲀ',
    'ꭰꭰꭰ',
    'ﬀﬀﬀ',
    'ȺȺȺ',
    'ɑɑɑ',
    '中文字',
    'アイウ',
    '한국어',
    'ईईई',
    'ააა',
    'ᎠᎠᎠ',
  ];
  const failures = [];
  const expect = async (where, isTaken, what) => {
    const answered = await stranger.find('GMGiftRequest', where).then(
      () => true,
      (error) => (error.status === 400 && error.code === 102 ? false : error.message),
    );
    if (answered !== isTaken) failures.push(`${what}: ${answered}`);
  };
  for (const text of narrowing) {
    await expect({ ReceiverId: { $regex: text } }, true, text);
    await expect({ ReceiverId: { $regex: text, $options: 'i' } }, true, `${text} i`);
    await expect({ ReceiverId: text }, true, `= ${text}`);
  }
  for (const text of [...unindexed, ...unsearched]) {
    await expect({ ReceiverId: { $regex: text } }, false, text);
    await expect({ ReceiverId: { $regex: text, $options: 'i' } }, false, `${text} i`);
  }
  for (const text of unindexed) await expect({ ReceiverId: text }, false, `= ${text}`);
  // A text is bounded as a pattern is: the index's cost grows with the text's trigrams, and past some hundreds of them
  // the database reads the table instead.
  for (const text of narrowing) {
    const [within, past] = [PATTERN_BOUNDS.length, PATTERN_BOUNDS.length + 1].map((length) =>
      text.repeat(length).slice(0, length),
    );
    await expect({ ReceiverId: within }, true, `= ${text} × ${within.length}`);
    await expect({ ReceiverId: past }, false, `= ${text} × ${past.length}`);
  }
  // Of the guilds, which every player reads, a text of such letters that a name may hold is searched for as the game
  // searches a name: each guild in turn, and no faster; a pattern about it, which would cost far more a guild, is
  // refused.
  const bounded = '.{0,16}'.repeat(10);
  const living = { LeaderId: { $ne: '' } };
  for (const text of ['ɐɐɐ', 'ᲀᲀᲀ', 'ﬀﬀﬀ', 'ȺȺȺ', '中文字', 'アイウ', '한국어', 'ईईई', 'ააა']) {
    const searched = await stranger
      .find('Guild', { ...living, GuildName: { $regex: text, $options: 'i' } }, { limit: 20 })
      .then(
        () => true,
        (error) => error.message,
      );
    if (searched !== true) failures.push(`the game's search of ${text}: ${searched}`);
    const padded = await stranger
      .find('Guild', { ...living, GuildName: { $regex: `${bounded}${text}`, $options: 'i' } }, { limit: 20 })
      .then(
        () => 'answered',
        (error) => (error.status === 400 && error.code === 102 ? true : error.message),
      );
    if (padded !== true) failures.push(`${bounded}${text} on Guild: ${padded}`);
  }
  assert.deepEqual(failures, []);
});

// The forms of a pattern that the database reads in ways of its own: brackets with every kind of member at either end
// of a range and beside it, escapes of every sign, quoted texts with the signs that end a quote or a line, quantified
// anchors and groups, and runs of quotes, which reach the database in a quoted text of SQL.
function patternForms() {
  const members = ['a', 'z', '0', '-', ']', '^', "'", "''", 'é', '\\]', '\\-', '\\\\', '\\d', '\\W', '\\b', '['];
  const posix = ['[:alpha:]', '[:foo:]', '[=a=]', '[.a.]', '[.-.]'];
  const ends = [...members, ...posix];
  const brackets = ends.flatMap((x) => [
    ...ends.flatMap((y) => [`[${x}-${y}]`, `[^${x}-${y}-]`]),
    ...[`[${x}]`, `[^${x}]`, `[${x}`, `[a-c-${x}]`, `[${x}-a-c]`],
  ]);
  const signs = [...Array.from({ length: 95 }, (_, i) => String.fromCharCode(0x20 + i)), 'é', '²', '\u0903', '\u0301'];
  const escapes = signs.flatMap((sign) => [`\\${sign}`, `[\\${sign}]`, `a\\${sign}*`, `[!-\\${sign}]`]);
  const quotedSigns = ['(', ')', '[', ']', "'", "''", '\\', '\\E', '\\Q', '\n', '$', '^', '*', 'é', '²', '😀', 'a\nb('];
  const quoted = quotedSigns.flatMap((text) =>
    ['\\Q#\\E', '\\Q#', '^\\Q#\\E', '\\Q#\\E$', '^\\Q#\\E$', 'x\\Q#\\E', '\\Q#\\Ex', '\\Q#\\E\\Q#\\E', '(\\Q#\\E)'].map(
      (form) => form.replaceAll('#', text),
    ),
  );
  const repeated = ['^', '$', '()', '(?:)', '(^)', '.', 'a', '[a]', '\\d', '(a|)', 'a|', '|'].flatMap((atom) =>
    ['*', '+', '?', '{2}', '{0}', '{1,}', '*?', '{', '}'].map((quantifier) => `${atom}${quantifier}`),
  );
  const others = [
    '*',
    'a{1}{2}',
    '(*)',
    '(|a)',
    'a||b',
    '(?=a)',
    '(?i)a',
    '***:a',
    '(?<n>a)',
    "'''",
    "a''b",
    "[!-''-a]",
  ];
  return [...brackets, ...escapes, ...quoted, ...repeated, ...others];
}

const AT_ONCE = 12;

test('no pattern reaches the database that it fails on: each is answered, or refused in our words', async () => {
  const errorsBefore = backend.databaseErrors();
  const forms = patternForms();
  const failures = [];
  // Each player has a share of the turns, so that six ask at once.
  const players = [leader, member, warrior, applicant, stranger, founder];
  const ask = async (pattern, i) => {
    const player = players[i % players.length];
    // Half of them ignore the case, which the database reads by another operator.
    const where = { objectId: player.id, PlayerName: { $regex: pattern, ...(i % 2 ? { $options: 'i' } : {}) } };
    const refusal = await player.send('POST', 'users', { _method: 'GET', where }).then(
      () => undefined,
      (error) => error,
    );
    if (refusal && refusal.code !== 102)
      failures.push(`${JSON.stringify(where)}: ${refusal.status} ${refusal.message}`);
  };
  for (let first = 0; first < forms.length; first += AT_ONCE) {
    await Promise.all(forms.slice(first, first + AT_ONCE).map((pattern, i) => ask(pattern, first + i)));
  }
  assert.deepEqual(failures, []);
  assert.equal(backend.databaseErrors(), errorsBefore, 'the database failed on none');
  // The game's own forms stay answered, a text with its signs escaped or quoted, and brackets that the database takes.
  for (const pattern of ["It's \\(A\\.b\\)", 'C\\\\E', '\\Qa.b*c\\E', '\\Q(\\E', '\\Qa\\', '[a-z-]', '[]a]']) {
    await stranger.find('_User', { objectId: stranger.id, PlayerName: { $regex: pattern } });
  }
});

test('the queries that the game sends are answered', async () => {
  const now = { __type: 'Date', iso: new Date().toISOString() };
  const me = pointerTo(applicant);
  await applicant.create('FriendRequest', between(applicant, stranger));
  const week = (await master.get('Guild', GuildId)).WeekId;
  const game = [
    [
      applicant,
      'GiftRequest',
      { Receiver: me, RequestState: 0 },
      { include: 'Sender', order: '-createdAt', limit: 50 },
    ],
    [applicant, 'NoticeRequest', { ExpiryDate: { $gt: now }, AvailableDate: { $lte: now } }, { order: '-createdAt' }],
    [applicant, 'GMGiftRequest', { ReceiverId: { $regex: applicant.id }, IsClaimed: false }, { order: '-createdAt' }],
    [applicant, 'EventData', { EventId: 'e' }, { limit: 1 }],
    [applicant, 'ZONE_EVENT', { EventId: 'e' }, { order: 'LevelIndex' }],
    [applicant, 'EventTicket', { UserId: applicant.id, EventId: 'e' }, { limit: 1 }],
    [applicant, 'ZONE_DAILY', { MinPlayerLevel: { $lte: 5 }, MaxPlayerLevel: { $gte: 5 } }],
    [applicant, 'ZONE_0', { DifficultyIndex: 0, LevelIndex: 1 }],
    [applicant, 'GameData', {}],
    [applicant, 'PromoCode', { CodeId: 'NONE' }, { limit: 1 }],
    [applicant, '_Session', { user: me, objectId: { $ne: 'x' } }],
    [applicant, 'FriendRequest', { Sender: me, Receiver: pointerTo(stranger) }, { include: 'Receiver', limit: 1 }],
    [
      applicant,
      'FriendRequest',
      {
        $or: [
          { Sender: me, RequestState: { $gte: 1 } },
          { Receiver: me, RequestState: 3 },
        ],
      },
      { include: 'Sender,Receiver', order: 'updatedAt' },
    ],
    [
      applicant,
      '_User',
      { objectId: { $in: [stranger.id] } },
      { keys: 'PlayerLevel,PlayerName', order: '-PlayerLevel' },
    ],
    [applicant, '_User', { objectId: { $ne: applicant.id } }, { order: '-updatedAt', limit: 100 }],
    [nobody, '_User', { 'authData.gpgames.id': 'someone' }, { count: 1, limit: 0 }],
    [applicant, '_User', { GPID: 'someone' }, { limit: 1 }],
    [applicant, '_User', { objectId: { $nin: [applicant.id] }, FBID: { $in: ['fb1', 'fb2'] } }, { limit: 50 }],
    [applicant, 'GuildUser', { UserId: applicant.id }, { limit: 1 }],
    [applicant, 'GuildRequest', { UserId: applicant.id, RequestState: 0 }],
    [leader, 'GuildRequest', { GuildId, RequestState: 0 }, { include: 'GuildUser' }],
    [
      applicant,
      'GuildInvite',
      { ReceiverId: applicant.id, ExpiryDate: { $gt: now } },
      { order: '-createdAt', limit: 20 },
    ],
    [applicant, 'GuildInvite', { SenderId: applicant.id }, { order: '-createdAt', limit: 20 }],
    [applicant, 'Guild', { LeaderId: { $ne: '' }, IsFull: false }, { order: '-LastActiveDate', limit: 20 }],
    [applicant, 'Guild', { LeaderId: { $ne: '' }, GuildName: 'Comets' }],
    [applicant, 'Guild', { LeaderId: { $ne: '' }, GuildName: { $regex: 'Com', $options: 'i' } }, { limit: 50 }],
    // A search as the player types it, from its first letter.
    [applicant, 'Guild', { LeaderId: { $ne: '' }, GuildName: { $regex: 's', $options: 'i' } }, { limit: 20 }],
    [applicant, 'Guild', { objectId: { $in: [GuildId, OtherGuildId] } }],
    [
      applicant,
      'Guild',
      { LeaderId: { $ne: '' }, TotalScore: { $gt: 0 }, WeekId: week },
      { order: '-TotalScore,createdAt', limit: 100 },
    ],
    [applicant, 'GuildLastRanking', { WeekId: week }, { order: '-createdAt', limit: 1 }],
    [member, 'Guild', { objectId: GuildId }, { limit: 1 }],
    [member, 'GuildUser', { GuildId }],
    [member, 'GuildUser', { UserId: { $in: [leader.id, member.id] } }],
    [member, 'GuildNotice', { UserId: member.id }, { order: '-createdAt' }],
    [member, 'GuildChat', { GuildId }, { order: '-createdAt', limit: 200 }],
    [member, 'GuildChat', { GuildId, createdAt: { $gt: now } }, { order: 'createdAt', limit: 1000 }],
    [member, 'GuildReward', { GuildId, createdAt: { $gt: now }, ExpiryDate: { $gt: now } }, { order: '-createdAt' }],
    [member, 'GuildChestReward', { UserId: member.id, WeekId: week }, { limit: 1 }],
    [member, 'GuildChestTicket', { GuildId, WeekId: week }, { order: '-createdAt', limit: 100 }],
  ];
  for (const [player, className, where, options] of game) {
    await asGame(player, className, where, options).catch((error) => {
      assert.fail(`${className} ${JSON.stringify(where)}: ${error.message}`);
    });
  }
});

test('a malformed query, or a session route that Parse Server fails on, is answered 400 in our words', async () => {
  const date = (iso) => ({ __type: 'Date', iso });
  const malformed = [
    ['GuildChat', '{'],
    ['GuildChat', '5'],
    ['GuildChat', 'null'],
    ['GuildChat', '[1]'],
    ['GuildChat', { GuildId: { $regex: {} } }],
    ['GuildChat', { GuildId: { $regex: '(' } }],
    ['GuildChat', { GuildId: { $regex: 'a', $options: 'zz' } }],
    ['GuildChat', { GuildId: { $in: 5 } }],
    ['GuildChat', { GuildId: { $exists: 'yes' } }],
    ['GuildChat', { GuildId, createdAt: { $gt: 'x' } }],
    ['GuildChat', { GuildId, createdAt: { $gt: 5 } }],
    ['GuildChat', { GuildId, createdAt: { $gt: date('x') } }],
    ['GuildChat', { GuildId, NoticeType: { $gt: 'x' } }],
    ['GuildChat', { GuildId, NoticeType: 'x' }],
    ['GuildChat', { GuildId, Nope: 1 }],
    ['GuildChat', { GuildId, 'GuildId.x': 1 }],
    ['GuildChat', { GuildId: `a\0b` }],
    ['GuildChat', { $or: [1, 2] }],
    ['GuildChat', { $and: [] }],
    ['GuildChat', { $nor: {} }],
    ['GuildChat', { $relatedTo: 5 }],
    ['Guild', { objectId: GuildId, GuildName: { $ne: [1] } }],
    ['Guild', { objectId: GuildId, GuildName: { $nearSphere: 5 } }],
    ['Guild', { objectId: GuildId, Tier: { $gt: { a: 1 } } }],
    ['Guild', { objectId: GuildId, LastActiveDate: 'x' }],
    ['Guild', { objectId: GuildId, IsFull: 'x' }],
    ['Guild', { objectId: { $gt: 5 } }],
    ['GiftRequest', { Receiver: 'x' }],
    ['_Session', { user: 5 }],
    ['_User', '{'],
    ['_Role', '{'],
  ];
  const pathOf = (className) =>
    ({ _User: 'users', _Session: 'sessions', _Role: 'roles' })[className] ?? `classes/${className}`;
  for (const [className, where] of malformed) {
    const text = typeof where === 'string' ? where : JSON.stringify(where);
    await refusedAs400(member.send('GET', `${pathOf(className)}?where=${encodeURIComponent(text)}`), text);
  }
  for (const options of ['limit=abc', 'limit=-5', 'skip=abc', 'skip=-1']) {
    await refusedAs400(member.send('GET', `classes/GuildChat?where={"GuildId":"${GuildId}"}&${options}`), options);
  }
  for (const [method, path] of [
    ['PUT', 'sessions/me'],
    ['DELETE', 'sessions/me'],
    ['POST', 'upgradeToRevocableSession'],
  ]) {
    await refusedAs400(member.send(method, path, {}), `${method} ${path}`);
  }
  assert.doesNotMatch(backend.output, /Uncaught internal server error/);
});

test('every operator with every kind of value, on a column of each type, is answered or refused in our words', async () => {
  const errorsBefore = backend.databaseErrors();
  // A text where a path might hold a number, which the database would then read it as.
  await member.save({ DataDict: { k: 'text' } });
  const values = [
    'x',
    '',
    5,
    0,
    true,
    false,
    null,
    [],
    ['x'],
    [5],
    { a: 1 },
    { __type: 'Date', iso: '2031-01-01T00:00:00.000Z' },
    { __type: 'Date', iso: 'x' },
    { __type: 'Date', iso: '2031-02-30T00:00:00.000Z' },
    { __type: 'Date', iso: '0000-01-01T00:00:00.000Z' },
    [{ __type: 'Date', iso: '2031-01-01T00:00:00.000Z' }],
    pointerTo(member),
    { __type: 'Pointer' },
  ];
  const operators = ['$eq', '$ne', '$lt', '$lte', '$gt', '$gte', '$in', '$nin', '$all', '$containedBy', '$exists'];
  const forms = values.flatMap((value) => [
    value,
    ...[...operators, '$regex', '$text', '$nearSphere', '$foo'].map((name) => ({ [name]: value })),
    { $regex: 'a', $options: value },
  ]);
  const hidden = HIDDEN_COLUMNS.Guild;
  const firstOfEachType = (className, rows) => {
    const byType = {};
    for (const [column, { type }] of Object.entries(CLASSES[className].fields)) {
      if (!Object.hasOwn(hidden, column)) byType[type] ??= column;
    }
    return Object.values(byType).map((column) => [className, rows, column]);
  };
  const asked = [
    ...firstOfEachType('Guild', { objectId: GuildId }),
    ['Guild', { objectId: GuildId }, 'Avatar.Icon'],
    ...firstOfEachType('GiftRequest', { Receiver: pointerTo(member) }),
    ...firstOfEachType('EventTicket', { UserId: member.id }),
    ['_User', { objectId: member.id }, 'DataDict.k'],
  ];
  const failed = [];
  for (const [className, rows, column] of asked) {
    for (const form of forms) {
      const where = { ...rows, [column]: form };
      await member.find(className, where).catch(({ status, code, message }) => {
        if (status !== 400 || code !== 102) failed.push(`${JSON.stringify(where)}: ${code} ${message}`);
      });
    }
  }
  assert.deepEqual(failed, []);
  assert.doesNotMatch(backend.output, /Uncaught internal server error|An internal server error/);
  assert.equal(backend.databaseErrors(), errorsBefore, 'the database failed on none');
});

test("a player's query is explained by no spelling of its route, alone or in a batch; the master key's is", async () => {
  const asking = ({ method, path, body }, where, options) =>
    method === 'POST'
      ? { method, path, body: { ...body, where, ...options } }
      : { method, path: `${path}?${new URLSearchParams({ where: JSON.stringify(where), ...options })}`, body };
  const explained = [];
  for (const [route, where] of [
    ['/classes/GameData', {}],
    ['/users', { objectId: stranger.id }],
  ]) {
    // A query takes no parameter but its own, so the spellings with one of another name are left out.
    for (const spelled of spellings({ method: 'GET', path: route }).filter(({ path }) => !path.includes('?'))) {
      const plain = asking(spelled, where, {});
      await stranger.send(plain.method, plain.path, plain.body);
      const { method, path, body } = asking(spelled, where, { explain: true });
      await stranger.send(method, path, body).then(
        () => explained.push(`${method} ${path}`),
        (error) => assert.equal(error.status, 400, `${method} ${path}`),
      );
    }
  }
  for (const path of BATCH_SPELLINGS) {
    const requests = [{ method: 'GET', path: '/parse/classes/GameData', body: { explain: true } }];
    // The batch is refused whole, or its request is.
    const answer = await stranger.send('POST', path, { requests }).then(
      ([one]) => one,
      (error) => ({ error }),
    );
    if (!answer.error) explained.push(`a batch at ${path}`);
  }
  assert.deepEqual(explained, []);
  const { results } = await master.send('GET', 'classes/GameData?explain=true');
  assert.ok(results[0]['QUERY PLAN'], "the master key's query is explained");
});

test('order and keys name columns as a constraint does, of every type, and a bad one is refused with no error logged', async () => {
  const file = join(backend.home, 'backend.log');
  const logged = () => (existsSync(file) ? readFileSync(file, 'utf8') : '');
  const errorsBefore = logged().match(/ error: /g)?.length ?? 0;
  const isCode102 = ({ status, code }) => status === 400 && code === 102;
  const failures = [];
  const ask = async (className, where, options, isTaken, what) => {
    const answer = await stranger.send('POST', `classes/${className}`, { _method: 'GET', where, ...options }).then(
      () => 'answered',
      (error) => error,
    );
    if (isTaken ? answer !== 'answered' : !isCode102(answer)) failures.push(`${what}: ${answer.message ?? answer}`);
  };
  for (const [className, where] of [
    ['Guild', { objectId: GuildId }],
    ['GuildRequest', { UserId: applicant.id }],
    ['_User', { objectId: stranger.id }],
  ]) {
    const columns = {
      ...DEFAULT_COLUMNS,
      ACL: { type: 'ACL' },
      ...ownColumnsOf(className),
      ...CLASSES[className].fields,
    };
    // A player orders by no column that the answers to every player leave out.
    const { '*': fromAll, authenticated = fromAll } = CLASSES[className].permissions?.protectedFields ?? {};
    // Nor by a player's logins, which Parse Server leaves out of every answer but the player's own.
    const unordered = [...(fromAll ?? []).filter((name) => authenticated.includes(name)), 'authData'];
    for (const [column, { type }] of Object.entries(columns)) {
      if (Object.hasOwn(HIDDEN_COLUMNS[className] ?? {}, column)) continue;
      const isColumn = type !== 'ACL';
      const intoObject = isColumn && type === 'Object';
      const isOrdered = isColumn && !unordered.includes(column);
      const forms = [
        ['order', column, isOrdered],
        ['order', `-${column}`, isOrdered],
        ['order', `${column}.x`, intoObject && isOrdered],
        ['order', `-${column}.x`, intoObject && isOrdered],
        ['order', `${column}.x.id`, intoObject && isOrdered],
        ['keys', column, isColumn],
        ['keys', `${column}.x`, intoObject],
        // Parse Server writes an order's path into the statement, where `$1` would stand for one of its values.
        ['order', `${column}.x$1`, false],
        ['keys', `${column}.x$1`, false],
        // A query leaves out no column, since Parse Server would then read the password's.
        ['excludeKeys', column, false],
      ];
      for (const [option, path, isTaken] of forms) {
        await ask(className, where, { [option]: path }, isTaken, `${className} ${type} ${option}=${path}`);
      }
    }
    const many = (count) => Array.from({ length: count }, (_, i) => `x${i}`).join(',');
    for (const [options, what] of [
      [{ order: '$score' }, 'order by $score'],
      [{ keys: '$score' }, 'keys $score'],
      [{ keys: many(QUERY_LISTS.keys + 1) }, 'too many keys'],
      [{ keys: many(2000) }, 'more keys than the database takes'],
      [{ order: many(QUERY_LISTS.keys + 1) }, 'too long an order'],
    ]) {
      await ask(className, where, options, false, `${className} ${what}`);
    }
  }
  // A key may go on through a pointer into the class that the query includes.
  await ask(
    'GuildRequest',
    { UserId: applicant.id },
    { include: 'GuildUser', keys: 'GuildUser.PlayerName' },
    true,
    'a key through a pointer',
  );
  // Players order by no column that their answers hide: its order would tell its values.
  await ask('_User', { objectId: stranger.id }, { order: 'email' }, false, 'order by a hidden column');
  await ask('_User', { objectId: stranger.id }, { order: 'password' }, false, 'order by the password');
  // A HEAD runs the GET's handler, and is refused alike.
  const head = await fetch(
    `http://127.0.0.1:${backend.settings.port}/parse/classes/Guild?order=${encodeURIComponent('Tier.x')}`,
    {
      method: 'HEAD',
      headers: {
        'X-Parse-Application-Id': backend.settings.appId,
        'X-Parse-Client-Key': backend.settings.clientKey,
        'X-Parse-Session-Token': stranger.token,
      },
    },
  );
  assert.equal(head.status, 400);
  assert.deepEqual(failures, []);
  assert.equal(logged().match(/ error: /g)?.length ?? 0, errorsBefore, 'no refusal logged an error');
});

test("a query reads its own class's rows alone: it takes only the parameters that the checks judge", async () => {
  const lookup = { where: JSON.stringify({ objectId: stranger.id }) };
  // Parse Server's own, which turn a query to another class or hand its plan over, and names it takes from no one.
  const foreign = [
    ['redirectClassNameForKey', 'users'],
    ['explain', 'true'],
    ['hint', '_id_'],
    ['comment', 'x'],
    ['readPreference', 'PRIMARY'],
    ['includeReadPreference', 'PRIMARY'],
    ['subqueryReadPreference', 'PRIMARY'],
    ['nope', '1'],
    ['x'.repeat(2000), '1'],
  ];
  const ourWords = (name) => ({ status: 400, code: 102, message: `A query takes no ${name.slice(0, 64)}.` });
  for (const caller of [nobody, stranger]) {
    for (const [name, value] of foreign) {
      const query = new URLSearchParams({ ...lookup, [name]: value });
      for (const path of ['roles', 'classes/_Role', 'classes/GameData']) {
        await assert.rejects(caller.send('GET', `${path}?${query}`), ourWords(name), `${path} ${name}`);
      }
      const get = `classes/GameData/${stranger.id}?${new URLSearchParams({ [name]: value })}`;
      await assert.rejects(caller.send('GET', get), ourWords(name), `a get's ${name}`);
      await assert.rejects(
        caller.send('POST', 'classes/GameData', { _method: 'GET', ...lookup, [name]: value }),
        ourWords(name),
        `a long query's ${name}`,
      );
      await assert.rejects(
        caller.send('POST', 'batch', {
          requests: [{ method: 'GET', path: '/parse/roles', body: { ...lookup, [name]: value } }],
        }),
        ourWords(name),
        `a batch's ${name}`,
      );
    }
  }
  // A get of one row by its id takes its keys and includes alone.
  for (const name of ['where', 'order', 'limit', 'skip', 'count', 'includeAll']) {
    const get = `classes/GameData/${stranger.id}?${new URLSearchParams({ [name]: name === 'where' ? '{}' : '1' })}`;
    await assert.rejects(stranger.send('GET', get), ourWords(name), `a get's ${name}`);
  }
  // The game sends a query too long for an address in a body, as a POST that says it is a GET.
  const asked = { _method: 'GET', where: { FileName: 'game_data' }, keys: 'FileName', limit: 1, order: 'FileName' };
  assert.equal((await stranger.send('POST', 'classes/GameData', asked)).results.length, 1);
});
