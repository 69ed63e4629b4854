// What a player holds in the classes that no job purges is bounded where the rows are made, in the database, for every
// road that makes them and for rows made at once: a few sessions and devices each, the newest taking the place of the
// oldest, and no more friend requests open than the game's tables allow (friendRequests.mjs). A sender's friend request
// to a receiver is one row, by a unique index of schema.mjs.

import { CLASSES } from './schema.mjs';

/** The rows of a class that one player keeps, as the class declares (`keptPerPlayer`). */
const KEPT_PER_PLAYER = Object.fromEntries(
  Object.entries(CLASSES)
    .filter(([, { keptPerPlayer }]) => keptPerPlayer)
    .map(([className, { keptPerPlayer }]) => [className, keptPerPlayer]),
);

// Whose row it is, and their id: a session names its player, and a device is its player's to write alone
// (installations.mjs).
const OWNER = {
  _Session: { column: '"user"', player: 'NEW."user"' },
  _Installation: { column: '"_wperm"', player: 'NEW."_wperm"[1]' },
};

// Rows made at once for one player count one after another under the lock of the player's record, which holds no entry
// of the lock table, however many players a transaction makes rows for.
export const lockPlayer = (id) => `PERFORM 1 FROM "_User" WHERE "objectId" = ${id} FOR NO KEY UPDATE`;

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

const unowned = Object.keys(KEPT_PER_PLAYER).filter((table) => !OWNER[table]);
if (unowned.length > 0) throw new Error(`No owner of a row of ${unowned} tells whose rows to keep`);

export const HELD_ROW_TRIGGERS = Object.entries(KEPT_PER_PLAYER).map(([table, kept]) => keepNewest(table, kept));
