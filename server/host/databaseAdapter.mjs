// Parse Server's storage adapter, made to tell the database's faults and refusals as the game knows them.

import { asBusy } from '../database/busy.mjs';
import { toldRefusal } from '../database/refusals.mjs';

/**
 * Has Parse Server's storage adapter pass on a busy database's faults as the busy refusal, and the database's refusals
 * of a write as the refusals the game knows, where Parse Server's own handler would answer both as internal errors.
 * Parse Server takes no adapter of ours beside its `databaseOptions`, so the one it made is wrapped in place.
 */
export function answerDatabaseFaults(adapter) {
  for (const name of Object.getOwnPropertyNames(Object.getPrototypeOf(adapter))) {
    const method = adapter[name];
    if (name === 'constructor' || typeof method !== 'function') continue;
    adapter[name] = (...args) => {
      const result = method.apply(adapter, args);
      return result instanceof Promise ? result.catch((error) => Promise.reject(asBusy(toldRefusal(error)))) : result;
    };
  }
  return adapter;
}
