import { functionPolicy } from '../cloud/policy.mjs';
import { isBusy } from '../database/busy.mjs';
import { toldRefusal } from '../database/refusals.mjs';
import { runsAsSearch } from './fairShare.mjs';
import { isInherited } from './jsonBody.mjs';
import { refusalOf } from './jsonRefusals.mjs';
import { READS_CLASS } from './queryCost.mjs';
import { BATCH, RECORD_SAVE, requestOf, ROUTES } from './routeTable.mjs';
import { routeOf } from './routes.mjs';

// Puts each request, and each request inside a batch, through the same checks, before Parse Server carries it out.
// Paths are in their one spelling by then (see routes.mjs).

// A route's key is its method and its path, which spells no space.
const [BATCH_METHOD, BATCH_PATH] = BATCH.split(' ');
/** Whether the request, in its one spelling, is a batch. */
export const isBatch = ({ method, path }) => method === BATCH_METHOD && path === BATCH_PATH;

// Parse Server starts all the requests of a batch at once, as one request: a long batch would hold the process and
// its database as a flood of requests would, past every bound that counts requests. The game sends at most fifty.
export const MAX_BATCH_LENGTH = 50;

// Parse Server routes the requests of a batch by their paths from the root, less its own mount path.
function batchedRequests({ baseUrl, body, auth, info, ip }) {
  const requests = Array.isArray(body?.requests) ? body.requests : [];
  return requests
    .filter(({ path }) => typeof path === 'string' && path.startsWith(baseUrl))
    .map(({ method, path, body: subBody }) => ({
      method: String(method).toUpperCase(),
      path: path.slice(baseUrl.length),
      body: subBody,
      query: {},
      auth,
      ip,
      installationId: info?.installationId,
      isBatched: true,
    }));
}

// Each request of a batch names its method and its path, which Parse Server reads without asking.
const isBatchedRequest = (request) =>
  typeof request === 'object' &&
  request !== null &&
  typeof request.method === 'string' &&
  typeof request.path === 'string';

// A batch holds requests, which Parse Server takes only as a list. A batch in one transaction would hold a database
// connection from its first request to its last, past the turns that each of its requests waits for (fairShare.mjs).
// The game sends none.
function refuseCostlyBatch({ body, auth }) {
  if (!Array.isArray(body?.requests) || body.requests.length === 0) {
    throw new Parse.Error(Parse.Error.INVALID_JSON, 'A batch holds a list of requests.');
  }
  if (!body.requests.every(isBatchedRequest)) {
    throw new Parse.Error(Parse.Error.INVALID_JSON, 'Each request of a batch names its method and its path.');
  }
  if (auth?.isMaster) return;
  if (body.requests.length > MAX_BATCH_LENGTH) {
    throw new Parse.Error(Parse.Error.INVALID_JSON, `A batch holds at most ${MAX_BATCH_LENGTH} requests.`);
  }
  if (body?.transaction) throw new Parse.Error(Parse.Error.INVALID_JSON, 'A batch runs in no transaction.');
}

// A batch inside a batch would carry its own requests past the bound above and past every check, which look one
// level deep. The game sends none.
function refuseNestedBatch(requests) {
  if (requests.some(isBatch)) {
    throw new Parse.Error(Parse.Error.INVALID_JSON, 'A batch holds no batch.');
  }
}

// A column, or the root of a dot path, of a name that every object holds, which the checks would look up as a column
// of their own tables (jsonBody.mjs). The game names none.
function refuseInheritedKeys(requests, auth) {
  if (auth?.isMaster) return;
  for (const { body } of requests) {
    const keys = typeof body === 'object' && body !== null ? Object.keys(body) : [];
    const inherited = keys.find((key) => isInherited(key.split('.')[0]));
    if (inherited !== undefined)
      throw new Parse.Error(Parse.Error.INVALID_KEY_NAME, `A request names no ${inherited}.`);
  }
}

// Whether a request calls a cloud function that declares no policy: one registered with Parse Server past the definer
// that takes it (cloud/calls.mjs) would be anyone's to call, with no pace, limit nor ban, as would one unknown by
// that name.
const callsUndeclared = ({ route }) => route?.functionName !== undefined && !functionPolicy(route.functionName);

// A route that the table does not list is the master key's alone, whatever its method, alone and inside a batch alike:
// so a route that a newer Parse Server brings is closed to players until the table says what it is to them; and so is
// a cloud function whose policy nobody declared. A path that none of Parse Server's routes takes is left alone to the
// routers beside them (files), and inside a batch, which Parse Server answers with a text and no code, refused as no
// route.
function refuseUnlisted(requests, auth, batch) {
  if (auth?.isMaster) return;
  const unlisted = requests.find(({ route }) => (route || batch) && !Object.hasOwn(ROUTES, route?.name ?? ''));
  if (unlisted) throw refusalOf(unlisted.route ? 403 : 404);
  if (requests.some(callsUndeclared)) throw refusalOf(403);
}

/** `(request) => promise` that runs each check on one request, as the middleware does, for cloud code's own saves. */
export const requestChecker = (checks, describe) => async (request) => {
  const described = { ...request, route: describe(request) };
  for (const check of checks) await check(described);
};

/** `(user, changes) => promise` that checks a save of the player's record that cloud code makes, as the game's is. */
export const recordSaveChecker = (checkRequest) => (user, changes) =>
  checkRequest({ ...requestOf(RECORD_SAVE, { objectId: user.id }), body: changes, auth: { user } });

/**
 * Middleware that runs each `check({ method, path, route, body, query, auth, ip, installationId, isBatched })`, which
 * throws to refuse, and may say that a query reads its class whole (READS_CLASS), which then runs as a search
 * (fairShare.mjs). `route` is the request's descriptor, by `describe` (routes.mjs). An error with an HTTP `status` is
 * answered with it. `ensureOnce` is Parse Server's refusal of a request id that it has seen.
 */
export function guardRequests(checks, describe, ensureOnce) {
  return async (request, response, next) => {
    const { method, path, body, query, auth, info } = request;
    const route = routeOf(request, describe);
    // `incoming` is the request as it came, by which what its checks did is found again once it is answered. Express
    // works a request's address out anew at each reading, by the proxies that its app trusts, and few checks read it:
    // so it is read as they do.
    const outer = {
      method,
      path,
      body,
      query,
      auth,
      get ip() {
        return request.ip;
      },
      installationId: info?.installationId,
      route,
      incoming: request,
    };
    // Express works a request's path out at each reading: the one read above tells.
    const batch = isBatch({ method, path });
    try {
      if (batch) refuseCostlyBatch(request);
      const requests = batch ? batchedRequests(request) : [outer];
      if (batch) refuseNestedBatch(requests);
      if (batch) for (const each of requests) each.route = describe(each);
      refuseUnlisted(requests, auth, batch);
      refuseInheritedKeys(requests, auth);
      // Parse Server hands each request of a batch on with its body, and a single request as it came.
      // A check that tells its verdict at once is not waited for.
      for (const check of checks) {
        for (const each of requests) {
          const verdict = check(each);
          if ((verdict instanceof Promise ? await verdict : verdict) === READS_CLASS)
            runsAsSearch(batch ? each.body : request);
        }
      }
      // Parse Server refuses a write whose request id it has seen, route by route, but routes the requests of a batch
      // without their headers: the batch's id stands for all of them.
      if (batch) await ensureOnce(request);
    } catch (fault) {
      // A check's statement that the database fails on for what the caller sent is told as Parse Server's are; a busy
      // database is answered by the server's error handler, which says when to try again, as is any such refusal.
      const error = toldRefusal(fault);
      if (!error.status || isBusy(error)) throw error;
      if (error.headers) response.set(error.headers);
      return response.status(error.status).json({ code: error.code, error: error.message });
    }
    next();
  };
}
