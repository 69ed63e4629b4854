// Loads the art modules and checks what they export.
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { blaming, filesIn, ROOT } from '../files.mjs';

const LIBRARY = 'lib';

function checkSprite({ name, size, body, slice }) {
  if (!size.every((side) => side > 0)) throw new Error(`sprite "${name}" has no size`);
  const slip = body.match(/NaN|undefined|\[object |=>/);
  if (slip) throw new Error(`sprite "${name}" draws with "${slip[0]}": an argument is missing or of the wrong kind`);
  if (slice && (slice[0] + slice[2] > size[0] || slice[1] + slice[3] > size[1])) {
    throw new Error(`the slice borders of "${name}" are larger than the sprite`);
  }
}

function register(catalogue, entry) {
  const table = { sprite: catalogue.sprites, clip: catalogue.clips }[entry.kind];
  if (!table) throw new Error(`"${entry.name}" is neither a sprite nor a clip`);
  const earlier = table.get(entry.name);
  if (earlier) throw new Error(`${entry.kind} "${entry.name}" is already in ${path.relative(ROOT, earlier.file)}`);
  if (entry.kind === 'sprite') checkSprite(entry);
  table.set(entry.name, entry);
}

function checkClip({ name, frames }, sprites) {
  if (frames.length === 0) throw new Error(`clip "${name}" has no frames`);
  const missing = frames.find((frame) => !sprites.has(frame));
  if (missing) throw new Error(`clip "${name}" uses the unknown sprite "${missing}"`);
}

/** The sprites and clips below `artFolder`, by name, each with its `name`, `area` and `file`. */
export async function loadCatalogue(artFolder) {
  const catalogue = { sprites: new Map(), clips: new Map() };
  for (const file of filesIn(artFolder)) {
    const [area] = path.relative(artFolder, file).split(path.sep);
    if (area === LIBRARY || !file.endsWith('.mjs')) continue;
    await blaming(file, async () => {
      const { default: exported = {} } = await import(pathToFileURL(file));
      for (const [name, entry] of Object.entries(exported)) register(catalogue, { ...entry, name, area, file });
    });
  }
  for (const clip of catalogue.clips.values()) await blaming(clip.file, () => checkClip(clip, catalogue.sprites));
  return catalogue;
}
