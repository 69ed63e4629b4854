// A won level counts for the event and for the player's guild in the one write that keeps the win: the save of the
// player's record, which lists the win's report in "WinReports" (which no write may list twice, recordTrigger.mjs). So
// a game that stops after the save has counted the win everywhere, one that stops before it nowhere, and a save sent
// again, or laid over another copy's, counts it once.
// - The event's part, the level, its tickets and whether the speed bonus was won, goes on the player's ticket of the
//   open event, in the save itself: the tickets are capped by what the level gives, and count only with the token of
//   the level's start ("GameToken"), which one report counts, whatever its id, so that a player's reports count no
//   more wins than the levels started.
// - The guild's part, the game token of the level's start and what the game counted for the missions, is queued in
//   the save, as a row of "GuildWin", for the missions (cloud/guild/missions.mjs) to carry out in the guild's own
//   transaction, which takes the row off the queue.

import { GAME_TIME, NEW_OBJECT_ID } from './Database.mjs';
import { added } from './jsonLists.mjs';
import { openEventAt } from './listedClaims.mjs';

const including = (list, item) =>
  `CASE WHEN ${list} @> ${item} THEN ${list} ELSE coalesce(${list}, '[]') || ${item} END`;

const eventReportsIn = (body) => {
  const listed = body.WinReports?.__op === 'Add' ? body.WinReports.objects : body.WinReports;
  return (Array.isArray(listed) ? listed : []).filter((report) => typeof report?.EventId === 'string');
};

/** Before a save that lists reports for events: the ids of the reports that the player's record lists already. */
export async function listedWins(db, userId, body) {
  if (eventReportsIn(body).length === 0) return [];
  const [row] = await db.query('SELECT "WinReports" AS reports FROM "_User" WHERE "objectId" = $1', [userId]);
  return (Array.isArray(row?.reports) ? row.reports : []).map((report) => report?.Id);
}

/**
 * The ids of the reports that a save added for an event that took no wins as it went in, which counted for no event:
 * the save's answer names them (host/saveFollowers.mjs), and the game tells the player. `listed` are the ids that the
 * record listed before the save (listedWins): a report listed again, as a save sent again after its answer was lost
 * lists it, counted where it went in first.
 */
export async function winsPastTheirEvent(db, body, listed) {
  const added = eventReportsIn(body).filter((report) => !listed.includes(report.Id));
  if (added.length === 0) return [];
  const [{ open }] = await db.query(`SELECT ${openEventAt(GAME_TIME)} AS open`);
  return added.filter((report) => report.EventId !== open).map((report) => report.Id);
}

export const WIN_REPORT_TRIGGER = `
  CREATE OR REPLACE FUNCTION take_win_reports() RETURNS trigger LANGUAGE plpgsql AS $$
  DECLARE
    stamp timestamptz := ${GAME_TIME};
    report jsonb;
    levelIndex int;
    level jsonb;
    tickets int;
    speedBonus jsonb;
  BEGIN
    FOR report IN SELECT won::jsonb FROM (${added('WinReports')}) AS reports(won) LOOP
      IF report ? 'KillCount' THEN
        INSERT INTO "GuildWin" ("objectId", "UserId", "Report", "createdAt", "updatedAt", _rperm, _wperm)
          VALUES (${NEW_OBJECT_ID}, NEW."objectId", report, stamp, stamp, '{}', '{}');
      END IF;
      CONTINUE WHEN report ->> 'EventId' IS DISTINCT FROM ${openEventAt('stamp')};
      levelIndex := (report ->> 'LevelIndex')::int;
      level := to_jsonb(levelIndex);
      SELECT least(coalesce((report ->> 'TicketCount')::int, 0), coalesce(("Data"::jsonb ->> 'm_ticketPoint')::int, 0)) INTO tickets
        FROM "ZONE_EVENT" WHERE "EventId" = report ->> 'EventId' AND "LevelIndex" = levelIndex;
      CONTINUE WHEN NOT FOUND;
      UPDATE "GuildGameToken" SET "EventSpent" = true
        WHERE "UserId" = NEW."objectId" AND "Token" = report ->> 'GameToken' AND "ExpiryDate" > stamp
          AND "EventSpent" IS NOT TRUE;
      CONTINUE WHEN NOT FOUND;
      speedBonus := CASE WHEN (report ->> 'SpeedBonus')::boolean THEN jsonb_build_array(level) ELSE '[]' END;
      INSERT INTO "EventTicket" AS ticket ("objectId", "UserId", "EventId", "TicketPoint", "RewardLevel",
          "CompletedLevelList", "SpeedBonusList", "createdAt", "updatedAt", _rperm, _wperm)
        VALUES (${NEW_OBJECT_ID}, NEW."objectId", report ->> 'EventId', tickets, 0, jsonb_build_array(level), speedBonus,
                stamp, stamp, ARRAY[NEW."objectId"], '{}')
        ON CONFLICT ("UserId", "EventId") DO UPDATE SET
          "TicketPoint" = ticket."TicketPoint" + EXCLUDED."TicketPoint",
          "CompletedLevelList" = ${including('ticket."CompletedLevelList"', 'level')},
          "SpeedBonusList" = CASE WHEN speedBonus = '[]' THEN ticket."SpeedBonusList"
                                  ELSE ${including('ticket."SpeedBonusList"', 'level')} END,
          "updatedAt" = stamp;
    END LOOP;
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER take_win_reports AFTER UPDATE OF "WinReports" ON "_User"
    FOR EACH ROW WHEN (NEW."WinReports" IS DISTINCT FROM OLD."WinReports")
    EXECUTE FUNCTION take_win_reports()`;
