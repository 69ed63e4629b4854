// A row is read by the value of a secret of its class (`secrets` in schema.mjs) only in the work of a cloud function
// or trigger that declares the secret, and whose limits then pace the guesses at it: a lookup that its work does not
// declare fails at its first call. Work of no function or trigger, such as the request checks and the upkeep, is
// nobody's guess. Only the tests' processes check it, as they check transactions (Database.mjs): a process at play
// would give every promise a context to carry.

import { AsyncLocalStorage } from 'node:async_hooks';
import { CHECK_TRANSACTIONS } from './checks.mjs';
import { CLASSES } from './schema.mjs';

const underWay = new AsyncLocalStorage();

/**
 * `(work) => result`: runs `work()` as the work of `what` (a function or trigger), which declares that it looks up
 * `secrets`. Whether the process checks it is read once, as the function or trigger is defined.
 */
export function lookingUp(what, secrets) {
  if (process.env[CHECK_TRANSACTIONS] !== '1') return (work) => work();
  const declared = { what, secrets };
  return (work) => underWay.run(declared, work);
}

// The secret that each column of a class holds, by class.
const SECRET_COLUMNS = new Map(
  Object.entries(CLASSES).map(([className, { secrets = {} }]) => [
    className,
    new Map(Object.entries(secrets).flatMap(([secret, { columns = [] }]) => columns.map((column) => [column, secret]))),
  ]),
);

/** Throws unless the work under way, if any, declares the secret of the class that it looks up. */
export function checkSecretLookup(className, secret) {
  const work = underWay.getStore();
  if (work && !work.secrets.includes(secret)) {
    throw new Error(`${work.what} looks up the secret ${secret} of ${className} without declaring it`);
  }
}

/** Throws unless the work under way, if any, declares each secret by whose column `where` reads rows of the class. */
export function checkLookupBy(className, where) {
  if (!underWay.getStore()) return;
  const columns = SECRET_COLUMNS.get(className);
  if (!columns?.size) return;
  for (const column of Object.keys(where)) if (columns.has(column)) checkSecretLookup(className, columns.get(column));
}
