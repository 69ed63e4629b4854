// What one caller may ask in a while: against making accounts in bulk, guessing passwords and other secrets, reading
// out which accounts exist and sending mail to anyone. Each limit counts by a key (an address, a player, an address
// with the account it names, a mail's target) in the database, so that every server process counts together. Each is
// far above what the game itself asks (see docs/backend.md), and is declared where what it paces is: by the route in
// the table of routes (routeTable.mjs), by the class whose secret its queries look up (database/schema.mjs), or by the
// cloud function (cloud/policy.mjs).

import { isIPv6 } from 'node:net';
import { COUNTED_BY, declaredFunctions, functionPolicy } from '../cloud/policy.mjs';
import { retriedWhileBusy } from '../database/busy.mjs';
import { countAll, hashedKey, uncountAll } from '../database/rateCounts.mjs';
import { accountNamed } from '../database/records.mjs';
import { CLASSES } from '../database/schema.mjs';
import { functionCall, routeEntry, ROUTES } from './routeTable.mjs';
import { SPECIAL_CLASSES } from './routes.mjs';

const lowerCase = (value) => (typeof value === 'string' ? value.trim().toLowerCase() : undefined);

// Parse Server takes the credentials from the query when the body lacks them.
function credentials({ body, query }) {
  const payload = body ?? {};
  const fromQuery = (!payload.username && query?.username) || (!payload.email && query?.email);
  return fromQuery ? query : payload;
}

const IPV4_IN_IPV6 = /^::ffff:(\d+\.\d+\.\d+\.\d+)$/i;
// The groups that an IPv6 address spells out, with those that `::` stands for as zeros. A tail in IPv4's form is two.
function ipv6Groups(ip) {
  const [head, tail] = ip.split('%')[0].split('::');
  const [front, back] = [head, tail].map((part) => (part ? part.split(':') : []));
  const spelled = [...front, ...back].reduce((count, group) => count + (group.includes('.') ? 2 : 1), 0);
  return [...front, ...Array(Math.max(0, 8 - spelled)).fill('0'), ...back];
}

/**
 * The caller that the limits count: an IPv4 address as it is, and an IPv6 one by its first 64 bits, the least that one
 * household or one machine holds, and within which it may take any address it likes.
 */
export function address(request) {
  // Express works a request's address out anew at each reading, by the proxies that its app trusts: so it is kept for
  // the app that read it, and an app of other settings, Parse Server's, reads its own. It is kept beside the request
  // rather than on it: a property added to a request of the HTTP server costs several times what this lookup does.
  const { app } = request;
  const known = app === undefined ? undefined : knownCallers.get(request);
  if (known !== undefined && known.app === app) return known.caller;
  const { ip } = request;
  let caller = ip;
  if (typeof ip === 'string') {
    caller = callers.get(ip);
    if (caller === undefined) {
      if (callers.size >= CALLERS_KEPT) callers.clear();
      callers.set(ip, (caller = callerAt(ip)));
    }
  }
  if (app !== undefined) knownCallers.set(request, { app, caller });
  return caller;
}
const knownCallers = new WeakMap();

// Each request asks its caller several times, and most callers send many: so the callers of the addresses seen last are
// kept, as many as one process meets in a while.
const CALLERS_KEPT = 10_000;
const callers = new Map();

function callerAt(ip) {
  if (!isIPv6(ip)) return ip;
  const inIpv4 = IPV4_IN_IPV6.exec(ip);
  if (inIpv4) return inIpv4[1];
  const network = ipv6Groups(ip)
    .slice(0, 4)
    .map((group) => parseInt(group, 16).toString(16));
  return `${network.join(':')}::/64`;
}

const player = ({ auth }) => auth?.user?.id;
const addressWithoutSession = (request) => (player(request) ? undefined : address(request));

// The account that Parse Server would find by the name or address, in any case, or, for none, the spelling: so that
// guesses at one account count together however it is named, and guesses at a missing one as at any other.
async function accountFromAddress(request, db) {
  const { username, email } = credentials(request);
  const named = lowerCase(username || email);
  if (!named) return undefined;
  return `${address(request)} ${(await accountNamed(db, named)) ?? named}`;
}
const mailTarget = ({ body }) => lowerCase(body?.email);
const namesIdentity = ({ body }) => body?.username !== undefined || body?.email !== undefined;

const routesMarked = (mark) => Object.keys(ROUTES).filter((name) => ROUTES[name][mark]);

/** The keys of the routes of the table that the mark of `mark` names for the class: its queries. */
function routesOfClass(className, mark) {
  const router = SPECIAL_CLASSES[className];
  const names = routesMarked(mark).filter((name) => name.split('/')[1] === (router ?? 'classes'));
  return router ? names : names.map((name) => name.replace(':className', className));
}

// Whom a limit counts by, as its declaration names it.
const COUNTERS = { player, address, addressWithoutSession, accountFromAddress, mailTarget };
if (COUNTED_BY.some((per) => !COUNTERS[per])) throw new Error('A limit may count by what no counter here counts');
// Which requests a limit of a route counts, where it names them.
const CONDITIONS = { namesIdentity };
const counted = new WeakMap();

/** A limit as it is declared, with the function that gives its key, and that which tells the requests it counts. */
function countedLimit(limit) {
  if (!counted.has(limit)) {
    const applies = limit.applies && CONDITIONS[limit.applies];
    counted.set(limit, { ...limit, per: COUNTERS[limit.per], ...(applies && { applies }) });
  }
  return counted.get(limit);
}

/** `[route, limit]` of each limit that the table of routes declares, by the route's name. */
const TABLE_LIMITS = Object.entries(ROUTES).flatMap(([route, { limits = [] }]) =>
  limits.map((limit) => [route, limit]),
);
for (const [route, { name, per, applies }] of TABLE_LIMITS) {
  const what = `The limit ${name} of ${route}`;
  if (!COUNTERS[per]) throw new Error(`${what} counts by ${per}, which no counter here counts`);
  if (applies && !CONDITIONS[applies]) throw new Error(`${what} applies where ${applies}, which nothing here tells`);
}

const limitsOfRoute = (route) => (routeEntry(route).limits ?? []).map(countedLimit);

const limitsOfFunction = (name) => (functionPolicy(name)?.limits ?? []).map(countedLimit);

/** The limits of the guesses at each secret of a class, at the routes that query the class, with the secret named. */
const SECRET_LIMITS = Object.entries(CLASSES).flatMap(([className, { secrets = {} }]) =>
  Object.entries(secrets).flatMap(([secret, { limits = [] }]) =>
    limits.map((limit) => ({ ...countedLimit(limit), secret, className, routes: routesOfClass(className, 'query') })),
  ),
);

/** The limits that count a request: its route's, its class's secrets' and its function's. */
export function limitsOf({ route, body }) {
  if (!route) return [];
  const ofSecrets = SECRET_LIMITS.filter((limit) => limit.routes.includes(route.key));
  const limits = [...limitsOfRoute(route), ...ofSecrets, ...limitsOfFunction(route.functionName)];
  return limits.filter((limit) => limit.applies?.({ body }) ?? true);
}

// `[route, limit, secret]` of each limit of a cloud function registered, its route named by its key.
const functionLimits = () =>
  declaredFunctions().flatMap(([name, { limits = [], secret }]) =>
    limits.map((limit) => [functionCall(name), limit, secret]),
  );

/**
 * Every limit, those of the cloud functions registered included, each with the keys of the routes it counts (of the
 * table's routes, their names), and the secret whose guesses it paces, which a function declares for its limits.
 */
export function allLimits() {
  const byName = new Map();
  for (const [route, limit, secret] of [...TABLE_LIMITS, ...functionLimits()]) {
    const gathered = byName.get(limit.name) ?? { ...countedLimit(limit), secret, routes: [] };
    gathered.routes.push(route);
    byName.set(limit.name, gathered);
  }
  return [...byName.values(), ...SECRET_LIMITS];
}

const tooManyRequests = () =>
  Object.assign(new Parse.Error(Parse.Error.CONNECTION_FAILED, 'Too many requests. Try again later.'), { status: 429 });

// The most refused keys that a process keeps in mind; past them it forgets the oldest, which the database still knows.
const MOST_REFUSED_KEYS = 100_000;

// A key past its count stays refused until its window ends, in every process; so a process that has seen it refused
// refuses it from then on without counting it again, and a flood of requests costs the database nothing.
class Refusals {
  #until = new Map();

  has(key) {
    const until = this.#until.get(key);
    if (until === undefined) return false;
    if (until > Date.now()) return true;
    this.#until.delete(key);
    return false;
  }

  add(key, until) {
    this.#until.delete(key);
    this.#until.set(key, until.getTime());
    if (this.#until.size > MOST_REFUSED_KEYS) this.#until.delete(this.#until.keys().next().value);
  }
}

// The request's key under each of its `limits` that counts it, in the limits' order.
async function keysOf(request, db, limits) {
  const keyed = await Promise.all(
    limits.map(async ({ name, per, count, window }) => {
      const key = await per(request, db);
      return key === undefined ? [] : [{ key: hashedKey(name, key), count, window }];
    }),
  );
  return keyed.flat();
}

// The keys that each request counted, by the request as it came.
const countedKeys = new WeakMap();

/**
 * Takes back the counts of a request that is refused as busy: it did nothing, and the game (or a proxy, at another
 * process) sends it again, which would otherwise count once more each time and shut a player out for a while. The
 * database may be what made it busy, and is asked again while it restarts.
 */
export async function giveBackCounts(db, request) {
  const keys = countedKeys.get(request);
  countedKeys.delete(request);
  if (keys) await retriedWhileBusy(() => uncountAll(db, keys));
}

/**
 * A check for guardRequests: counts the request under each of its limits, and refuses it with 429 past one. A request
 * with a limit cannot be sent in a batch, where it would pass as many times as the batch holds it. The master key has
 * no limits.
 */
export function limitGuard(db) {
  const refusals = new Refusals();
  return async (request) => {
    if (request.auth?.isMaster) return;
    // Most requests, every save among them, count under no limit.
    const limits = limitsOf(request);
    if (limits.length === 0) return;
    if (request.isBatched) {
      throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'This request cannot be sent in a batch.');
    }
    const keys = await keysOf(request, db, limits);
    const open = keys.filter(({ key }) => !refusals.has(key));
    let isRefused = open.length < keys.length;
    if (open.length > 0) {
      const bounds = new Map(open.map(({ key, count }) => [key, count]));
      const windows = open.map(({ window }) => window);
      const counts = await countAll(db, [...bounds.keys()], windows);
      countedKeys.set(request.incoming ?? request, [...bounds.keys()]);
      for (const { key, count, until } of counts) {
        if (count <= bounds.get(key)) continue;
        refusals.add(key, until);
        isRefused = true;
      }
    }
    if (isRefused) throw tooManyRequests();
  };
}
