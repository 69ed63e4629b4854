// The heaviest save of a player's own record that the checks take, which costs the process far more to read, check
// and store than any the game sends.

import { RECORD_COLUMNS } from '../../../server/database/columnKinds.mjs';
import { BODY_LIMITS } from '../../../server/host/jsonBody.mjs';

const range = (count) => Array.from({ length: count }, (_, i) => i);

// A dictionary of short entries as large as its column takes, or as `values` entries hold: the most values for its bytes.
function fullDictionary(maxBytes, values) {
  const dictionary = {};
  let bytes = 2;
  for (let i = 0; i < values && bytes + 16 <= maxBytes; i++, bytes += 16)
    dictionary[`k${String(i).padStart(6, '0')}`] = 'v';
  return dictionary;
}

/**
 * A save of one's own record at every bound that a body takes: its card lines and its dictionaries full, as far as
 * the values of a body go.
 */
export function heaviestOwnSave() {
  const record = { CardInventory: range(2000).map((i) => `card${i};1,2,3,4,5,6,7,8;imbued;runed`) };
  let values = BODY_LIMITS.values - 2000 - 100;
  for (const [column, { maxBytes, takesPaths, entry }] of Object.entries(RECORD_COLUMNS)) {
    if (!maxBytes || !takesPaths || entry) continue;
    record[column] = fullDictionary(maxBytes, values);
    values -= Object.keys(record[column]).length + 1;
  }
  return record;
}
