// Recurring work. Every process runs it; locks and repeatable steps make that as good as one doing so, and a job that
// need not run so often takes turns, in all processes together.

import { MAINTENANCE_WAITS, quote } from '../database/Database.mjs';
import { CLASSES, PARSE_SERVER_TABLES } from '../database/schema.mjs';
import { isFirstInWindow, purgeOldCounts } from '../database/rateCounts.mjs';
import { DAY, HOUR, MINUTE, after } from '../shared/time.mjs';
import { replaceAbsentLeaders } from './guild/roles.mjs';
import { closeFinishedWeeks } from './guild/week.mjs';

const INTERVAL = 5 * MINUTE;

/** Class, the date that ages its rows, and the days they are kept after it, as each class declares its retention. */
export const RETENTION = Object.entries({ ...CLASSES, ...PARSE_SERVER_TABLES })
  .filter(([, { retention }]) => retention)
  .map(([className, { retention }]) => [className, retention.date, retention.days]);

async function purgeOldRows(db) {
  await db.transaction(async (tx) => {
    await tx.lock('purge');
    const now = await tx.now();
    for (const [className, column, days] of RETENTION) {
      await tx.query(`DELETE FROM ${quote(className)} WHERE ${quote(column)} <= $1`, [after(now, -days * DAY)]);
    }
  });
}

// Each job, and how long at least lies between two of its runs on schedule, in any processes (none: every interval).
// A leader is replaced after two weeks away, to which an hour adds nothing.
const JOBS = [
  { job: closeFinishedWeeks },
  { job: replaceAbsentLeaders, every: HOUR },
  { job: purgeOldRows },
  { job: purgeOldCounts },
];

const isDue = async (db, { job, every }, onSchedule) =>
  !onSchedule || !every || isFirstInWindow(db, `job ${job.name}`, every);

/**
 * Runs each job once, or on schedule those that are due, with the waits of maintenance, which a large database needs.
 * One that fails is logged and keeps none of the others from running. `job(db, log)` logs what it skips.
 */
export async function runJobs(db, log, { onSchedule = false } = {}) {
  const patient = db.withWaits(MAINTENANCE_WAITS);
  for (const each of JOBS) {
    const { job } = each;
    const run = async () => (await isDue(patient, each, onSchedule)) && job(patient, log);
    await run().catch((error) => log('error', `${job.name} failed: ${error.message}`));
  }
}

/**
 * Runs the jobs now, which catches up after downtime, and from then on. The operator's job "upkeep" runs each of them
 * at once. Returns a function that stops them.
 */
export function startJobs(db, log) {
  Parse.Cloud.job('upkeep', () => runJobs(db, log));
  const runAll = () => runJobs(db, log, { onSchedule: true });

  let running = runAll();
  const timer = setInterval(() => (running = running.then(runAll)), INTERVAL);
  return () => {
    clearInterval(timer);
    return running;
  };
}
