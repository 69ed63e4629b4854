// Guards the player record: who may save it, and with what name. What a query may ask is in
// cloud/account/playerLookups.mjs.
//
// Saving is the game's most frequent request, and a before-save trigger would make it half as slow again. So the
// version and the name are checked before Parse Server takes the request (see requestGuard.mjs), and the columns
// that players must not choose are kept by the database itself (see database/recordTrigger.mjs).

import { forbidden, refusal } from '../cloud/calls.mjs';
import { cardLimits, isCardWithinTables } from '../cloud/guild/lentCard.mjs';
import { CARD_LINE } from '../database/columnKinds.mjs';
import { CREDITED_COLUMNS } from '../database/recordColumns.mjs';
import { requireSupportedVersion } from '../database/versions.mjs';
import { isValidPlayerName } from '../shared/playerName.mjs';
import { routeEntry } from './routeTable.mjs';

// A save that changes the lent card names it as the inventory that it saves holds it, a card within the tables as any
// lent card is, or '' where it is gone (database/recordTrigger.mjs). One that names another is the game's own fault, or
// a forged one: the save goes in all the same, and the guild keeps the card it had.
// A value that is no card line at all is refused as beyond the column's bound, as any column's.
async function keepOnlyALendableCard(db, body) {
  if (!body || !Object.hasOwn(body, 'LentCard') || body.LentCard === '' || CARD_LINE.faultOf(body.LentCard)) return;
  const { LentCard: line, CardInventory: inventory } = body;
  const isHeld = Array.isArray(inventory) && inventory.includes(line);
  if (!isHeld || !isCardWithinTables(line, await cardLimits(db))) delete body.LentCard;
}

// The database refuses a save that adds to a credited list an entry that the row holds already, as one built on an
// older record (database/recordTrigger.mjs). An AddUnique would leave such an entry out where it is held, and the rest
// of the save, the credit itself, would go in: so it is judged as the Add it is, which the database sees.
function addsCreditsAsTheyAre(body) {
  for (const column of CREDITED_COLUMNS) {
    const change = body?.[column];
    if (change?.__op === 'AddUnique') body[column] = { ...change, __op: 'Add' };
  }
}

/** The refusal of a name that breaks the naming screen's rule. The game shows it as its own name message. */
const invalidPlayerName = () => refusal('InvalidPlayerName');

// Parse Server's logins link and unlink the outside logins they are given, straight in the database, past every check
// of a save: a ban's, a merge's and the mirrored ids'. So a route that logs in (`logsIn` in the table of routes)
// carries none, as the game's own login by name, but for a sign-up, which saves a record and is a login when the
// account of its identity exists: it carries the one it signs up or logs in with.
function namesOneIdentity(authData) {
  const identities = authData && typeof authData === 'object' ? Object.values(authData) : [];
  return identities.length === 1 && Boolean(identities[0]);
}

function refuseLoginsThatLink({ route, body }) {
  const authData = body?.authData;
  const { logsIn, saves } = routeEntry(route);
  if (authData === undefined || !logsIn) return;
  if (!saves || !namesOneIdentity(authData)) {
    throw forbidden('A login cannot change the logins of an account.');
  }
}

/**
 * A check for guardRequests: refuses a record with a bad name, the saves and sign-ups of an outdated game, and logins
 * that would change the account's logins.
 */
export function recordGuard(db) {
  return async (request) => {
    const { method, route, auth, body } = request;
    if (auth?.isMaster) return;
    refuseLoginsThatLink(request);
    if (!routeEntry(route).saves || route.className !== '_User') return;
    if (method === 'POST' && body && Object.hasOwn(body, 'RecordVersion')) {
      throw forbidden('The server gives a record its version.');
    }
    if (body && Object.hasOwn(body, 'PlayerName') && !isValidPlayerName(body.PlayerName)) throw invalidPlayerName();
    await keepOnlyALendableCard(db, body);
    addsCreditsAsTheyAre(body);
    const stored = method === 'PUT' ? auth?.user?.get('UserVersion') : undefined;
    await requireSupportedVersion(db, body?.UserVersion ?? stored, method === 'PUT' ? body?.RecordBase : undefined);
  };
}
