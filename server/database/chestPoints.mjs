// A member's card packs fill their guild's weekly chest, a point for each card drawn. The record counts the chest
// points that the player's packs ever earned, in "GuildChestPoints", which the save of a pack raises with the pack
// itself; the database credits each rise to the chest of the player's guild, in the write that saves it, up to the
// cards that the same write adds to the inventory. So the pack and its points are one write, a rise without a pack
// credits nothing, and a save sent again, or laid over another copy's, raises the count by what it bought and no more.

import { GAME_TIME, NEW_OBJECT_ID } from './Database.mjs';
import { guildMembersRole } from './schema.mjs';

/** The most points that one save credits, a few dozen packs' worth. */
export const MOST_POINTS_PER_SAVE = 100;

// The cards of a row's inventory, known by their collected index, the sixth number of a card's line.
const collectedIndexes = (row) => `
  SELECT split_part(line, ',', 6) FROM jsonb_array_elements_text(
      CASE WHEN jsonb_typeof(${row}."CardInventory") = 'array' THEN ${row}."CardInventory" ELSE '[]' END) AS line
    WHERE split_part(line, ',', 6) ~ '^[0-9]+$'`;
const CARDS_GAINED = `(SELECT count(*) FROM (${collectedIndexes('NEW')} EXCEPT ${collectedIndexes('OLD')}) AS gained)`;

// A week's id is the date of its Monday (cloud/guild/week.mjs).
const WEEK_ID = `to_char(date_trunc('week', ${GAME_TIME} AT TIME ZONE 'UTC'), 'YYYY-MM-DD')`;

export const CHEST_POINT_TRIGGER = `
  CREATE OR REPLACE FUNCTION credit_chest_points() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    points int := least(coalesce(NEW."GuildChestPoints", 0) - coalesce(OLD."GuildChestPoints", 0),
                        ${MOST_POINTS_PER_SAVE});
    member record;
    stamp timestamptz := ${GAME_TIME};
  BEGIN
    IF points <= 0 THEN RETURN NULL; END IF;
    -- The inventories, up to thousands of lines each, are read only for a member of a guild.
    SELECT "GuildId", "PlayerName" INTO member FROM "GuildUser" WHERE "UserId" = NEW."objectId" AND "GuildId" <> '';
    IF NOT FOUND THEN RETURN NULL; END IF;
    points := least(points, ${CARDS_GAINED});
    IF points <= 0 THEN RETURN NULL; END IF;
    INSERT INTO "GuildChestTicket"
        ("objectId", "GuildId", "WeekId", "UserId", "PlayerName", "Point", "createdAt", "updatedAt", _rperm, _wperm)
      VALUES (${NEW_OBJECT_ID}, member."GuildId", ${WEEK_ID},
              NEW."objectId", member."PlayerName", points, stamp, stamp,
              ARRAY['${guildMembersRole('')}' || member."GuildId"], '{}')
      ON CONFLICT ("GuildId", "WeekId", "UserId") DO UPDATE
        SET "Point" = "GuildChestTicket"."Point" + EXCLUDED."Point", "PlayerName" = EXCLUDED."PlayerName",
            "updatedAt" = EXCLUDED."updatedAt";
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER credit_chest_points AFTER UPDATE OF "GuildChestPoints" ON "_User"
    FOR EACH ROW WHEN (NEW."GuildChestPoints" IS DISTINCT FROM OLD."GuildChestPoints")
    EXECUTE FUNCTION credit_chest_points()`;
