// Writes every level and event, as the server stores them, to OUT_DIR/levels.json.

import { mkdirSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { buildCatalogue } from './catalogue.mjs';

const [outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('Usage: node tools/levels/build.mjs OUT_DIR');
  process.exit(2);
}

const file = join(outDir, 'levels.json');
mkdirSync(outDir, { recursive: true });
// A test may be reading the old file right now.
writeFileSync(`${file}.${process.pid}`, JSON.stringify(buildCatalogue()));
renameSync(`${file}.${process.pid}`, file);
