// A database that cannot serve now: it is unreachable, restarting or full, or a wait for it ran out. Players are told
// that the server is busy, never the database's own words, and may try again a moment later.

import { setTimeout as sleep } from 'node:timers/promises';

// SQLSTATE classes and codes: connection faults (08, but for a protocol violation that the database itself raised, see
// below), no resources such as connections (53), the server shutting down or starting (57P), and the statement, lock
// and idle-transaction time-outs.
const BUSY_STATES = /^(08|53|57P|57014$|55P03$|25P03$|40001$|40P01$)/;
const PROTOCOL_VIOLATION = '08P01';
// The driver's own faults, which carry a system error's code or only a message.
const BUSY_SYSTEM_CODES = new Set(['ECONNREFUSED', 'ECONNRESET', 'EPIPE', 'ETIMEDOUT', 'EHOSTUNREACH', 'ENOTFOUND']);
const BUSY_MESSAGES =
  /^(timeout exceeded when trying to connect|Connection terminated|Query read timeout|Client has encountered a connection error)/;

export const BUSY_STATUS = 503;
/** Parse's code for a request that failed for now: a connection that failed, or a caller refused for the moment. */
export const CONNECTION_FAILED = 100;
/** Seconds that a refused caller should wait before trying again. */
export const RETRY_AFTER = 1;
export const BUSY_MESSAGE = 'The server is busy. Try again in a moment.';

/**
 * Whether the database refused the statement's own text as a protocol violation, as it does where a NUL ends the text
 * early. The database names the routine that raised it; a connection pooler in front says the same code with no
 * routine for its own refusals of the connection, such as a database that it cannot log in to while it restarts.
 */
export const isMalformedStatement = ({ code, routine }) => code === PROTOCOL_VIOLATION && routine !== undefined;

const isBusyFault = (error) =>
  typeof error.code === 'string'
    ? (BUSY_STATES.test(error.code) && !isMalformedStatement(error)) || BUSY_SYSTEM_CODES.has(error.code)
    : BUSY_MESSAGES.test(error.message);

/** Whether the error is a busy database's, as it came from the driver or as `asBusy` made it. */
export function isBusy(error) {
  return error?.status === BUSY_STATUS || (error instanceof Error && isBusyFault(error));
}

/**
 * The error to pass on for one from the database: the busy refusal in place of a busy database's fault, as a
 * Parse.Error where Parse Server runs, which carries it to the answer as it is; any other error as it is.
 */
export function asBusy(error) {
  if (!isBusy(error) || error.status === BUSY_STATUS) return error;
  const busy = globalThis.Parse ? new Parse.Error(CONNECTION_FAILED, BUSY_MESSAGE) : new Error(BUSY_MESSAGE);
  return Object.assign(busy, { code: CONNECTION_FAILED, status: BUSY_STATUS, cause: error });
}

const BUSY_ANSWER = JSON.stringify({ code: CONNECTION_FAILED, error: BUSY_MESSAGE });

/** Answers an HTTP request with the busy refusal. */
export function refuseAsBusy(response, headers = {}) {
  response
    .writeHead(BUSY_STATUS, {
      'Content-Type': 'application/json; charset=utf-8',
      'Cache-Control': 'no-store',
      'Retry-After': String(RETRY_AFTER),
      ...headers,
    })
    .end(BUSY_ANSWER);
}

// A restart of PostgreSQL by its service manager takes a few seconds. A request's own waits come to about 5 s
// (Database.mjs), and the game gives up on a request after 20 s: a refusal that waits this long still reaches it in time.
const RESTART_PATIENCE_MS = 10_000;
const RETRY_MS = 200;

const withinTime = (promise, ms) => Promise.race([promise, sleep(ms, undefined, { ref: false })]);
const refusedAsBusy = (promise) =>
  promise.then(
    () => false,
    (error) => isBusy(error),
  );

/**
 * Runs `attempt()` again while the database refuses it as busy, as while it restarts, for about as long as a restart
 * takes: for what a request refused as busy must undo before its refusal goes out, the database being what made it
 * busy as often as not. Resolves once an attempt went through or failed otherwise, or past patience; an attempt still
 * under way then may yet go through.
 */
export async function retriedWhileBusy(attempt) {
  for (const deadline = Date.now() + RESTART_PATIENCE_MS; Date.now() < deadline; await sleep(RETRY_MS)) {
    if (!(await withinTime(refusedAsBusy(attempt()), deadline - Date.now()))) return;
  }
}
