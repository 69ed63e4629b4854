// Which versions of the game the operator still takes (`OldestVersion` in the configuration).

import { isOlder } from '../shared/version.mjs';
import { updateRequired } from './refusals.mjs';

/**
 * Refuses a record's `UserVersion` that is older than the operator allows. A record without one passes, and so does a
 * save built on a record version from before the oldest version was raised (`base`): the play that a game had under
 * way then is kept, by the one save that the row's version still allows.
 */
export async function requireSupportedVersion(db, version, base) {
  if (typeof version !== 'string') return;
  const { OldestVersion, OldestVersionSince } = await db.config();
  if (!isOlder(version, OldestVersion)) return;
  if (Number.isFinite(base) && base < OldestVersionSince) return;
  throw updateRequired();
}
