// The functions behind starting the game: the time, guest accounts and the account's standing.

import { randomUUID } from 'node:crypto';
import { encipher } from '../../shared/cipher.mjs';
import { MINUTE } from '../../shared/time.mjs';
import { isBanned } from '../../database/bans.mjs';
import { defineFunction, forbidden, invalid, saveRecord, textParam } from '../calls.mjs';

// The game's own "guid" is left unused: an anonymous id is a password, and this one never leaves the account.
async function createGuest() {
  const guest = new Parse.User();
  await guest.save({ authData: { anonymous: { id: randomUUID() } } }, { useMasterKey: true });
  const loggedIn = await Parse.User.loginAs(guest.id);
  return JSON.stringify({ sessionToken: loggedIn.getSessionToken() });
}

async function bindGuestToGameService(checkRecordSave, { user, params }) {
  if (!user || params.objectId !== user.id || params.sessionToken !== user.getSessionToken()) {
    throw forbidden('Only a guest can register their own account.');
  }
  const username = textParam(params, 'username');
  if (params.authData?.id !== username) throw invalid('authData');
  const linked = user.get('authData') ?? {};
  const isRepeat = linked.gpgames?.id === username;
  if (!linked.anonymous && !isRepeat) throw forbidden('This account is no guest account.');

  // The account keeps its name: a name is a mail address (database/bounds.mjs), and the service finds it by its login.
  const changes = { authData: { gpgames: params.authData, anonymous: null } };
  return { RecordVersion: await saveRecord(checkRecordSave, user, changes, params.RecordBase) };
}

// Guests cost nothing to make, so one address makes only so many.
const GUESTS = { name: 'guests', per: 'address', count: 60, window: 10 * MINUTE };

export function registerAccounts({ db, settings, checkRecordSave }) {
  const forAnyone = { caller: 'anyone', pace: 'own' };
  defineFunction(db, 'serverdate', { ...forAnyone, openToBanned: true }, async () => (await db.now()).toISOString());
  defineFunction(db, 'createAnonymous', { ...forAnyone, limits: [GUESTS] }, createGuest);
  defineFunction(db, 'registerAnonymous', forAnyone, (request) => bindGuestToGameService(checkRecordSave, request));

  // A banned player learns of the ban by it.
  defineFunction(db, 'getUserStatus', { caller: 'player', pace: 'own', openToBanned: true }, async ({ user }) =>
    encipher(settings.cipher.account, (await isBanned(db, user.id)) ? 'ban' : 'safe'),
  );
}
