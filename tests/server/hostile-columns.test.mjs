// Every column that a client may write keeps its type and its bound, in every form of write, and a player's record
// keeps its size: others download it. Shared rows copy only what passes.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { CONSTANTS } from '../../server/cloud/guild/rules.mjs';
import { COLUMN_BOUNDS, ROW_BOUNDS } from '../../server/database/bounds.mjs';
import { bytesOf, storedBytesOf } from '../../server/database/columnKinds.mjs';
import { Database } from '../../server/database/Database.mjs';
import { CLASSES } from '../../server/database/schema.mjs';
import { TestBackend } from './support/backend.mjs';
import { refused, standIn } from './support/Client.mjs';
import { claimAllRewards, foundGuild, winLevel } from './support/guilds.mjs';

const backend = await TestBackend.start();
after(() => backend.stop());
const { master, nobody } = backend;

const [TOO_LARGE, WRONG_TYPE, GAME_REFUSAL, FORBIDDEN] = [116, 111, 141, 119];
// Parse Server keeps these itself; the game keeps an address in the name, and the master key alone writes `email`.
const SERVER_COLUMNS = ['objectId', 'createdAt', 'updatedAt', 'email', 'emailVerified'];
// A friend's gift is claimed of a giver who has one for the player: the list's sample claims none.
const SAMPLES = { ACL: { '*': { read: true } }, GiftReceivedIds: [] };

// A name meets the naming screen's own refusal first, which the game shows as its name message.
const expectedCode = (body, code) => (Object.hasOwn(body, 'PlayerName') ? GAME_REFUSAL : code);
// A new record names no version, whatever its value: the server gives it one.
const expectedOfNew = (className, body, code) =>
  className === '_User' && Object.hasOwn(body, 'RecordVersion') ? FORBIDDEN : expectedCode(body, code);

const databaseErrors = () => backend.databaseErrors();

const batch = (player, method, path, body) => player.send('POST', 'batch', { requests: [{ method, path, body }] });
const rowBytes = (row) => Buffer.byteLength(JSON.stringify(row));

// A refused batch fails whole, or answers the refusal of its one request.
async function codeOf(request) {
  const outcome = await request.catch((error) => error);
  if (outcome instanceof Error) return outcome.code;
  return Array.isArray(outcome) ? outcome[0].error?.code : undefined;
}

// The name of an entry that a dictionary takes.
const entryName = (kind) => kind.key?.names[0] ?? 'key';

function sampleOf(kind) {
  switch (kind.type) {
    case 'String':
      return '1'.repeat(Math.min(kind.max, 3));
    case 'Number':
      return Math.max(kind.min, Math.min(kind.max, 1));
    case 'Date':
      return { __type: 'Date', iso: new Date().toISOString() };
    case 'Boolean':
      return true;
    case 'Array':
      return [sampleOf(kind.item)];
    case 'Object':
      return kind.sample ?? { [entryName(kind)]: 1 };
    default:
      return { __type: 'Pointer', className: kind.targetClass, objectId: 'someone' };
  }
}

// A NUL, and each half of a surrogate pair alone.
const UNKEPT_TEXTS = ['a\u0000', '\ud800', 'b\udfff'];

/** For a column's kind, values beyond its bound and values of a wrong type, each with the code that refuses it. */
function badValuesOf(kind) {
  const wrong = (value) => ({ value, code: WRONG_TYPE });
  const large = (value) => ({ value, code: TOO_LARGE });
  switch (kind.type) {
    case 'String':
      return [large('1'.repeat(kind.max + 1)), wrong(12345), wrong('1\0')];
    case 'Number':
      return [large(kind.max + 1), large(kind.min - 1), wrong('1')];
    case 'Date':
      return [
        wrong('2030-01-01'),
        wrong({ __type: 'Date', iso: 'never' }),
        wrong({ __type: 'Date', iso: '2030-02-30T00:00:00.000Z' }),
        wrong({ __type: 'Date', iso: '0000-01-01T00:00:00.000Z' }),
      ];
    case 'Boolean':
      return [wrong('yes')];
    case 'Array':
      return [
        large(Array(kind.maxItems + 1).fill(sampleOf(kind.item))),
        ...badValuesOf(kind.item).map(({ value, code }) => ({ value: [value], code })),
        wrong({}),
      ];
    case 'Object':
      if (kind.fields) return badFieldsOf(kind);
      return [
        large({ key: '1'.repeat(kind.maxBytes) }),
        wrong([1]),
        // What no text of the database keeps, which JSON spells as an escape, in an entry or in its name.
        ...UNKEPT_TEXTS.flatMap((text) => [wrong({ key: { inner: [text] } }), wrong({ [text]: 1 })]),
        ...(kind.entry ? badValuesOf(kind.entry) : []).map(({ value, code }) => ({
          value: { [entryName(kind)]: value },
          code,
        })),
        // A dictionary of named entries takes no other name.
        ...(kind.key ? [wrong({ ...sampleOf(kind), unnamed: 1 })] : []),
      ];
    default:
      return [wrong('someone'), wrong({ __type: 'Pointer', className: 'Guild', objectId: 'someone' })];
  }
}

// Of an object of named fields, each field's bad values beside the others' samples, a field that is none of them, and a
// field of a part without the rest.
function badFieldsOf({ fields, sample }) {
  const wrong = (value) => ({ value, code: WRONG_TYPE });
  const partial = Object.keys(fields).find((name) => !Object.hasOwn(sample, name));
  return [
    wrong([1]),
    wrong({ ...sample, key: 1 }),
    wrong({ ...sample, [partial]: sampleOf(fields[partial]) }),
    ...Object.entries(fields).flatMap(([name, kind]) =>
      badValuesOf(kind).map(({ value, code }) => ({ value: { ...sample, [name]: value }, code })),
    ),
  ];
}

/** Each form of write that Parse Server takes, with a column's bad values put into it. */
function badWrites(column, kind) {
  const writes = badValuesOf(kind).map(({ value, code }) => ({ body: { [column]: value }, code }));
  const otherForm = (body) => writes.push({ body, code: WRONG_TYPE });
  if (kind.entry) {
    const path = `${column}.${entryName(kind)}`;
    for (const { value, code } of badValuesOf(kind.entry)) writes.push({ body: { [path]: value }, code });
    otherForm({ [`${path}.inner`]: sampleOf(kind.entry) });
    otherForm({ [path]: { __op: 'Increment', amount: 1 } });
    if (kind.key) otherForm({ [`${column}.unnamed`]: sampleOf(kind.entry) });
  } else if (kind.takesPaths) {
    writes.push({ body: { [`${column}.key.inner`]: '1'.repeat(kind.maxBytes) }, code: TOO_LARGE });
    for (const text of UNKEPT_TEXTS) otherForm({ [`${column}.key`]: text });
    // Parse Server writes the key that an Increment raises into the statement, where `$1` would be one of its values.
    otherForm({ [`${column}.key$1`]: { __op: 'Increment', amount: 1 } });
  } else otherForm({ [`${column}.key`]: 1 });
  if (kind.type === 'Number') {
    writes.push({ body: { [column]: { __op: 'Increment', amount: kind.max - kind.min + 1 } }, code: TOO_LARGE });
    otherForm({ [column]: { __op: 'Increment', amount: '1' } });
  } else otherForm({ [column]: { __op: 'Increment', amount: 1 } });
  for (const __op of ['Add', 'AddUnique', 'Remove']) {
    if (kind.type !== 'Array') {
      otherForm({ [column]: { __op, objects: [sampleOf(kind)] } });
      continue;
    }
    for (const { value, code } of badValuesOf(kind).filter(({ value }) => Array.isArray(value))) {
      writes.push({ body: { [column]: { __op, objects: value } }, code });
    }
  }
  otherForm({ [column]: { __op: 'AddRelation', objects: [] } });
  return writes;
}

const writableClasses = () =>
  Object.entries(CLASSES)
    .filter(([, { permissions = {} }]) => ['create', 'update'].some((op) => Object.keys(permissions[op] ?? {}).length))
    .map(([className]) => className);

test('every column of every class that a client may write has a type and a bound, and none other may be set', async () => {
  const { results } = await master.send('GET', 'schemas');
  for (const className of writableClasses()) {
    const { fields } = results.find((schema) => schema.className === className);
    const columns = Object.keys(fields).filter((column) => !SERVER_COLUMNS.includes(column));
    assert.deepEqual(
      columns.filter((column) => !COLUMN_BOUNDS[className]?.[column]),
      [],
      className,
    );
    assert.deepEqual(
      Object.keys(COLUMN_BOUNDS[className]).filter((column) => !columns.includes(column)),
      [],
      className,
    );
  }
  assert.deepEqual(Object.keys(COLUMN_BOUNDS).sort(), writableClasses().sort());
});

test("a player's record refuses every column's values beyond its bound or of a wrong type, in every form", async () => {
  const player = await nobody.newPlayer('Bounded');
  const path = `users/${player.id}`;
  const sends = [
    ['PUT', (body) => player.send('PUT', path, body)],
    ['PUT classes', (body) => player.update('_User', player.id, body)],
    ['batch', (body) => batch(player, 'PUT', `/parse/${path}`, body)],
  ];
  for (const [column, kind] of Object.entries(COLUMN_BOUNDS._User)) {
    if (['password', 'authData', 'username'].includes(column)) continue; // each would change the login
    if (column === 'RecordBase') continue; // taken only as the version that the row holds
    const code = await codeOf(player.send('PUT', path, { [column]: SAMPLES[column] ?? sampleOf(kind) }));
    assert.equal(code, undefined, `${column} takes its sample`);
  }
  const before = await master.get('_User', player.id);
  const errorsBefore = databaseErrors();

  const wrongCodes = [];
  for (const [column, kind] of Object.entries(COLUMN_BOUNDS._User)) {
    for (const { body, code } of badWrites(column, kind)) {
      for (const [form, send] of sends) {
        const answered = await codeOf(send(body));
        if (answered !== expectedCode(body, code))
          wrongCodes.push(`${form} ${JSON.stringify(body).slice(0, 80)}: ${answered}`);
      }
    }
  }
  assert.deepEqual(wrongCodes, []);
  assert.deepEqual(await master.get('_User', player.id), before);
  assert.equal(databaseErrors(), errorsBefore, 'the database failed on none');
});

test('a new row of any class that a client may write refuses the same values, and takes no other column', async () => {
  const player = await nobody.newPlayer('Maker');
  const errorsBefore = databaseErrors();
  const pathOf = (className) =>
    ({ _User: 'users', _Installation: 'installations' })[className] ?? `classes/${className}`;
  const wrongCodes = [];
  for (const className of writableClasses()) {
    const creates = [
      (body) => player.send('POST', pathOf(className), body),
      (body) => batch(player, 'POST', `/parse/${pathOf(className)}`, body),
    ];
    const writes = Object.entries(COLUMN_BOUNDS[className]).flatMap(([column, kind]) =>
      badValuesOf(kind).map(({ value, code }) => ({ body: { [column]: value }, code })),
    );
    writes.push({ body: { Unbounded: 1 }, code: WRONG_TYPE });
    for (const [column, { type, takesPaths }] of Object.entries(COLUMN_BOUNDS[className])) {
      if (type === 'Object' && !takesPaths) writes.push({ body: { [`${column}.key`]: 1 }, code: WRONG_TYPE });
    }
    for (const { body, code } of writes) {
      for (const create of creates) {
        const answered = await codeOf(create(body));
        if (answered !== expectedOfNew(className, body, code))
          wrongCodes.push(`${className} ${JSON.stringify(body).slice(0, 80)}: ${answered}`);
      }
    }
  }
  assert.deepEqual(wrongCodes, []);
  assert.equal(databaseErrors(), errorsBefore, 'the database failed on none');
});

test('no form of save grows a record past its bound, one save at a time or many at once', async () => {
  const bound = ROW_BOUNDS._User;
  const lines = (i) => Array.from({ length: 500 }, (_, j) => `1,0,0,0,0,${i * 500 + j},-1,-1;${'0:1,'.repeat(70)}0:1`);
  const growths = {
    dotPaths: (i) => ({ [`DataDict.filler${i}`]: '1'.repeat(20_000) }),
    appends: (i) => ({ CardInventory: { __op: 'Add', objects: lines(i) } }),
    uniqueAppends: (i) => ({
      Notices: { __op: 'AddUnique', objects: Array.from({ length: 1000 }, (_, j) => `n${i}x${j}`) },
    }),
  };
  for (const [form, growth] of Object.entries(growths)) {
    const one = await nobody.newPlayer('Grower');
    const codes = [];
    for (let i = 0; i < 30 && !codes.includes(TOO_LARGE); i++) codes.push(await codeOf(one.save(growth(i))));
    assert.ok(codes.includes(TOO_LARGE), `${form} one at a time: ${codes}`);
    assert.ok(rowBytes(await master.get('_User', one.id)) <= bound, form);

    // Saves at once may all pass the request's check, and the database holds the bound: with the same refusal.
    const many = await nobody.newPlayer('Racer');
    const racing = await Promise.all(Array.from({ length: 50 }, (_, i) => codeOf(many.save(growth(i)))));
    assert.ok(racing.includes(TOO_LARGE), `${form} at once: ${racing}`);
    assert.deepEqual(new Set(racing), new Set([undefined, TOO_LARGE]), `${form} at once`);
    const raced = await master.get('_User', many.id);
    assert.ok(rowBytes(raced) <= bound, `${form} at once`);
    for (const [column, { maxItems }] of Object.entries(COLUMN_BOUNDS._User).filter(([, kind]) => kind.maxItems)) {
      assert.ok((raced[column]?.length ?? 0) <= maxItems, `${column} after ${form} at once`);
    }
  }
});

/** A value of the kind as large as its bound takes. */
function fullValueOf(kind) {
  if (kind.type === 'Array') return Array(kind.maxItems).fill(fullValueOf(kind.item));
  if (kind.type === 'Object' && kind.entry) return fullOfEntries(kind);
  if (kind.type === 'Object' && kind.fields) {
    return Object.fromEntries(Object.entries(kind.fields).map(([name, field]) => [name, fullValueOf(field)]));
  }
  if (kind.type === 'Boolean') return true;
  if (kind.type === 'Object') return { key: '1'.repeat(kind.maxBytes - bytesOf({ key: '' })) };
  if (kind.type === 'Number') return kind.max;
  return '1'.repeat(kind.max);
}

// As many entries at their bound as the dictionary takes.
function fullOfEntries(kind) {
  const full = {};
  const names = kind.key?.names ?? Array.from({ length: kind.maxBytes }, (_, i) => `key${i}`);
  for (const name of names) {
    if (bytesOf({ ...full, [name]: fullValueOf(kind.entry) }) > kind.maxBytes) break;
    full[name] = fullValueOf(kind.entry);
  }
  return full;
}

test('a save that would take a record past its bound is refused as too large, however its values make it up', async () => {
  const bounded = Object.entries(COLUMN_BOUNDS._User).filter(([, kind]) => kind.maxItems || kind.takesPaths);
  const full = Object.fromEntries(bounded.map(([column, kind]) => [column, fullValueOf(kind)]));
  const dictionaries = Object.fromEntries(bounded.filter(([, kind]) => kind.takesPaths).map(([c]) => [c, full[c]]));
  const cards = (count) => full.CardInventory.slice(0, count).map((line, i) => `${i}${line.slice(String(i).length)}`);
  const overBound = {
    'every bounded column at its bound': full,
    'one list at its bound': { CardInventory: full.CardInventory },
    'whole dictionaries beside a long list': { ...dictionaries, CardInventory: cards(800) },
    'whole dictionaries beside an append': { ...dictionaries, CardInventory: { __op: 'Add', objects: cards(100) } },
    // A few bytes of JSON that the database keeps as hundreds of digits.
    'numbers that the database writes out': { DataDict: Object.fromEntries(cards(800).map((_, i) => [i, 1e300])) },
  };
  const player = await nobody.newPlayer('Filler');
  const path = `users/${player.id}`;
  const sends = {
    PUT: (body) => player.send('PUT', path, body),
    'PUT classes': (body) => player.update('_User', player.id, body),
    batch: (body) => batch(player, 'PUT', `/parse/${path}`, body),
  };
  const nearBound = { CardInventory: cards(1400) };
  assert.equal(await codeOf(player.save(nearBound)), undefined, 'a record near its bound');
  const before = await master.get('_User', player.id);
  assert.ok(rowBytes(before) > ROW_BOUNDS._User * 0.8, String(rowBytes(before)));

  const wrongCodes = [];
  for (const [name, body] of Object.entries(overBound)) {
    for (const [form, send] of Object.entries(sends)) {
      const code = await codeOf(send(body));
      if (code !== TOO_LARGE) wrongCodes.push(`${name}, ${form}: ${code}`);
    }
  }
  assert.deepEqual(wrongCodes, []);
  assert.deepEqual(await master.get('_User', player.id), before);
  // A value in place of one as large keeps the row's size, as the game's saves of its inventory do.
  assert.equal(await codeOf(player.save(nearBound)), undefined, 'the same inventory again');
});

test('a value is measured as the database prints it', async () => {
  const numbers = [0, -0, 7, -7, 9, 10, 99, 100, -1000, 123456789, 2 ** 31, 2 ** 53 - 1, -(2 ** 53 - 1), 2 ** 53, 1e21];
  const values = [
    ...numbers,
    ...[0.5, -2.25, 1e-7, 1.5e-10, 1e300, -1e300, 123.456],
    ...['', 'plain', 'a "quoted" line', 'tab\there', 'é ü 漢', '\u{1F600}'],
    { key: [1, -10, 'x'], nested: { deep: [{}, []] }, 'a b': null, empty: {} },
    Array.from({ length: 20 }, (_, i) => (-3) ** i),
  ];
  const db = Database.connect(backend.settings.databaseUrl, () => {});
  try {
    const printed = await db.query(
      'SELECT octet_length(value::text) AS bytes FROM jsonb_array_elements($1::jsonb) value',
      [JSON.stringify(values)],
    );
    const wrong = values.filter((value, i) => storedBytesOf(value) !== Number(printed[i].bytes));
    assert.deepEqual(wrong, []);
  } finally {
    await db.close();
  }
});

test("the numbers that other players' games draw take only what the game makes", async () => {
  const player = await nobody.newPlayer('Boaster');
  const boasts = [
    { PlayerLevel: 1000 },
    { AliensLevel: { alien_1: 10_000 } },
    { AliensStar: { alien_1: 100 } },
    // Twenty thousand years.
    { TotalPlayTime: 1e10 },
    { TotalSessionDict: { total_monster_kill: -1 } },
    { DailySessionDict: { top_melee_damage: -(2 ** 31) } },
  ];
  const taken = [];
  for (const boast of boasts) {
    if ((await codeOf(player.save(boast))) !== TOO_LARGE) taken.push(boast);
  }
  assert.deepEqual(taken, []);
});

test('a number stays in its range however often it is raised at once', async () => {
  const player = await nobody.newPlayer('Counter');
  const raise = () => player.save({ Gold: { __op: 'Increment', amount: 2 ** 31 - 1 } });
  const codes = await Promise.all(Array.from({ length: 10 }, () => codeOf(raise())));
  assert.deepEqual(new Set(codes), new Set([undefined, TOO_LARGE]), String(codes));
  const { Gold } = await master.get('_User', player.id);
  assert.ok(Gold < 2 ** 31, String(Gold));
});

test("a raise of a dictionary's entry that the database cannot count is refused as of a wrong type, and takes nothing", async () => {
  const player = await nobody.newPlayer('Raiser');
  const held = { word: 'seven', huge: 2 ** 40, list: [1], nested: { n: 1 } };
  await player.save({ DataDict: held });
  const codes = {};
  for (const entry of Object.keys(held)) {
    codes[entry] = await codeOf(player.save({ [`DataDict.${entry}`]: { __op: 'Increment', amount: 1 } }));
  }
  assert.deepEqual(codes, { word: WRONG_TYPE, huge: WRONG_TYPE, list: WRONG_TYPE, nested: WRONG_TYPE });
  assert.deepEqual((await master.get('_User', player.id)).DataDict, held);
});

test('a value that the database itself refuses is answered as of a wrong type, not as a busy server', async () => {
  const player = await nobody.newPlayer('Nul');
  const before = await master.get('_User', player.id);
  // The master key's save meets none of the checks of a client's.
  for (const columns of [{ EquippedAlien: 'alien\u0000_1' }, { DataDict: { key: 'a\u0000' } }]) {
    await refused(master.update('_User', player.id, columns), WRONG_TYPE);
  }
  assert.deepEqual(await master.get('_User', player.id), before);
});

test("cloud code's credit beyond a number's range is refused as a save beyond it is, and takes nothing", async () => {
  const [ann, bob] = await nobody.newPlayers('Ann', 'Bob');
  await foundGuild(ann, bob);
  await winLevel(ann, { KillCount: CONSTANTS.KillRequirement, Stamina: 5 });
  const counters = ['Gold', 'Gem', 'BoltSpark', 'GuildCoin', 'Spirit'];
  const full = Object.fromEntries(counters.map((column) => [column, COLUMN_BOUNDS._User[column].max]));
  await master.update('_User', ann.id, full);
  await refused(claimAllRewards(ann), TOO_LARGE);
  await master.update('_User', ann.id, Object.fromEntries(counters.map((column) => [column, 0])));
  await claimAllRewards(ann);
});

test('a merge writes only the values that a save would take', async () => {
  const main = await nobody.newPlayer('Main');
  const old = await nobody.signUp({ authData: { facebook: standIn('facebook', 'bounded-fb') } });
  const before = await master.get('_User', main.id);
  for (const columns of [{ DataDict: { key: '1'.repeat(200_000) } }, { Gold: 2 ** 40 }, { EquippedAlien: 7 }]) {
    const data = { sessionToken: old.token, ...columns };
    const { status } = await main.call('MergeAccount', { primaryId: main.id, secondaryId: old.id, data });
    assert.equal(status, -22, JSON.stringify(columns).slice(0, 40));
  }
  assert.deepEqual(await master.get('_User', main.id), before);
});

test("a guild member's row copies from the record only the values that its bounds take", async () => {
  const leader = await nobody.newPlayer('Leader');
  // As a record saved before the bounds might hold them.
  await master.update('_User', leader.id, { EquippedAlien: 'alien_'.repeat(50_000), PlayerLevel: 2.5 });
  await foundGuild(leader);
  const [row] = await master.find('GuildUser', { UserId: leader.id });
  assert.deepEqual([row.EquippedAlien, row.PlayerLevel], ['', 1]);
});

test("a lent card lies within the game's tables, as every member's game checks it", async () => {
  // A legendary card of level 20 at the most its roll and nineteen level-ups give its health and attack, 464 and 69,
  // its passive at the most that passive takes, 80, the 20 supreme sparks that level 20 takes, and runes of two stats
  // and of one at the most of each place.
  const good = '12,19,2,3,4,57,5,80;0:464,2:69;0:3,2:17;0:14,2:10/0/1:20';
  const bad = [
    '12,19,2,3,4,7,5,8;0:465,2:69', // one over the most a legendary card's health reaches by level 20
    '12,19,2,3,4,7,5,8;0:464,2:70', // and its attack
    '1,0,0,0,0,7,-1,-1;0:25', // a common card's first roll gives 24 at most
    '12,39,2,3,4,7,5,8;5:55', // a potion stat never grows past its roll's 54
    `12,39,2,3,4,7,5,8;${Array.from({ length: 14 }, (_, type) => `${type}:1000000`).join(',')}`,
    '1,0,0,0,0,7,-1,-1;0:-1',
    '12,19,2,3,4,7,5,81;0:1', // past the most of passive 5, 80
    '12,19,2,3,4,7,5,29;0:1', // and under its least, 30
    '12,19,2,3,4,7,16,25;0:1', // between the ranges of passive 16 at two bands of levels
    '1,0,0,0,0,7,-1,-1;0:1;;0:21', // past the most of a rune of one stat, 20
    '1,0,0,0,0,7,-1,-1;0:1;;0:11', // and under its least, 12
    '1,0,0,0,0,7,-1,-1;0:1;;0:14,2:11', // past the most of a rune's second stat of two, 10
    '1,0,0,0,0,7,-1,-1;0:1;;0:6,2:4,3:3,4:3', // a rune of four stats
    '1,0,0,0,0,7,-1,-1;0:1;0:1000000', // a card of the top level takes 40 supreme sparks
    '1,0,0,0,0,7,-1,-1;0:1;0:20,1:10,2:11', // all together
    '1,0,0,0,0,7,-1,-1;0:1;0:11', // a card of level 1 takes 10
    '1,28,0,0,0,7,-1,-1;0:1;0:20,1:1', // and one of level 29, 20
    '1,38,0,0,0,7,-1,-1;0:1;0:31', // and one of level 39, 30
    '1,0,0,0,0,123456789,-1,-1', // 9 digits and more: beyond any collection
    '123456789012345678901,0,0,0,0,7,-1,-1',
    '1,123456789012,0,0,0,7,-1,-1',
    '1,0,0,0,0,7,-1,-1;0:123456789012345',
    '999,0,0,0,0,7,-1,-1', // power
    '-2,0,0,0,0,7,-1,-1',
    '1,40,0,0,0,7,-1,-1', // level
    '1,0,5,0,0,7,-1,-1', // colour
    '1,0,0,4,0,7,-1,-1', // rarity
    '1,0,0,0,5,7,-1,-1', // state
    '1,0,0,0,0,7,19,1', // passive
    '1,0,0,0,0,7,-1,2000000', // passive value
    '1,0,0,0,0,7,-1,-1;14:1', // stat type
    '1,0,0,0,0,7,-1,-1;0:2000000', // stat value
    `1,0,0,0,0,7,-1,-1;${'0:1,'.repeat(14)}0:1`, // more stats than there are types
    '1,0,0,0,0,7,-1,-1;0:1,', // empty entry
    '1,0,0,0,0,7,-1,-1;0:1;7:1', // spark type
    '1,0,0,0,0,7,-1,-1;0:1;0:-1', // spark count
    '1,0,0,0,0,7,-1,-1;0:1;;0/0/0/0', // a fourth rune
    '1,0,0,0,0,7,-1,-1;0:1;;20:5/0/0', // rune type
    '1,0,0,0,0,7,-1,-1;0:1;;0:1001', // rune percent
    '1,0,0,0,0,7,-1,-1;0:1;;0;0', // a fifth part
  ];
  const lender = await nobody.newPlayer('Lender', { CardInventory: [good] });
  await foundGuild(lender);
  const lend = (CardIndex) => lender.call('assignGuildCard', { UserId: lender.id, CardIndex });
  await lend(57);
  const lentRow = async () => (await master.find('GuildUser', { UserId: lender.id }))[0].GuildCard;
  assert.equal(await lentRow(), good);

  const lent = [];
  for (const card of bad) {
    await master.update('_User', lender.id, { CardInventory: [card] });
    const index = Number(card.split(',')[5]);
    if ((await codeOf(lend(index))) === undefined) lent.push(card);
  }
  assert.deepEqual(lent, []);
  assert.equal(await lentRow(), good);
});
