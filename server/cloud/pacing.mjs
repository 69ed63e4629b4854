// How often one player may write what other players read, by the kinds of policy.mjs: beyond its number, writes of
// the kind are refused until the window has moved on. Every attempt counts, whether or not it then succeeds. Each
// function declares its kind as its pace, and each class that players write declares one in database/schema.mjs, by
// which every player's save of its rows is paced before its own trigger runs (calls.mjs).
// The writes are counted in the database, a row for each, so that the pace holds however many processes serve. Unlike
// the limits of host/limits.mjs, the pace is kept in the cloud code that every route reaches, and holds within a batch,
// in which the game sends a gift to each friend at once.

import { CLASSES } from '../database/schema.mjs';
import { countSharedWrite, sharedWritesSince } from '../database/sharedWrites.mjs';
import { after } from '../shared/time.mjs';
import { functionPolicy, OWN, PACES, PLAYER_WRITTEN_CLASSES } from './policy.mjs';

/** The kind of pace of a write, by the function or the class that makes it, or OWN. */
export const paceOf = (write) => functionPolicy(write)?.pace ?? CLASSES[write]?.pace ?? OWN;

let isPacing = true;

/** Off with the backend's other limits (`limits` in backend.json), for the tests and the driver. */
export function setPacing(on) {
  isPacing = on;
}

const tooFast = () =>
  new Parse.Error(Parse.Error.REQUEST_LIMIT_EXCEEDED, 'Too many of these in too short a time. Try again later.');

/** The classes whose rows players save at a pace of a kind. */
export const PACED_CLASSES = PLAYER_WRITTEN_CLASSES.filter((className) => CLASSES[className].pace !== OWN);

// Whether a save counts at its class's pace: a new row, or a change, or with the class's `pacedChange` only a change
// that sets those columns to those values.
function isPacedSave(className, { object, original }) {
  const { pacedChange } = CLASSES[className];
  if (!original || !pacedChange) return true;
  const sets = ([column, value]) => object.get(column) === value && original.get(column) !== value;
  return Object.entries(pacedChange).every(sets);
}

/** Counts a player's save of a row at its class's pace, as keepPace does, before a trigger sees it (a beforeSave's). */
export async function keepSavePace(db, className, request) {
  if (request.master || !request.user || !PACED_CLASSES.includes(className)) return;
  if (isPacedSave(className, request)) await keepPace(db, request.user.id, className);
}

/** Counts the player's write, a cloud function or a class by name, or refuses it once its kind has had its fill. */
export async function keepPace(db, userId, write) {
  const kind = paceOf(write);
  if (!isPacing || kind === OWN) return;
  const { most, within } = PACES[kind];
  await db.transaction(async (tx) => {
    await tx.lock(`pace ${userId}`);
    const now = await tx.now();
    if ((await sharedWritesSince(tx, userId, kind, after(now, -within))) >= most) throw tooFast();
    await countSharedWrite(tx, userId, kind, now);
  });
}
