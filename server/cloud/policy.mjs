// Every cloud function and trigger declares its whole policy where it is defined (calls.mjs), and is refused at
// registration without one. Each list that depends on a policy is worked out from what was declared here: the pace of
// each write, the functions that a banned player may still call, and the limits of the functions.

import { CLASSES } from '../database/schema.mjs';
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
 *   together.
 */
const FUNCTION_POLICY = { caller: true, pace: true, openToBanned: false, secret: false, limits: false };
const LIMIT_KEYS = ['name', 'per', 'count', 'window'];

const functions = new Map();
const hiders = new Map();

function refuseDeclaration(what, fault) {
  throw new Error(`${what} ${fault}`);
}

/** Throws unless `pace` is a kind of PACES or OWN. */
export function checkPace(what, pace) {
  if (pace === undefined) refuseDeclaration(what, 'declares no pace: a kind of PACES, or "own"');
  if (pace !== OWN && !Object.hasOwn(PACES, pace)) refuseDeclaration(what, `declares the unknown pace ${pace}`);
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

function checkFunctionPolicy(name, policy) {
  const what = `The cloud function ${name}`;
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

/** Registers a function's policy, or throws for one that is not whole. */
export function declareFunction(name, policy) {
  checkFunctionPolicy(name, policy);
  functions.set(name, policy);
}

/** The policy of a cloud function, or undefined. */
export const functionPolicy = (name) => functions.get(name);

/** `[name, policy]` of every cloud function, as registered. */
export const declaredFunctions = () => [...functions];

/** Whether a banned player may still call the function. */
export const isOpenToBanned = (name) => functions.get(name)?.openToBanned === true;

const isForPlayers = (who) => Boolean(who?.['*'] || who?.requiresAuthentication);

/** The classes that players create or change, each of which declares the pace of those writes. */
export const PLAYER_WRITTEN_CLASSES = Object.entries(CLASSES)
  .filter(([, { permissions = {} }]) => isForPlayers(permissions.create) || isForPlayers(permissions.update))
  .map(([className]) => className);

for (const className of PLAYER_WRITTEN_CLASSES) checkPace(`The class ${className}`, CLASSES[className].pace);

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

/** The pace of every write that declares one, by the function or the class that makes it. */
export function declaredPaces() {
  const ofFunctions = [...functions].map(([name, { pace }]) => [name, pace]);
  return Object.fromEntries([...ofFunctions, ...PLAYER_WRITTEN_CLASSES.map((name) => [name, CLASSES[name].pace])]);
}

/** The writes of each kind of PACES, worked out from what the functions and classes declare. */
export function writesOfKind() {
  const writes = Object.fromEntries(Object.keys(PACES).map((kind) => [kind, []]));
  for (const [write, pace] of Object.entries(declaredPaces())) if (pace !== OWN) writes[pace].push(write);
  return writes;
}

/**
 * Registers the function that hides, in the rows of a class as a player's answers carry them, the columns that the
 * class declares `hidden` (database/schema.mjs): `hide(rows, user)` changes the rows in place.
 */
export function declareHider(className, hide) {
  if (!CLASSES[className]?.hidden) refuseDeclaration(`The hider of ${className}`, 'hides columns that the class shows');
  hiders.set(className, hide);
}

/** The hider of each class that hides columns; throws for a class whose hidden columns no function hides. */
export function answerHiders() {
  const unhidden = Object.keys(CLASSES).filter((className) => CLASSES[className].hidden && !hiders.has(className));
  if (unhidden.length > 0) throw new Error(`No function hides the hidden columns of ${unhidden}`);
  return Object.fromEntries(hiders);
}
