// What each route of Parse Server's table is to the checks before it, by the route's name (routes.mjs). A route that
// the table does not list is the master key's alone (requestGuard.mjs):
// - `query`: the query guard reads it, as a find of many rows or a get of one by its id;
// - `writes`: a client may send it, though it writes; `saves` a row of its class, which the bounds then hold. Every
//   other route that writes (all but the GETs, and `GET /login`, which makes a session as the POST does) is the master
//   key's alone;
// - `openToBanned`: a banned player may still send it: they log in, learn of the ban, and keep their own sessions and
//   installations, so that an open game goes on until it can tell them;
// - `ownRecord`: sent of the caller's own record, it keeps a place among the process's turns however many of the others'
//   requests run (fairShare.mjs): a player's save is never held up by other players' floods;
// - `fails`: Parse Server fails on it with an internal error, always (`true`) or for the id `me`, so it is refused;
// - `limits`: what one caller may ask of it in a while (limits.mjs), the master key's routes included: the limits count
//   a request before the checks refuse it. Each is `{ name, per, count, window }`, as a cloud function's, and
//   `applies`, where it counts only the requests that it names; routes that share a limit's name count together.

import { DAY, HOUR, MINUTE } from '../shared/time.mjs';

// Against making accounts in bulk.
const SIGN_UPS = { name: 'sign-ups', per: 'address', count: 60, window: 10 * MINUTE };
// Against guessing passwords.
const PASSWORD_CHECKS = [
  { name: 'logins', per: 'address', count: 60, window: 10 * MINUTE },
  // Instead of a lock of the account, which anyone could set off: one address guesses only so often at one account.
  { name: 'logins to one account', per: 'accountFromAddress', count: 10, window: 10 * MINUTE },
];
// A name or address that is taken is answered as such, so trying them reads out who plays.
const NAMES_TRIED = [
  { name: 'names tried', per: 'address', applies: 'namesIdentity', count: 100, window: DAY },
  { name: "a player's names tried", per: 'player', applies: 'namesIdentity', count: 10, window: DAY },
];
// Against sending mail to anyone.
const MAILS = [
  { name: 'mails', per: 'address', count: 20, window: HOUR },
  { name: 'mails to one address', per: 'mailTarget', count: 5, window: DAY },
];

/** The batch's route, whose requests each meet the checks as if sent alone (requestGuard.mjs). */
export const BATCH = 'POST /batch';
/** The route of a call of a cloud function. */
const FUNCTION_CALL = 'POST /functions/:functionName';

export const ROUTES = {
  'GET /classes/:className': { query: 'find' },
  'GET /classes/:className/:objectId': { query: 'get' },
  'GET /users': { query: 'find' },
  'GET /users/me': { query: 'get' },
  'GET /users/:objectId': { query: 'get' },
  'GET /sessions': { query: 'find' },
  'GET /sessions/me': { query: 'get' },
  'GET /sessions/:objectId': { query: 'get' },
  'GET /roles': { query: 'find' },
  'GET /roles/:objectId': { query: 'get' },
  'GET /installations': { query: 'find' },
  'GET /installations/:objectId': { query: 'get' },
  'GET /push_audiences': { query: 'find' },
  'GET /push_audiences/:objectId': { query: 'get' },
  // The settings that the game reads as it starts, those that Parse Server shows without the master key.
  'GET /config': {},

  // Sign-ups, and logins by an outside identity.
  'POST /users': { writes: true, saves: true, logsIn: true, limits: [SIGN_UPS, ...NAMES_TRIED] },
  'PUT /users/:objectId': { writes: true, saves: true, ownRecord: true, limits: NAMES_TRIED },
  'POST /installations': { writes: true, saves: true, openToBanned: true },
  'PUT /installations/:objectId': { writes: true, saves: true, openToBanned: true },
  'DELETE /installations/:objectId': { openToBanned: true },
  'POST /classes/:className': { writes: true, saves: true },
  'PUT /classes/:className/:objectId': { writes: true, saves: true },
  'DELETE /classes/:className/:objectId': { writes: true },
  'POST /sessions': { openToBanned: true },
  'PUT /sessions/:objectId': { openToBanned: true, fails: 'me' },
  'DELETE /sessions/:objectId': { writes: true, openToBanned: true, fails: 'me' }, // the game ends its other sessions
  'POST /upgradeToRevocableSession': { fails: true },
  'GET /login': { openToBanned: true, logsIn: true, limits: PASSWORD_CHECKS },
  'POST /login': { writes: true, openToBanned: true, logsIn: true, limits: PASSWORD_CHECKS },
  'GET /verifyPassword': { limits: PASSWORD_CHECKS },
  'POST /verifyPassword': { limits: PASSWORD_CHECKS },
  'POST /challenge': { limits: PASSWORD_CHECKS },
  'POST /logout': { writes: true, openToBanned: true },
  'POST /requestPasswordReset': { writes: true, limits: MAILS },
  'POST /verificationEmailRequest': { limits: MAILS },
  [FUNCTION_CALL]: { writes: true }, // each function's own policy decides the rest; without one, the master key's alone
  [BATCH]: { writes: true }, // each of its requests meets these checks too
};

/**
 * Parse Server's routers beside the table's, which read their requests' bodies themselves, by the first segment of
 * their paths, each with the methods by which it does: uploads as they come, and the password-reset form as a form.
 * A body of any other method is read as every other body is, and refused in our words.
 */
export const OWN_BODY_ROUTERS = { files: ['POST'], apps: ['POST'] };

/**
 * The routes of Parse Server's routers beside its table that anyone reaches, which no check of ours reads: the
 * process's health, and the password-reset pages that its mail links to (the form, its answer, their style). Any other
 * path that no route of the table takes is answered 404 before a router reads it, whatever its method but the browsers'
 * `OPTIONS`, which Parse Server answers itself: so the files, the e-mail checks that the game does not use, and a route
 * that a newer Parse Server brings beside its table, stay closed as an unlisted route of the table does.
 */
export const ROUTES_BESIDE = [
  'GET /health',
  'GET /apps/:appId/request_password_reset',
  'POST /apps/:appId/request_password_reset',
  'GET /apps/style.css',
];

/** The route of the game's save of a player's record. */
export const RECORD_SAVE = 'PUT /users/:objectId';

/** `{ method, path }` of a request that takes the route named `name`, its parameters filled in by `parameters`. */
export function requestOf(name, parameters) {
  const [method, path] = name.split(' ');
  const filled = path.replace(/:(\w+)/g, (parameter, key) => encodeURIComponent(parameters[key]));
  return { method, path: filled };
}

/** The key of the route that calls the cloud function `name`, as a request's descriptor names it (routes.mjs). */
export const functionCall = (name) => FUNCTION_CALL.replace(':functionName', name);

/** What the table says of the route that a request takes (its descriptor, routes.mjs), or nothing. */
export const routeEntry = (route) => (route && Object.hasOwn(ROUTES, route.name) ? ROUTES[route.name] : {});

/** Whether a route of Parse Server's table writes: all but its GETs, and a GET of a login makes a session. */
export const isWriting = (route) => !route.name.startsWith('GET ') || route.name === 'GET /login';
