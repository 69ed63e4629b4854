// The steps that tests of friend requests share.

import { RequestState } from '../../../server/cloud/social/friends.mjs';
import { pointerTo } from './Client.mjs';

export const { CLOSED, DELETED, NEW, APPROVED, REJECTED } = RequestState;

/** The columns of a request, or a gift, from one player to another. */
export const between = (from, to, state = NEW) => ({
  Sender: pointerTo(from),
  Receiver: pointerTo(to),
  RequestState: state,
});

export const move = (player, id, state) => player.update('FriendRequest', id, { RequestState: state });
