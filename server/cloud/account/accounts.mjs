// The functions behind starting the game: the time, guest accounts and the account's standing.

import { randomUUID } from 'node:crypto';
import { encipher } from '../../shared/cipher.mjs';
import { defineFunction, forbidden, invalid, isBanned, refusal, saveRecord, textParam } from '../calls.mjs';

// The game's own "guid" is left unused: an anonymous id is a password, and this one never leaves the account.
async function createGuest() {
  const guest = new Parse.User();
  await guest.save({ authData: { anonymous: { id: randomUUID() } } }, { useMasterKey: true });
  const loggedIn = await Parse.User.loginAs(guest.id);
  return JSON.stringify({ sessionToken: loggedIn.getSessionToken() });
}

async function bindGuestToGameService(checkRequest, { user, params }) {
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
  await saveRecord(checkRequest, user, changes);
  return 'success';
}

export function registerAccounts({ db, settings, checkRequest }) {
  defineFunction('serverdate', async () => (await db.now()).toISOString());
  defineFunction('createAnonymous', createGuest);
  defineFunction('registerAnonymous', (request) => bindGuestToGameService(checkRequest, request));

  defineFunction('getUserStatus', async ({ user }) => {
    if (!user) throw refusal('ERR_NO_USER');
    return encipher(settings.cipher.account, (await isBanned(db, user.id)) ? 'ban' : 'safe');
  });
}
