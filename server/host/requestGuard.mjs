// Puts each request, and each request inside a batch, through the same checks, before Parse Server carries it out.

import { posix } from 'node:path';

const BATCH_PATH = /^\/batch\/?$/i;

/** The methods of the requests that save a row, new or changed. */
export const SAVES = ['POST', 'PUT'];

// Parse Server routes the requests of a batch by their paths from the root, less its own mount path.
function batchedRequests({ baseUrl, body, auth, info }) {
  const requests = Array.isArray(body?.requests) ? body.requests : [];
  return requests
    .filter(({ path }) => typeof path === 'string' && path.startsWith(baseUrl))
    .map(({ method, path, body: subBody }) => ({
      method: String(method).toUpperCase(),
      path: posix.join('/', path.slice(baseUrl.length)),
      body: subBody,
      query: {},
      auth,
      installationId: info?.installationId,
    }));
}

// A batch would take past the rate limits as many of a request as it holds.
function refuseBatchedLimitedRequests({ config, auth }, requests) {
  if (auth?.isMaster) return;
  const limited = ({ method, path }) =>
    (config.rateLimits ?? []).some(
      (limit) => limit.path.test(path) && (!limit.requestMethods || limit.requestMethods.includes(method)),
    );
  if (requests.some(limited)) {
    throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'This request cannot be sent in a batch.');
  }
}

/** Runs each check on one request, as the middleware does. */
export async function checkRequest(checks, request) {
  for (const check of checks) await check(request);
}

/** Middleware that runs each `check({ method, path, body, query, auth, installationId })`, which throws to refuse. */
export function guardRequests(checks) {
  return async (request, response, next) => {
    const { method, path, body, query, auth, info } = request;
    const outer = { method, path: posix.join('/', path), body, query, auth, installationId: info?.installationId };
    const isBatch = method === 'POST' && BATCH_PATH.test(outer.path);
    const requests = isBatch ? batchedRequests(request) : [outer];
    if (isBatch) refuseBatchedLimitedRequests(request, requests);
    for (const check of checks) {
      for (const each of requests) await check(each);
    }
    next();
  };
}
