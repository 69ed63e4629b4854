// Friend requests and spirit gifts. Games apply these rows to their own records unchecked, so none may be forged.

import { aclFor, allowOnlyChangesTo, forbidden, invalid, playerInGoodStanding } from '../calls.mjs';
import { keepPace } from '../pacing.mjs';

export const RequestState = { CLOSED: -999, DELETED: -1, NEW: 0, APPROVED: 1, REJECTED: 2 };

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
const DEFAULT_MAX_FRIEND_COUNT = 50;

const partyOf = (row, user) => (row.get('Sender').id === user.id ? 'Sender' : 'Receiver');

async function gameData(db) {
  const table = await db.first('GameData', { FileName: 'game_data' });
  return JSON.parse(table?.Data ?? '{}');
}

async function spiritGift(db) {
  const Value = (await gameData(db)).SEND_SPIRITS_COUNT ?? DEFAULT_SPIRITS_PER_GIFT;
  return { $type: 'ShopItem', Value, ItemType: SPIRIT_ITEM_TYPE, Tag: -1 };
}

// The game counts open requests among the friends it lets a player have, so none of its players meets this.
async function refuseRequestsOverFriendLimit(db, sender) {
  const limit = (await gameData(db)).MAX_FRIEND_COUNT ?? DEFAULT_MAX_FRIEND_COUNT;
  const [{ open }] = await db.query(
    `SELECT count(*)::int AS open FROM "FriendRequest" WHERE "Sender" = $1 AND "RequestState" = $2`,
    [sender, RequestState.NEW],
  );
  if (open >= limit) throw forbidden('Too many friend requests are waiting for an answer.');
}

/**
 * Whether the receiver counts the sender as a friend: by their own list, or by the sender's acceptance of the
 * receiver's request, which the receiving game adds to its list at its next look at its friends.
 */
export async function isFriendOf(db, senderId, receiverId) {
  const [{ friends }] = await db.query(
    `SELECT EXISTS (SELECT 1 FROM "_User" WHERE "objectId" = $2 AND "FriendIds" @> jsonb_build_array($1::text))
         OR EXISTS (SELECT 1 FROM "FriendRequest" WHERE "Sender" = $2 AND "Receiver" = $1 AND "RequestState" = $3)
       AS friends`,
    [senderId, receiverId, RequestState.APPROVED],
  );
  return friends;
}

/** Checks that a new row goes from the caller to another player, and returns both ids. */
async function checkParties(db, request, firstStates) {
  const { object } = request;
  const sender = (await playerInGoodStanding(db, request)).id;
  await keepPace(db, sender, object.className);
  if (object.get('Sender')?.id !== sender) throw forbidden('The sender must be the caller.');
  const receiver = object.get('Receiver')?.id;
  if (!receiver || receiver === sender) throw invalid('Receiver');
  if (!firstStates.includes(object.get('RequestState'))) throw invalid('RequestState');
  return { sender, receiver };
}

async function checkMove(db, request) {
  const { object, original, user } = request;
  await playerInGoodStanding(db, request);
  allowOnlyChangesTo(object, ['RequestState']);
  const [from, to] = [original.get('RequestState'), object.get('RequestState')];
  const allowedFrom = Number.isInteger(to) && MOVES[partyOf(original, user)][to];
  if (!allowedFrom) throw forbidden('Only the other player can give this answer.');
  // The other player was quicker. The game takes this code quietly, where any other would restart it.
  if (from !== to && !allowedFrom.includes(from)) {
    throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'The request is no longer open.');
  }
  if (to === RequestState.NEW && from !== to) {
    await keepPace(db, user.id, 'FriendRequest');
    await refuseRequestsOverFriendLimit(db, user.id);
  }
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
  Parse.Cloud.beforeSave('FriendRequest', async (request) => {
    if (request.original) return request.master ? undefined : checkMove(db, request);
    allowOnlyChangesTo(request.object, ['Sender', 'Receiver', 'RequestState']);
    const { sender, receiver } = await checkParties(db, request, [RequestState.NEW, RequestState.DELETED]);
    if (request.object.get('RequestState') === RequestState.NEW) await refuseRequestsOverFriendLimit(db, sender);
    request.object.setACL(aclFor({ readers: [sender, receiver], writers: [sender, receiver] }));
  });

  Parse.Cloud.beforeDelete('FriendRequest', async (request) => {
    const { object, user, master } = request;
    if (master) return;
    await playerInGoodStanding(db, request);
    const consumer = object.get('RequestState') === RequestState.DELETED ? 'Receiver' : 'Sender';
    if (partyOf(object, user) !== consumer) throw forbidden('The other player has yet to see this request.');
  });

  Parse.Cloud.beforeSave('GiftRequest', async (request) => {
    const { object } = request;
    allowOnlyChangesTo(object, ['Sender', 'Receiver', 'RequestState', 'Item']);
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
