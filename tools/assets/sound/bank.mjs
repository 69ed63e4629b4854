// Builds every effect, loop and music track.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { blaming, cached, filesIn, hash, hashFolders } from '../files.mjs';
import { encodeWav, levelled, looped, trimmed } from './master.mjs';
import { renderMusic } from './music.mjs';
import { RATE, synthesise } from './synth.mjs';

const BUILDER = hashFolders(fileURLToPath(new URL('.', import.meta.url)));

// The ceiling leaves room for several effects at once over the music.
const EFFECT_LEVEL = { loudness: -17, ceiling: -4, window: RATE / 10 };

/** The finished samples of an effect or a loop. */
export function renderEffect(recipe) {
  const level = { ...EFFECT_LEVEL, loudness: EFFECT_LEVEL.loudness + (recipe.level ?? 0) };
  const samples = synthesise(recipe);
  if (recipe.loop) return levelled(looped(samples, Math.round(recipe.loop * RATE)), level);
  return trimmed(levelled(samples, level));
}

async function addEffects(files, module) {
  const { default: recipes } = await import(pathToFileURL(module));
  for (const [name, recipe] of Object.entries(recipes)) {
    if (files.has(`${name}.wav`)) throw new Error(`there is already a sound "${name}"`);
    const key = hash(BUILDER, JSON.stringify(recipe));
    files.set(`${name}.wav`, await cached('sounds', key, () => encodeWav(renderEffect(recipe), 1)));
  }
}

async function addTrack(files, score) {
  const key = hash(BUILDER, fs.readFileSync(score));
  files.set(`${path.basename(score, '.abc')}.ogg`, await cached('sounds', key, () => renderMusic(score)));
}

/** The files of the sound folder, by name. */
export async function buildSounds(soundFolder) {
  const files = new Map();
  const addAll = (folder, add) =>
    filesIn(path.join(soundFolder, folder)).map((file) => blaming(file, () => add(files, file)));
  await Promise.all([...addAll('music', addTrack), ...addAll('effects', addEffects)]);
  return files;
}
