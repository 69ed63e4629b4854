// Hashing, safe writing and the cache that all checkouts of one user share.
import { createHash, randomUUID } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = fileURLToPath(new URL('../..', import.meta.url));

export function hash(...parts) {
  const digest = createHash('sha1');
  for (const part of parts) digest.update(part).update('\0');
  return digest.digest('hex');
}

/** Every file below a folder, sorted; none when the folder is absent. */
export function filesIn(folder) {
  if (!fs.existsSync(folder)) return [];
  const entries = fs
    .readdirSync(folder)
    .sort()
    .map((name) => path.join(folder, name));
  return entries.flatMap((entry) => (fs.statSync(entry).isDirectory() ? filesIn(entry) : [entry]));
}

/** One hash over the names and contents of the files below some folders. */
export function hashFolders(...folders) {
  const contents = (folder) => filesIn(folder).flatMap((file) => [path.relative(folder, file), fs.readFileSync(file)]);
  return hash(...folders.flatMap(contents));
}

/** Writes through a rename, so that a reader or a second builder never sees half a file. */
export function writeAtomically(file, data) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const temporary = `${file}.${randomUUID()}.tmp`;
  fs.writeFileSync(temporary, data);
  fs.renameSync(temporary, file);
}

/** The bytes kept under `key`, which `make` produces the first time. */
export async function cached(kind, key, make) {
  const home = process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache');
  const file = path.join(home, 'mirthvane', kind, key);
  if (fs.existsSync(file)) return fs.readFileSync(file);
  const data = await make();
  writeAtomically(file, data);
  return data;
}

/** Makes a folder hold exactly the given files (name to bytes), leaving unchanged ones untouched. */
export function syncFolder(folder, files) {
  for (const [name, data] of files) {
    const file = path.join(folder, name);
    if (!fs.existsSync(file) || !fs.readFileSync(file).equals(Buffer.from(data))) writeAtomically(file, data);
  }
  for (const file of filesIn(folder)) {
    if (!files.has(path.relative(folder, file))) fs.rmSync(file, { force: true });
  }
}

/** Runs `work` and puts the file's name in front of whatever goes wrong. */
export async function blaming(file, work) {
  try {
    return await work();
  } catch (error) {
    throw new Error(`${path.relative(ROOT, file)}: ${error.message}`, { cause: error });
  }
}
