// Who is whose friend, as both sides hold it.

import { RequestState } from './columnKinds.mjs';

/**
 * The ids of `candidates` who are the player's friends, as both sides hold it: each in the other's `FriendIds`, or by a
 * request that one of them accepted. The player's own list is walked, not the candidates.
 */
async function confirmedFriends(db, playerId, candidates) {
  const rows = await db.query(
    `SELECT other."objectId" AS id FROM "_User" own
       CROSS JOIN LATERAL jsonb_array_elements_text(
         CASE WHEN jsonb_typeof(own."FriendIds") = 'array' THEN own."FriendIds" END) AS listed(id)
       JOIN "_User" other ON other."objectId" = listed.id
       WHERE own."objectId" = $1 AND listed.id = ANY($2::text[]) AND other."FriendIds" @> jsonb_build_array($1::text)
     UNION SELECT "Receiver" FROM "FriendRequest" WHERE "Sender" = $1 AND "Receiver" = ANY($2::text[]) AND "RequestState" = $3
     UNION SELECT "Sender" FROM "FriendRequest" WHERE "Receiver" = $1 AND "Sender" = ANY($2::text[]) AND "RequestState" = $3`,
    [playerId, candidates, RequestState.APPROVED],
  );
  return rows.map(({ id }) => id);
}

/**
 * Those of `candidates` who are the player's friends, as both sides hold it: each in the other's `FriendIds`, or by a
 * request that one of them accepted, which the sender's game adds to its list at its next look at its friends. What
 * one player claims alone makes nobody their friend. The player's own list is walked, not the candidates, who may be
 * the members of a hundred guilds.
 */
export async function friendsOf(db, playerId, candidates) {
  const asked = [...new Set(candidates.filter((id) => typeof id === 'string' && id !== playerId))];
  if (asked.length === 0) return new Set();
  return new Set(await confirmedFriends(db, playerId, asked));
}
