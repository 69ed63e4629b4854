// Parse Server stores the id of each write as it takes it (`idempotencyOptions`), and refuses a second request with
// that id as "Duplicate request" (159). A write refused as busy changed nothing, and the proxy or the game sends it
// again, to this process or another: so its id is forgotten before the refusal goes out, and the next try is carried
// out. Only a database too busy to forget it keeps the id, and the next try then meets 159, which the game takes as an
// answer lost.

import { setTimeout as sleep } from 'node:timers/promises';
import { forgetCarriedOutWrite } from '../database/requestIds.mjs';

// A proxy sends the refused request on at once, so the id is forgotten before the refusal, or not at all: a database
// that is busy enough to take longer than this would refuse the next try too, and each refusal of a flood waits it.
const PATIENCE_MS = 250;

/** Forgets the id of a request that is refused as busy. */
export async function forgetRequestId(db, request) {
  const id = request.get('X-Parse-Request-Id');
  if (!id) return;
  const forgotten = forgetCarriedOutWrite(db, id).catch(() => {});
  await Promise.race([forgotten, sleep(PATIENCE_MS, undefined, { ref: false })]);
}
