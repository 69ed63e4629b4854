// What a client may write: by the game's own routes, to the classes and columns of database/bounds.mjs, and every value
// held to their types and sizes, in each form that Parse Server takes: whole values, dot paths into an object, and the
// operations Delete, Increment, Add, AddUnique and Remove.

import { forbidden } from '../cloud/calls.mjs';
import { COLUMN_BOUNDS, columnFault, ROW_BOUNDS } from '../database/bounds.mjs';
import { bytesOf, storedBytesOf, storedBytesOfObject, unkeptTextFault } from '../database/columnKinds.mjs';
import { CLASSES } from '../database/schema.mjs';
import { storedSizes } from '../database/storedSizes.mjs';
import { isWriting, routeEntry } from './routeTable.mjs';

const LIST_OPERATIONS = ['Add', 'AddUnique', 'Remove'];
const GROWING_OPERATIONS = ['Add', 'AddUnique'];
const MAX_PATH_DEPTH = 8;
const MAX_KEY_LENGTH = 128;

const tooLarge = (message) => new Parse.Error(Parse.Error.OBJECT_TOO_LARGE, message);
const badValue = (message) => new Parse.Error(Parse.Error.INCORRECT_TYPE, message);

/**
 * The class and the row that a request saves to, or undefined for a request that saves no row. Throws for a request
 * that writes by another route than those the table opens to clients (routeTable.mjs), or to a class without bounds.
 */
function savedRow({ method, route }) {
  if (route ? !isWriting(route) : method === 'GET') return undefined;
  const { writes: isOpen, saves } = routeEntry(route);
  if (!isOpen) throw forbidden('Only the master key may send this request.');
  if (!saves) return undefined;
  const { className, objectId } = route;
  if (!COLUMN_BOUNDS[className]) throw forbidden(`No client writes to ${className}.`);
  return { className, objectId };
}

const operationOf = (value) => (typeof value?.__op === 'string' ? value.__op : undefined);

function refuseFault(column, found) {
  if (found) throw (found.tooLarge ? tooLarge : badValue)(`${column} ${found.message}.`);
}

const RAISED_KEY = /^[A-Za-z0-9_]+$/;

// A dot path writes into an object column, as deep as the game's own dictionaries go.
function checkDotPath(className, key, value) {
  const [column, ...path] = key.split('.');
  const kind = COLUMN_BOUNDS[className][column];
  if (!kind?.takesPaths) throw badValue(`${key} cannot be set.`);
  if (path.length > MAX_PATH_DEPTH || path.some((part) => part === '' || part.length > MAX_KEY_LENGTH)) {
    throw badValue(`${key} is not a path that can be set.`);
  }
  if (kind.entry && path.length > 1) throw badValue(`${key} is not a path that can be set.`);
  const operation = operationOf(value);
  if (operation === 'Delete') return;
  if (kind.key) refuseFault(key, kind.key.faultOf(path[0]));
  // What an entry of a bound kind would grow to is the database's to know. Parse Server writes the key that it raises
  // into the statement's text, where a `$` and a number would be read as one of the statement's values.
  if (operation === 'Increment' && !kind.entry) {
    if (!path.every((part) => RAISED_KEY.test(part)))
      throw badValue(`${key} raises a key of letters, digits and _ alone.`);
    if (!Number.isFinite(value.amount)) throw badValue(`${key} cannot grow by this amount.`);
    return;
  }
  if (operation) throw badValue(`${key} cannot take ${operation}.`);
  if (bytesOf(value) > kind.maxBytes) throw tooLarge(`${key} takes more than ${kind.maxBytes} bytes.`);
  refuseFault(key, unkeptTextFault([path, value]));
  if (kind.entry) refuseFault(key, kind.entry.faultOf(value));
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

// What a save writes over what a row holds, by column: the bytes that dot paths and appends add, with the entries
// that appends add to a list, and the bytes of whole values in place of what they replace.
function changesOf(body) {
  return Object.entries(body).flatMap(([key, value]) => {
    const column = key.split('.')[0];
    const operation = operationOf(value);
    if (key.includes('.')) return [{ column, bytes: bytesOf(key) + storedBytesOf(value), entries: 0 }];
    if (GROWING_OPERATIONS.includes(operation)) {
      return [{ column, bytes: storedBytesOf(value.objects), entries: value.objects.length }];
    }
    return operation ? [] : [{ column, bytes: storedBytesOf(value), entries: 0, replaces: true }];
  });
}

const sum = (numbers) => numbers.reduce((total, number) => total + number, 0);

// What the database keeps of a player's row beside the values that Parse Server reads for a session: its own columns
// (the hashed password, tokens, access lists), every empty column by name, and dates in a longer form. A few kB.
export const UNREAD_ROW_BYTES = 32 * 1024;

// A player's own record is read for the session of every request, so its sizes cost no query: those of its columns
// as the database measures them, and of the whole row at most, in one walk of the record.
function ownRecordSizes({ attributes }, columns) {
  const stored = columns.map(() => ({ bytes: 0, entries: 0 }));
  const row = storedBytesOfObject(attributes, (column, bytes) => {
    const at = columns.indexOf(column);
    if (at === -1) return;
    const value = attributes[column];
    stored[at] = { bytes, entries: Array.isArray(value) ? value.length : 0 };
  });
  return { rowAtMost: row + UNREAD_ROW_BYTES, columns: stored };
}

const refuseRow = (className, rowBound) => tooLarge(`A row of ${className} may take at most ${rowBound} bytes.`);

// Appends and dot paths grow what a column holds, so its bounds are held against what it would hold afterwards.
function checkColumnGrowth(className, column, stored, own) {
  const { maxBytes = Infinity, maxItems = Infinity } = COLUMN_BOUNDS[className][column];
  if (stored.bytes + sum(own.map(({ bytes }) => bytes)) > maxBytes) {
    throw tooLarge(`${column} may take at most ${maxBytes} bytes.`);
  }
  if (stored.entries + sum(own.map(({ entries }) => entries)) > maxItems) {
    throw tooLarge(`${column} may hold at most ${maxItems} entries.`);
  }
}

// Holds each column's bounds, and returns what the row would take afterwards, from what it takes now.
function rowAfterChanges(className, row, stored, columns, changes) {
  let rowAfter = row;
  columns.forEach((column, i) => {
    const own = changes.filter((change) => change.column === column);
    if (own.some(({ replaces }) => replaces)) rowAfter -= stored[i].bytes;
    else checkColumnGrowth(className, column, stored[i], own);
    rowAfter += sum(own.map(({ bytes }) => bytes));
  });
  return rowAfter;
}

// The row's bound is held against what the row would hold afterwards, in the form the database measures it: for a
// player's own record, from the sizes above, and only from the row itself when those might reach the bound. Saves
// that race each other can pass here together; the database holds the row's bound then.
async function checkGrowth(db, { className, objectId }, body, auth) {
  const rowBound = ROW_BOUNDS[className] ?? Infinity;
  if (!objectId) {
    if (storedBytesOf(body) > rowBound) throw refuseRow(className, rowBound);
    return;
  }
  const changes = changesOf(body);
  if (changes.length === 0 || (rowBound === Infinity && changes.every(({ replaces }) => replaces))) return;
  const columns = [...new Set(changes.map(({ column }) => column))];
  if (className === '_User' && auth?.user?.id === objectId) {
    const own = ownRecordSizes(auth.user, columns);
    if (rowAfterChanges(className, own.rowAtMost, own.columns, columns, changes) <= rowBound) return;
  }
  const found = await storedSizes(db, className, objectId, columns);
  if (!found) return; // Parse Server answers that there is no such row
  if (rowAfterChanges(className, found.row, found.columns, columns, changes) > rowBound) {
    throw refuseRow(className, rowBound);
  }
}

function checkSavedValues(className, body) {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) throw badValue('A save is an object.');
  for (const [key, value] of Object.entries(body)) checkValue(className, key, value);
}

// A change of a row of a class whose entry names its `updates` touches those columns alone, by whatever path.
function checkChangedColumns({ className, objectId }, body) {
  const { updates } = CLASSES[className] ?? {};
  if (!objectId || !updates) return;
  const other = Object.keys(body)
    .map((key) => key.split('.')[0])
    .find((column) => !updates.includes(column));
  if (other !== undefined) throw forbidden(`${other} cannot be set.`);
}

/**
 * A check for guardRequests: a client writes only by the game's routes,
 * only to the classes and columns with bounds, and only within them; a change only the columns its class updates. The master key writes as it likes.
 */
export function boundsGuard(db) {
  return async (request) => {
    const { body, auth } = request;
    if (auth?.isMaster) return;
    const row = savedRow(request);
    if (!row) return;
    checkSavedValues(row.className, body);
    checkChangedColumns(row, body);
    await checkGrowth(db, row, body, auth);
  };
}
