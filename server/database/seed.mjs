// Loads the game's tables, levels and events from the sources in this tree. Seeding again is harmless.

import { buildCatalogue } from '../../tools/levels/catalogue.mjs';
import { MAINTENANCE_WAITS, quote } from './Database.mjs';
import { applyIfChanged } from './fingerprint.mjs';
import { readTable, tableNames } from './gameTables.mjs';

const tableRows = () => tableNames().map((FileName) => ({ FileName, Data: JSON.stringify(readTable(FileName)) }));

/** Replaces the rows of each class whose sources changed, all at once, and returns the names of those classes. */
export async function seedContent(db) {
  const content = { GameData: tableRows(), ...buildCatalogue() };

  return db.withWaits(MAINTENANCE_WAITS).transaction(async (tx) => {
    await tx.lock('seed');
    const changed = [];
    for (const [className, rows] of Object.entries(content)) {
      const replace = () => tx.remove(className).then(() => tx.insertAll(className, rows));
      if (await applyIfChanged(tx, className, rows, replace)) changed.push(className);
    }
    // The rows' statistics come with them, as queries of them are judged by these.
    if (changed.length > 0) await tx.query(`ANALYZE ${changed.map(quote).join(', ')}`);
    return changed;
  });
}
