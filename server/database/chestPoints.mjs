// A member's card packs fill their guild's weekly chest, a point for each card drawn. The record counts the chest
// points that the player's packs ever earned, in "GuildChestPoints", which the save of a pack raises with the pack
// itself; the database credits each rise to the chest of the player's guild, in the write that saves it, up to the
// cards that the same write adds to the inventory and the cards that the price it pays buys. So the pack and its
// points are one write, a rise without a pack credits nothing, nor do card lines that nothing paid for, and a save
// sent again, or laid over another copy's, raises the count by what it bought and no more.
//
// The record's gems and spirit are the player's to settle, as every currency of theirs: so a point costs what the
// packs cost, and no more can be told of a save.

import { GAME_TIME, NEW_OBJECT_ID } from './Database.mjs';
import { readTable } from './gameTables.mjs';
import { guildMembersRole } from './schema.mjs';

/** The most points that one save credits, a few dozen packs' worth. */
export const MOST_POINTS_PER_SAVE = 100;

// The cards of a row's inventory, known by their collected index, the sixth number of a card's line.
const collectedIndexes = (row) => `
  SELECT split_part(line, ',', 6) FROM jsonb_array_elements_text(
      CASE WHEN jsonb_typeof(${row}."CardInventory") = 'array' THEN ${row}."CardInventory" ELSE '[]' END) AS line
    WHERE split_part(line, ',', 6) ~ '^[0-9]+$'`;
const CARDS_GAINED = `(SELECT count(*) FROM (${collectedIndexes('NEW')} EXCEPT ${collectedIndexes('OLD')}) AS gained)`;

// A pack's price is paid from the column of its currency (`m_currency`, the game's CARD_PACK_CURRENCY: gems, spirit).
const PRICE_COLUMNS = ['Gem', 'Spirit'];
const cardsOf = (pack) => pack.m_cardDropDataList.reduce((cards, { m_count }) => cards + m_count, 0);

/** Of each column that pays for packs, the pack that draws the most cards for its price, as { cards, price }. */
function bestBuys(packs) {
  const best = new Map();
  for (const pack of packs.filter(({ m_price }) => m_price > 0)) {
    const column = PRICE_COLUMNS[pack.m_currency];
    const buy = { cards: cardsOf(pack), price: pack.m_price };
    const known = best.get(column);
    if (!known || buy.cards * known.price > known.cards * buy.price) best.set(column, buy);
  }
  return best;
}

// What the save takes from a column, down to nothing: a record pays only what it holds.
const paidFrom = (column) =>
  `greatest(0, coalesce(OLD."${column}", 0) - greatest(coalesce(NEW."${column}", 0), 0))::bigint`;
const CARDS_PAID_FOR = `(${
  [...bestBuys(readTable('card_pack_balance').m_cardPackList)]
    .map(([column, { cards, price }]) => `${paidFrom(column)} * ${cards} / ${price}`)
    .join(' + ') || '0'
})`;

// A week's id is the date of its Monday (cloud/guild/week.mjs).
const WEEK_ID = `to_char(date_trunc('week', ${GAME_TIME} AT TIME ZONE 'UTC'), 'YYYY-MM-DD')`;

export const CHEST_POINT_TRIGGER = `
  CREATE OR REPLACE FUNCTION credit_chest_points() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    points int := least(coalesce(NEW."GuildChestPoints", 0) - coalesce(OLD."GuildChestPoints", 0),
                        ${MOST_POINTS_PER_SAVE}, ${CARDS_PAID_FOR});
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
