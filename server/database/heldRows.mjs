// What a player holds in the classes that no job purges is bounded where the rows are made, in the database, for every
// road that makes them and for rows made at once: a few sessions and devices each, the newest taking the place of the
// oldest, and no more friend requests open than the game's tables allow (friendRequests.mjs). A sender's friend request
// to a receiver is one row, by a unique index of schema.mjs.

import { quote } from './Database.mjs';
import { CLASSES } from './schema.mjs';

/** The classes of which one player keeps only so many rows, as each declares (`keptPerPlayer`). */
const KEPT_PER_PLAYER = Object.entries(CLASSES).filter(([, { keptPerPlayer }]) => keptPerPlayer);

// The id of the player whose row it is, by the column that says so: one that names the player, or the writers of a
// row that its player alone writes, who come first there.
const playerOf = (column) => (column === '_wperm' ? `NEW."_wperm"[1]` : `NEW.${quote(column)}`);

// Rows made at once for one player count one after another under the lock of the player's record, which holds no entry
// of the lock table, however many players a transaction makes rows for.
export const lockPlayer = (id) => `PERFORM 1 FROM "_User" WHERE "objectId" = ${id} FOR NO KEY UPDATE`;

function keepNewest([table, { keptPerPlayer }]) {
  const { most, by } = keptPerPlayer;
  if (!Number.isSafeInteger(most) || most < 1 || typeof by !== 'string') {
    throw new Error(`${table} keeps rows per player without a number of them and the column that names whose they are`);
  }
  const [column, player] = [quote(by), playerOf(by)];
  return `
  CREATE OR REPLACE FUNCTION "keep_newest_${table}"() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    IF ${player} IS NULL THEN RETURN NULL; END IF;
    ${lockPlayer(player)};
    DELETE FROM "${table}" WHERE "objectId" IN (
      SELECT "objectId" FROM "${table}" WHERE ${column} = NEW.${column}
      ORDER BY "createdAt" DESC, "objectId" DESC OFFSET ${most});
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER "keep_newest" AFTER INSERT ON "${table}"
    FOR EACH ROW EXECUTE FUNCTION "keep_newest_${table}"()`;
}

export const HELD_ROW_TRIGGERS = KEPT_PER_PLAYER.map(keepNewest);
