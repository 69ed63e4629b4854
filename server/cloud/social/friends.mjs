// Friend requests and spirit gifts. Games apply these rows to their own records unchecked, so none may be forged.

import { RequestState } from '../../database/columnKinds.mjs';
import { DEFAULT_MAX_FRIEND_COUNT, moveRequestState, openRequestsOf } from '../../database/friendRequests.mjs';
import { friendsOf } from '../../database/friendships.mjs';
import { tooManyOpenRequests, toldRefusal } from '../../database/refusals.mjs';
import {
  aclFor,
  allowOnlyDeclaredChanges,
  defineTrigger,
  forbidden,
  gameData,
  invalid,
  playerInGoodStanding,
} from '../calls.mjs';

// For each party, the states it may set and the states it may set them from.
const MOVES = {
  Sender: {
    [RequestState.CLOSED]: [RequestState.NEW],
    [RequestState.NEW]: [RequestState.REJECTED, RequestState.CLOSED],
  },
  Receiver: { [RequestState.APPROVED]: [RequestState.NEW], [RequestState.REJECTED]: [RequestState.NEW] },
};

const SPIRIT_ITEM_TYPE = 6;
const DEFAULT_SPIRITS_PER_GIFT = 10;

async function spiritGift(db) {
  const Value = (await gameData(db)).SEND_SPIRITS_COUNT ?? DEFAULT_SPIRITS_PER_GIFT;
  return { $type: 'ShopItem', Value, ItemType: SPIRIT_ITEM_TYPE, Tag: -1 };
}

// The game counts open requests among the friends it lets a player have, so none of its players meets this. Requests
// made at once can pass here together; the database holds the cap then (database/heldRows.mjs).
async function refuseRequestsOverFriendLimit(db, sender) {
  const limit = (await gameData(db)).MAX_FRIEND_COUNT ?? DEFAULT_MAX_FRIEND_COUNT;
  if ((await openRequestsOf(db, sender)) >= limit) throw tooManyOpenRequests();
}

export const isFriendOf = async (db, playerId, otherId) => (await friendsOf(db, playerId, [otherId])).has(otherId);

/** Checks that a new row goes from the caller to another player, and returns both ids. */
async function checkParties(db, request, firstStates) {
  const { object } = request;
  const sender = (await playerInGoodStanding(db, request)).id;
  if (object.get('Sender')?.id !== sender) throw forbidden('The sender must be the caller.');
  const receiver = object.get('Receiver')?.id;
  if (!receiver || receiver === sender) throw invalid('Receiver');
  if (!firstStates.includes(object.get('RequestState'))) throw invalid('RequestState');
  return { sender, receiver };
}

function partyOf(row, user) {
  if (row.get('Sender')?.id === user?.id) return 'Sender';
  if (row.get('Receiver')?.id === user?.id) return 'Receiver';
  throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'Object not found.');
}

// A move is one conditional write of its state, from the one that the caller saw to the new one, so that of moves made
// at once only one goes through, and the others are told that the request is no longer open. Parse Server's own write
// after it keeps the state that the row holds.
async function makeMove(db, request) {
  const { object, original, user } = request;
  await playerInGoodStanding(db, request);
  allowOnlyDeclaredChanges(request);
  const [from, to] = [original.get('RequestState'), object.get('RequestState')];
  const allowedFrom = Number.isInteger(to) && MOVES[partyOf(original, user)][to];
  if (!allowedFrom) throw forbidden('Only the other player can give this answer.');
  if (from === to) return;
  // The other player was quicker. The game takes this code quietly, where any other would restart it.
  const noLongerOpen = () => new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'The request is no longer open.');
  if (!allowedFrom.includes(from)) throw noLongerOpen();
  if (to === RequestState.NEW) await refuseRequestsOverFriendLimit(db, user.id);
  if (!(await moveRequest(db, object.id, { RequestState: from }, to))) throw noLongerOpen();
}

// The one write that changes a request's state (database/friendRequests.mjs), while it still holds `expected`.
async function moveRequest(db, objectId, expected, to) {
  try {
    return await moveRequestState(db, objectId, expected, to);
  } catch (error) {
    throw toldRefusal(error);
  }
}

// The master key moves a request as it likes.
async function moveAsMaster(db, { object }) {
  if (object.dirtyKeys().includes('RequestState')) await moveRequest(db, object.id, {}, object.get('RequestState'));
}

function describes(text, item) {
  try {
    const given = { $type: item.$type, ...JSON.parse(text) };
    return Object.keys(item).every((key) => given[key] === item[key]);
  } catch {
    return false;
  }
}

export function registerFriends({ db }) {
  defineTrigger(db, 'beforeSave', 'FriendRequest', async (request) => {
    if (request.original) return request.master ? moveAsMaster(db, request) : makeMove(db, request);
    allowOnlyDeclaredChanges(request);
    const { sender, receiver } = await checkParties(db, request, [RequestState.NEW, RequestState.DELETED]);
    if (request.object.get('RequestState') === RequestState.NEW) await refuseRequestsOverFriendLimit(db, sender);
    // Only a friend is told that the sender ends their friendship.
    else if (!(await isFriendOf(db, sender, receiver))) throw forbidden('Only a friend can be removed.');
    // A sender holds one row for each receiver, whatever its state: the newer takes the place of the older.
    await db.remove('FriendRequest', { Sender: sender, Receiver: receiver });
    request.object.setACL(aclFor({ readers: [sender, receiver], writers: [sender, receiver] }));
  });

  defineTrigger(db, 'beforeDelete', 'FriendRequest', async (request) => {
    const { object, user, master } = request;
    if (master) return;
    await playerInGoodStanding(db, request);
    const consumer = object.get('RequestState') === RequestState.DELETED ? 'Receiver' : 'Sender';
    if (partyOf(object, user) !== consumer) throw forbidden('The other player has yet to see this request.');
  });

  defineTrigger(db, 'beforeSave', 'GiftRequest', async (request) => {
    const { object } = request;
    allowOnlyDeclaredChanges(request);
    const { sender, receiver } = await checkParties(db, request, [RequestState.NEW]);
    const gift = await spiritGift(db);
    if (!describes(object.get('Item'), gift)) throw invalid('Item');
    if (!(await isFriendOf(db, sender, receiver))) throw forbidden('Spirit goes to friends only.');
    // A newer gift takes the place of one the friend has not yet claimed, as the receiving game lists only the newest.
    await db.remove('GiftRequest', { Sender: sender, Receiver: receiver });
    object.set('Item', JSON.stringify(gift));
    object.setACL(aclFor({ readers: [receiver], writers: [receiver] }));
  });
}
