// Loads the game's tables, levels and events from the sources in this tree. Seeding again is harmless.

import { readFileSync, readdirSync } from 'node:fs';
import { buildCatalogue } from '../../tools/levels/catalogue.mjs';
import { MAINTENANCE_WAITS } from './Database.mjs';
import { applyIfChanged } from './fingerprint.mjs';

const TABLES = new URL('../../resources/GameData/', import.meta.url);

function readTable(file) {
  try {
    return JSON.parse(readFileSync(new URL(file, TABLES), 'utf8'));
  } catch (error) {
    throw new Error(`resources/GameData/${file} cannot be read: ${error.message}`);
  }
}

function tableRows() {
  const files = readdirSync(TABLES).filter((file) => file.endsWith('.json'));
  return files.map((file) => ({ FileName: file.slice(0, -'.json'.length), Data: JSON.stringify(readTable(file)) }));
}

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
    return changed;
  });
}
