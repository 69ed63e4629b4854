// A claim that the server holds for a player, a staff gift or an event box, is taken in the write that credits it: the
// save of the player's record that lists it in "Notices" (which no write may list twice, recordTrigger.mjs). A game that
// stops after the save leaves nothing credited and still open, and one that stops before it leaves nothing taken.
// - A staff gift is listed by its row's id; the save marks the receiver's gift claimed.
// - An event box is listed as "ticket-level", the player's ticket's row and the box's level; the save opens the box
//   that the ticket is at, while the event takes claims and where the ticket holds what the box costs, which moves the
//   ticket on to the next box. A save that lists a box of the player's tickets that it cannot open (the event ended,
//   the ticket holds less than the box costs, or is at another box) is refused, naming the box, so that the game takes
//   back what it credited.

import { DAY } from '../shared/time.mjs';
import { GAME_TIME } from './Database.mjs';
import { added } from './jsonLists.mjs';
import { CLAIM_REFUSED } from './refusals.mjs';

/** How long after its end an event still takes the claims and wins of games, which learn of the end at their start. */
const LATE_EVENT_CALLS_ACCEPTED_FOR = DAY;

const dateOf = (key) => `(params -> '${key}' ->> 'iso')::timestamptz`;
/**
 * The event that takes games' claims and wins at the time `now`, by its id, or none: one that runs, from its start
 * until a day after its end.
 */
export const openEventAt = (now) => `(SELECT params ->> 'EventId' FROM "_GlobalConfig"
  WHERE (params ->> 'IsEventRunning')::boolean AND ${dateOf('EventStartDate')} <= ${now}
    AND ${now} < ${dateOf('EventEndDate')} + ${LATE_EVENT_CALLS_ACCEPTED_FOR / 1000} * interval '1 second')`;

// The tickets that the boxes up to the ticket's own take, or none past the last box.
const boxPrice = (ticket) => `(
  SELECT CASE WHEN count(*) > ${ticket}."RewardLevel" THEN sum(price::int) END
  FROM "EventData" event, jsonb_array_elements_text(event."Data"::jsonb -> 'm_ticketReqList') WITH ORDINALITY box(price, at)
  WHERE event."EventId" = ${ticket}."EventId" AND box.at <= ${ticket}."RewardLevel" + 1)`;

const openedBy = (entry, ticket, now) => `${ticket}."EventId" = ${openEventAt(now)}
  AND ${entry} = ${ticket}."objectId" || '-' || ${ticket}."RewardLevel" AND ${ticket}."TicketPoint" >= ${boxPrice(ticket)}`;

export const LISTED_CLAIM_TRIGGER = `
  CREATE OR REPLACE FUNCTION take_listed_claims() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    stamp timestamptz := ${GAME_TIME};
    refused text;
  BEGIN
    SELECT listed.entry INTO refused FROM (${added('Notices')}) AS listed(entry)
      JOIN "EventTicket" ticket ON ticket."UserId" = NEW."objectId" AND listed.entry LIKE ticket."objectId" || '-%'
      WHERE (${openedBy('listed.entry', 'ticket', 'stamp')}) IS NOT TRUE LIMIT 1;
    IF refused IS NOT NULL THEN
      RAISE EXCEPTION 'ClaimRefused' USING ERRCODE = '${CLAIM_REFUSED}', DETAIL = refused;
    END IF;
    UPDATE "GMGiftRequest" SET "IsClaimed" = true, "updatedAt" = stamp
      WHERE "ReceiverId" = NEW."objectId" AND "IsClaimed" IS NOT TRUE AND "objectId" IN (${added('Notices')});
    UPDATE "EventTicket" AS ticket SET "RewardLevel" = ticket."RewardLevel" + 1, "updatedAt" = stamp
      WHERE ticket."UserId" = NEW."objectId"
        AND EXISTS (SELECT 1 FROM (${added('Notices')}) AS listed(entry) WHERE ${openedBy('listed.entry', 'ticket', 'stamp')});
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER take_listed_claims AFTER UPDATE OF "Notices" ON "_User"
    FOR EACH ROW WHEN (NEW."Notices" IS DISTINCT FROM OLD."Notices")
    EXECUTE FUNCTION take_listed_claims()`;
