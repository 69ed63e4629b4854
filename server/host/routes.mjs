// Parse Server takes one route in many spellings: with a query, with doubled or trailing slashes, in any case but that
// of its parameters, with escaped letters, with dot segments (which a batch resolves), by a method named in the body or
// by HEAD, and for its special classes as `/classes/_User` beside `/users`. Each request, and each request inside a
// batch, is rewritten to one spelling before Parse Server or any check of ours reads it, so that what the checks and
// limits see is what runs.

import { isInherited } from './jsonBody.mjs';
import { refusalOf } from './jsonRefusals.mjs';
import { MAX_BATCH_LENGTH } from './requestGuard.mjs';
import { BATCH, ROUTES_BESIDE } from './routeTable.mjs';

// The routers that Parse Server gives its special classes, beside the one for every class.
export const SPECIAL_CLASSES = {
  _User: 'users',
  _Session: 'sessions',
  _Installation: 'installations',
  _Role: 'roles',
  _Audience: 'push_audiences',
};

const isParameter = (segment) => segment.startsWith(':');

/**
 * `(method, segments) => route`, the first of Parse Server's routes that takes them, in its order, or undefined. Each
 * request looks its route up more than once, so the routes are kept by their method and length.
 */
function routeFinder(routes) {
  const patterns = new Map();
  for (const { method, path } of routes) {
    const segments = path.split('/').filter(Boolean);
    const key = `${method} ${segments.length}`;
    const lowerCase = segments.map((part) => part.toLowerCase());
    patterns.set(key, [...(patterns.get(key) ?? []), { method, segments, lowerCase, name: `${method} ${path}` }]);
  }
  return (method, segments) => {
    if (segments.some(isInherited)) return undefined;
    const lowerCase = segments.map((segment) => segment.toLowerCase());
    return patterns
      .get(`${method} ${segments.length}`)
      ?.find((route) => route.lowerCase.every((part, i) => isParameter(part) || part === lowerCase[i]));
  };
}

// The path's segments, unescaped, as Parse Server's batch reads them: no empty ones, and dot segments resolved.
function segmentsOf(path) {
  const segments = [];
  for (const segment of path.split('/')) {
    const plain = decodeURIComponent(segment);
    if (plain === '..') segments.pop();
    else if (plain !== '' && plain !== '.') segments.push(plain);
  }
  return segments;
}

const spell = (segments) => `/${segments.map(encodeURIComponent).join('/')}`;

/**
 * `(method, path) => path`: the one spelling of a path below Parse Server's mount, without its query, or undefined for
 * a path that none of Parse Server's routes takes. Throws a URIError on a malformed escape.
 */
export function canonicalRoutes(routes) {
  const find = routeFinder(routes);
  const spellOf = (route, segments) => spell(route.segments.map((part, i) => (isParameter(part) ? segments[i] : part)));
  const parameterCount = (route) => route.segments.filter(isParameter).length;

  return keptForPaths((method, path) => {
    const segments = segmentsOf(path);
    const route = find(method, segments);
    if (!route) return undefined;
    const special = segments[0].toLowerCase() === 'classes' && SPECIAL_CLASSES[segments[1]];
    if (special) {
      // Only where the special router gives the same handler: `/classes/_User/me` is not `/users/me`.
      const aliased = [special, ...segments.slice(2)];
      const own = find(method, aliased);
      if (own && parameterCount(own) === parameterCount(route) - 1) return spellOf(own, aliased);
    }
    return spellOf(route, segments);
  });
}

// What is kept of the short paths asked last, by their method and then their path, so that no key is spelt out of
// the two for each request. `keep` keeps what `get` did not find.
class KeptByPath {
  #byMethod = new Map();
  #size = 0;

  get(method, path) {
    return this.#byMethod.get(method)?.get(path);
  }

  keep(method, path, value) {
    if (method.length + 1 + path.length > KEPT_PATH_LENGTH) return;
    if (this.#size >= KEPT_PATHS) {
      this.#byMethod.clear();
      this.#size = 0;
    }
    let paths = this.#byMethod.get(method);
    if (!paths) this.#byMethod.set(method, (paths = new Map()));
    paths.set(path, value);
    this.#size += 1;
  }
}

/**
 * `spelling(method, path)` kept for the short paths asked last: the game's requests ask a few paths over and over, and
 * each would be unescaped, looked up and spelt anew. A path whose spelling throws is not kept, and throws again.
 */
function keptForPaths(spelling) {
  const kept = new KeptByPath();
  return (method, path) => {
    // Parse Server routes a request inside a batch by the method and path that its body names, of whatever type: each
    // is kept by what it spells.
    const asked = `${method}`;
    const at = `${path}`;
    const known = kept.get(asked, at);
    if (known !== undefined) return known ?? undefined;
    const spelt = spelling(method, path);
    kept.keep(asked, at, spelt ?? null);
    return spelt;
  };
}

/** The method whose handler runs: a POST may name another in its body, and a HEAD runs the GET's. */
function effectiveMethod(method, body) {
  const named = method === 'POST' && typeof body?._method === 'string' ? body._method.toUpperCase() : method;
  return named === 'HEAD' ? 'GET' : named;
}

// Whether one of the routes beside the table (ROUTES_BESIDE) takes the method and the path, by its segments as they
// are, in any case, as the routers beside it read them.
function routeBeside() {
  const find = routeFinder(ROUTES_BESIDE.map((name) => ({ method: name.split(' ')[0], path: name.split(' ')[1] })));
  return (method, path) =>
    method === 'OPTIONS' || Boolean(find(method, path.split('/').filter(Boolean).map(decodeURIComponent)));
}

/**
 * Middleware for Parse Server's mount path, after the body is read: rewrites the request, and the requests inside a
 * batch, to their one spelling. A path that cannot be unescaped is answered 400, and one that neither a route of the
 * table nor one beside it takes, 404.
 */
export function canonicalRequests(routes) {
  const canonical = canonicalRoutes(routes);
  const isBeside = routeBeside();
  // Whether the path names a class, a row or a function by a name that every object holds (a path, and no method).
  const namesInherited = keptForPaths((_, path) => segmentsOf(path).some(isInherited));
  const rewriteBatched = (mount, requests) => {
    // A longer batch is refused whole by the request guard, unless the master key sends it; spelling out each of its
    // requests first would cost more than the refusal.
    if (!Array.isArray(requests) || requests.length > MAX_BATCH_LENGTH) return;
    for (const request of requests) {
      if (typeof request?.path !== 'string' || !request.path.startsWith(mount)) continue; // Parse Server refuses it
      // A batch hands its requests no query.
      const [path] = splitQuery(request.path.slice(mount.length));
      const route = canonical(String(request.method).toUpperCase(), path);
      if (route) request.path = `${mount}${route}`;
    }
  };

  const rewrite = (request) => {
    const method = effectiveMethod(request.method, request.body);
    if (request.method === 'POST') delete request.body?._method;
    request.method = method;
    const [path, query] = splitQuery(request.url);
    const route = canonical(method, path);
    if (!route) return isBeside(method, path); // it meets Parse Server's other routers
    const isBatch = `${method} ${route}` === BATCH;
    if (isBatch) rewriteBatched(request.baseUrl, request.body?.requests);
    // Parse Server finds its mount path in a batch's address by the address's ending, so a batch keeps no query.
    request.url = isBatch ? route : `${route}${query}`;
    request.originalUrl = `${request.baseUrl}${request.url}`;
    return true;
  };

  const noRoute = (response) => {
    const { status, code, message } = refusalOf(404);
    return response.status(status).json({ code, error: message });
  };

  return (request, response, next) => {
    try {
      // No route takes a class, a row or a function of such a name, which a table of ours would look up as its own.
      if (namesInherited('', splitQuery(request.url)[0])) return noRoute(response);
      if (!rewrite(request)) return noRoute(response);
    } catch (error) {
      if (!(error instanceof URIError)) throw error;
      return response.status(400).json({ code: Parse.Error.INVALID_JSON, error: 'The address is malformed.' });
    }
    next();
  };
}

const NAMED_PARAMETERS = [':className', ':functionName'];
const ROUTER_CLASSES = Object.fromEntries(Object.entries(SPECIAL_CLASSES).map(([name, router]) => [router, name]));

// The class whose rows a route of a class's router reads or writes.
function classOf(route, parameters) {
  const [router] = route.segments;
  return router === 'classes' ? parameters.className : ROUTER_CLASSES[router];
}

/**
 * `(request) => route`: what a request in its one spelling asks, the one descriptor that every check reads, or
 * undefined for a path that none of Parse Server's routes takes. `name` is the route of Parse Server's table that runs
 * it, named as the table names it (`PUT /users/:objectId`); `key` is the name with the class or the function that the
 * path names in place of its parameter (`GET /classes/PromoCode/:objectId`, `POST /functions/sendChat`), by which the
 * limits and the route table name routes; `className` and `objectId` are the class and the row it reads or writes, for
 * the routes of a class; `functionName` the function it calls; `isOwnRecord` whether the row is the caller's record.
 */
export function routeDescriber(routes) {
  const find = routeFinder(routes);
  // What a path asks but whose record it is, kept for the short paths asked last, such as every path of the game's: a
  // player's requests ask a few paths over and over, and the descriptor would be worked out anew for each.
  const describePath = keptForPaths((method, path) => {
    const segments = segmentsOf(path);
    const route = find(method, segments);
    if (!route) return undefined;
    const parameters = Object.fromEntries(
      route.segments.flatMap((part, i) => (isParameter(part) ? [[part.slice(1), segments[i]]] : [])),
    );
    const functionName = route.segments[0] === 'functions' ? parameters.functionName : undefined;
    const named = route.segments.map((part, i) => (NAMED_PARAMETERS.includes(part) ? segments[i] : part));
    // The descriptor of a caller whose record it is not, which every such request shares, so that none may change it.
    return Object.freeze({
      name: route.name,
      key: `${method} /${named.join('/')}`,
      className: classOf(route, parameters),
      objectId: parameters.objectId,
      functionName,
      isOwnRecord: false,
    });
  });
  return ({ method, path, auth }) => {
    const asked = describePath(method, path);
    if (!asked) return undefined;
    const { className, objectId } = asked;
    const isOwnRecord = className === '_User' && objectId !== undefined && objectId === auth?.user?.id;
    return isOwnRecord ? { ...asked, isOwnRecord } : asked;
  };
}
// As many as one process meets in a while, and some hundred kB of them at most.
const KEPT_PATHS = 10_000;
const KEPT_PATH_LENGTH = 128;

/**
 * What a request's turn of its address found it to ask before its session was read, as `{ method, path, player,
 * route }`: the player that it took the session to be, and the descriptor it worked out for that player.
 */
export const DESCRIBED_BEFORE_SESSION = Symbol('described before session');

// The descriptor worked out before the session was read, where the session is the player it was taken to be.
function describedForSession(request) {
  const before = request[DESCRIBED_BEFORE_SESSION];
  const isSame =
    before?.method === request.method &&
    before.path === request.path &&
    (before.player ?? undefined) === request.auth?.user?.id;
  return isSame ? before.route : undefined;
}

/** A request's descriptor, by `describe`, worked out once for each request: its turns and its checks read the same. */
export const routeOf = (request, describe) =>
  (request.routeDescriptor ??= describedForSession(request) ?? describe(request));

function splitQuery(url) {
  const start = url.indexOf('?');
  return start < 0 ? [url, ''] : [url.slice(0, start), url.slice(start)];
}
