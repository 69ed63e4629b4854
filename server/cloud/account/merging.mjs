// Account maintenance for the backend agent. Each reply is { status, message }, with 0 for success.

import { PLAYER_COLUMNS, SHOWN_TO_PLAYERS } from '../../database/schema.mjs';
import { defineFunction, isText, objectParam, saveRecord, textParam } from '../calls.mjs';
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

// Answers why the columns could not be saved, or nothing once they are.
async function writeColumns(checkRequest, user, columns) {
  const other = Object.keys(columns).find((column) => !Object.hasOwn(PLAYER_COLUMNS, column));
  if (other) return `${other} cannot be set.`;
  return saveRecord(checkRequest, user, columns).then(
    () => undefined,
    (error) => error.message,
  );
}

// The secondary account's ban goes along with its logins.
function moveLogins(db, primaryId, secondaryId) {
  return db.transaction(async (tx) => {
    const rows = {};
    for (const objectId of [primaryId, secondaryId].sort()) rows[objectId] = await tx.locked('_User', { objectId });
    const merged = { ...outsideLogins(rows[secondaryId].authData), ...outsideLogins(rows[primaryId].authData) };
    const authData = { ...rows[primaryId].authData, ...merged };
    await tx.update('_User', secondaryId, { authData: null });
    await tx.update('_User', primaryId, { authData });
    await carryBan(tx, secondaryId, primaryId);
  });
}

/**
 * Moves the secondary account's outside logins to the caller's, and writes the columns in `data` there.
 * The caller shows that both accounts are theirs by a session of the secondary one, in `data.sessionToken`.
 */
async function merge({ db, checkRequest }, user, params) {
  const secondaryId = textParam(params, 'secondaryId');
  const { sessionToken, ...columns } = objectParam(params, 'data');
  const session = isText(sessionToken) && (await db.first('_Session', { sessionToken, user: secondaryId }));
  if (!session || secondaryId === user.id) return reply(Status.SECOND_AUTH_FAIL, 'The second account is not proven.');

  const own = outsideLogins(user.get('authData'));
  const incoming = outsideLogins((await db.first('_User', { objectId: session.user })).authData);
  if (Object.keys(incoming).some((name) => name in own)) {
    return reply(Status.SAME_AUTHTYPE, 'Both accounts have a login of the same service.');
  }
  const failure = await writeColumns(checkRequest, user, columns);
  if (failure) return reply(Status.PRIMARY_UPDATE_FAIL, failure);
  await moveLogins(db, user.id, session.user);
  return reply(Status.SUCCESS, 'The accounts are merged.');
}

export function registerMerging(services) {
  const { db } = services;
  const defineForOwner = (name, idParam, handler) =>
    defineFunction(name, ({ user, params }) =>
      user && user.id === params[idParam] ? handler(user, params) : NOT_THE_CALLER,
    );

  defineForOwner('CheckAccountLinkage', 'userId', checkLinkage);
  defineForOwner('CheckAccountMerge', 'userId', (user, params) => previewMerge(db, user, params));
  defineForOwner('MergeAccount', 'primaryId', (user, params) => merge(services, user, params));

  // Sessions here never expire, so one that got this far needs no extending.
  defineFunction('extendSessionToken', ({ user }) =>
    user
      ? reply(Status.SUCCESS, 'The session does not expire.')
      : reply(Status.INVALID_SESSION, 'Nobody is logged in.'),
  );
}
