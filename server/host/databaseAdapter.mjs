// Parse Server's storage adapter, made to tell the database's faults and refusals as the game knows them.

import { asBusy } from '../database/busy.mjs';
import { toldRefusal } from '../database/refusals.mjs';
import { address } from './limits.mjs';
import { PLAYER_STATEMENT_MS } from './parseOptions.mjs';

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
// The adapter's conversion of each row it reads, which asks nothing of the database and returns the row itself: it is
// left as it is, since it runs for every row of every answer.
const ROW_CONVERSIONS = new Set(['postgresObjectToParseObject']);
// The class of a query that the database stopped, on the error that the adapter passes on for it.
const STOPPED_QUERY = Symbol('stopped query');
// Where the stopped queries are logged, once the process has its log.
let logStopped = () => {};

// A request's caller, as the log names it; none for a request of cloud code's own, which comes from no address and
// runs inside the request that its caller sent.
function callerOf(request) {
  const at = address({ ip: request.ip ?? request.config?.ip });
  if (!at) return undefined;
  const who = request.auth?.isMaster ? 'the master key' : `player ${request.auth?.user?.id ?? '(no session)'}`;
  return `${who} from ${at}`;
}

/**
 * Has Parse Server's storage adapter pass on a busy database's faults as the busy refusal, and the database's refusals
 * of a write as the refusals the game knows, where Parse Server's own handler would answer both as internal errors; and
 * a query that the database stopped at the bound of its statement as refused (`tellStoppedQueries`), with one warning
 * in `log` that names its caller. Parse Server takes no adapter of ours beside its `databaseOptions`, so the one it
 * made is wrapped in place.
 */
export function answerDatabaseFaults(adapter, log) {
  logStopped = log;
  const told = (error, name, className) => {
    const answer = asBusy(toldRefusal(error));
    const isStoppedQuery = QUERIES.has(name) && error?.code === STATEMENT_STOPPED;
    return isStoppedQuery ? Object.assign(answer, { [STOPPED_QUERY]: className }) : answer;
  };
  for (const name of Object.getOwnPropertyNames(Object.getPrototypeOf(adapter))) {
    const method = adapter[name];
    if (name === 'constructor' || typeof method !== 'function' || ROW_CONVERSIONS.has(name)) continue;
    adapter[name] = (...args) => {
      const result = method.apply(adapter, args);
      return result instanceof Promise ? result.catch((error) => Promise.reject(told(error, name, args[0]))) : result;
    };
  }
  return adapter;
}

// The refusal of a request whose query the database stopped, where it has a caller to name; any other error as it is.
function toldOfRoute(error, request) {
  const className = error?.[STOPPED_QUERY];
  const caller = className && callerOf(request);
  if (!caller) return error;
  logStopped('warn', `Stopped a query of ${className} by ${caller} at the bound of ${PLAYER_STATEMENT_MS} ms.`);
  return stoppedQuery();
}

/**
 * Has each route of Parse Server's, which runs a request from a client and each request inside a batch, tell a query
 * of it that the database stopped as such, naming its caller; elsewhere, as the start's statements and a session's
 * read, the database's fault is answered as busy. The route's own request names the caller: so no promise of the
 * process carries a context of its request, which would cost every request of a busy process a tenth of its time.
 */
export function tellStoppedQueries(PromiseRouter) {
  const route = PromiseRouter.prototype.route;
  if (route[STOPPED_QUERY]) return;
  PromiseRouter.prototype.route = function (...args) {
    route.apply(this, args);
    const added = this.routes.at(-1);
    const { handler } = added;
    added.handler = async (request) => {
      try {
        return await handler(request);
      } catch (error) {
        throw toldOfRoute(error, request);
      }
    };
  };
  PromiseRouter.prototype.route[STOPPED_QUERY] = true;
}
