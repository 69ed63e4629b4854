// What one caller may hold of a process at once. A request keeps the process and one of its database connections busy
// while it runs, and a request that waits for one queues behind every other: so however cheap each request is, one
// caller with many at once would make the others wait. So each request takes a turn once its body is read, by its
// address, and another once its session is read, by its player; and so does each request inside a batch, and each
// call of a cloud function, with the triggers and cloud code it runs. No more of one address's run at once than a
// small share, nor of one player's, counted in what the requests weigh: what is past one caller's share waits in its
// own queue, never in another's, and a request that would wait longer than a moment, or past a long queue, is refused
// with 429. The process's room bounds what runs at once in all, so that many callers' floods wait in their queues
// rather than in the database pool's, and gives a free turn to the waiting caller who holds the least: so does the
// share of the searches that may read their class whole, which each take a turn of it as well (SEARCH_SHARE). A turn
// lasts as long as the work it was taken for, however early the client goes.

import { CONNECTION_FAILED, RETRY_AFTER } from '../database/busy.mjs';
import { bodyWeight } from './bodyBudget.mjs';
import { measureJson, measuredBodyOf } from './jsonBody.mjs';
import { address } from './limits.mjs';
import { routeEntry } from './routeTable.mjs';
import { DESCRIBED_BEFORE_SESSION, routeOf } from './routes.mjs';

/**
 * The shares: how many requests of one player and of one address run at once, how long a request waits for its turn
 * (as long as it waited for a connection, before the turns took that queue's place: a loaded process serves its queue
 * within seconds) and how many of one caller wait at most (a batch of the game's waits whole). A turn weighs what its
 * request carries, in units of the game's largest request (a veteran's whole record, about 32 kB with 1,600 values,
 * weighs 102 kB by the weight of its body: one unit), so that a share counts what its requests cost the process to
 * read, check and store, not how many they are; a request heavier than its caller's share runs alone of its caller.
 */
export const FAIR_SHARE = { player: 2, address: 2, waitMs: 5_000, waiting: 64, unit: 128 * 1024 };

/**
 * The work of the process's one thread that the requests under way hold at most, in what their bodies weigh: the
 * process reads, checks and stores each value of a body on that thread (a save of 1,990 values keeps it busy some
 * 50 ms, whether they are card lines of 75 kB or the small keys of one dictionary, 24 kB), so what runs at once costs
 * what its bodies weigh together, however few turns they take. Two and a half of the game's largest requests: a
 * player's typical save (30 kB) runs beside two saves that each weigh just under a unit, and waits behind the work of
 * some 130 ms at most, however many callers send them.
 */
export const THREAD_ROOM = 320 * 1024;

/**
 * What the answers of one batch weigh together at most, as a body weighs: four units. Its answer is made and held in
 * memory whole once its last request has run, outside every turn, so that batches of reads of the game's tables (118 kB
 * an answer, 5.9 MB a batch of 50) from forty addresses held some 470 MB at once, and the bystander's saves waited for
 * the collector's pauses (p99 548 ms). The game batches only saves and deletes, whose answers weigh some 100 bytes each. A
 * request whose answer would take its batch past the bound is refused (116), but the first, which is answered whole
 * whatever it weighs, as a request alone would be.
 */
export const BATCH_ANSWERS = { weight: 4 * FAIR_SHARE.unit };
const TOO_MUCH_ANSWERED = `The answers of a batch weigh ${BATCH_ANSWERS.weight / 1024} kB at most: send this request alone, or in a smaller batch.`;
const OBJECT_TOO_LARGE = 116;

/**
 * What all callers together hold of a process at once, whose pool for Parse Server holds `parseServer` connections: as
 * many requests as the pool has connections, so that the others wait in their callers' own queues rather than all in
 * the pool's; of them, half are kept for the players' requests of their own records (a route's `ownRecord`), which so
 * keep a place however many of others' requests run; the work of THREAD_ROOM, of which half too is kept for those;
 * and one request heavier than a unit, so that heavy requests, from however many callers, run one at a time beside
 * everyone else's. A search runs within the searches' share instead (SEARCH_SHARE).
 */
export const processRoom = ({ parseServer }) => ({
  turns: parseServer,
  reserve: Math.ceil(parseServer / 2),
  heavy: 1,
  work: THREAD_ROOM,
});

const TOO_MANY = 'Too many requests at once. Try again in a moment.';
const tooMany = () =>
  Object.assign(globalThis.Parse ? new Parse.Error(CONNECTION_FAILED, TOO_MANY) : new Error(TOO_MANY), {
    code: CONNECTION_FAILED,
    status: 429,
    headers: { 'Retry-After': String(RETRY_AFTER) },
  });

const isOwnWork = ({ auth }) => Boolean(auth?.isMaster || auth?.isMaintenance);

/** The key of a request's player, once Parse Server has read its session: none for the master key or no session. */
function playerOf(request) {
  const id = request.auth?.user?.id;
  return isOwnWork(request) || !id ? undefined : { player: `player ${id}` };
}

// The turn of a caller who takes none: the master key, or cloud code's own work.
const NO_TURN = () => {};

// A request that waits for its turn, in its caller's queue and among all that wait, by the time at which its wait ends.
class Waiter {
  constructor(caller, key, until) {
    this.caller = caller;
    this.key = key;
    this.until = until;
    this.turn = new Promise((resolve, reject) => {
      this.resolve = resolve;
      this.reject = reject;
    });
    // Its neighbours among all that wait, the one that came before and the one after.
    this.before = undefined;
    this.after = undefined;
    this.isWaiting = true;
  }
}

/**
 * The turns of one process, within `room`: `turns` at once in all, of which callers who are not `reserved` take no
 * more than `turns - reserve`, and `heavy` of those that weigh more than a unit; `work` of the thread's, which each
 * turn holds by its caller's `work` (none by default), and of which callers who are not `reserved` take the same
 * share as of the turns; and for each caller (`{ player }` or `{ address }`, or both, with its `weight`, one unit by
 * default) the shares of FAIR_SHARE.
 */
export class FairShare {
  #room;
  #shares;
  #running = 0;
  #heavy = 0;
  #work = 0;
  #held = new Map();
  // The callers that wait, each with its own queue, in the order in which each last had a turn.
  #queues = new Map();
  // All that wait, from the one that came first: every wait is as long, so the first here is the first to end, and one
  // timer, set for it, ends them all in turn.
  #first;
  #last;
  #timer;
  // How many of them may take a place kept for the reserved.
  #reservedWaiting = 0;

  constructor({ turns, reserve = 0, heavy = Infinity, work = Infinity }, shares = {}) {
    this.#room = { turns, reserve, heavy, work };
    this.#shares = { ...FAIR_SHARE, ...shares };
  }

  /** Resolves, once it is the caller's turn, to the function that gives it back; rejects with a 429 past its wait. */
  take(caller) {
    const now = this.takeAtOnce(caller);
    if (now) return Promise.resolve(now);
    return this.wait(caller)?.turn ?? Promise.reject(tooMany());
  }

  /**
   * The function that gives the turn back, where the caller takes one without waiting; otherwise nothing, and `wait`
   * queues it. Each change of the turns admits every waiter who may run, so a caller with no queue of its own who may
   * run now is the one that the queue would admit at once.
   */
  takeAtOnce(caller) {
    if (!caller) return NO_TURN;
    const isFree = !this.#queues.has(caller.player ?? caller.address) && this.#mayRun(caller);
    return isFree ? this.#start(caller) : undefined;
  }

  /**
   * Queues a caller that `takeAtOnce` found no turn for: its `turn` resolves as `take` tells, and `leave(waiter)` gives
   * its wait up, which then rejects with a 429. Nothing where its caller's queue is full already.
   */
  wait(caller) {
    const key = caller.player ?? caller.address;
    const queue = this.#queues.get(key);
    if (queue?.length >= this.#shares.waiting) return undefined;
    const waiter = new Waiter(caller, key, Date.now() + this.#shares.waitMs);
    if (queue) queue.push(waiter);
    else this.#queues.set(key, [waiter]);
    this.#line(waiter);
    if (caller.reserved) this.#reservedWaiting += 1;
    // Nothing else changed: whoever waits could not run before, and this one cannot either.
    return waiter;
  }

  /** Gives up the wait of a waiter who has not had its turn yet: it leaves its queue, refused with a 429. */
  leave(waiter) {
    if (!waiter.isWaiting) return;
    const queue = this.#queues.get(waiter.key);
    queue.splice(queue.indexOf(waiter), 1);
    if (queue.length === 0) this.#queues.delete(waiter.key);
    this.#unline(waiter);
    waiter.reject(tooMany());
  }

  // Puts a waiter last among all that wait, and has the timer end the first wait when it is due.
  #line(waiter) {
    waiter.before = this.#last;
    if (this.#last) this.#last.after = waiter;
    else this.#first = waiter;
    this.#last = waiter;
    this.#timer ??= setTimeout(() => this.#endWaits(), this.#shares.waitMs);
  }

  #unline(waiter) {
    waiter.isWaiting = false;
    if (waiter.caller.reserved) this.#reservedWaiting -= 1;
    if (waiter.before) waiter.before.after = waiter.after;
    else this.#first = waiter.after;
    if (waiter.after) waiter.after.before = waiter.before;
    else this.#last = waiter.before;
    if (this.#first) return;
    clearTimeout(this.#timer);
    this.#timer = undefined;
  }

  // Refuses every waiter whose wait is over, and sets the timer again for the first that is not.
  #endWaits() {
    this.#timer = undefined;
    const now = Date.now();
    while (this.#first && this.#first.until <= now) this.leave(this.#first);
    if (this.#first) this.#timer = setTimeout(() => this.#endWaits(), this.#first.until - now);
  }

  #count(key) {
    return (key && this.#held.get(key)) || 0;
  }

  #move(key, by) {
    if (!key) return;
    const count = this.#count(key) + by;
    if (count === 0) this.#held.delete(key);
    else this.#held.set(key, count);
  }

  // A caller's share takes a turn that fits in what is left of it, or any turn where it holds none.
  #fitsShare(key, share, weight) {
    const held = this.#count(key);
    return held === 0 || held + weight <= share;
  }

  #mayRun({ player, address, weight = 1, work = 0, reserved = false }) {
    const { turns, reserve, heavy } = this.#room;
    const isRoom = this.#running < turns - (reserved ? 0 : reserve);
    const isLight = weight <= 1 || this.#heavy < heavy;
    const { player: ofPlayer, address: ofAddress } = this.#shares;
    return (
      isRoom &&
      isLight &&
      this.#work + this.#heldWork(work, reserved) <= this.#workPart(reserved) &&
      this.#fitsShare(player, ofPlayer, weight) &&
      this.#fitsShare(address, ofAddress, weight)
    );
  }

  // The part of the thread's work that a caller may take: all of it where it is `reserved`.
  #workPart(reserved) {
    const { turns, reserve, work } = this.#room;
    return reserved || reserve === 0 ? work : (work * (turns - reserve)) / turns;
  }

  // The work that a turn holds: beyond half of its caller's part it counts as half, so that a turn of any weight runs
  // once the work under way is down to half.
  #heldWork(work, reserved) {
    return Math.min(work, this.#workPart(reserved) / 2);
  }

  // The waiting caller who holds the least and may take a turn; of several, the one who waited longest for it. None
  // while every turn that a waiter may take is taken.
  #next() {
    const { turns, reserve } = this.#room;
    const isRoom = this.#running < turns - (this.#reservedWaiting > 0 ? 0 : reserve);
    if (!isRoom) return undefined;
    let chosen;
    for (const [key, queue] of this.#queues) {
      const { caller } = queue[0];
      if (!this.#mayRun(caller)) continue;
      const held = this.#count(caller.player ?? caller.address);
      if (!chosen || held < chosen.held) chosen = { key, queue, held };
      // None holds less than nothing, and of those who hold as little the first here waited longest.
      if (held === 0) break;
    }
    return chosen;
  }

  // A turn is handed on through the loop, counted as taken at once: work that never waits for the database (a
  // batch of cheap calls) gives its turn back as soon as it has it, and a waiter resolved at once would then run in
  // the same turn of the loop, and the next after it, so that a few batches of such work from many callers would hold
  // the thread until all had run, and the bytes of every other request would wait for them. So no more run in one
  // turn of the loop than the room holds.
  #admit() {
    for (let chosen = this.#next(); chosen; chosen = this.#next()) {
      const waiter = chosen.queue.shift();
      this.#queues.delete(chosen.key);
      if (chosen.queue.length > 0) this.#queues.set(chosen.key, chosen.queue);
      this.#unline(waiter);
      const give = this.#start(waiter.caller);
      setImmediate(() => waiter.resolve(give));
    }
  }

  // Returns the function that gives the turn back.
  #start(caller) {
    const held = this.#heldWork(caller.work ?? 0, caller.reserved ?? false);
    this.#hold(caller, held, 1);
    let isGiven = false;
    return () => {
      if (isGiven) return;
      isGiven = true;
      this.#hold(caller, held, -1);
      this.#admit();
    };
  }

  // Counts a turn of `caller`, which holds `work` of the thread's, as taken (`by` 1) or given back (-1).
  #hold({ player, address, weight = 1 }, work, by) {
    this.#running += by;
    this.#work += by * work;
    if (weight > 1) this.#heavy += by;
    this.#move(player, by * weight);
    this.#move(address, by * weight);
  }
}

const TURN = Symbol('turn');
// What the turns keep of each request, by the request: beside it rather than on it, since a property added to a request
// of the HTTP server costs several times what a lookup here does. The turn that its address holds, where it takes one;
// and the function that gives back its turn of the process's room.
const addressTurnsHeld = new WeakMap();
const roomTurns = new WeakMap();
// The requests, and the requests inside a batch by their bodies, that the checks found may read their class whole.
const SEARCHES = new WeakSet();

/** Has a request (or a request inside a batch, by its body) take a turn of the searches' share too, as it runs. */
export const runsAsSearch = (request) => SEARCHES.add(request);

// A search's caller: its player, and its address, which counts a search even where the address has no share of
// requests of its own.
const searcherOf = (request) => ({ ...playerOf(request), address: `address ${address(request)}` });

// Without shares of an address, a request's caller of the process's room: its player, or the request itself without a
// session, since an address stands for no caller then.
let requestsWithoutSession = 0;
const callerWithoutShare = (player) => player ?? { address: `request ${(requestsWithoutSession += 1)}` };

// What a request costs, by its body as measured: its weight in units, one for a request without a body, and the work
// of the thread that it holds (THREAD_ROOM), none for a request without a body.
function costOf(measured) {
  if (!measured) return NO_BODY;
  const work = bodyWeight(measured);
  return { weight: Math.max(1, Math.ceil(work / FAIR_SHARE.unit)), work };
}
const NO_BODY = Object.freeze({ weight: 1, work: 0 });

// What a request inside a batch costs, by its body as the batch's body held it.
function batchedCost(body) {
  if (body === undefined) return costOf(undefined);
  const text = Buffer.from(JSON.stringify(body));
  return costOf({ bytes: text.length, values: measureJson(text).values });
}

// A request's caller of the process's room, by its player where its session is read, or else its address. A save of
// the caller's own record, by a route that names `ownRecord`, keeps a place.
const roomCallerOf = ({ player, address: at }, { weight, work }, route) => ({
  player,
  address: at,
  weight,
  work,
  reserved: Boolean(routeEntry(route).ownRecord && route.isOwnRecord),
});

/**
 * Whose record each session is, as its reads told, of the sessions read last: a session is one player's for its
 * life, so before a request's session is read again its player is known, and a save of another's record takes no place
 * kept for one's own. A session not yet read is nobody's: its first save waits as others' requests do.
 */
export const SESSION_OWNERS = { kept: 50_000 };

/**
 * The players of the `kept` sessions read last, each known by a hash of its token alone: a token is a
 * password, which the process keeps nowhere in the clear.
 */
export class SessionOwners {
  #owners = new Map();
  #kept;

  constructor(kept = SESSION_OWNERS.kept) {
    this.#kept = kept;
  }

  // A session seen again becomes the newest, so that the sessions forgotten first are those that nobody plays with.
  // `key` is the token's hash, where the request has it already.
  learn(token, id, key = tokenHash(token)) {
    this.#owners.delete(key);
    this.#owners.set(key, id);
    if (this.#owners.size > this.#kept) this.#owners.delete(this.#owners.keys().next().value);
  }

  ownerOf(token, key = typeof token === 'string' ? tokenHash(token) : undefined) {
    return key === undefined ? undefined : this.#owners.get(key);
  }
}

/**
 * A token's key among the owners: 53 bits of two FNV-1a hashes of its characters, worked out in one pass on the
 * request's own thread (a digest of the crypto library costs each request some 30 µs of it). A token holds 128 random
 * bits, so that a key stands for some 2^75 tokens and tells nothing of the one it was made of; and keys are learnt only
 * from sessions that Parse Server read, so that no caller finds an owner by a key without its token. Where two of the
 * sessions kept share a key (a chance of one in millions at 50,000), a request of one may take a place kept for the
 * other's record before its session is read; its checks and its save go by the session that the read finds.
 */
function tokenHash(token) {
  let low = 0x811c9dc5;
  let high = 0x050c5d1f;
  for (let at = 0; at < token.length; at++) {
    const code = token.charCodeAt(at);
    low = Math.imul(low ^ code, 0x01000193);
    high = Math.imul(high ^ code, 0x5bd1e995);
  }
  return (high >>> 11) * 2 ** 32 + (low >>> 0);
}
const sessionOwners = new SessionOwners();

const sessionOf = (request) => request.info?.sessionToken ?? request.headers?.['x-parse-session-token'];

// A request's session token and its hash, hashed once for both the turns that read it.
const hashedSessions = new WeakMap();
function hashedSessionOf(request) {
  const token = sessionOf(request);
  if (typeof token !== 'string') return undefined;
  const hashed = hashedSessions.get(request);
  if (hashed?.token === token) return hashed;
  const session = { token, hash: tokenHash(token) };
  hashedSessions.set(request, session);
  return session;
}

function learnOwner(request) {
  const id = request.auth?.user?.id;
  const session = id && hashedSessionOf(request);
  if (session) sessionOwners.learn(session.token, id, session.hash);
}

// What a request asks, before its session is read, with its player as its session's last read told. Where the session
// proves to be that player's, it is the request's descriptor too, which is then not worked out again (routes.mjs).
function describedBeforeSession(request, describe) {
  const session = hashedSessionOf(request);
  const id = session && sessionOwners.ownerOf(session.token, session.hash);
  const { method, path } = request;
  const route = describe({ method, path, auth: id && { user: { id } } });
  request[DESCRIBED_BEFORE_SESSION] = { method, path, player: id, route };
  return route;
}

async function inTurn(share, caller, work) {
  const give = await share.take(caller);
  try {
    return await work();
  } finally {
    give();
  }
}

// The work that a request's turns are held for, by its response.
const works = new WeakMap();

/**
 * The work of a request, which ends once its answer is written, or once the request is dropped before it reaches the
 * work (`dropWork`), its client having gone. A client that goes away while the work runs ends nothing: the checks, the
 * statements, the function go on to their end, and so do the turns they were taken for.
 */
class Work {
  isOver = false;
  // What gives back the turns held for it.
  gives = [];

  constructor(response) {
    this.endResponse = response.end;
    response.end = endingWork;
  }

  end() {
    if (this.isOver) return;
    this.isOver = true;
    for (const give of this.gives) give();
    this.gives.length = 0;
  }
}

// A response's `end`, which ends its work first.
function endingWork() {
  const work = works.get(this);
  work.end();
  return work.endResponse.apply(this, arguments);
}

function workOf(response) {
  let work = works.get(response);
  if (work === undefined) works.set(response, (work = new Work(response)));
  return work;
}

// Calls `give` once the request's work ends.
function untilWorkEnds(response, give) {
  const work = workOf(response);
  if (work.isOver) give();
  else work.gives.push(give);
}

// A request whose client has gone before its work was handed on does none: its turns are given back at once.
const dropWork = (response) => workOf(response).end();

/** Calls `next`, the request's work, unless its client has gone already, when it does none. */
export function handOn(response, next) {
  if (response.closed) return dropWork(response);
  next();
}

/**
 * The caller's turn, given back once its work ends; or nothing, once the request is answered 429 or its connection
 * closed before its turn came, when nobody waits for its answer and it does no work. A turn free at once is the
 * function itself; one waited for, a promise of it.
 */
function turnOf(share, caller, response) {
  const now = share.takeAtOnce(caller);
  if (!now) return waitedTurnOf(share, caller, response);
  if (now !== NO_TURN) untilWorkEnds(response, now);
  return response.closed ? dropWork(response) : now;
}

async function waitedTurnOf(share, caller, response) {
  if (response.closed) return dropWork(response);
  const waiter = share.wait(caller);
  if (!waiter) return refuse(response, tooMany());
  const giveUp = () => share.leave(waiter);
  response.on('close', giveUp);
  try {
    const give = await waiter.turn;
    untilWorkEnds(response, give);
    // Closed as its turn came: nobody waits for its answer.
    return response.closed ? dropWork(response) : give;
  } catch (error) {
    return response.closed ? dropWork(response) : refuse(response, error);
  } finally {
    response.off('close', giveUp);
  }
}

// Answers a request that waited past its share: nothing then holds a turn for it.
function refuse(response, error) {
  response.set(error.headers);
  response.status(error.status).json({ code: error.code, error: error.message });
  return undefined;
}

/**
 * Middleware that takes the turns of the request's address, before Parse Server reads its session: of its share, and
 * of the process's room, so that the session's read, too, waits in its caller's queue, not in the pool's behind
 * everyone's. Whose record a route that names `ownRecord` saves, the session's last read tells (SESSION_OWNERS).
 * `describe` tells what a request asks.
 */
export function addressTurns(shares, describe) {
  return (request, response, next) => {
    const cost = costOf(measuredBodyOf(request));
    const caller = { address: `address ${address(request)}`, weight: cost.weight };
    return whenTaken(turnOf(shares.requests, caller, response), (give) => {
      if (!give) return undefined;
      const room = roomCallerOf(caller, cost, describedBeforeSession(request, describe));
      return whenTaken(turnOf(shares.process, room, response), (giveRoom) => {
        if (!giveRoom) return;
        addressTurnsHeld.set(request, { ...caller, give: () => (giveRoom(), give()) });
        roomTurns.set(request, giveRoom);
        next();
      });
    });
  };
}

/**
 * Calls `then` with a turn that `turnOf` found: at once where it was free, and where it was waited for once it comes.
 * So the request of a caller who holds nothing goes on at once, as though it took no turns.
 */
export const whenTaken = (turn, then) => (turn instanceof Promise ? turn.then(then) : then(turn));

/**
 * Takes the turn of the request's player, once Parse Server has read its session, from the share of `shares.requests`
 * that its address took its turn of; and where its address took none, having no share of its own, its turn of the
 * process's room (`shares.process`) then, so that one player's requests past their share wait in their queue without
 * holding the room. Gives the function that gives them back, or a promise of it where it waits (`whenTaken`), or
 * nothing once it has answered the request 429. A batch holds its turns only while it is checked, those of its address too: then each of its requests takes one
 * of its address's and one of its player's, in the order of a single request's (`batchedTurns`), so that one caller's
 * batches run no more at once than its single requests, and two of them never wait for each other's turns; and one of
 * the process's room, and each of its searches a turn of `shares.searches`. `describe` tells what a request asks.
 */
export function takeTurn(shares, request, response, { isBatch, describe }) {
  learnOwner(request);
  const player = playerOf(request);
  const cost = costOf(measuredBodyOf(request));
  return whenTaken(turnOf(shares.requests, player && { ...player, weight: cost.weight }, response), (give) => {
    if (!give) return undefined;
    const addressTurn = addressTurnsHeld.get(request);
    const room =
      addressTurn || isOwnWork(request)
        ? undefined
        : roomCallerOf(callerWithoutShare(player), cost, routeOf(request, describe));
    return whenTaken(turnOf(shares.process, room, response), (giveRoom) => {
      if (!giveRoom) return undefined;
      if (!roomTurns.has(request)) roomTurns.set(request, giveRoom);
      const gives = () => (give(), giveRoom(), addressTurn?.give());
      if (!isBatch || isOwnWork(request) || !request.config) return gives;
      const caller = { ...player, ...(addressTurn && { address: addressTurn.address }) };
      const takes = caller.player || caller.address ? caller : undefined;
      request.config[TURN] = { shares, caller: takes, searcher: searcherOf(request), describe, answered: 0 };
      return gives;
    });
  });
}

/**
 * Runs `next` once a request that the checks found may read its class whole has its turn of the searches' share, as
 * `takeTurn` takes one, or at once for any other request; the master key and cloud code's own work take none. A search
 * runs within the searches' share in place of the process's room: it gives back its turn of the room before it waits,
 * so that searches waiting for theirs hold no room from the others' requests.
 */
export function inSearchTurn(searches, request, response, next) {
  if (isOwnWork(request) || !SEARCHES.has(request)) return handOn(response, next);
  roomTurns.get(request)?.();
  const turn = turnOf(searches, searcherOf(request), response);
  if (turn instanceof Promise) return turn.then((give) => give && handOn(response, next));
  return turn && handOn(response, next);
}

/**
 * The turns of a request inside a batch, in the order in which a single request of its caller takes them: its
 * address's and the process's room before its session is read, then its player's; a search's last, in place of the
 * room. Each request waits for a turn only while it holds turns that come before it in that order, never one after, so
 * a request inside a batch never waits for a turn that a request waiting behind it holds: were it to wait for its
 * player's and its address's at once, a read of its caller that took its address's turn would wait behind it for its
 * player's, and each would wait for the other's turn until both were refused.
 */
function batchedTurns({ shares, caller, searcher }, cost, room, isSearch) {
  const of = (key) => [shares.requests, caller?.[key] && { [key]: caller[key], weight: cost.weight }];
  if (isSearch) return [of('address'), of('player'), [shares.searches, searcher]];
  const roomTurn = [shares.process, room];
  return caller?.address ? [of('address'), roomTurn, of('player')] : [of('player'), roomTurn];
}

// Runs `work` once it holds each of `turns` (each a share and its caller), taken one after the other in their order.
async function inTurns([first, ...rest], work) {
  if (!first) return work();
  const [share, caller] = first;
  return inTurn(share, caller, () => inTurns(rest, work));
}

// Runs a request inside a batch unless what its batch answers weighs its bound already, and keeps its answer where it
// fits in what is left, or where it is the first; otherwise refuses it, which the batch answers in its place.
async function withinAnswers(turn, routed) {
  if (turn.answered >= BATCH_ANSWERS.weight) throw tooMuchAnswered();
  const routedAnswer = await routed();
  const text = Buffer.from(JSON.stringify(routedAnswer?.response ?? null));
  const weight = bodyWeight({ bytes: text.length, values: measureJson(text).values });
  if (turn.answered > 0 && turn.answered + weight > BATCH_ANSWERS.weight) {
    turn.answered = BATCH_ANSWERS.weight;
    throw tooMuchAnswered();
  }
  turn.answered += weight;
  return routedAnswer;
}

const tooMuchAnswered = () => Object.assign(new Error(TOO_MUCH_ANSWERED), { code: OBJECT_TOO_LARGE });

/**
 * Has each request inside a batch take its turn, as Parse Server routes it. Cloud code's own requests, which Parse
 * Server routes the same way, belong to the request whose turn they run in and take none: their configuration is
 * their own, not the batch's.
 */
export function takeBatchedTurns(PromiseRouter) {
  const route = PromiseRouter.prototype.tryRouteRequest;
  if (route[TURN]) return;
  PromiseRouter.prototype.tryRouteRequest = async function (method, path, request) {
    const turn = request?.config?.[TURN];
    const routed = () => route.call(this, method, path, request);
    if (!turn) return routed();
    const cost = batchedCost(request.body);
    const room = roomCallerOf(turn.searcher, cost, turn.describe({ method, path, auth: request.auth }));
    return inTurns(batchedTurns(turn, cost, room, SEARCHES.has(request.body)), () => withinAnswers(turn, routed));
  };
  PromiseRouter.prototype.tryRouteRequest[TURN] = true;
}
