// A friend request's state changes only by a move of cloud/social/friends.mjs, one conditional write from the state
// that the mover saw, which names itself so; the database keeps the state that any other write names, Parse Server's
// own write of the same move after it included, so that no write of a move that lost a race undoes the one that won.
// And a sender has no more requests open than the game's tables allow, counted under the lock of the sender's record
// in the transaction that opens one, so that requests opened at once count one after another.
//
// A friendship is each player in the other's "FriendIds", and both records change in the write that makes or ends it:
// the accepted request's move, or the removal's new row. No game is then left holding half of it, whenever it stops.

import { RequestState } from './columnKinds.mjs';
import { lockPlayer } from './heldRows.mjs';
import { TOO_MANY_OPEN_REQUESTS } from './refusals.mjs';

/** The cap of requests open, where the game's tables name none. */
export const DEFAULT_MAX_FRIEND_COUNT = 50;

// The setting by which a transaction names its write of a request's state a move.
const MOVING_REQUEST = 'mirthvane.moving_request';

// Both records under their locks in the order of their ids, so that two writes between the same players wait in turn.
const lockBoth = `PERFORM 1 FROM "_User" WHERE "objectId" IN (NEW."Sender", NEW."Receiver")
      ORDER BY "objectId" FOR NO KEY UPDATE`;
const otherOf = (record) => `CASE ${record}."objectId" WHEN NEW."Sender" THEN NEW."Receiver" ELSE NEW."Sender" END`;
const friendIdsOf = (record) =>
  `CASE WHEN jsonb_typeof(${record}."FriendIds") = 'array' THEN ${record}."FriendIds" ELSE '[]'::jsonb END`;

const FRIENDSHIP_TRIGGER = `CREATE OR REPLACE FUNCTION "keep_friendships"() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    IF NEW."Sender" IS NULL OR NEW."Receiver" IS NULL OR NEW."Sender" = NEW."Receiver" THEN RETURN NULL; END IF;
    IF NEW."RequestState" = ${RequestState.APPROVED}
       AND (TG_OP = 'INSERT' OR OLD."RequestState" IS DISTINCT FROM ${RequestState.APPROVED}) THEN
      ${lockBoth};
      UPDATE "_User" player SET "FriendIds" = ${friendIdsOf('player')} || to_jsonb(${otherOf('player')})
        WHERE "objectId" IN (NEW."Sender", NEW."Receiver") AND NOT ${friendIdsOf('player')} @> to_jsonb(${otherOf('player')});
    ELSIF NEW."RequestState" = ${RequestState.DELETED} AND TG_OP = 'INSERT' THEN
      ${lockBoth};
      UPDATE "_User" player SET "FriendIds" = (
          SELECT coalesce(jsonb_agg(listed), '[]'::jsonb) FROM jsonb_array_elements(${friendIdsOf('player')}) listed
          WHERE listed <> to_jsonb(${otherOf('player')}))
        WHERE "objectId" IN (NEW."Sender", NEW."Receiver") AND ${friendIdsOf('player')} @> to_jsonb(${otherOf('player')});
    END IF;
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER "keep_friendships" AFTER INSERT OR UPDATE OF "RequestState" ON "FriendRequest"
    FOR EACH ROW EXECUTE FUNCTION "keep_friendships"()`;

// Triggers on one event fire in the order of their names: the state is kept before the open requests are counted.
export const FRIEND_REQUEST_TRIGGERS = [
  `CREATE OR REPLACE FUNCTION "keep_request_state"() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    IF current_setting('${MOVING_REQUEST}', true) IS DISTINCT FROM 'on' THEN
      NEW."RequestState" := OLD."RequestState";
    END IF;
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER "keep_request_state" BEFORE UPDATE OF "RequestState" ON "FriendRequest"
    FOR EACH ROW EXECUTE FUNCTION "keep_request_state"()`,
  `CREATE OR REPLACE FUNCTION "limit_open_friend_requests"() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    cap int;
  BEGIN
    IF NEW."RequestState" <> ${RequestState.NEW} OR (TG_OP = 'UPDATE' AND OLD."RequestState" = ${RequestState.NEW}) THEN
      RETURN NEW;
    END IF;
    ${lockPlayer('NEW."Sender"')};
    cap := coalesce((SELECT ("Data"::jsonb ->> 'MAX_FRIEND_COUNT')::int FROM "GameData"
                     WHERE "FileName" = 'game_data' LIMIT 1), ${DEFAULT_MAX_FRIEND_COUNT});
    IF (SELECT count(*) FROM "FriendRequest" WHERE "Sender" = NEW."Sender" AND "RequestState" = ${RequestState.NEW}
        AND "objectId" <> NEW."objectId") >= cap THEN
      RAISE EXCEPTION 'Too many friend requests are waiting for an answer.' USING ERRCODE = '${TOO_MANY_OPEN_REQUESTS}';
    END IF;
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER "limit_open_friend_requests" BEFORE INSERT OR UPDATE OF "RequestState" ON "FriendRequest"
    FOR EACH ROW EXECUTE FUNCTION "limit_open_friend_requests"()`,
  FRIENDSHIP_TRIGGER,
];

/** Whether a write of a request that names the state may make or end a friendship, and so rewrite both records. */
export const mayChangeFriendship = (state) => state === RequestState.APPROVED || state === RequestState.DELETED;

/** How many of the sender's requests are open. */
export async function openRequestsOf(db, sender) {
  const [{ open }] = await db.query(
    `SELECT count(*)::int AS open FROM "FriendRequest" WHERE "Sender" = $1 AND "RequestState" = $2`,
    [sender, RequestState.NEW],
  );
  return open;
}

/**
 * The one write that changes a request's state, as a move, while its columns still hold `expected`. Returns the
 * changed row, or nothing when it holds something else.
 */
export const moveRequestState = (db, objectId, expected, to) =>
  db.transaction(async (tx) => {
    await tx.query(`SELECT set_config($1, 'on', true)`, [MOVING_REQUEST]);
    return tx.claim('FriendRequest', objectId, expected, { RequestState: to });
  });
