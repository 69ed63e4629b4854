// The statements of the guilds' shared rows beyond the rows one at a time that Database offers.

import { GAME_TIME, quote } from './Database.mjs';
import { guildMembersRole, guildOfficersRole } from './schema.mjs';

/** Reads and locks, in one statement, the guild that the player's GuildUser row names. */
export async function lockGuildOf(db, userId) {
  const [row] = await db.query(
    `SELECT * FROM "Guild" WHERE "objectId" = (SELECT "GuildId" FROM "GuildUser" WHERE "UserId" = $1) FOR UPDATE`,
    [userId],
  );
  return row;
}

/** Adds one to the `column` of the GuildUser rows of the players. */
export const addOneToMembers = (db, column, userIds) =>
  db.query(`UPDATE "GuildUser" SET ${quote(column)} = ${quote(column)} + 1 WHERE "UserId" = ANY($1)`, [userIds]);

/** The guilds that scored in a week, `most` at most, best first. Of two with one score the older wins. */
export const weekStandings = (db, weekId, most) =>
  db.query(
    `SELECT "objectId" AS "guildId", "TotalScore" AS "totalScore" FROM "Guild"
     WHERE "WeekId" = $1 AND "TotalScore" > 0 AND "LeaderId" <> ''
     ORDER BY "TotalScore" DESC, "createdAt" LIMIT $2`,
    [weekId, most],
  );

/**
 * `{ now, ranked }`: the game's time, and the ids of the weeks ranked since a fortnight before it (so the last week's,
 * if it is), in one statement.
 */
export async function clockAndRankedWeeks(db) {
  const [clock] = await db.query(
    `WITH clock AS (SELECT ${GAME_TIME} AS now)
     SELECT now, ARRAY(SELECT "WeekId" FROM "GuildLastRanking"
       WHERE "WeekId" >= to_char((now AT TIME ZONE 'UTC') - interval '15 days', 'YYYY-MM-DD')) AS ranked
     FROM clock`,
  );
  return clock;
}

export const isWeekRanked = async (db, weekId) =>
  (await db.query(`SELECT 1 FROM "GuildLastRanking" WHERE "WeekId" = $1`, [weekId])).length > 0;

/** The ids of the weeks up to `lastId` that a guild played in, and `lastId` itself, that have no ranking. */
export const unrankedWeeks = async (db, lastId) =>
  (
    await db.query(
      `SELECT "WeekId" FROM "Guild" WHERE "WeekId" < $1 UNION SELECT $1 EXCEPT SELECT "WeekId" FROM "GuildLastRanking"`,
      [lastId],
    )
  ).map(({ WeekId }) => WeekId);

/**
 * The guilds that were played in after `since` and whose leader was last active by then, those played longest ago
 * first. Each guild's leader is looked up by id: a join would let the planner read every player's row.
 */
export const guildsOfAbsentLeaders = async (db, since) =>
  (
    await db.query(
      `SELECT "objectId" FROM "Guild" guild WHERE "LastActiveDate" > $1
       AND (SELECT "LastActiveDate" FROM "GuildUser" WHERE "UserId" = guild."LeaderId") <= $1
       ORDER BY "LastActiveDate"`,
      [since],
    )
  ).map(({ objectId }) => objectId);

// The guilds that their last member left, but for those that a week's ranking names, which the game still shows
// there; found among those without a leader, by the index of them.
export const EMPTIED_GUILDS = `DELETE FROM "Guild" guild
  WHERE "LeaderId" = '' AND jsonb_array_length(COALESCE("Members", '[]')) = 0
    AND NOT EXISTS (SELECT 1 FROM "GuildLastRanking" ranking, jsonb_array_elements(ranking."Guilds") entry
                    WHERE entry->>'guildId' = guild."objectId")
  RETURNING "objectId"`;

/**
 * Deletes the guilds that their last member left, with their roles, but for those that a week's ranking names. No
 * ranking names a guild once it has no leader, so what is left stays as it is.
 */
export async function purgeEmptiedGuilds(db) {
  const gone = await db.query(EMPTIED_GUILDS);
  // A role's id is its name without its prefix (cloud/guild/Guild.mjs).
  const roles = gone
    .flatMap(({ objectId }) => [guildMembersRole(objectId), guildOfficersRole(objectId)])
    .map((role) => role.slice('role:'.length));
  await db.query(`DELETE FROM "_Join:users:_Role" WHERE "owningId" = ANY($1)`, [roles]);
  await db.query(`DELETE FROM "_Role" WHERE "objectId" = ANY($1)`, [roles]);
}
