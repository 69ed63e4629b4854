// Account maintenance for the backend agent. Each reply is { status, message }, with 0 for success.

import { OUTSIDE_LOGIN } from '../../database/logins.mjs';
import { recordVersion } from '../../database/records.mjs';
import { isRefusedWrite } from '../../database/refusals.mjs';
import { PLAYER_COLUMNS, SHOWN_TO_PLAYERS } from '../../database/schema.mjs';
import { defineFunction, isText, objectParam, textParam } from '../calls.mjs';
import { HOUR } from '../../shared/time.mjs';
import { carryBan } from './bans.mjs';

const Status = {
  SUCCESS: 0,
  FACEBOOK_DETECTED: -16,
  FB_NOT_FOUND: -19,
  USER_NOT_FOUND: -20,
  SECOND_AUTH_FAIL: -21,
  PRIMARY_UPDATE_FAIL: -22,
  SAME_AUTHTYPE: -24,
  INVALID_SESSION: 209,
};

const reply = (status, message) => ({ status, message });
const NOT_THE_CALLER = reply(Status.USER_NOT_FOUND, 'That is not the account of this session.');

function outsideLogins(authData) {
  return Object.fromEntries(Object.entries(authData ?? {}).filter(([name, entry]) => entry && name !== 'anonymous'));
}

function checkLinkage(user) {
  return reply(Status.SUCCESS, Object.keys(outsideLogins(user.get('authData'))).sort());
}

/** Shows the asked columns of the account behind a Facebook id, as far as any player may see them. */
async function previewMerge(db, user, params) {
  if (user.get('authData')?.facebook) return reply(Status.FACEBOOK_DETECTED, 'This account has a Facebook login.');
  const { columnDatas } = params;
  const other = await db.first('_User', { FBID: textParam(params, 'facebookId') });
  if (!other) return reply(Status.FB_NOT_FOUND, 'No account has this Facebook id.');
  const shown = SHOWN_TO_PLAYERS.filter((column) => Array.isArray(columnDatas) && columnDatas.includes(column));
  return reply(Status.SUCCESS, Object.fromEntries(['objectId', ...shown].map((column) => [column, other[column]])));
}

// Answers why the columns could not be saved, or nothing when they can be. A merge writes whole values, or none.
async function columnsFault(checkRecordSave, user, columns) {
  const other = Object.keys(columns).find((column) => !Object.hasOwn(PLAYER_COLUMNS, column));
  if (other) return `${other} cannot be set.`;
  const operated = Object.keys(columns).find((column) => isOperation(columns[column]));
  if (operated) return `${operated} cannot be set by an operation.`;
  return checkRecordSave(user, columns).then(
    () => undefined,
    (error) => error.message,
  );
}

const isOperation = (value) => typeof value?.__op === 'string' && value.__op !== 'Delete';

// A value as the database keeps it: a date by itself, and a deletion as no value.
function storedValue(value) {
  if (value?.__type === 'Date') return new Date(value.iso);
  return value?.__op === 'Delete' ? null : value;
}

// Moves the logins and writes the columns in one transaction that holds both rows, and checks the logins there, so
// that of merges made at once into one account, or of one account into two, only those go through that find the
// secondary's logins still there, and of services that the primary account lacks; and a write of the columns that
// the database refuses moves nothing. The secondary account's ban goes along with its logins. Answers the refusal,
// or, as a save of the record is answered, the version that the merge gave the primary record where the columns name
// the version that the caller's game holds (`RecordBase`), which the write was then laid on; without one, the record
// may have moved on since in ways that the game lacks, and the version is not answered, so that the game fetches the
// record before it builds on it.
function moveLogins(db, primaryId, secondaryId, columns) {
  return db.transaction(async (tx) => {
    const rows = {};
    for (const objectId of [primaryId, secondaryId].sort()) rows[objectId] = await tx.locked('_User', { objectId });
    // A merge leaves the secondary account without any login of these, a guest's included.
    const held = Object.values(rows[secondaryId].authData ?? {}).some(Boolean);
    if (!held) return reply(Status.SECOND_AUTH_FAIL, 'The second account has no logins to move.');
    const own = outsideLogins(rows[primaryId].authData);
    const incoming = outsideLogins(rows[secondaryId].authData);
    if (Object.keys(incoming).some((name) => name in own)) {
      return reply(Status.SAME_AUTHTYPE, 'Both accounts have a login of the same service.');
    }
    await tx.update('_User', secondaryId, { authData: null });
    const written = Object.fromEntries(Object.entries(columns).map(([column, value]) => [column, storedValue(value)]));
    const authData = { ...rows[primaryId].authData, ...incoming };
    await tx.update('_User', primaryId, { ...written, authData });
    await carryBan(tx, secondaryId, primaryId);
    return Number.isSafeInteger(columns.RecordBase) ? { RecordVersion: await recordVersion(tx, primaryId) } : {};
  });
}

/**
 * Moves the secondary account's outside logins to the caller's, and writes the columns in `data` there.
 * The caller shows that both accounts are theirs by a session of the secondary one, in `data.sessionToken`.
 */
async function merge({ db, checkRecordSave }, user, params) {
  const secondaryId = textParam(params, 'secondaryId');
  const { sessionToken, ...columns } = objectParam(params, 'data');
  const session = isText(sessionToken) && (await db.first('_Session', { sessionToken, user: secondaryId }));
  if (!session || secondaryId === user.id) return reply(Status.SECOND_AUTH_FAIL, 'The second account is not proven.');
  const fault = await columnsFault(checkRecordSave, user, columns);
  if (fault) return reply(Status.PRIMARY_UPDATE_FAIL, fault);
  const outcome = await moveLogins(db, user.id, session.user, columns).catch((error) => {
    if (isRefusedWrite(error)) return reply(Status.PRIMARY_UPDATE_FAIL, error.message);
    throw error;
  });
  if (outcome.status !== undefined) return outcome;
  return { ...reply(Status.SUCCESS, 'The accounts are merged.'), ...outcome };
}

// Each looks an account up by what a caller might guess at: an outside login, or a session that proves the account.
const MERGE_GUESSES = [{ name: 'accounts to merge', per: 'player', count: 20, window: HOUR }];

export function registerMerging(services) {
  const { db } = services;
  // Each answers a caller who is not the account's owner in its own words.
  const defineForOwner = (name, policy, idParam, handler) =>
    defineFunction(db, name, { caller: 'anyone', pace: 'own', ...policy }, ({ user, params }) =>
      user && user.id === params[idParam] ? handler(user, params) : NOT_THE_CALLER,
    );

  defineForOwner('CheckAccountLinkage', { openToBanned: true }, 'userId', checkLinkage);
  const checkPolicy = { secret: OUTSIDE_LOGIN, limits: MERGE_GUESSES };
  defineForOwner('CheckAccountMerge', checkPolicy, 'userId', (user, params) => previewMerge(db, user, params));
  const mergePolicy = { secret: 'account to merge', limits: MERGE_GUESSES };
  defineForOwner('MergeAccount', mergePolicy, 'primaryId', (user, params) => merge(services, user, params));

  // Sessions here never expire, so one that got this far needs no extending.
  defineFunction(db, 'extendSessionToken', { caller: 'anyone', pace: 'own', openToBanned: true }, ({ user }) =>
    user
      ? reply(Status.SUCCESS, 'The session does not expire.')
      : reply(Status.INVALID_SESSION, 'Nobody is logged in.'),
  );
}
