// What cloud functions and triggers have in common: who is calling, their parameters, and refusals.

import { CHANNELS } from '../database/changeNotices.mjs';
import { asBusy, isBusy } from '../database/busy.mjs';
import { toldRefusal } from '../database/refusals.mjs';
import { CLASSES } from '../database/schema.mjs';
import { lookingUp } from '../database/secretLookups.mjs';
import { isSharedText } from '../shared/sharedText.mjs';
import { isOlder } from '../shared/version.mjs';
import { keepPace, keepSavePace, PACED_CLASSES } from './pacing.mjs';
import { declareFunction } from './policy.mjs';

/** The game's table of figures ("game_data"), as the games read it; `db` may be a transaction. */
export async function gameData(db) {
  const table = await db.first('GameData', { FileName: 'game_data' });
  return JSON.parse(table?.Data ?? '{}');
}

/** A refusal by the game's rules. The game recognises it by its exact message. */
export const refusal = (message) => new Parse.Error(Parse.Error.SCRIPT_FAILED, message);
/** Whether the error is a refusal of ours, such as `refusal` makes, rather than a fault. */
export const isRefusal = (error) => error instanceof Parse.Error && error.code === Parse.Error.SCRIPT_FAILED;
export const forbidden = (message) => new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, message);
export const invalid = (name) => new Parse.Error(Parse.Error.VALIDATION_ERROR, `${name} is missing or not valid.`);

// Every parameter is read by one of these, each of which refuses a value of another type in the words of `invalid`.

export const isText = (value) => typeof value === 'string' && !value.includes('\0');

export function textParam(params, name) {
  if (!isText(params[name])) throw invalid(name);
  return params[name];
}

/** A text column of a row that a trigger is given to save, which the caller wrote. */
export function textField(object, name) {
  if (!isText(object.get(name))) throw invalid(name);
  return object.get(name);
}

/** A list of texts, such as ids. */
export function textListParam(params, name) {
  if (!Array.isArray(params[name]) || !params[name].every(isText)) throw invalid(name);
  return params[name];
}

/** An object of named values, to be read by the other readers. */
export function objectParam(params, name) {
  const value = params[name];
  if (typeof value !== 'object' || value === null || Array.isArray(value)) throw invalid(name);
  return value;
}

/** The refusal of a text that other players would read, which the game tells its player in words. */
export const unsharedText = () => refusal('ERR_INVALID_TEXT');

/** A text that other players read: of those that draw as themselves, and at most `longest` long. */
export function sharedTextParam(params, name, longest) {
  const text = textParam(params, name);
  if (!isSharedText(text, longest)) throw unsharedText();
  return text;
}

export function countParam(params, name) {
  if (!Number.isSafeInteger(params[name]) || params[name] < 0) throw invalid(name);
  return params[name];
}

export function isBanned(db, userId) {
  return db.kept(
    CHANNELS.bans,
    userId,
    async () => (await db.newest('BannedUser', { UserId: userId }))?.UserStatus === 'ban',
  );
}

// Parse Server reads the caller anew for each request, and hands the same object to the request guard and to the
// function or trigger behind it; so each request asks after its caller's ban once.
const callerBans = new WeakMap();

/** Whether the caller of the request under way, its `user`, is banned. */
export function isCallerBanned(db, user) {
  if (!callerBans.has(user)) callerBans.set(user, isBanned(db, user.id));
  return callerBans.get(user);
}

/** The caller, who must be logged in and not banned. */
export async function playerInGoodStanding(db, request) {
  if (!request.user) throw refusal('ERR_NO_USER');
  if (await isCallerBanned(db, request.user)) throw refusal('ERR_INVALID_PERMISSION');
  return request.user;
}

/**
 * Refuses a record's `UserVersion` that is older than the operator allows. A record without one passes, and so does a
 * save built on a record version from before the oldest version was raised (`base`): the play that a game had under
 * way then is kept, by the one save that the row's version still allows.
 */
export async function requireSupportedVersion(db, version, base) {
  if (typeof version !== 'string') return;
  const { OldestVersion, OldestVersionSince } = await db.config();
  if (!isOlder(version, OldestVersion)) return;
  if (Number.isFinite(base) && base < OldestVersionSince) return;
  throw refusal('UpdateRequired');
}

/**
 * Saves the caller's record from cloud code, after the checks that a save sent by the game meets (`checkRecordSave`,
 * which the host gives the cloud code), which cloud code would skip, as it reaches Parse Server directly.
 */
export async function saveRecord(checkRecordSave, user, changes) {
  await checkRecordSave(user, changes);
  await Parse.User.createWithoutData(user.id).save(changes, { sessionToken: user.getSessionToken() });
}

/**
 * `handler` told as every function and trigger tells its faults: a failure that is neither a refusal of ours or of the
 * database nor a busy database (a fault in the code) is answered as an internal error in our words, never in the
 * engine's, and goes to the log with its stack.
 */
function tellingFaults(name, handler) {
  return async (request) => {
    try {
      return await handler(request);
    } catch (fault) {
      const error = toldRefusal(fault);
      if (error instanceof Parse.Error || isBusy(error)) throw asBusy(error);
      const internal = new Parse.Error(Parse.Error.INTERNAL_SERVER_ERROR, 'Internal server error.');
      throw Object.assign(internal, { cause: error, stack: `${name} failed: ${error?.stack ?? error}` });
    }
  };
}

// Refuses a caller that the policy does not admit, and counts a player's call at its pace.
async function admit(db, name, { caller, openToBanned }, request) {
  if (caller === 'master' && !request.master) throw refusal('ERR_INVALID_PERMISSION');
  if (caller !== 'player') return;
  if (!request.user) throw refusal('ERR_NO_USER');
  if (!openToBanned && (await isCallerBanned(db, request.user))) throw refusal('ERR_INVALID_PERMISSION');
  await keepPace(db, request.user.id, name);
}

/**
 * Defines a cloud function with its whole policy (policy.mjs): who may call it, its pace, whether a banned player
 * may, the secret it looks up, and its limits. Registration throws for a policy that is not whole, and a lookup of a
 * secret that the policy does not declare fails (database/secretLookups.mjs). `handler(request)` gives its reply.
 */
export function defineFunction(db, name, policy, handler) {
  declareFunction(name, policy);
  const secrets = policy.secret ? [policy.secret] : [];
  Parse.Cloud.define(
    name,
    tellingFaults(name, (request) =>
      lookingUp(`The cloud function ${name}`, secrets, async () => {
        await admit(db, name, policy, request);
        return handler(request);
      }),
    ),
  );
}

/**
 * Defines a function for players in good standing: `caller` is `player`. `handler(user, params)` gives its reply,
 * which always travels as text.
 */
export function definePlayerFunction(db, name, policy, handler) {
  defineFunction(db, name, { caller: 'player', ...policy }, async ({ user, params }) => {
    const reply = (await handler(user, params)) ?? 'success';
    return typeof reply === 'string' ? reply : JSON.stringify(reply);
  });
}

// The classes whose saves a trigger of the features sees first.
const savesTriggered = new Set();

// The secrets that a trigger of the kind on the class may look up: those whose guesses the limits of the class's
// queries pace (database/schema.mjs), for a trigger of its queries.
function secretsOfTrigger(kind, className) {
  if (!['beforeFind', 'afterFind'].includes(kind)) return [];
  const secrets = Object.entries(CLASSES[className]?.secrets ?? {});
  return secrets.filter(([, { limits }]) => limits).map(([secret]) => secret);
}

function registerTrigger(db, kind, target, handler) {
  const className = typeof target === 'string' ? target : target.className;
  const paced = async (request) => {
    await keepSavePace(db, className, request);
    return handler(request);
  };
  const what = `The trigger ${kind} ${className}`;
  const secrets = secretsOfTrigger(kind, className);
  const guarded = kind === 'beforeSave' ? paced : handler;
  Parse.Cloud[kind](
    target,
    tellingFaults(`${kind} ${className}`, (request) => lookingUp(what, secrets, () => guarded(request))),
  );
  return className;
}

/**
 * Defines a trigger (`kind` of Parse.Cloud, such as `beforeSave`) on a class, whose faults are told as a function's.
 * The class declares the pace of the saves that reach it (database/schema.mjs), which are paced before it runs.
 */
export function defineTrigger(db, kind, target, handler) {
  const className = registerTrigger(db, kind, target, handler);
  if (kind === 'beforeSave') savesTriggered.add(className);
}

/** Paces the saves of each class that players save at a pace, and that no trigger of the features sees first. */
export function paceUntriggeredSaves(db) {
  for (const className of PACED_CLASSES) {
    if (!savesTriggered.has(className)) registerTrigger(db, 'beforeSave', className, () => {});
  }
}

/** Refuses a save that touches any other column than these. */
export function allowOnlyChangesTo(object, columns) {
  const other = object.dirtyKeys().find((column) => !columns.includes(column));
  if (other) throw forbidden(`${other} cannot be set.`);
}

// A row without an ACL is anyone's to change, as Parse Server has it.
const mayChange = (row, user) => !row._wperm || row._wperm.includes('*') || row._wperm.includes(user?.id);

/**
 * Takes a claim that a player makes by saving `column` of a row: the new value goes in only while the stored one is
 * still open (`isOpen`) and the caller may change the row, by a conditional update, so that of saves made at once or
 * over again only the first gets through. The trigger runs before Parse Server checks the row's ACL, hence the test.
 */
export async function takeClaim(db, { object, user }, column, { isOpen, refusal: message }) {
  const row = await db.first(object.className, { objectId: object.id });
  const open = row && mayChange(row, user) && isOpen(row[column]);
  const changes = { [column]: object.get(column) };
  if (!open || !(await db.claim(object.className, object.id, { [column]: row[column] }, changes))) {
    throw forbidden(message);
  }
}

export function aclFor({ readers, writers }) {
  const acl = new Parse.ACL();
  for (const id of readers) acl.setReadAccess(id, true);
  for (const id of writers) acl.setWriteAccess(id, true);
  return acl;
}
