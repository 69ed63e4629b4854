// The steps that tests of friend requests share.

import { RequestState } from '../../../server/database/columnKinds.mjs';
import { pointerTo } from './Client.mjs';

export const { CLOSED, DELETED, NEW, APPROVED, REJECTED } = RequestState;

/** The columns of a request, or a gift, from one player to another. */
export const between = (from, to, state = NEW) => ({
  Sender: pointerTo(from),
  Receiver: pointerTo(to),
  RequestState: state,
});

/** Makes two players friends as both their games hold it: each in the other's list. */
export const befriend = (one, other) =>
  Promise.all([
    one.save({ FriendIds: { __op: 'AddUnique', objects: [other.id] } }),
    other.save({ FriendIds: { __op: 'AddUnique', objects: [one.id] } }),
  ]);

export const move = (player, id, state) => player.update('FriendRequest', id, { RequestState: state });
