// What a query may cost, read before it runs: a pattern of a plain form, which a trigram index narrows only by the
// letters that every match holds; and each caller's share of the process's turns at the database.

import assert from 'node:assert/strict';
import { EventEmitter } from 'node:events';
import { test } from 'node:test';
import { FAIR_SHARE, FairShare, inSearchTurn, runsAsSearch, SessionOwners } from '../../server/host/fairShare.mjs';
import { checkCost, READS_CLASS, SEARCH_SHARE } from '../../server/host/queryCost.mjs';
import { readQuery } from '../../server/host/queryForm.mjs';
import { CLASSES } from '../../server/database/schema.mjs';
import { PATTERN_BOUNDS, readPattern } from '../../server/host/queryPattern.mjs';

test('a pattern is of a plain form, and narrows by the letters that every match holds', () => {
  // [pattern, options, what it is: 'fault', or whether it narrows, the text it matches and the runs of letters that
  // every match holds, which the rows that hold them are counted by]
  const cases = [
    // The game's: a player's text with its signs escaped, and Parse Server's quoted text.
    ['P000000042', '', { narrows: true, literal: 'P000000042', letters: ['P000000042'] }],
    ['Gui\\-ld', 'i', { narrows: true, literal: 'Gui-ld', letters: ['Gui-ld'] }],
    ['\\Qa.b*c\\E', '', { narrows: false, literal: 'a.b*c', letters: [] }],
    ['\\Qabc', '', { narrows: true, literal: 'abc', letters: ['abc'] }],
    ['s', 'i', { narrows: false, literal: 's', letters: [] }],
    // What an index narrows: a run of three letters outside every alternative and everything that may be left out.
    ['^abc.*', '', { narrows: true, literal: undefined, letters: ['abc'] }],
    ['x(abc)+y', '', { narrows: true, literal: undefined, letters: ['abc', 'abc'] }],
    ['(?:abc)', '', { narrows: true, literal: 'abc', letters: ['abc'] }],
    ['(x7q)?', '', { narrows: false, literal: undefined, letters: [] }],
    ['x7q|.', '', { narrows: false, literal: undefined, letters: [] }],
    ['(abc|abd)', '', { narrows: false, literal: undefined, letters: [] }],
    ['ab.c', '', { narrows: false, literal: undefined, letters: [] }],
    ['a[bc]d', '', { narrows: false, literal: undefined, letters: [] }],
    ['ab+c', '', { narrows: false, literal: undefined, letters: [] }],
    ['abc*', '', { narrows: false, literal: undefined, letters: [] }],
    ['.', '', { narrows: false, literal: undefined, letters: [] }],
    ['[a-z]{2,5}\\d\\s\\W', '', { narrows: false, literal: undefined, letters: [] }],
    // What the database would run in time that grows faster than the text.
    ['b(a*)(a*)(a*)\\1\\2\\3\\1b', '', 'fault'],
    ['(a)\\k<x>', '', 'fault'],
    ['(a+)+b', '', 'fault'],
    ['(a|aa)*', '', { narrows: false, literal: undefined, letters: [] }],
    ['((a)*)*', '', 'fault'],
    ['(a{2})*', '', 'fault'],
    ['a**', '', 'fault'],
    ['a{2}{3}', '', 'fault'],
    [`a{${PATTERN_BOUNDS.repeats + 1}}`, '', 'fault'],
    ['a{3,1}', '', 'fault'],
    ['a{,3}', '', 'fault'],
    ['x'.repeat(PATTERN_BOUNDS.length + 1), '', 'fault'],
    // What it reads in ways of its own.
    ['(?=a)b', '', 'fault'],
    ['(?i)a', '', 'fault'],
    ['\\yword\\y', '', 'fault'],
    ['[[:alpha:]]', '', 'fault'],
    ['a b', 'x', 'fault'],
    ['*a', '', 'fault'],
    ['(a', '', 'fault'],
    ['a)', '', 'fault'],
    ['[a', '', 'fault'],
    // What the database fails on: a range from a class, between ranges or downwards, a repeated anchor, and a range
    // that a run of quotes, halved on its way to the database, turns into two.
    ['[\\d-z]', '', 'fault'],
    ['[a-z-9]', '', 'fault'],
    ['[z-a]', '', 'fault'],
    ['^*', '', 'fault'],
    ["[!-''-a]", '', 'fault'],
    ['[a-z-]', '', { narrows: false, literal: undefined, letters: [] }],
    ['[]a]', '', { narrows: false, literal: undefined, letters: [] }],
    ['\\Q(\\E', '', { narrows: false, literal: '(', letters: [] }],
    ['\\Qa\\', '', { narrows: false, literal: 'a\\', letters: [] }],
    ['x\\Qabc\\E', '', 'fault'],
  ];
  for (const [pattern, options, expected] of cases) {
    const read = readPattern(pattern, options);
    if (expected === 'fault') assert.ok(read.fault, `${pattern} is refused`);
    else assert.deepEqual({ narrows: read.narrows, literal: read.literal, letters: read.letters }, expected, pattern);
  }
});

test('a query found by a pattern of a class that every player reads, or that matches the texts of named rows, runs as a search', () => {
  const living = { LeaderId: { $ne: '' } };
  const searched = (pattern) => ({ ...living, GuildName: { $regex: pattern, $options: 'i' } });
  // [class, where, order, whether it may read its class whole]
  const cases = [
    // The game's search by name: of two letters, which no index narrows, or of more, which every name may hold.
    ['Guild', searched('zq'), '', true],
    ['Guild', searched('Comets'), '', true],
    ['Guild', searched('uild[0-9]*q'), '', true],
    ['Guild', { GuildName: { $regex: '^Com' } }, '', true],
    // The rows of keys, and a walk along an index up to the limit, cost the rows they answer.
    ['Guild', { objectId: 'g1' }, '', false],
    ['Guild', { ...living, IsFull: false }, '-LastActiveDate', false],
    ['Guild', { ...living, WeekId: 'w1' }, '-TotalScore,createdAt', false],
    ['GuildUser', { GuildId: 'g1' }, '', false],
    // A class that grows with the players, whose rows of a trigram are a player's.
    ['GMGiftRequest', { ReceiverId: { $regex: '\\QP0123456789\\E' }, IsClaimed: false }, '-createdAt', false],
    // Rows named by their keys, whose texts a pattern reads whole, at any depth of the query's combinations.
    ['_User', { objectId: { $in: ['u1', 'u2'] }, 'DataDict.k': { $regex: 'a.{0,16}b' } }, '', true],
    ['_User', { $or: [{ objectId: 'u1', PlayerName: { $regex: 'x' } }, { objectId: 'u2' }] }, '', true],
    ['GuildNotice', { UserId: 'u1', $and: [{ Content: { $regex: 'hi' } }] }, '', true],
    ['_User', { objectId: { $in: ['u1', 'u2'] } }, '', false],
  ];
  for (const [className, where, order, readsClass] of cases) {
    const verdict = checkCost(className, readQuery({ where, order, limit: 20 }, {}));
    assert.equal(verdict === READS_CLASS, readsClass, `${className} ${JSON.stringify(where)}`);
  }
});

test('a query of the rows of several keys lists ids alone, and orders them by no index of another column', () => {
  const guilds = Array.from({ length: 200 }, (_, i) => `g${i}`);
  const me = { __type: 'Pointer', className: '_User', objectId: 'u1' };
  // [class, where, order, whether it is taken]
  const cases = [
    // The game's: the rows of one key, ordered along its index or by what no index leads, and ids in any order.
    ['GuildChat', { GuildId: 'g1' }, '-createdAt', true],
    [
      'GuildChat',
      { GuildId: 'g1', createdAt: { $gt: { __type: 'Date', iso: '2026-01-01T00:00:00Z' } } },
      'createdAt',
      true,
    ],
    ['GuildNotice', { UserId: 'u1' }, '-createdAt', true],
    ['GuildChestTicket', { GuildId: 'g1', WeekId: 'w1' }, '-createdAt', true],
    ['GiftRequest', { Receiver: me, RequestState: 0 }, '-createdAt', true],
    ['FriendRequest', { $or: [{ Sender: me }, { Receiver: me, RequestState: 3 }] }, 'updatedAt', true],
    ['GuildUser', { UserId: { $in: ['u1', 'u2'] } }, '', true],
    ['_User', { objectId: { $in: ['u1', 'u2'] } }, '-PlayerLevel', true],
    ['_User', { objectId: { $in: ['u1', 'u2'] } }, '-updatedAt', true],
    ['Guild', { $or: [{ objectId: 'g1' }, { objectId: { $in: guilds } }] }, '-LastActiveDate', true],
    // A list of another column's values, in any order, and alternatives of its values ordered by an index.
    ['GuildChat', { GuildId: { $in: guilds } }, '-createdAt', false],
    ['GuildChat', { GuildId: { $in: guilds } }, '', false],
    ['GuildChat', { GuildId: { $in: ['g1'] } }, '', false],
    ['GuildChat', { $or: guilds.slice(0, 8).map((GuildId) => ({ GuildId })) }, '-createdAt', false],
    ['GuildChat', { $and: [{ GuildId: { $in: guilds } }] }, '', false],
    ['GuildNotice', { $or: [{ UserId: 'u1' }, { UserId: 'u2' }] }, 'createdAt', false],
    ['GuildReward', { GuildId: { $in: guilds } }, '-createdAt', false],
    ['GuildChestTicket', { GuildId: { $in: guilds }, WeekId: 'w1' }, '', false],
  ];
  // Parse Server's errors, as the refusals are made of them.
  const previous = globalThis.Parse;
  globalThis.Parse = { Error: Object.assign(class extends Error {}, { INVALID_QUERY: 102 }) };
  try {
    for (const [className, where, order, isTaken] of cases) {
      const what = `${className} ${JSON.stringify(where)} ${order}`;
      if (isTaken) checkCost(className, readQuery({ where, order, limit: 100 }, {}));
      else assert.throws(() => checkCost(className, readQuery({ where, order, limit: 100 }, {})), Parse.Error, what);
    }
  } finally {
    globalThis.Parse = previous;
  }
});

test("of a class that not every player reads, a value names a player's or a guild's rows only by an index led by ids", () => {
  const date = { __type: 'Date', iso: '2027-01-02T00:00:00.000Z' };
  const me = { __type: 'Pointer', className: '_User', objectId: 'u1' };
  // [class, where, order, whether it is taken]: a moment, or a date that players choose (an invitation's end), is
  // shared by anyone's rows, as many as were written then: its index orders them, or serves the upkeep.
  const cases = [
    ['GuildInvite', { ExpiryDate: date }, '', false],
    ['GuildReward', { ExpiryDate: date }, '', false],
    ['GuildNotice', { createdAt: date }, '', false],
    ['GuildRequest', { createdAt: date }, '', false],
    ['GuildChestTicket', { createdAt: date }, '', false],
    ['GuildChestReward', { createdAt: date }, '', false],
    ['GuildChat', { createdAt: date }, '-createdAt', false],
    // The game's, by the ids that lead the indexes.
    ['GuildInvite', { ReceiverId: 'u1' }, '', true],
    ['GuildNotice', { UserId: 'u1' }, '-createdAt', true],
    ['GuildChat', { GuildId: 'g1', createdAt: { $gt: date } }, 'createdAt', true],
    ['GuildChestReward', { UserId: 'u1', WeekId: 'w1' }, '', true],
    ['FriendRequest', { Receiver: me }, '', true],
    ['_Session', { user: me }, '', true],
  ];
  const previous = globalThis.Parse;
  globalThis.Parse = { Error: Object.assign(class extends Error {}, { INVALID_QUERY: 102 }) };
  try {
    const verdicts = cases.map(([className, where, order]) => {
      try {
        checkCost(className, readQuery({ where, order, limit: 100 }, {}));
        return true;
      } catch (error) {
        if (!(error instanceof Parse.Error)) throw error;
        return false;
      }
    });
    const expected = cases.map(([, , , isTaken]) => isTaken);
    assert.deepEqual(
      verdicts.map((taken, i) => `${cases[i][0]} ${JSON.stringify(cases[i][1])}: ${taken}`),
      expected.map((taken, i) => `${cases[i][0]} ${JSON.stringify(cases[i][1])}: ${taken}`),
    );
  } finally {
    globalThis.Parse = previous;
  }
});

test('an index of some rows alone finds a value only where every row of the value is among them', async () => {
  // A class that the game has not, whose indexes hold some of its rows alone; the judgement reads a class's indexes as
  // the schema is loaded.
  const probe = (column, where) => ({ definition: `("${column}")`, where });
  CLASSES.ProbeMarks = {
    fields: { Owner: { type: 'String' }, Mark: { type: 'String' }, Rank: { type: 'String' } },
    indexes: [probe('Owner', { Rank: { $exists: true } }), probe('Mark', { Mark: { $exists: true } })],
    unique: [probe('Rank', { Owner: { $exists: true } })],
  };
  const previous = globalThis.Parse;
  globalThis.Parse = { Error: Object.assign(class extends Error {}, { INVALID_QUERY: 102 }) };
  try {
    const { checkCost: judge } = await import('../../server/host/queryCost.mjs?with-probe-marks');
    // [where, whether it is taken]: a value of a column whose index holds the rows of every value of it, and of one whose
    // index leaves out rows that hold the value, which the database then reads the table for.
    const cases = [
      [{ Mark: 'm1' }, true],
      [{ Owner: 'u1' }, false],
      [{ Rank: 'r1' }, false],
      [{ objectId: { $in: ['a', 'b'] }, Owner: 'u1' }, true],
    ];
    const verdicts = cases.map(([where]) => {
      try {
        judge('ProbeMarks', readQuery({ where, limit: 20 }, {}));
        return true;
      } catch (error) {
        if (!(error instanceof Parse.Error)) throw error;
        return false;
      }
    });
    assert.deepEqual(
      verdicts,
      cases.map(([, isTaken]) => isTaken),
      JSON.stringify(cases.map(([where]) => where)),
    );
  } finally {
    globalThis.Parse = previous;
    delete CLASSES.ProbeMarks;
  }
});

test("the rows of a key that grow without a bound of their own, a guild's chat, are walked along one index up to a page", () => {
  const since = { __type: 'Date', iso: '2026-01-01T00:00:00Z' };
  // [where, the query's other parameters, whether it is taken]
  const cases = [
    // The game's: the newest lines, and those since the last one read.
    [{ GuildId: 'g1' }, { order: '-createdAt', limit: 200 }, true],
    [{ GuildId: 'g1', createdAt: { $gt: since } }, { order: 'createdAt', limit: 1000 }, true],
    [{ GuildId: 'g1' }, {}, true],
    [{ UserId: 'u1', LineId: 'l1' }, {}, true],
    // Each of these reads every line of the guild: by an order, a skip, a count, a page or a filter that the index does
    // not give (at 2,000,000 lines of one guild, 240 to 760 ms each).
    [{ GuildId: 'g1' }, { order: 'Message' }, false],
    [{ GuildId: 'g1' }, { order: '-PlayerName,createdAt', limit: 1 }, false],
    [{ GuildId: 'g1' }, { order: '-createdAt', skip: 1_900_000 }, false],
    [{ GuildId: 'g1' }, { count: 1, limit: 0 }, false],
    [{ GuildId: 'g1' }, { limit: 1001 }, false],
    [{ GuildId: 'g1', Message: 'nothing' }, {}, false],
    [{ GuildId: 'g1', PlayerName: { $ne: 'Leader' } }, {}, false],
    [{ GuildId: 'g1', Message: { $regex: 'zzz' } }, {}, false],
    [{ GuildId: 'g1', $and: [{ Message: { $regex: 'zzz' } }] }, {}, false],
  ];
  const previous = globalThis.Parse;
  globalThis.Parse = { Error: Object.assign(class extends Error {}, { INVALID_QUERY: 102 }) };
  try {
    for (const [where, options, isTaken] of cases) {
      const asked = () => checkCost('GuildChat', readQuery({ where, ...options }, {}));
      const what = `${JSON.stringify(where)} ${JSON.stringify(options)}`;
      if (isTaken) assert.equal(asked(), undefined, what);
      else assert.throws(asked, Parse.Error, what);
    }
  } finally {
    globalThis.Parse = previous;
  }
});

// Turns are taken at once where they are free, so a test sees each step's outcome after one turn of the event loop.
const settled = async (promise) => {
  let state = 'waiting';
  promise.then(
    () => (state = 'taken'),
    (error) => (state = error.status),
  );
  await new Promise((resolve) => setImmediate(resolve));
  return state;
};

test('a caller past its share waits in a queue of its own, and a free turn goes to whoever holds the fewest', async () => {
  const share = new FairShare({ turns: 3 }, { player: 2, address: 3, waitMs: 200, waiting: 2 });
  const ann = { player: 'ann', address: 'home' };
  const bob = { player: 'bob', address: 'home' };
  const cy = { player: 'cy', address: 'school' };

  const annFirst = share.take(ann);
  const annSecond = share.take(ann);
  const annThird = share.take(ann);
  assert.deepEqual(await Promise.all([settled(annFirst), settled(annSecond), settled(annThird)]), [
    'taken',
    'taken',
    'waiting',
  ]);
  // Ann holds her share; another caller takes the last turn of the process.
  const bobFirst = share.take(bob);
  assert.equal(await settled(bobFirst), 'taken');
  // The process is full: Bob's address holds its share, and Cy waits for a turn.
  const cyFirst = share.take(cy);
  const bobSecond = share.take(bob);
  assert.deepEqual([await settled(cyFirst), await settled(bobSecond)], ['waiting', 'waiting']);
  // A turn given back goes to Cy, who holds none, before Ann, who waited longer but holds two.
  (await annFirst)();
  assert.deepEqual([await settled(cyFirst), await settled(annThird)], ['taken', 'waiting']);
  // Giving a turn back twice frees one turn.
  const give = await annSecond;
  give();
  give();
  assert.deepEqual([await settled(annThird), await settled(bobSecond)], ['taken', 'waiting']);

  // Past its queue, or past its wait, a caller is refused with 429 and the time after which to try again.
  const annWaits = [share.take(ann), share.take(ann)];
  await assert.rejects(share.take(ann), (error) => error.status === 429 && error.headers['Retry-After'] === '1');
  for (const waiting of [...annWaits, bobSecond]) await assert.rejects(waiting, { status: 429 });
  // The master key, and cloud code's own work, take no turn.
  (await share.take(undefined))();
});

test('each waiter is refused once its own wait is over, not when an earlier one is', async () => {
  const waitMs = 400;
  const share = new FairShare({ turns: 1 }, { waitMs });
  const give = share.takeAtOnce({ address: 'holder' });
  const first = share.take({ address: 'first' });
  await new Promise((resolve) => setTimeout(resolve, waitMs / 2));
  const [later, laterAsked] = [share.take({ address: 'later' }), performance.now()];
  await assert.rejects(first, { status: 429 });
  assert.equal(await settled(later), 'waiting');
  await assert.rejects(later, { status: 429 });
  assert.ok(performance.now() - laterAsked >= waitMs - 1, 'the later waiter waited its whole wait');
  give();
});

test('a turn weighs what its request carries, and the room keeps a place for the reserved and one for a heavy request', async () => {
  const share = new FairShare({ turns: 4, reserve: 1, heavy: 1 }, { player: 2, address: 2, waitMs: 200 });
  const take = (address, more) => share.take({ address, ...more });
  const heavy = take('home', { weight: 5 });
  const homeLight = take('home');
  const farHeavy = take('far', { weight: 2 });
  const [school, work] = [take('school'), take('work')];
  const cafe = take('cafe');
  const own = take('bus', { reserved: true });
  const states = (...turns) => Promise.all(turns.map(settled));
  assert.deepEqual(await states(heavy, homeLight, farHeavy, school, work, cafe, own), [
    'taken', // heavier than its caller's share, it runs alone of its caller
    'waiting', // its caller's share is full by weight
    'waiting', // another heavy request runs
    'taken',
    'taken',
    'waiting', // all but the reserve is taken
    'taken', // the reserve
  ]);
  for (const turn of [heavy, school, work]) (await turn)();
  // The free turns go round the waiting callers, the heavy one among them; the reserve is still held.
  assert.deepEqual(await states(homeLight, farHeavy, cafe), ['taken', 'taken', 'waiting']);
  for (const turn of [homeLight, farHeavy, own]) (await turn)();
  (await cafe)();
});

test("a bystander takes its turn at once, however many of another caller's requests hold theirs or wait", async () => {
  const share = new FairShare({ turns: Infinity });
  const attacker = { player: 'attacker', address: 'far' };
  const held = await Promise.all(Array.from({ length: FAIR_SHARE.player }, () => share.take(attacker)));
  const waiting = Array.from({ length: FAIR_SHARE.waiting }, () => share.take(attacker).then((give) => give()));
  assert.equal(await settled(waiting[0]), 'waiting');
  // Each bystander's turn is taken in the moment that it asks, while the attacker's turns are all held.
  const bystanders = Array.from({ length: 100 }, (_, i) => share.takeAtOnce({ player: `p${i}`, address: `a${i}` }));
  assert.ok(bystanders.every((give) => typeof give === 'function'));
  for (const give of [...bystanders, ...held]) give();
  await Promise.all(waiting);
});

test('a turn given back is handed on through the loop, so that what the loop holds runs between any two turns', async () => {
  const share = new FairShare({ turns: 2 }, { waitMs: 1000, waiting: 64 });
  // The loop's turns, as a stand-in for what it holds meanwhile: the bytes of other players' requests.
  let loops = 0;
  let isCounting = true;
  const count = () => {
    loops += 1;
    if (isCounting) setImmediate(count);
  };
  count();
  // Work that never waits for the database gives its turn back as soon as it has it: a batch of the cheapest calls.
  const ran = [];
  const held = [share.takeAtOnce({ address: 'a' }), share.takeAtOnce({ address: 'b' })];
  const cheap = Array.from({ length: 12 }, (_, i) =>
    share.take({ address: `caller${i % 3}` }).then((give) => {
      ran.push(loops);
      give();
    }),
  );
  for (const give of held) give();
  await Promise.all(cheap);
  isCounting = false;
  // However many wait, no more run in one turn of the loop than the room holds.
  const most = Math.max(...ran.map((loop) => ran.filter((other) => other === loop).length));
  assert.ok(most <= 2, `${most} turns handed on in one turn of the loop`);
});

test('a request whose client went away before its turn does no work and holds no turn; one that runs holds it to its end', async () => {
  const searches = new FairShare({ turns: 1 }, SEARCH_SHARE);
  const search = (at) => {
    const request = { ip: `127.0.0.${at}` };
    runsAsSearch(request);
    return request;
  };
  const answer = (closed) =>
    Object.assign(new EventEmitter(), { closed, end: () => {}, set: () => {}, status: () => ({ json: () => {} }) });
  const ran = [];
  const takes = (at, response) => inSearchTurn(searches, search(at), response, () => ran.push(at));

  await takes(2, answer(true)); // gone before its turn was taken at once
  const holder = answer(false);
  await takes(3, holder); // takes the only turn, for as long as its work runs
  await takes(4, answer(true)); // gone before it began to wait
  // Its client goes while its work runs on: the turn is still held, and the next search waits for it.
  holder.closed = true;
  holder.emit('close');
  const next = takes(5, answer(false));
  assert.deepEqual([ran, await settled(next)], [[3], 'waiting']);
  holder.end();
  await next;
  assert.deepEqual(ran, [3, 5], 'the turn free again once the work ended, and no work for a client gone');
});

test('a session seen again stays known however many others are read since it was first', () => {
  const owners = new SessionOwners(2);
  owners.learn('r:ann', 'ann');
  owners.learn('r:bob', 'bob');
  owners.learn('r:ann', 'ann'); // Ann plays on
  owners.learn('r:cy', 'cy');
  assert.deepEqual(
    ['r:ann', 'r:bob', 'r:cy', 'r:nobody', undefined].map((token) => owners.ownerOf(token)),
    ['ann', undefined, 'cy', undefined, undefined],
  );
});
