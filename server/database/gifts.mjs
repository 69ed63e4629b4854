// A spirit gift goes in the write that the game makes of it, the save of the player's record, both ways:
// - The save that adds a friend to the giver's "GiftSentIds" makes the gift, which takes the place of one the friend
//   has yet to claim (the receiving game lists one a giver). Only a friend, as both hold it (cloud/social/friends.mjs),
//   gets one, of the spirit that the game's tables name.
// - The save that adds a giver to the receiver's "GiftReceivedIds", which credits the claim, deletes the giver's gifts
//   to them, so that none is left to claim again once the day's list is emptied; a save that adds a giver who has no
//   gift for them to claim (another copy of the record took it) is refused, naming the giver, so that the game takes
//   back what it credited.
// A game that stops after the save leaves no gift half given or half taken.

import { RequestState } from './columnKinds.mjs';
import { NEW_OBJECT_ID } from './Database.mjs';
import { added, listOf } from './jsonLists.mjs';
import { CLAIM_REFUSED } from './refusals.mjs';

const SPIRIT_ITEM_TYPE = 6;
const DEFAULT_SPIRITS_PER_GIFT = 10;

const isFriend = (player, other) => `(
  (SELECT ${listOf('"FriendIds"')} @> to_jsonb(${other}::text) FROM "_User" WHERE "objectId" = ${player})
  AND (SELECT ${listOf('"FriendIds"')} @> to_jsonb(${player}::text) FROM "_User" WHERE "objectId" = ${other})
  OR EXISTS (SELECT 1 FROM "FriendRequest" WHERE "RequestState" = ${RequestState.APPROVED}
             AND ("Sender", "Receiver") IN ((${player}, ${other}), (${other}, ${player}))))`;

const spiritGift = `json_build_object('$type', 'ShopItem',
    'Value', coalesce((SELECT ("Data"::jsonb ->> 'SEND_SPIRITS_COUNT')::int FROM "GameData"
                       WHERE "FileName" = 'game_data' LIMIT 1), ${DEFAULT_SPIRITS_PER_GIFT}),
    'ItemType', ${SPIRIT_ITEM_TYPE}, 'Tag', -1)::text`;

export const GIFT_TRIGGERS = `
  CREATE OR REPLACE FUNCTION give_sent_gifts() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    receiver text;
    stamp timestamptz := clock_timestamp();
  BEGIN
    FOR receiver IN ${added('GiftSentIds')} LOOP
      CONTINUE WHEN receiver = NEW."objectId" OR NOT coalesce(${isFriend('NEW."objectId"', 'receiver')}, false);
      DELETE FROM "GiftRequest" WHERE "Sender" = NEW."objectId" AND "Receiver" = receiver;
      INSERT INTO "GiftRequest"
          ("objectId", "Sender", "Receiver", "RequestState", "Item", "createdAt", "updatedAt", _rperm, _wperm)
        VALUES (${NEW_OBJECT_ID}, NEW."objectId", receiver,
                ${RequestState.NEW}, ${spiritGift}, stamp, stamp, ARRAY[receiver], ARRAY[receiver]);
    END LOOP;
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER give_sent_gifts AFTER UPDATE OF "GiftSentIds" ON "_User"
    FOR EACH ROW WHEN (NEW."GiftSentIds" IS DISTINCT FROM OLD."GiftSentIds")
    EXECUTE FUNCTION give_sent_gifts();

  CREATE OR REPLACE FUNCTION drop_claimed_gifts() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    unsent text;
  BEGIN
    SELECT listed.giver INTO unsent FROM (${added('GiftReceivedIds')}) AS listed(giver)
      WHERE NOT EXISTS (SELECT 1 FROM "GiftRequest" WHERE "Receiver" = NEW."objectId" AND "Sender" = listed.giver) LIMIT 1;
    IF unsent IS NOT NULL THEN
      RAISE EXCEPTION 'ClaimRefused' USING ERRCODE = '${CLAIM_REFUSED}', DETAIL = unsent;
    END IF;
    DELETE FROM "GiftRequest" WHERE "Receiver" = NEW."objectId" AND "Sender" IN (${added('GiftReceivedIds')});
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER drop_claimed_gifts AFTER UPDATE OF "GiftReceivedIds" ON "_User"
    FOR EACH ROW WHEN (NEW."GiftReceivedIds" IS DISTINCT FROM OLD."GiftReceivedIds")
    EXECUTE FUNCTION drop_claimed_gifts()`;
