// The database's refusals of a save, told to the caller as refusals that the game knows, where Parse Server would
// answer 500.

import { TOO_MANY_OPEN_REQUESTS, tooManyOpenRequests } from '../database/friendRequests.mjs';
import { RECORD_OUTDATED } from '../database/recordTrigger.mjs';

/** The game fetches the newer record and saves again when it meets this. */
export const recordOutdated = () => new Parse.Error(Parse.Error.SCRIPT_FAILED, 'RecordOutdated');

const REFUSALS = { [RECORD_OUTDATED]: recordOutdated, [TOO_MANY_OPEN_REQUESTS]: tooManyOpenRequests };

/** The refusal that the game knows for an error of the database, or the error itself. */
export const toldRefusal = (error) => REFUSALS[error?.code]?.() ?? error;

/**
 * Wraps the inserts and updates of Parse Server's own database adapter. Parse Server takes no adapter of ours beside
 * its `databaseOptions`, so the one it made is wrapped in place.
 */
export function tellRefusedUpdates(parseServer) {
  const { adapter } = parseServer.config.databaseController;
  for (const method of ['createObject', 'updateObjectsByQuery']) {
    const write = adapter[method].bind(adapter);
    adapter[method] = async (...args) => {
      try {
        return await write(...args);
      } catch (error) {
        throw toldRefusal(error);
      }
    };
  }
}
