// Parse Server's storage adapter, made to tell the database's faults and refusals as the game knows them.

import { AsyncLocalStorage } from 'node:async_hooks';
import { asBusy } from '../database/busy.mjs';
import { toldRefusal } from '../database/refusals.mjs';
import { address } from './limits.mjs';
import { PLAYER_STATEMENT_MS } from './parseOptions.mjs';

// The request whose work is under way, from the moment its caller is known.
const underWay = new AsyncLocalStorage();

/** Runs `work` as the work of `request`, so that a statement of it that runs past its bound names its caller. */
export const asWorkOf = (request, work) => underWay.run(request, work);

// The adapter's reads of a query. The checks take only those that cost what their rows cost (queryCost.mjs), so one
// that the database stops at the bound of a statement is no query of the game's: its caller is told that its query
// was stopped, where a fault of the database's own would be told as busy.
const QUERIES = new Set(['find', 'count', 'distinct', 'aggregate']);
const STATEMENT_STOPPED = '57014';
const stoppedQuery = () =>
  new Parse.Error(
    Parse.Error.INVALID_QUERY,
    `The query ran for the ${PLAYER_STATEMENT_MS} ms that one may run, and was stopped: it costs too much.`,
  );
const callerOf = (request) => {
  const who = request.auth?.isMaster ? 'the master key' : `player ${request.auth?.user?.id ?? '(no session)'}`;
  return `${who} from ${address(request)}`;
};

/**
 * Has Parse Server's storage adapter pass on a busy database's faults as the busy refusal, and the database's refusals
 * of a write as the refusals the game knows, where Parse Server's own handler would answer both as internal errors; and
 * a query that the database stopped at the bound of its statement as refused, with one warning in `log` that names
 * its caller. Parse Server takes no adapter of ours beside its `databaseOptions`, so the one it made is wrapped in place.
 */
export function answerDatabaseFaults(adapter, log) {
  const told = (error, name, className, request) => {
    if (!QUERIES.has(name) || error?.code !== STATEMENT_STOPPED || !request) return asBusy(toldRefusal(error));
    log('warn', `Stopped a query of ${className} by ${callerOf(request)} at the bound of ${PLAYER_STATEMENT_MS} ms.`);
    return stoppedQuery();
  };
  for (const name of Object.getOwnPropertyNames(Object.getPrototypeOf(adapter))) {
    const method = adapter[name];
    if (name === 'constructor' || typeof method !== 'function') continue;
    adapter[name] = (...args) => {
      const request = underWay.getStore();
      const result = method.apply(adapter, args);
      return result instanceof Promise
        ? result.catch((error) => Promise.reject(told(error, name, args[0], request)))
        : result;
    };
  }
  return adapter;
}
