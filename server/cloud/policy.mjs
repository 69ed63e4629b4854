// Every cloud function, trigger and job declares its whole policy where it is defined (calls.mjs), and is refused at
// registration without one: a function and a job by what its definer names, a trigger by its class's entry in the
// table (database/schema.mjs). Each list that depends on a policy is worked out from what was declared here: the pace
// of each write, the functions that a banned player may still call, and the limits of the functions.

import { CLASSES, KEY_READERS } from '../database/schema.mjs';
import { DAY, HOUR, MINUTE } from '../shared/time.mjs';

/**
 * How often one player may write what other players read, by kind: `most` writes within `within`. Each allows well
 * more than the game lets a player do by hand (docs/guilds.md says why each number is what it is). A function or a
 * class names its kind as its pace; one whose writes reach no other player names `own`.
 */
export const PACES = {
  chatLine: { most: 60, within: 10 * MINUTE },
  guildChange: { most: 60, within: 10 * MINUTE },
  membership: { most: 20, within: HOUR },
  friendRequest: { most: 100, within: 10 * MINUTE },
  gift: { most: 100, within: DAY },
  invitation: { most: 60, within: 10 * MINUTE },
};

export const OWN = 'own';

/** Who may call a function: anyone (the function reads its caller itself), a player logged in, or the master key. */
const CALLERS = ['anyone', 'player', 'master'];

/** Whom a limit of a function counts by (host/limits.mjs): the player, the address, or an address without a session. */
export const COUNTED_BY = ['player', 'address', 'addressWithoutSession'];

/**
 * What a function's policy declares, and whether each is required:
 * - `caller`: one of CALLERS;
 * - `pace`: a kind of PACES, or OWN;
 * - `openToBanned`: true where a banned player may still call it, to learn of the ban;
 * - `secret`: what the function looks up by its value, which a caller might guess at; a function that names one is
 *   refused without a limit, which then paces the guesses at it;
 * - `limits`: `{ name, per, count, window }` each, counted by host/limits.mjs. Functions that name one limit count
 *   together;
 * - `writesOwnRecord`: true where it writes columns of the caller's record that the game does not hold, as a credit or
 *   a charge does: its answer then carries the record as it now is (host/recordAnswers.mjs).
 */
const FUNCTION_POLICY = {
  caller: true,
  pace: true,
  openToBanned: false,
  secret: false,
  limits: false,
  writesOwnRecord: false,
};
const LIMIT_KEYS = ['name', 'per', 'count', 'window'];

// The policy of each function and job, by its kind, then its name.
const declared = { function: new Map(), job: new Map() };

function refuseDeclaration(what, fault) {
  throw new Error(`${what} ${fault}`);
}

/** Throws unless `pace` is a kind of PACES or OWN; `of` names the writes it paces, where they are not all. */
export function checkPace(what, pace, of = '') {
  if (pace === undefined) refuseDeclaration(what, `declares no pace${of}: a kind of PACES, or "own"`);
  if (pace !== OWN && !Object.hasOwn(PACES, pace)) refuseDeclaration(what, `declares the unknown pace ${pace}${of}`);
}

function checkLimit(what, limit) {
  const { name, per, count, window } = limit ?? {};
  const isCounted = Number.isSafeInteger(count) && count > 0 && Number.isFinite(window) && window > 0;
  if (typeof name !== 'string' || !COUNTED_BY.includes(per) || !isCounted) {
    refuseDeclaration(what, `declares a limit without a name, a count and a window, counted by one of ${COUNTED_BY}`);
  }
  const other = Object.keys(limit).find((key) => !LIMIT_KEYS.includes(key));
  if (other) refuseDeclaration(what, `declares a limit with ${other}, which no limit has`);
}

function checkSecret(what, { secret, limits = [] }) {
  if (secret === undefined) return;
  if (typeof secret !== 'string' || secret === '') refuseDeclaration(what, 'declares a secret without a name');
  if (limits.length === 0) refuseDeclaration(what, `looks up the secret ${secret} without a limit of the guesses`);
}

function checkPolicy(what, policy) {
  for (const key of Object.keys(policy ?? {})) {
    if (!Object.hasOwn(FUNCTION_POLICY, key)) refuseDeclaration(what, `declares ${key}, which no policy has`);
  }
  for (const [key, required] of Object.entries(FUNCTION_POLICY)) {
    if (required && policy?.[key] === undefined) refuseDeclaration(what, `declares no ${key}`);
  }
  checkPace(what, policy.pace);
  if (!CALLERS.includes(policy.caller)) refuseDeclaration(what, `declares the unknown caller ${policy.caller}`);
  if (policy.pace !== OWN && policy.caller !== 'player') refuseDeclaration(what, 'paces a caller that is no player');
  for (const limit of policy.limits ?? []) checkLimit(what, limit);
  checkSecret(what, policy);
}

/** Registers the policy of a cloud function or job (`kind`), or throws for one that is not whole. */
export function declareCall(kind, name, policy) {
  checkPolicy(`The cloud ${kind} ${name}`, policy);
  declared[kind].set(name, policy);
  return policy;
}

/** Registers a function's policy, or throws for one that is not whole. */
export const declareFunction = (name, policy) => declareCall('function', name, policy);

/** The policy of a cloud function, or undefined. */
export const functionPolicy = (name) => declared.function.get(name);

/** `[name, policy]` of every cloud function, as registered. */
export const declaredFunctions = () => [...declared.function];

/** Whether a banned player may still call the function. */
export const isOpenToBanned = (name) => functionPolicy(name)?.openToBanned === true;

/** Whether the function's answer carries the caller's record as the function left it. */
export const writesOwnRecord = (name) => functionPolicy(name)?.writesOwnRecord === true;

const isForPlayers = (who) => Boolean(who?.['*'] || who?.requiresAuthentication);

const classesWhere = (players) =>
  Object.entries(CLASSES)
    .filter(([, { permissions = {} }]) => players(permissions))
    .map(([className]) => className);

/** The classes that players create or change, each of which declares the pace of those writes. */
export const PLAYER_WRITTEN_CLASSES = classesWhere(
  ({ create, update }) => isForPlayers(create) || isForPlayers(update),
);
/** The classes whose rows players delete, each of which declares the pace of those deletes, its `deletePace`. */
export const PLAYER_DELETED_CLASSES = classesWhere(({ delete: deletes }) => isForPlayers(deletes));

for (const className of PLAYER_WRITTEN_CLASSES) checkPace(`The class ${className}`, CLASSES[className].pace);
for (const className of PLAYER_DELETED_CLASSES) {
  checkPace(`The class ${className}`, CLASSES[className].deletePace, ' of its deletes');
}

/** The name of a player's delete of a row of the class, as a write that a pace counts. */
const deleteOf = (className) => `delete ${className}`;

/**
 * The policy of a trigger of `kind` on a class, which the class's entry in the table decides, or throws for a class that
 * the table lacks: the pace of the players' saves that a beforeSave sees, or of their deletes that a beforeDelete sees;
 * every other trigger makes no write of a player's. A trigger paces its players alone, not the master key.
 */
export function declareTrigger(kind, className) {
  if (!Object.hasOwn(CLASSES, className)) refuseDeclaration(`The trigger ${kind} ${className}`, 'is of no class');
  const { pace, deletePace } = CLASSES[className];
  const paced =
    (kind === 'beforeSave' && PLAYER_WRITTEN_CLASSES.includes(className) && pace) ||
    (kind === 'beforeDelete' && PLAYER_DELETED_CLASSES.includes(className) && deletePace);
  return { pace: paced || OWN };
}

const isQueriedByPlayers = ({ permissions = {} }) => isForPlayers(permissions.find) || isForPlayers(permissions.get);

/**
 * Throws for a class's secret (database/schema.mjs) in a column that the class lacks, or without a limit of the
 * guesses where players query the class; or with limits where they do not, which would count nothing.
 */
export function checkClassSecrets(className, entry) {
  const what = `The class ${className}`;
  for (const [secret, { columns = [], limits, ...other }] of Object.entries(entry.secrets ?? {})) {
    const key = Object.keys(other)[0];
    if (key) refuseDeclaration(what, `declares ${key} of the secret ${secret}, which no secret has`);
    const missing = columns.find((column) => !Object.hasOwn(entry.fields ?? {}, column));
    if (missing) refuseDeclaration(what, `keeps the secret ${secret} in ${missing}, which it has no column of`);
    if (!isQueriedByPlayers(entry) && limits)
      refuseDeclaration(what, `limits guesses at ${secret} that no query makes`);
    if (isQueriedByPlayers(entry) && !(limits?.length > 0)) {
      refuseDeclaration(what, `is looked up by the secret ${secret} without a limit of the guesses`);
    }
    for (const limit of limits ?? []) checkLimit(what, limit);
  }
}

for (const [className, entry] of Object.entries(CLASSES)) checkClassSecrets(className, entry);

/**
 * Throws for a class that says its rows are few (`rows: 'few'`, host/queryCost.mjs), which any query of a player's may
 * read whole, where players make them: those grow with the players; and for one whose rows of a key are walked
 * (`walked`) where `readers` (KEY_READERS of database/schema.mjs) do not say who reads them, by which a player's query
 * of a key whose rows they do not read is refused.
 */
export function checkClassRows(className, { rows, permissions = {} }, readers = KEY_READERS[className]) {
  const what = `The class ${className}`;
  if (rows === 'few' && isForPlayers(permissions.create))
    refuseDeclaration(what, 'says its rows are few, which players make');
  const roles = Object.values(readers ?? {});
  if (rows === 'walked' && !(roles.length > 0 && roles.every((role) => typeof role === 'function'))) {
    refuseDeclaration(what, 'walks the rows of a key without saying who reads them, in KEY_READERS');
  }
}

for (const [className, entry] of Object.entries(CLASSES)) checkClassRows(className, entry);

/** The pace of every write that declares one, by the function or the class that makes it, or the class's delete. */
export function declaredPaces() {
  const ofFunctions = declaredFunctions().map(([name, { pace }]) => [name, pace]);
  const ofSaves = PLAYER_WRITTEN_CLASSES.map((name) => [name, CLASSES[name].pace]);
  const ofDeletes = PLAYER_DELETED_CLASSES.map((name) => [deleteOf(name), CLASSES[name].deletePace]);
  return Object.fromEntries([...ofFunctions, ...ofSaves, ...ofDeletes]);
}

/** The writes of each kind of PACES, worked out from what the functions and classes declare. */
export function writesOfKind() {
  const writes = Object.fromEntries(Object.keys(PACES).map((kind) => [kind, []]));
  for (const [write, pace] of Object.entries(declaredPaces())) if (pace !== OWN) writes[pace].push(write);
  return writes;
}
