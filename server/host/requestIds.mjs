// Parse Server stores the id of each write as it takes it (`idempotencyOptions`), and refuses a second request with
// that id as "Duplicate request" (159). A write refused as busy changed nothing, and the proxy or the game sends it
// again, to this process or another: so a request whose id was stored has it forgotten before the refusal goes out,
// and the next try is carried out. The database may be what made the request busy: while it refuses connections, as
// in a restart, it is asked again until it forgets, for about as long as a restart takes (retriedWhileBusy).

import { retriedWhileBusy } from '../database/busy.mjs';
import { forgetCarriedOutWrite } from '../database/requestIds.mjs';

// The requests whose ids Parse Server has stored, by the id.
const storedIds = new WeakMap();

/**
 * The longest request id that is stored: the game's are UUIDs, 36 characters. Each id is kept ten minutes, so a head of
 * the HTTP server's size in each request would have one caller store far more than the writes themselves.
 */
export const REQUEST_ID_LENGTH = 64;

/**
 * Parse Server's taking of a request's id (its `promiseEnsureIdempotency`), which marks the request whose id it
 * stored, so that only such a request waits for its id to be forgotten, and tells `stored` of it. An id longer than
 * the bound is refused first.
 */
export const markingStoredIds =
  (ensureOnce, stored = () => {}) =>
  async (request) => {
    const id = request.headers?.['x-parse-request-id'];
    if (typeof id === 'string' && id.length > REQUEST_ID_LENGTH) {
      throw new Parse.Error(Parse.Error.INVALID_JSON, `A request id holds at most ${REQUEST_ID_LENGTH} characters.`);
    }
    await ensureOnce(request);
    if (id) {
      storedIds.set(request, id);
      stored(request);
    }
  };

/** Forgets the id of a request refused as busy, if it was stored; resolves once it is forgotten, or past patience. */
export async function forgetRequestId(db, request) {
  const id = storedIds.get(request);
  if (id) await retriedWhileBusy(() => forgetCarriedOutWrite(db, id));
}
