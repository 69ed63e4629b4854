// Builds the atlases, fonts and sounds into a folder:  node tools/assets/build.mjs OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import { filesIn, hash, hashFolders, ROOT, syncFolder, writeAtomically } from './files.mjs';

const ART = path.join(ROOT, 'resources/art');
const SOUND = path.join(ROOT, 'resources/sound');

// The builders are imported only when needed, which keeps a run with nothing to do short.
const STEPS = [
  {
    folder: 'fonts',
    sources: [],
    build: async () => {
      const { FONTS } = await import('./fonts.mjs');
      return new Map(Object.entries(FONTS).map(([name, file]) => [name, fs.readFileSync(file)]));
    },
  },
  { folder: 'atlas', sources: [ART], build: async () => (await import('./art/atlas.mjs')).buildAtlas(ART) },
  { folder: 'sound', sources: [SOUND], build: async () => (await import('./sound/bank.mjs')).buildSounds(SOUND) },
];

async function runStep({ folder, sources, build }, outDir) {
  const target = path.join(outDir, folder);
  const stampFile = path.join(outDir, `.${folder}.stamp`);
  const inputs = hashFolders(path.join(ROOT, 'tools/assets'), ...sources);
  const stamp = () => hash(inputs, ...filesIn(target).map((file) => path.basename(file)));
  if (fs.existsSync(stampFile) && fs.readFileSync(stampFile, 'utf8') === stamp()) return;

  const files = await build();
  fs.rmSync(stampFile, { force: true });
  syncFolder(target, files);
  writeAtomically(stampFile, stamp());
}

const [outDir] = process.argv.slice(2);
try {
  if (!outDir) throw new Error('usage: node tools/assets/build.mjs OUT_DIR');
  for (const step of STEPS) await runStep(step, outDir);
} catch (error) {
  console.error(`error: ${error.message}`);
  process.exit(1);
}
