// What a player holds in the classes that no job purges is bounded where the rows are made, in the database, for every
// road that makes them and for rows made at once: a few sessions and devices each, the newest taking the place of the
// oldest, and no more friend requests open than the game's tables allow. (A sender's friend request to a receiver is
// one row, by a unique index of schema.mjs.)

import { DEFAULT_MAX_FRIEND_COUNT, RequestState } from '../cloud/social/friends.mjs';

/** The sessions and the devices that one player keeps: a phone, a tablet, a reinstall or two. */
export const KEPT_PER_PLAYER = { _Session: 5, _Installation: 5 };

// Whose row it is, and their id: a session names its player, and a device is its player's to write alone
// (installations.mjs).
const OWNER = {
  _Session: { column: '"user"', player: 'NEW."user"' },
  _Installation: { column: '"_wperm"', player: 'NEW."_wperm"[1]' },
};

// Rows made at once for one player count one after another under the lock of the player's record, which holds no entry
// of the lock table, however many players a transaction makes rows for.
const lockPlayer = (id) => `PERFORM 1 FROM "_User" WHERE "objectId" = ${id} FOR NO KEY UPDATE`;

function keepNewest(table, kept) {
  const { column, player } = OWNER[table];
  return `
  CREATE OR REPLACE FUNCTION "keep_newest_${table}"() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    IF ${player} IS NULL THEN RETURN NULL; END IF;
    ${lockPlayer(player)};
    DELETE FROM "${table}" WHERE "objectId" IN (
      SELECT "objectId" FROM "${table}" WHERE ${column} = NEW.${column}
      ORDER BY "createdAt" DESC, "objectId" DESC OFFSET ${kept});
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER "keep_newest" AFTER INSERT ON "${table}"
    FOR EACH ROW EXECUTE FUNCTION "keep_newest_${table}"()`;
}

// Counted under the lock of the sender's record in the transaction that opens the request, so that requests opened at once count one
// after another; the cap is MAX_FRIEND_COUNT of the game's tables.
const OPEN_FRIEND_REQUESTS = `
  CREATE OR REPLACE FUNCTION "cap_open_friend_requests"() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    cap int := coalesce((SELECT ("Data"::jsonb ->> 'MAX_FRIEND_COUNT')::int FROM "GameData"
                         WHERE "FileName" = 'game_data' LIMIT 1), ${DEFAULT_MAX_FRIEND_COUNT});
  BEGIN
    ${lockPlayer('NEW."Sender"')};
    IF (SELECT count(*) FROM "FriendRequest" WHERE "Sender" = NEW."Sender" AND "RequestState" = ${RequestState.NEW}
        AND "objectId" <> NEW."objectId") >= cap THEN
      RAISE EXCEPTION 'Too many friend requests are waiting for an answer.' USING ERRCODE = 'program_limit_exceeded';
    END IF;
    RETURN NEW;
  END $$;
  CREATE OR REPLACE TRIGGER "cap_open_friend_requests" BEFORE INSERT OR UPDATE OF "RequestState" ON "FriendRequest"
    FOR EACH ROW WHEN (NEW."RequestState" = ${RequestState.NEW}) EXECUTE FUNCTION "cap_open_friend_requests"()`;

export const HELD_ROW_TRIGGERS = [
  ...Object.entries(KEPT_PER_PLAYER).map(([table, kept]) => keepNewest(table, kept)),
  OPEN_FRIEND_REQUESTS,
];
