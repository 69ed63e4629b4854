// Every spelling that Parse Server takes for one of its routes, found from its own routers, and a client that can call
// from any loopback address, so that tests of limits per address keep out of each other's way.

import { readdirSync } from 'node:fs';
import { request as httpRequest } from 'node:http';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { Client } from './Client.mjs';

const require = createRequire(new URL('../../../server/package.json', import.meta.url));
process.env.PARSE_SERVER_LOGS_FOLDER = 'null'; // or merely loading it leaves ./logs behind
/** Parse Server's own table of routes, as `{ method, path }`. */
export const PARSE_ROUTES = require('parse-server/lib/ParseServer')
  .default.promiseRouter({ appId: 'spellings' })
  .routes.map(({ method, path }) => ({ method, path }));
const ROUTES = PARSE_ROUTES.map(({ method, path }) => ({ method, segments: path.split('/').filter(Boolean) }));

// The special classes, by the first segment of their own router's routes: `users` for `_User`, and so on.
function specialClasses() {
  const folder = dirname(require.resolve('parse-server/lib/Routers/ClassesRouter'));
  const { ClassesRouter } = require(join(folder, 'ClassesRouter'));
  const special = {};
  for (const file of readdirSync(folder)) {
    for (const Router of Object.values(require(join(folder, file)))) {
      if (typeof Router !== 'function' || !(Router.prototype instanceof ClassesRouter)) continue;
      const router = new Router();
      const className = router.className({ params: {} });
      if (className) special[router.routes[0].path.split('/')[1]] = className;
    }
  }
  return special;
}
export const SPECIAL_CLASSES = specialClasses();

const isParameter = (segment) => segment.startsWith(':');

function routeOf(method, segments) {
  const route = ROUTES.find(
    (each) =>
      each.method === method &&
      each.segments.length === segments.length &&
      each.segments.every((part, i) => isParameter(part) || part === segments[i]),
  );
  if (!route) throw new Error(`Parse Server has no route ${method} /${segments.join('/')}`);
  return route;
}

// Parse Server matches its fixed segments in any case, and unescapes its parameters.
function caseVariants(route, segments) {
  const fixed = (change) => segments.map((part, i) => (isParameter(route.segments[i]) ? part : change(part)));
  return [segments, fixed((part) => part.toUpperCase()), fixed((part) => part[0].toUpperCase() + part.slice(1))];
}

// `/classes/_User/ID` for `/users/ID`, where the special router's route has parameters only after its first segment.
function aliases(route, segments) {
  const className = SPECIAL_CLASSES[segments[0]];
  if (!className || !route.segments.slice(1).every(isParameter)) return [];
  const rest = segments.slice(1);
  const escaped = `%${className.charCodeAt(0).toString(16).toUpperCase()}${className.slice(1)}`;
  return [
    ['classes', className, ...rest],
    ['CLASSES', className, ...rest],
    ['classes', escaped, ...rest],
  ];
}

const JOINS = [
  (segments) => `/${segments.join('/')}`,
  (segments) => `/${segments.join('/')}/`,
  (segments) => `//${segments.join('//')}`,
  (segments) => `/./x/../${segments.join('/')}`,
];

/**
 * Every spelling of a request to a route of Parse Server, as `{ method, path, body }` with `path` below its mount and
 * `body` holding any method override. `path` is the route's own spelling.
 */
export function spellings({ method, path, body }) {
  const segments = path.split('/').filter(Boolean);
  const route = routeOf(method, segments);
  // A query string, of a parameter that a query takes where the route may be one, which takes no other.
  const queryString = method === 'GET' ? '?keys=objectId' : '?x=1';
  const paths = [...caseVariants(route, segments), ...aliases(route, segments)].flatMap((variant) =>
    JOINS.flatMap((spell) => [spell(variant), `${spell(variant)}${queryString}`]),
  );
  const methods = [{ method, body }];
  if (method !== 'POST') {
    methods.push({ method: 'POST', body: { ...body, _method: method } });
    methods.push({ method: 'POST', body: { ...body, _method: method.toLowerCase() } });
  }
  // Express answers a HEAD with the GET's handler, and no body.
  if (method === 'GET') methods.push({ method: 'HEAD', body });
  return paths.flatMap((spelled) => methods.map((each) => ({ ...each, path: spelled })));
}

/** The spellings of the batch route itself. */
export const BATCH_SPELLINGS = ['/batch', '/Batch/', '//batch', '/BATCH'];

function parsedOrEmpty(text) {
  try {
    return JSON.parse(text);
  } catch {
    return {};
  }
}

/** A client that calls from a loopback address of its own, with bodies and paths sent as they stand. */
export class ClientAt extends Client {
  constructor(address, settings, session) {
    super(settings, session);
    this.address = address;
  }

  send(method, path, body, headers = {}) {
    const { port, appId, clientKey, masterKey } = this.settings;
    const text = body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body);
    const options = {
      host: '127.0.0.1',
      port,
      method,
      path: path.startsWith('/') ? `/parse${path}` : `/parse/${path}`,
      localAddress: this.address,
      headers: {
        'X-Parse-Application-Id': appId,
        ...(this.master ? { 'X-Parse-Master-Key': masterKey } : { 'X-Parse-Client-Key': clientKey }),
        ...(this.token && { 'X-Parse-Session-Token': this.token }),
        ...(text !== undefined && { 'Content-Type': 'application/json' }),
        ...headers,
      },
    };
    return new Promise((resolve, reject) => {
      const sent = httpRequest(options, (response) => {
        let answer = '';
        response.setEncoding('utf8').on('data', (chunk) => (answer += chunk));
        response.on('end', () => {
          const json = parsedOrEmpty(answer);
          const { statusCode: status } = response;
          if (status < 300) return resolve(json);
          reject(Object.assign(new Error(json.error ?? json.message), { code: json.code ?? status, status }));
        });
      });
      sent.on('error', reject).end(text);
    });
  }
}
