// What one caller may ask in a while: against making accounts in bulk, guessing passwords and other secrets, reading
// out which accounts exist and sending mail to anyone. Each limit counts by a key (an address, a player, an address
// with the account it names, a mail's target) in the database, so that every server process counts together. Each is
// far above what the game itself asks (see docs/backend.md), and names its routes by their keys (routes.mjs): the
// routes of the table that it marks, the queries of a class whose secret it paces (database/schema.mjs), or a cloud
// function whose policy declares it (cloud/policy.mjs).

import { isIPv6 } from 'node:net';
import { COUNTED_BY, declaredFunctions, functionPolicy } from '../cloud/policy.mjs';
import { countAll, hashedKey } from '../database/rateCounts.mjs';
import { accountNamed } from '../database/records.mjs';
import { CLASSES } from '../database/schema.mjs';
import { ROUTES } from './routeTable.mjs';
import { SPECIAL_CLASSES } from './routes.mjs';
import { DAY, HOUR, MINUTE } from '../shared/time.mjs';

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
export function address({ ip }) {
  if (typeof ip !== 'string' || !isIPv6(ip)) return ip;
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

/** The keys of the routes of the table that the mark of `mark` names for the class: its queries, its saves. */
function routesOfClass(className, mark) {
  const router = SPECIAL_CLASSES[className];
  const names = routesMarked(mark).filter((name) => name.split('/')[1] === (router ?? 'classes'));
  return router ? names : names.map((name) => name.replace(':className', className));
}

const PASSWORD_CHECKS = routesMarked('checksPassword');
const MAILS = routesMarked('mails');
const IDENTITY_SAVES = routesOfClass('_User', 'saves');

/**
 * The limits of routes other than the cloud functions, whose own limits their policies declare (cloud/policy.mjs),
 * and other than the queries of a class by its secrets, whose own limits the class declares (database/schema.mjs).
 * `routes` are the keys of routes (routes.mjs). A request counts when it takes one of them and `applies` to it, under
 * the key that `per` gives it (none: it does not count).
 */
const OTHER_ROUTE_LIMITS = [
  { name: 'sign-ups', routes: ['POST /users'], per: address, count: 60, window: 10 * MINUTE },
  { name: 'logins', routes: PASSWORD_CHECKS, per: address, count: 60, window: 10 * MINUTE },
  // Instead of a lock of the account, which anyone could set off: one address guesses only so often at one account.
  { name: 'logins to one account', routes: PASSWORD_CHECKS, per: accountFromAddress, count: 10, window: 10 * MINUTE },
  // A name or address that is taken is answered as such, so trying them reads out who plays.
  { name: 'names tried', routes: IDENTITY_SAVES, applies: namesIdentity, per: address, count: 100, window: DAY },
  {
    name: "a player's names tried",
    routes: IDENTITY_SAVES,
    applies: namesIdentity,
    per: player,
    count: 10,
    window: DAY,
  },
  { name: 'mails', routes: MAILS, per: address, count: 20, window: HOUR },
  { name: 'mails to one address', routes: MAILS, per: mailTarget, count: 5, window: DAY },
];

// Whom a function's limit counts by, as its policy names it.
const COUNTERS = { player, address, addressWithoutSession };
if (COUNTED_BY.some((per) => !COUNTERS[per])) throw new Error('A limit may count by what no counter here counts');
const counted = new WeakMap();

/** A function's limit as its policy declares it, with the function that gives its key. */
function countedLimit(limit) {
  if (!counted.has(limit)) counted.set(limit, { ...limit, per: COUNTERS[limit.per] });
  return counted.get(limit);
}

const limitsOfFunction = (name) => (functionPolicy(name)?.limits ?? []).map(countedLimit);

/** The limits of the guesses at each secret of a class, at the routes that query the class, with the secret named. */
const SECRET_LIMITS = Object.entries(CLASSES).flatMap(([className, { secrets = {} }]) =>
  Object.entries(secrets).flatMap(([secret, { limits = [] }]) =>
    limits.map((limit) => ({ ...countedLimit(limit), secret, className, routes: routesOfClass(className, 'query') })),
  ),
);

// A route of the table is named by its name; a name that the table lacks would count nothing.
const unknownRoute = OTHER_ROUTE_LIMITS.flatMap(({ routes }) => routes).find((route) => !Object.hasOwn(ROUTES, route));
if (unknownRoute) throw new Error(`A limit counts ${unknownRoute}, which is no route of the table`);

/** Every limit of a route other than a function's, each with the keys of the routes it counts. */
const ROUTE_LIMITS = [...OTHER_ROUTE_LIMITS, ...SECRET_LIMITS];

/** The limits that count a request. */
export function limitsOf({ route, body }) {
  const ofRoute = ROUTE_LIMITS.filter((limit) => limit.routes.includes(route?.key));
  const limits = route?.functionName ? [...ofRoute, ...limitsOfFunction(route.functionName)] : ofRoute;
  return limits.filter((limit) => limit.applies?.({ body }) ?? true);
}

/**
 * Every limit, those of the cloud functions registered included, each with the keys of the routes it counts, and the
 * secret whose guesses it paces, which a function declares for its limits.
 */
export function allLimits() {
  const ofFunctions = new Map();
  for (const [name, { limits = [], secret }] of declaredFunctions()) {
    for (const limit of limits) {
      const gathered = ofFunctions.get(limit.name) ?? { ...countedLimit(limit), secret, routes: [] };
      gathered.routes.push(`POST /functions/${name}`);
      ofFunctions.set(limit.name, gathered);
    }
  }
  return [...ROUTE_LIMITS, ...ofFunctions.values()];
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

// The request's key under each of its limits that counts it, in the limits' order.
async function keysOf(request, db) {
  const keyed = await Promise.all(
    limitsOf(request).map(async ({ name, per, count, window }) => {
      const key = await per(request, db);
      return key === undefined ? [] : [{ key: hashedKey(name, key), count, window }];
    }),
  );
  return keyed.flat();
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
    if (request.isBatched && limitsOf(request).length > 0) {
      throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'This request cannot be sent in a batch.');
    }
    const keys = await keysOf(request, db);
    const open = keys.filter(({ key }) => !refusals.has(key));
    let isRefused = open.length < keys.length;
    if (open.length > 0) {
      const bounds = new Map(open.map(({ key, count }) => [key, count]));
      const windows = open.map(({ window }) => window);
      for (const { key, count, until } of await countAll(db, [...bounds.keys()], windows)) {
        if (count <= bounds.get(key)) continue;
        refusals.add(key, until);
        isRefused = true;
      }
    }
    if (isRefused) throw tooManyRequests();
  };
}
