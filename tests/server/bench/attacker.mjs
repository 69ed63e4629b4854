// The attacks of the attack benchmark, each run in a thread of its own, so that its work does not slow the
// bystander's clock. `workerData` names the attack and holds the server's port and keys, the address the attack comes
// from and the bystander's name. An attack goes on until its thread is ended.

import { Agent, request } from 'node:http';
import { setTimeout as sleep } from 'node:timers/promises';
import { isMainThread, workerData } from 'node:worker_threads';
import { randomUUID } from 'node:crypto';
import { BODY_LIMITS } from '../../../server/host/jsonBody.mjs';
import { QUERY_LISTS } from '../../../server/host/queryForm.mjs';
import { PATTERN_BOUNDS } from '../../../server/host/queryPattern.mjs';
import { MAX_BATCH_LENGTH } from '../../../server/host/requestGuard.mjs';
import { openConnection, requestHead, trickle } from '../support/rawHttp.mjs';
import { heaviestOwnSave } from '../support/heavyRecord.mjs';
import { BACKTRACKED_TEXT, queryRequest, slowQueryForms } from '../support/slowQueries.mjs';

const range = (count) => Array.from({ length: count }, (_, i) => i);
const listOf = (count, item) => `[${Array(count).fill(item).join(',')}]`;
const batchOf = (count) =>
  JSON.stringify({
    requests: range(count).map(() => ({ method: 'POST', path: '/parse/functions/serverdate', body: {} })),
  });

// Reads of the game's tables, each of which a guest may send, without a session.
const queriesBatch = JSON.stringify({
  requests: range(MAX_BATCH_LENGTH).map(() => ({ method: 'GET', path: '/parse/classes/GameData', body: {} })),
});

/** Sends a request and resolves to its answer's text, or to nothing where it failed. */
function sender({ port, appId, clientKey, from }, session) {
  const agent = new Agent({ keepAlive: true, maxSockets: Infinity, localAddress: from });
  const headers = {
    'X-Parse-Application-Id': appId,
    'X-Parse-Client-Key': clientKey,
    'Content-Type': 'application/json',
    ...(session && { 'X-Parse-Session-Token': session }),
  };
  return (path, body, method = 'POST') =>
    new Promise((resolve) => {
      const sent = request({ host: '127.0.0.1', port, path: `/parse/${path}`, method, agent, headers }, (answer) => {
        let text = '';
        answer
          .on('data', (chunk) => (text += chunk))
          .on('end', () => resolve(text))
          .on('error', () => resolve());
      });
      sent.on('error', () => resolve());
      sent.end(body);
    });
}

/** Sends the same request over and over on each of `count` connections, and reads every answer whole. */
async function inLoops(count, path, body, target) {
  const send = sender(target);
  await Promise.all(
    range(count).map(async () => {
      for (;;) await send(path, body);
    }),
  );
}

// A guest of the attacker's own, whose record holds a text that a pattern would backtrack on.
async function newGuest(target) {
  const send = sender(target);
  const { result } = JSON.parse(await send('functions/createAnonymous', JSON.stringify({ guid: randomUUID() })));
  const { sessionToken } = JSON.parse(result);
  const asGuest = sender(target, sessionToken);
  const { objectId } = JSON.parse(await asGuest('users/me', undefined, 'GET'));
  await asGuest(`users/${objectId}`, JSON.stringify({ DataDict: { k: BACKTRACKED_TEXT } }), 'PUT');
  return { id: objectId, sessionToken };
}

// Each of `guests` asks every slow form over and over, `each` at once, and a batch of fifty of one of them.
async function slowQueries(guests, each, target) {
  const made = [];
  for (const _ of range(guests)) made.push(await newGuest(target));
  await Promise.all(
    made.flatMap(({ id, sessionToken }) => {
      const forms = slowQueryForms(id, { values: QUERY_LISTS.values, pattern: PATTERN_BOUNDS.length });
      const bodies = forms.map(([className, where]) => queryRequest(className, where));
      const [[className, where]] = forms;
      bodies.push({
        path: 'batch',
        body: {
          requests: range(MAX_BATCH_LENGTH).map(() => ({ method: 'GET', path: '/parse/users', body: { where } })),
        },
      });
      const send = sender(target, sessionToken);
      return range(each).map(async (start) => {
        for (let n = start; ; n++) {
          const { path, body } = bodies[n % bodies.length];
          await send(path, JSON.stringify(body));
        }
      });
    }),
  );
}

/** How many guilds the searches read, as a crowded world holds, and the addresses that the searchers come from. */
export const SEARCHED = { guilds: 100_000, addresses: 10 };

/**
 * Fills the guilds that the searches read, `Guild0` and onwards, each with a leader, as living guilds are; resolves to
 * the id of one of them.
 */
export async function addSearchedGuilds(db) {
  const ROWS_PER_STATEMENT = 5_000;
  for (let first = 0; first < SEARCHED.guilds; first += ROWS_PER_STATEMENT) {
    const rows = range(ROWS_PER_STATEMENT).map((i) => ({
      GuildName: `Guild${first + i}`,
      GuildDesc: '',
      LeaderId: `L${first + i}`,
      IsFull: false,
    }));
    await db.insertAll('Guild', rows);
  }
  await db.query('VACUUM ANALYZE "Guild"');
  return (await db.first('Guild', { GuildName: 'Guild0' })).objectId;
}

// The costliest queries of the guilds that the checks take: the game's search by two letters that no name holds, and
// a pattern narrowed by letters that every name holds. Either reads every guild.
const COSTLIEST_SEARCHES = [
  { LeaderId: { $ne: '' }, GuildName: { $regex: 'zq', $options: 'i' } },
  { LeaderId: { $ne: '' }, GuildName: { $regex: 'uild[0-9]*q', $options: 'i' } },
].map((where) => JSON.stringify({ _method: 'GET', where, limit: 100 }));

// A guest at each of ten addresses, each of whom sends the costliest searches over and over, `each` at once.
async function searchesFromTen(each, target) {
  const addresses = range(SEARCHED.addresses).map((i) => `127.0.0.${2 + i}`);
  await Promise.all(
    addresses.map(async (from) => {
      const { sessionToken } = await newGuest({ ...target, from });
      const send = sender({ ...target, from }, sessionToken);
      await Promise.all(
        range(each).map(async (start) => {
          for (let n = start; ; n++) await send('classes/Guild', COSTLIEST_SEARCHES[n % COSTLIEST_SEARCHES.length]);
        }),
      );
    }),
  );
}

/** The heavy records that a lookup names, each holding a dictionary at its bound, and the guilds whose chat is read. */
export const HEAVY = { players: 200, dataBytes: 64 * 1024, chatGuilds: 200, linesEach: 1_000 };

/**
 * Fills the players whose records weigh the most that a player may save, as guests of an attacker's own would, and
 * the chat of guilds that no guest belongs to, as busy guilds hold it over a month; resolves to the players' ids and
 * the guilds' ids.
 */
export async function addHeavyRows(db) {
  const filler = 'x'.repeat(HEAVY.dataBytes / 2 - 64);
  const players = range(HEAVY.players).map((i) => ({
    username: `heavy-${i}-${randomUUID()}`,
    PlayerName: `Heavy${i}`,
    DataDict: { a: filler, b: filler },
  }));
  await db.insertAll('_User', players);
  const playerIds = (await db.all('_User', {})).filter(({ PlayerName }) => PlayerName?.startsWith('Heavy'));
  const guildIds = range(HEAVY.chatGuilds).map((i) => `chatguild${i}`);
  for (const GuildId of guildIds) {
    const lines = range(HEAVY.linesEach).map((i) => ({
      GuildId,
      UserId: `member-${GuildId}`,
      PlayerName: 'Member',
      Message: `Line ${i} of a busy guild's month`,
      _rperm: [`role:guild-${GuildId}`],
    }));
    await db.insertAll('GuildChat', lines);
  }
  await db.query('VACUUM ANALYZE "GuildChat"');
  return { heavyIds: playerIds.map(({ objectId }) => objectId), chatGuildIds: guildIds };
}

// Each of `addresses` sends `body` to `path` over and over without a session, `each` at once.
async function addressesInLoops(addresses, each, target, path, body) {
  await Promise.all(range(addresses).map((i) => inLoops(each, path, body, { ...target, from: addressOf(i) })));
}

// A guest at each of `addresses` sends `body` to `path` over and over, `each` at once, reading every answer whole.
async function guestsInLoops(addresses, each, target, path, body) {
  await Promise.all(
    range(addresses).map(async (i) => {
      const from = `127.0.0.${2 + i}`;
      const { sessionToken } = await newGuest({ ...target, from });
      const send = sender({ ...target, from }, sessionToken);
      await Promise.all(
        range(each).map(async () => {
          for (;;) await send(path, typeof body === 'function' ? body(target) : body);
        }),
      );
    }),
  );
}

// A lookup of the heavy players by their ids, as many as Parse Server would answer: every record whole.
const heavyLookup = ({ heavyIds }) =>
  JSON.stringify({ _method: 'GET', where: { objectId: { $in: heavyIds } }, limit: 1000 });
// The game's suggestions of friends, the 100 who played last, sent without the keys that the game names.
const suggestionsWithoutKeys = JSON.stringify({
  _method: 'GET',
  where: { objectId: { $ne: 'nobody' } },
  order: '-updatedAt',
  limit: 100,
});
// A stranger's query of the chat of guilds that it is in none of, newest first.
const strangersChat = ({ chatGuildIds }) =>
  JSON.stringify({ _method: 'GET', where: { GuildId: { $in: chatGuildIds } }, order: '-createdAt', limit: 100 });
// A guild search by letters that the database makes trigrams of but narrows no pattern by, behind bounded repeats.
const paddedSearch = JSON.stringify({
  _method: 'GET',
  where: { GuildName: { $regex: `${'.{0,16}'.repeat(10)}ɐɐɐ`, $options: 'i' } },
  limit: 20,
});

// Calls that never wait for the database, each answering a few kB: a batch of them is the thread's work alone.
const threadBoundBatch = JSON.stringify({
  requests: range(MAX_BATCH_LENGTH).map(() => ({
    method: 'POST',
    path: '/parse/functions/getGuildConstants',
    body: {},
  })),
});

// The `i`th of the attacker's loopback addresses, of as many as a test takes.
const addressOf = (i) => `127.0.${Math.floor((2 + i) / 250)}.${2 + ((2 + i) % 250)}`;

// A guest at each of `addresses`, each saving its own record over and over, `each` at once: at the bounds where no
// `record` is given.
async function ownSaves(addresses, each, target, record = heaviestOwnSave()) {
  const body = JSON.stringify(record);
  await Promise.all(
    range(addresses).map(async (i) => {
      const from = addressOf(i);
      const { id, sessionToken } = await newGuest({ ...target, from });
      const send = sender({ ...target, from }, sessionToken);
      await Promise.all(
        range(each).map(async () => {
          for (;;) await send(`users/${id}`, body, 'PUT');
        }),
      );
    }),
  );
}

// Saves that weigh just under a unit of a turn's weight, of the most values for it: card lines, or the small keys of
// one dictionary.
const CARD_LINES = { CardInventory: range(1990).map((i) => `12,9,2,1,4,${i},5,8;0:480,2:120;0:3`) };
const SMALL_KEYS = { DataDict: Object.fromEntries(range(1990).map((i) => [`k${i}`, i])) };

// A guest at each of `addresses`, each saving the record of the next one's over and over, `each` at once: each save
// is refused, once its session is read.
async function othersSaves(addresses, each, target) {
  const guests = [];
  for (const i of range(addresses)) guests.push({ ...(await newGuest({ ...target, from: addressOf(i) })), i });
  await Promise.all(
    guests.map(async ({ sessionToken, i }) => {
      const send = sender({ ...target, from: addressOf(i) }, sessionToken);
      const { id } = guests[(i + 1) % guests.length];
      await Promise.all(
        range(each).map(async () => {
          for (let n = 0; ; n++) await send(`users/${id}`, JSON.stringify({ Gold: n }), 'PUT');
        }),
      );
    }),
  );
}

// A guest at each of `addresses` reads a guild by its id over and over, `each` at once: the cheapest of queries.
async function cheapReads(addresses, each, target) {
  await Promise.all(
    range(addresses).map(async (i) => {
      const from = addressOf(i);
      const { sessionToken } = await newGuest({ ...target, from });
      const send = sender({ ...target, from }, sessionToken);
      await Promise.all(
        range(each).map(async () => {
          for (;;) await send(`classes/Guild/${target.guildId}`, undefined, 'GET');
        }),
      );
    }),
  );
}

// A guest at each of ten addresses sends the costliest searches, `each` at once, and goes away from each a moment
// after it is sent, while its statement runs on.
async function searchesGivenUp(each, target) {
  const addresses = range(SEARCHED.addresses).map((i) => `127.0.0.${2 + i}`);
  await Promise.all(
    addresses.map(async (from) => {
      const { sessionToken } = await newGuest({ ...target, from });
      const headers = {
        'X-Parse-Application-Id': target.appId,
        'X-Parse-Client-Key': target.clientKey,
        'X-Parse-Session-Token': sessionToken,
        'Content-Type': 'application/json',
      };
      await Promise.all(
        range(each).map(async (start) => {
          for (let n = start; ; n++) {
            const body = COSTLIEST_SEARCHES[n % COSTLIEST_SEARCHES.length];
            const sent = request({
              host: '127.0.0.1',
              port: target.port,
              path: '/parse/classes/Guild',
              method: 'POST',
              headers,
              localAddress: from,
              agent: false,
            });
            sent.on('error', () => {});
            sent.end(body);
            await sleep(GIVEN_UP_AFTER);
            sent.destroy();
          }
        }),
      );
    }),
  );
}
// Long enough for the search to be checked and sent to the database, and far shorter than its statement.
const GIVEN_UP_AFTER = 50;

// Each connection sends its request's head a byte a second, and another opens a second after the server closes it.
async function slowClients(count, { port, appId, clientKey, from }) {
  const head = requestHead({ path: 'functions/serverdate', length: 100, appId, clientKey });
  const holdOne = async () => {
    for (;;) {
      const socket = openConnection(port, from);
      trickle(socket, head, 1000);
      await socket.ended;
      await sleep(1000);
    }
  };
  for (const _ of range(count)) {
    holdOne();
    await sleep(0.1); // opened at ten a millisecond
  }
}

export const ATTACKS = {
  // As large as the old bound of bytes allowed, and as dense in values as JSON allows: about 700,000.
  '120 bodies of 2 MB of empty objects at once': (target) =>
    inLoops(120, 'functions/serverdate', listOf(699_000, '{}'), target),
  '120 bodies at the bounds of bytes and values at once': (target) =>
    inLoops(
      120,
      'functions/serverdate',
      `{"p":${listOf(BODY_LIMITS.values - 3, '{}')},"q":"${'x'.repeat(BODY_LIMITS.bytes - 3 * BODY_LIMITS.values)}"}`,
      target,
    ),
  '20,000 slow clients': (target) => slowClients(20_000, target),
  'one batch of 20,000 requests at a time': (target) => inLoops(1, 'batch', batchOf(20_000), target),
  'one batch of 1,000 requests at a time': (target) => inLoops(1, 'batch', batchOf(1_000), target),
  '8 batches of 20,000 requests at once': (target) => inLoops(8, 'batch', batchOf(20_000), target),
  '8 batches of 1,000 requests at once': (target) => inLoops(8, 'batch', batchOf(1_000), target),
  '8 batches of 50 reads at once, without a session': (target) => inLoops(8, 'batch', queriesBatch, target),
  // Not an attack of its own: what any flood of eight connections does, beside which the others may be read.
  '8 of the smallest requests at once, for comparison': (target) => inLoops(8, 'functions/serverdate', '{}', target),
  "one guest's slow queries, 30 at once": (target) => slowQueries(1, 30, target),
  "ten guests' slow queries, three each at once": (target) => slowQueries(10, 3, target),
  "ten addresses' costliest guild searches, three each at once": (target) => searchesFromTen(3, target),
  "one address's saves of its own record at the bounds, two at once": (target) => ownSaves(1, 2, target),
  "one address's saves of its own record at the bounds, one at a time": (target) => ownSaves(1, 1, target),
  "ten addresses' saves of their own records at the bounds, two each at once": (target) => ownSaves(10, 2, target),
  "ten addresses' saves of 1,990 card lines of their own records, two each at once": (target) =>
    ownSaves(10, 2, target, CARD_LINES),
  "20 addresses' saves of 1,990 card lines of their own records, two each at once": (target) =>
    ownSaves(20, 2, target, CARD_LINES),
  "ten addresses' saves of a dictionary of 1,990 small keys of their own records, two each at once": (target) =>
    ownSaves(10, 2, target, SMALL_KEYS),
  "40 addresses' saves of another player's record, two each at once": (target) => othersSaves(40, 2, target),
  "40 addresses' small saves of their own records, two each at once": (target) => ownSaves(40, 2, target, { Gold: 1 }),
  "40 addresses' reads of a guild by its id, two each at once": (target) => cheapReads(40, 2, target),
  "ten addresses' costliest guild searches, three each at once, each given up once sent": (target) =>
    searchesGivenUp(3, target),
  "one address's lookups of 200 heavy players by their ids, two at once": (target) =>
    guestsInLoops(1, 2, target, 'users', heavyLookup),
  "ten addresses' lookups of 200 heavy players by their ids, two each at once": (target) =>
    guestsInLoops(10, 2, target, 'users', heavyLookup),
  "ten addresses' suggestions of friends without keys, two each at once": (target) =>
    guestsInLoops(10, 2, target, 'users', suggestionsWithoutKeys),
  "ten addresses' queries of 200 strangers' guild chats, newest first, two each at once": (target) =>
    guestsInLoops(10, 2, target, 'classes/GuildChat', strangersChat),
  "ten addresses' guild searches padded before letters that narrow nothing, two each at once": (target) =>
    guestsInLoops(10, 2, target, 'classes/Guild', paddedSearch),
  "40 addresses' batches of 50 calls that never wait for the database, two each at once": (target) =>
    guestsInLoops(40, 2, target, 'batch', threadBoundBatch),
  "40 addresses' batches of 50 reads of the game's tables, two each at once, without a session": (target) =>
    addressesInLoops(40, 2, target, 'batch', queriesBatch),
  "8 logins at once with a wrong password, for the bystander's name": (target) =>
    inLoops(8, 'login', JSON.stringify({ username: target.username, password: 'wrong' }), target),
};

if (!isMainThread) await ATTACKS[workerData.attack](workerData);
