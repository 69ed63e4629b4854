// What one caller may hold of a process at once. A request keeps one of the process's database connections busy while
// it runs, and a request that waits for one queues behind every other: so however cheap each query is, one caller with
// many requests at once would make the others wait. Each request, each request inside a batch, and each call of a
// cloud function (with the triggers and cloud code it runs) takes a turn here before it runs: no more of them run at
// once than the process has connections for, no more of one player's than a small share, nor of one address's; and a
// free turn goes to the caller who holds the fewest, so that what is past one caller's share waits in its own queue,
// never in another's. A request that would wait longer than a moment, or past a long queue, is refused with 429.

import { address } from './limits.mjs';

/**
 * The shares: how many requests of one player and of one address run at once, how long a request waits for its turn
 * and how many of one caller wait at most (a batch of the game's waits whole).
 */
export const FAIR_SHARE = { player: 2, address: 4, waitMs: 3_000, waiting: 64 };
/** Seconds after which a caller refused its turn may try again. */
const RETRY_AFTER = 1;

// Parse's code for a request that failed for now, which the limits' refusals carry too.
const CONNECTION_FAILED = 100;
const TOO_MANY = 'Too many requests at once. Try again in a moment.';
const tooMany = () =>
  Object.assign(globalThis.Parse ? new Parse.Error(CONNECTION_FAILED, TOO_MANY) : new Error(TOO_MANY), {
    code: CONNECTION_FAILED,
    status: 429,
    headers: { 'Retry-After': String(RETRY_AFTER) },
  });

/** The keys that a request counts under: its player's, when it has a session, and its address's. */
export function callerOf({ auth, ip }) {
  if (auth?.isMaster || auth?.isMaintenance) return undefined;
  const player = auth?.user?.id;
  return { player: player && `player ${player}`, address: `address ${address({ ip })}` };
}

/** The turns of one process: `turns` at once in all, and the shares of FAIR_SHARE, the address's unless lifted. */
export class FairShare {
  #turns;
  #shares;
  #running = 0;
  #held = new Map();
  // The callers that wait, each with its own queue, in the order in which each last had a turn.
  #queues = new Map();

  constructor(turns, { liftsAddresses = false, ...shares } = {}) {
    this.#turns = turns;
    this.#shares = { ...FAIR_SHARE, ...(liftsAddresses ? { address: Infinity } : {}), ...shares };
  }

  /** Resolves, once it is the caller's turn, to the function that gives it back; rejects with a 429 past its wait. */
  take(caller) {
    if (!caller) return Promise.resolve(() => {});
    const queueKey = caller.player ?? caller.address;
    const queue = this.#queues.get(queueKey) ?? [];
    if (queue.length >= this.#shares.waiting) return Promise.reject(tooMany());
    return new Promise((resolve, reject) => {
      const waiter = { caller, resolve, reject };
      waiter.timer = setTimeout(() => {
        queue.splice(queue.indexOf(waiter), 1);
        if (queue.length === 0) this.#queues.delete(queueKey);
        reject(tooMany());
      }, this.#shares.waitMs);
      queue.push(waiter);
      this.#queues.set(queueKey, queue);
      this.#admit();
    });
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

  #mayRun({ player, address }) {
    return this.#count(player) < this.#shares.player && this.#count(address) < this.#shares.address;
  }

  // The waiting caller who holds the fewest turns and may take one; of several, the one who waited longest for it.
  #next() {
    let chosen;
    for (const [key, queue] of this.#queues) {
      const { caller } = queue[0];
      if (!this.#mayRun(caller)) continue;
      const held = this.#count(caller.player ?? caller.address);
      if (!chosen || held < chosen.held) chosen = { key, queue, held };
    }
    return chosen;
  }

  #admit() {
    while (this.#running < this.#turns) {
      const chosen = this.#next();
      if (!chosen) return;
      const waiter = chosen.queue.shift();
      this.#queues.delete(chosen.key);
      if (chosen.queue.length > 0) this.#queues.set(chosen.key, chosen.queue);
      clearTimeout(waiter.timer);
      this.#start(waiter);
    }
  }

  #start({ caller, resolve }) {
    this.#running++;
    this.#move(caller.player, 1);
    this.#move(caller.address, 1);
    let isGiven = false;
    resolve(() => {
      if (isGiven) return;
      isGiven = true;
      this.#running--;
      this.#move(caller.player, -1);
      this.#move(caller.address, -1);
      this.#admit();
    });
  }
}

const TURN = Symbol('turn');

/**
 * Takes the turn of a request, after Parse Server has read its session, and gives it back once the answer is sent;
 * resolves to the function that gives it back sooner, or to nothing once it has answered the request 429. A batch
 * holds its turn only while it is checked: then each of its requests takes one of its own (`takeBatchedTurns`).
 */
export async function takeTurn(share, request, response, isBatch) {
  const caller = callerOf(request);
  let give;
  try {
    give = await share.take(caller);
  } catch (error) {
    response.set(error.headers);
    response.status(error.status).json({ code: error.code, error: error.message });
    return undefined;
  }
  response.once('close', give);
  if (isBatch && caller && request.config) request.config[TURN] = { share, caller };
  return give;
}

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
    if (!turn) return route.call(this, method, path, request);
    const give = await turn.share.take(turn.caller);
    try {
      return await route.call(this, method, path, request);
    } finally {
      give();
    }
  };
  PromiseRouter.prototype.tryRouteRequest[TURN] = true;
}
