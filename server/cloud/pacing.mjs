// How often one player may write what other players read, by the kinds of policy.mjs: beyond its number, writes of
// the kind are refused until the window has moved on. Every attempt counts, whether or not it then succeeds, but for
// one refused as busy, which did nothing and which the game (or a proxy, at another process) sends again: its rows
// are taken back with the limits' counts (giveBackPaces, from the server's error handler), or every retry through a
// stall would spend the pace and shut the player out for its window. Each function declares its kind as its pace,
// and each class that players write or delete declares one for each in database/schema.mjs, by which every player's
// save or delete of its rows is paced before its own trigger runs (calls.mjs).
// The writes are counted in the database, a row for each, so that the pace holds however many processes serve. Unlike
// the limits of host/limits.mjs, the pace is kept in the cloud code that every route reaches, and holds within a batch,
// in which the game sends a gift to each friend at once. A batch is answered whole, with each request's own refusal in
// its place, so the rows of a request of it refused as busy are taken back as that request ends
// (keepingBatchedPaceRows).

import { isBusy, retriedWhileBusy } from '../database/busy.mjs';
import { CLASSES } from '../database/schema.mjs';
import { countSharedWrite, forgetSharedWrites, sharedWritesSince } from '../database/sharedWrites.mjs';
import { after } from '../shared/time.mjs';
import { OWN, PACES } from './policy.mjs';

let isPacing = true;

/** Off with the backend's other limits (`limits` in backend.json), for the tests and the driver. */
export function setPacing(on) {
  isPacing = on;
}

// The pace rows that each request under way counted, by its headers: the one object that the request as it came and
// every cloud function and trigger that it reaches share (a context of promises would cost every request its keep).
const countedBy = new WeakMap();

/** Middleware under which what each request counts at its paces is kept, for giveBackPaces. */
export function keepingPaceRows(request, response, next) {
  countedBy.set(request.headers, []);
  next();
}

/**
 * Takes back the pace rows that a request refused as busy counted. The database may be what made it busy, and is asked
 * again while it restarts.
 */
export async function giveBackPaces(db, request) {
  const counted = countedBy.get(request.headers);
  countedBy.delete(request.headers);
  const rows = counted?.splice(0) ?? [];
  if (rows.length) await retriedWhileBusy(() => forgetSharedWrites(db, rows));
}

const BATCHED = Symbol('batched pace rows');
// The database that the rows of a batch's requests are taken back from: the process's.
let batchedDb;

/**
 * Has each request inside a batch keep its pace rows apart from the others', and take them back where it is refused
 * as busy, as a request alone does. Parse Server routes each with the batch's configuration, whose headers every
 * cloud function and trigger it reaches is handed: so each is routed with a configuration of its own that differs in
 * its headers alone. Cloud code's own requests, which Parse Server routes the same way, carry no headers, and keep
 * their rows with the request whose work they are.
 */
export function keepingBatchedPaceRows(PromiseRouter, db) {
  batchedDb = db;
  const route = PromiseRouter.prototype.tryRouteRequest;
  if (route[BATCHED]) return;
  PromiseRouter.prototype.tryRouteRequest = async function (method, path, request) {
    if (!countedBy.has(request?.config?.headers)) return route.call(this, method, path, request);
    const headers = { ...request.config.headers };
    countedBy.set(headers, []);
    const config = Object.create(request.config, { headers: { value: headers, writable: true, enumerable: true } });
    try {
      return await route.call(this, method, path, { ...request, config });
    } catch (error) {
      if (isBusy(error)) await giveBackPaces(batchedDb, { headers });
      throw error;
    } finally {
      countedBy.delete(headers);
    }
  };
  PromiseRouter.prototype.tryRouteRequest[BATCHED] = true;
}

const tooFast = () =>
  new Parse.Error(Parse.Error.REQUEST_LIMIT_EXCEEDED, 'Too many of these in too short a time. Try again later.');

// Whether a save counts at its class's pace: a new row, or a change, or with the class's `pacedChange` only a change
// that sets those columns to those values.
function isPacedSave(className, { object, original }) {
  const { pacedChange } = CLASSES[className];
  if (!original || !pacedChange) return true;
  const sets = ([column, value]) => object.get(column) === value && original.get(column) !== value;
  return Object.entries(pacedChange).every(sets);
}

/**
 * Counts a player's save or delete of a row of the class at `pace`, as keepPace does, before the trigger of `kind`
 * (a beforeSave or a beforeDelete) sees it.
 */
export async function keepTriggerPace(db, kind, className, pace, request) {
  if (request.master || !request.user) return;
  if (kind === 'beforeSave' && !isPacedSave(className, request)) return;
  await keepPace(db, request, pace);
}

/**
 * Counts a player's write, a cloud request of theirs, at its pace, a kind of PACES, or refuses it once the kind has had
 * its fill.
 */
export async function keepPace(db, { user, headers }, pace) {
  const userId = user.id;
  if (!isPacing || pace === OWN) return;
  const { most, within } = PACES[pace];
  await db.transaction(async (tx) => {
    await tx.lock(`pace ${userId}`);
    const now = await tx.now();
    if ((await sharedWritesSince(tx, userId, pace, after(now, -within))) >= most) throw tooFast();
    const { objectId } = await countSharedWrite(tx, userId, pace, now);
    countedBy.get(headers)?.push(objectId);
  });
}
