// The database's faults and refusals, told to the caller as the game knows them, where Parse Server would answer 500.

import { OUT_OF_BOUNDS } from '../database/bounds.mjs';
import { asBusy } from '../database/busy.mjs';
import { TOO_MANY_OPEN_REQUESTS, tooManyOpenRequests } from '../database/friendRequests.mjs';
import { RECORD_OUTDATED } from '../database/recordTrigger.mjs';

/** The game fetches the newer record and saves again when it meets this. */
export const recordOutdated = () => new Parse.Error(Parse.Error.SCRIPT_FAILED, 'RecordOutdated');

// Saves at once can each pass the check of their request, and the database then holds the bound: the refusal is the
// one that a single save beyond it gets, in the database's words, which name the bound.
const outOfBounds = ({ message }) => new Parse.Error(Parse.Error.OBJECT_TOO_LARGE, message);

const REFUSALS = {
  [RECORD_OUTDATED]: recordOutdated,
  [TOO_MANY_OPEN_REQUESTS]: tooManyOpenRequests,
  [OUT_OF_BOUNDS]: outOfBounds,
};

// A value that the database cannot take as what its place holds (SQLSTATE class 22, the data exceptions): Parse Server
// checks the types of columns, not of the entries in a dictionary, so a raise of an entry that holds a text reaches it.
const isDataException = (error) => typeof error?.code === 'string' && error.code.startsWith('22');
const wrongType = () =>
  new Parse.Error(Parse.Error.INCORRECT_TYPE, 'A value of the request is not of the type that its place holds.');

/** The refusal that the game knows for an error of the database, or the error itself. */
export const toldRefusal = (error) => REFUSALS[error?.code]?.(error) ?? (isDataException(error) ? wrongType() : error);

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
