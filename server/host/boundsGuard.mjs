// Holds every value that a save writes to the types and sizes of database/bounds.mjs, in each form that Parse Server
// takes: whole values, dot paths into an object, and the operations Delete, Increment, Add, AddUnique and Remove.

import { bytesOf, COLUMN_BOUNDS, columnFault, ROW_BOUNDS } from '../database/bounds.mjs';
import { quote } from '../database/Database.mjs';
import { SAVES } from './requestGuard.mjs';

// Parse Server's routes that save a row, by the class they save to.
const SAVE_ROUTES = [
  [/^\/classes\/(?<className>\w+)(?:\/(?<objectId>[\w-]+))?\/?$/i],
  [/^\/users(?:\/(?<objectId>[\w-]+))?\/?$/i, '_User'],
  [/^\/installations(?:\/(?<objectId>[\w-]+))?\/?$/i, '_Installation'],
];
const LIST_OPERATIONS = ['Add', 'AddUnique', 'Remove'];
const GROWING_OPERATIONS = ['Add', 'AddUnique'];
const MAX_PATH_DEPTH = 8;
const MAX_KEY_LENGTH = 128;

const tooLarge = (message) => new Parse.Error(Parse.Error.OBJECT_TOO_LARGE, message);
const badValue = (message) => new Parse.Error(Parse.Error.INCORRECT_TYPE, message);

/** The class and the row that a request saves to, or undefined for a request that saves no row. */
export function savedRow({ method, path }) {
  if (!SAVES.includes(method)) return undefined;
  for (const [route, fixedClass] of SAVE_ROUTES) {
    const match = route.exec(path);
    if (match) return { className: fixedClass ?? match.groups.className, objectId: match.groups.objectId };
  }
  return undefined;
}

const operationOf = (value) => (typeof value?.__op === 'string' ? value.__op : undefined);

function refuseFault(column, found) {
  if (found) throw (found.tooLarge ? tooLarge : badValue)(`${column} ${found.message}.`);
}

// A dot path writes into an object column, as deep as the game's own dictionaries go.
function checkDotPath(className, key, value) {
  const [column, ...path] = key.split('.');
  const kind = COLUMN_BOUNDS[className][column];
  if (kind?.type !== 'Object') throw badValue(`${key} cannot be set.`);
  if (path.length > MAX_PATH_DEPTH || path.some((part) => part === '' || part.length > MAX_KEY_LENGTH)) {
    throw badValue(`${key} is not a path that can be set.`);
  }
  const operation = operationOf(value);
  if (operation === 'Delete') return;
  if (operation === 'Increment') {
    if (!Number.isFinite(value.amount)) throw badValue(`${key} cannot grow by this amount.`);
    return;
  }
  if (operation) throw badValue(`${key} cannot take ${operation}.`);
  if (bytesOf(value) > kind.maxBytes) throw tooLarge(`${key} takes more than ${kind.maxBytes} bytes.`);
}

function checkOperation(className, column, value) {
  const kind = COLUMN_BOUNDS[className][column];
  const operation = operationOf(value);
  if (operation === 'Delete') return;
  if (operation === 'Increment' && kind.type === 'Number') {
    return refuseFault(`${column} by ${value.amount}`, kind.faultOf(value.amount));
  }
  if (LIST_OPERATIONS.includes(operation) && kind.type === 'Array') {
    return refuseFault(column, kind.faultOf(value.objects));
  }
  throw badValue(`${column} cannot take ${operation}.`);
}

function checkValue(className, key, value) {
  if (key.includes('.')) return checkDotPath(className, key, value);
  if (!COLUMN_BOUNDS[className][key]) throw badValue(`${key} cannot be set.`);
  if (operationOf(value)) return checkOperation(className, key, value);
  refuseFault(key, columnFault(className, key, value));
}

// What a save would add to its row at most: dot paths and appended entries come on top of what is stored.
function growthOf(body) {
  const growing = Object.entries(body).filter(
    ([key, value]) => key.includes('.') || GROWING_OPERATIONS.includes(operationOf(value)),
  );
  return growing.map(([key, value]) => bytesOf(key) + bytesOf(value.objects ?? value)).reduce((a, b) => a + b, 0);
}

// Appends and dot paths grow what is stored; the database holds the bound in the end (database/bounds.mjs), and this
// answers the plain case with a clear refusal.
async function checkGrowth(db, className, objectId, body) {
  const bound = ROW_BOUNDS[className];
  if (!bound) return;
  const growth = objectId ? growthOf(body) : bytesOf(body);
  if (growth === 0) return;
  const [stored] = objectId
    ? await db.query(
        `SELECT octet_length(row_to_json(r)::text) AS bytes FROM ${quote(className)} r WHERE "objectId" = $1`,
        [objectId],
      )
    : [{ bytes: 0 }];
  if ((stored?.bytes ?? 0) + growth > bound) throw tooLarge(`A row of ${className} may take at most ${bound} bytes.`);
}

/** Throws a refusal for a save whose values the bounds of its class do not take. */
export function checkSavedValues(className, body) {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) throw badValue('A save is an object.');
  for (const [key, value] of Object.entries(body)) checkValue(className, key, value);
}

/** A check for guardRequests. The master key writes as it likes. */
export function boundsGuard(db) {
  return async (request) => {
    const row = savedRow(request);
    const { body, auth } = request;
    if (!row || auth?.isMaster || !COLUMN_BOUNDS[row.className]) return;
    checkSavedValues(row.className, body);
    await checkGrowth(db, row.className, row.objectId, body);
  };
}
