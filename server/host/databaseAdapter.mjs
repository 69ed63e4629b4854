// The database's refusals of a save, told to the caller as refusals that the game knows, where Parse Server would
// answer 500.

import { RECORD_OUTDATED } from '../database/recordTrigger.mjs';

/** The game fetches the newer record and saves again when it meets this. */
export const recordOutdated = () => new Parse.Error(Parse.Error.SCRIPT_FAILED, 'RecordOutdated');

/**
 * Wraps the updates of Parse Server's own database adapter. Parse Server takes no adapter of ours beside its
 * `databaseOptions`, so the one it made is wrapped in place.
 */
export function tellRefusedUpdates(parseServer) {
  const { adapter } = parseServer.config.databaseController;
  const update = adapter.updateObjectsByQuery.bind(adapter);
  adapter.updateObjectsByQuery = async (...args) => {
    try {
      return await update(...args);
    } catch (error) {
      throw error?.code === RECORD_OUTDATED ? recordOutdated() : error;
    }
  };
}
