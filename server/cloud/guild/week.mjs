// Guild weeks run from Monday 00:00 UTC. A week's id is the date of its Monday, so ids sort by time.

import { clockAndRankedWeeks, isWeekRanked, unrankedWeeks, weekStandings } from '../../database/guilds.mjs';
import { DAY, after, startOfDay } from '../../shared/time.mjs';
import { RULES } from './rules.mjs';

const WEEK = 7 * DAY;
const WEEK_LOCK = 'guild week';

export function weekOf(date) {
  const daysSinceMonday = (date.getUTCDay() + 6) % 7;
  const start = after(startOfDay(date), -daysSinceMonday * DAY);
  const idOf = (weeksAgo) =>
    after(start, -weeksAgo * WEEK)
      .toISOString()
      .slice(0, 10);
  return { id: idOf(0), lastId: idOf(1), lastTwoId: idOf(2), start, end: after(start, WEEK) };
}

/** The guilds that scored in a week, best first. Of two with one score the older wins. */
export function standings(db, weekId) {
  return weekStandings(db, weekId, RULES.rankingLength);
}

/** A guild's place in a finished week, from 1, or Infinity when it has none. */
export async function finalRank(db, weekId, guildId) {
  const ranking = await db.first('GuildLastRanking', { WeekId: weekId });
  const index = ranking?.Guilds.findIndex((entry) => entry.guildId === guildId) ?? -1;
  return index < 0 ? Infinity : index + 1;
}

/** The weekly job: writes the final ranking of each finished week that has none, however long ago it ended. */
export async function closeFinishedWeeks(db) {
  if (await isWeekRanked(db, weekOf(await db.now()).lastId)) return;
  await db.transaction(async (tx) => {
    await tx.lock(WEEK_LOCK);
    for (const WeekId of await unrankedWeeks(tx, weekOf(await tx.now()).lastId)) {
      await tx.insert('GuildLastRanking', { WeekId, Guilds: await standings(tx, WeekId) });
    }
  });
}

/** The game's time and its week, once the week before it has its ranking. */
export async function rankedWeek(db) {
  const { now, ranked } = await clockAndRankedWeeks(db);
  const week = weekOf(now);
  if (ranked.includes(week.lastId)) return { now, week };
  await closeFinishedWeeks(db);
  return rankedWeek(db);
}

/**
 * Runs `work({ tx, now, week })` in a transaction that lies wholly between two runs of the weekly job.
 * So no score is added to a week already ranked, and none is reset before its week is.
 */
export async function inCurrentWeek(db, work) {
  const outcome = await db.transaction(
    async (tx) => {
      const { now, ranked } = await clockAndRankedWeeks(tx);
      const week = weekOf(now);
      return ranked.includes(week.lastId) && { result: await work({ tx, now, week }) };
    },
    { lock: { name: WEEK_LOCK, shared: true } },
  );
  if (outcome) return outcome.result;
  await closeFinishedWeeks(db);
  return inCurrentWeek(db, work);
}
