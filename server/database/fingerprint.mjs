// Remembers what the database was last given, so that a start repeats no work that is already done.

import { createHash } from 'node:crypto';

export const fingerprint = (content) => createHash('sha256').update(JSON.stringify(content)).digest('hex');

export async function prepareFingerprints(db) {
  await db.query(`CREATE TABLE IF NOT EXISTS "_Fingerprint" (name text PRIMARY KEY, hash text NOT NULL)`);
}

/** Runs `apply` unless `content` is what was last applied under `name`. Tells whether it ran. */
export async function applyIfChanged(db, name, content, apply) {
  const hash = fingerprint(content);
  if (await db.first('_Fingerprint', { name, hash })) return false;
  await apply();
  await db.query(`INSERT INTO "_Fingerprint" VALUES ($1, $2) ON CONFLICT (name) DO UPDATE SET hash = $2`, [name, hash]);
  return true;
}
