// What cloud functions, triggers and jobs have in common: who is calling, their parameters, and refusals; and the one
// definer that registers each with its policy (policy.mjs).

import { isCallerBanned } from '../database/bans.mjs';
import { asBusy, isBusy } from '../database/busy.mjs';
import { isOutdated, toldRefusal } from '../database/refusals.mjs';
import { CLASSES } from '../database/schema.mjs';
import { lookingUp } from '../database/secretLookups.mjs';
import { drawsNothing, isSharedText } from '../shared/sharedText.mjs';
import { keepPace, keepTriggerPace } from './pacing.mjs';
import {
  declareCall,
  declareFunction,
  declareTrigger,
  OWN,
  PLAYER_DELETED_CLASSES,
  PLAYER_WRITTEN_CLASSES,
} from './policy.mjs';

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

/**
 * A list of texts, such as ids, of at most `most`: the most that the game sends, so that a longer list, which the work
 * it names would cost in proportion, is refused before any of it.
 */
export function textListParam(params, name, most) {
  const list = params[name];
  if (!Array.isArray(list) || list.length > most || !list.every(isText)) throw invalid(name);
  return list;
}

/** An object of named values, to be read by the other readers. */
export function objectParam(params, name) {
  const value = params[name];
  if (typeof value !== 'object' || value === null || Array.isArray(value)) throw invalid(name);
  return value;
}

/** The refusal of a text that other players would read, which the game tells its player in words. */
export const unsharedText = () => refusal('ERR_INVALID_TEXT');

/**
 * A text that other players read: of those that draw as themselves, at most `longest` long, and showing something,
 * unless it is empty where `mayBeEmpty`: one that draws nothing would look empty where it is not.
 */
export function sharedTextParam(params, name, longest, { mayBeEmpty = false } = {}) {
  const text = textParam(params, name);
  if (!isSharedText(text, longest) || (text === '' ? !mayBeEmpty : drawsNothing(text))) throw unsharedText();
  return text;
}

export function countParam(params, name) {
  if (!Number.isSafeInteger(params[name]) || params[name] < 0) throw invalid(name);
  return params[name];
}

/** The caller, who must be logged in and not banned. */
export async function playerInGoodStanding(db, request) {
  if (!request.user) throw refusal('ERR_NO_USER');
  if (await isCallerBanned(db, request.user)) throw refusal('ERR_INVALID_PERMISSION');
  return request.user;
}

/**
 * Saves the caller's record from cloud code, after the checks that a save sent by the game meets (`checkRecordSave`,
 * which the host gives the cloud code), which cloud code would skip, as it reaches Parse Server directly.
 *
 * `base` is the version of the record that the caller's game holds. Where the write is laid on that version, it
 * answers the version that the write gave the row (database/recordTrigger.mjs): the function's answer names it, and the
 * game's next save builds on it rather than being refused as built on an older record. Where the row has moved on
 * since, the write goes in all the same and answers nothing: the game, which lacks what moved it, fetches the row at
 * its next save. Only a write of what the game holds too may be answered so, as the account's logins.
 */
export async function saveRecord(checkRecordSave, user, changes, base) {
  await checkRecordSave(user, changes);
  const save = (condition) =>
    Parse.User.createWithoutData(user.id).save({ ...changes, ...condition }, { sessionToken: user.getSessionToken() });
  if (!Number.isSafeInteger(base)) return void (await save({}));
  try {
    // As the game's own save asks: the answer tells the increment's outcome, the version this write was given.
    const saved = await save({ RecordBase: base, RecordVersion: { __op: 'Increment', amount: 1 } });
    return saved.get('RecordVersion');
  } catch (error) {
    if (!isOutdated(error)) throw error;
    return void (await save({}));
  }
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
async function admit(db, { caller, openToBanned, pace }, request) {
  if (caller === 'master' && !request.master) throw refusal('ERR_INVALID_PERMISSION');
  if (caller !== 'player') return;
  if (!request.user) throw refusal('ERR_NO_USER');
  if (!openToBanned && (await isCallerBanned(db, request.user))) throw refusal('ERR_INVALID_PERMISSION');
  await keepPace(db, request, pace);
}

/**
 * Registers with Parse.Cloud[`register`] the handler of a function, trigger or job as each is defined: its faults told
 * in our words under its `name`, the secrets that it, `what`, may look up (database/secretLookups.mjs), and what its
 * policy admits first (`admitted(request)`, which throws to refuse).
 */
function define(register, target, { name, what, secrets, admitted }, handler) {
  const asDeclared = lookingUp(what, secrets);
  Parse.Cloud[register](
    target,
    tellingFaults(name, (request) =>
      asDeclared(async () => {
        await admitted?.(request);
        return handler(request);
      }),
    ),
  );
}

/**
 * Defines a cloud function with its whole policy (policy.mjs): who may call it, its pace, whether a banned player
 * may, the secret it looks up, and its limits. Registration throws for a policy that is not whole, and a lookup of a
 * secret that the policy does not declare fails (database/secretLookups.mjs). `handler(request)` gives its reply.
 */
export function defineFunction(db, name, policy, handler) {
  declareFunction(name, policy);
  const secrets = policy.secret ? [policy.secret] : [];
  const admitted = (request) => admit(db, policy, request);
  define('define', name, { name, what: `The cloud function ${name}`, secrets, admitted }, handler);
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

/**
 * Defines a job, which only the master key starts (Parse Server's jobs' route is its alone), with its policy as a
 * function's: its caller, `master`, and its pace. `handler(request)` does its work.
 */
export function defineJob(name, policy, handler) {
  declareCall('job', name, policy);
  if (policy.caller !== 'master') throw new Error(`The cloud job ${name} is called by the master key alone`);
  define('job', name, { name, what: `The cloud job ${name}`, secrets: [] }, handler);
}

// The secrets that a trigger of the kind on the class may look up: those whose guesses the limits of the class's
// queries pace (database/schema.mjs), for a trigger of its queries.
function secretsOfTrigger(kind, className) {
  if (!['beforeFind', 'afterFind'].includes(kind)) return [];
  const secrets = Object.entries(CLASSES[className]?.secrets ?? {});
  return secrets.filter(([, { limits }]) => limits).map(([secret]) => secret);
}

// The triggers of the features, by their kind and class.
const triggered = new Set();

function registerTrigger(db, kind, target, handler) {
  const className = typeof target === 'string' ? target : target.className;
  const { pace } = declareTrigger(kind, className);
  const admitted = pace === OWN ? undefined : (request) => keepTriggerPace(db, kind, className, pace, request);
  const secrets = secretsOfTrigger(kind, className);
  const name = `${kind} ${className}`;
  define(kind, target, { name, what: `The trigger ${name}`, secrets, admitted }, handler);
  return className;
}

/**
 * Defines a trigger (`kind` of Parse.Cloud, such as `beforeSave`) on a class of the table, whose faults are told as a
 * function's. The class's entry declares its policy (policy.mjs `declareTrigger`): the pace of the saves or deletes
 * that reach it, which are counted before it runs.
 */
export function defineTrigger(db, kind, target, handler) {
  triggered.add(`${kind} ${registerTrigger(db, kind, target, handler)}`);
}

/**
 * Paces the players' saves and deletes of each class that its entry paces by a kind, and that no trigger of the
 * features sees first.
 */
export function paceUntriggeredWrites(db) {
  const writes = [
    ...PLAYER_WRITTEN_CLASSES.map((className) => ['beforeSave', className]),
    ...PLAYER_DELETED_CLASSES.map((className) => ['beforeDelete', className]),
  ];
  for (const [kind, className] of writes) {
    const isPaced = declareTrigger(kind, className).pace !== OWN;
    if (isPaced && !triggered.has(`${kind} ${className}`)) registerTrigger(db, kind, className, () => {});
  }
}

/**
 * Refuses a player's save that touches another column than its class's entry lets it (database/schema.mjs): on a new
 * row, those of its `bounds` but the ACL, which the cloud code sets; on a change, those of its `bounds` too, unless
 * the entry names its `updates`, to which the request's checks hold every change (host/boundsGuard.mjs).
 */
export function allowOnlyDeclaredChanges({ object, original }) {
  const { bounds = {}, updates } = CLASSES[object.className];
  if (original && updates) return;
  const columns = Object.keys(bounds).filter((column) => column !== 'ACL');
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
