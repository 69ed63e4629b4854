// Recurring work. Every process runs it; locks and repeatable steps make that as good as one doing so, and a job that
// need not run so often takes turns, in all processes together.

import { MAINTENANCE_WAITS } from '../database/Database.mjs';
import { isFirstInWindow, purgeOldCounts } from '../database/rateCounts.mjs';
import { purgeOldRows } from '../database/retention.mjs';
import { HOUR, MINUTE } from '../shared/time.mjs';
import { defineJob } from './calls.mjs';
import { carryOutLeftWins } from './guild/missions.mjs';
import { replaceAbsentLeaders } from './guild/roles.mjs';
import { closeFinishedWeeks } from './guild/week.mjs';

const INTERVAL = 5 * MINUTE;

// Each job, and how long at least lies between two of its runs on schedule, in any processes (none: every interval).
// A leader is replaced after two weeks away, to which an hour adds nothing.
const JOBS = [
  { job: closeFinishedWeeks },
  { job: carryOutLeftWins },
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
  defineJob('upkeep', { caller: 'master', pace: 'own' }, () => runJobs(db, log));
  const runAll = () => runJobs(db, log, { onSchedule: true });

  let running = runAll();
  const timer = setInterval(() => (running = running.then(runAll)), INTERVAL);
  return () => {
    clearInterval(timer);
    return running;
  };
}
