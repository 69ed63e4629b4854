// Recurring work. Every process runs it; locks and repeatable steps make that as good as one doing so.

import { quote } from '../database/Database.mjs';
import { purgeOldCounts } from '../host/limits.mjs';
import { DAY, MINUTE, after } from '../shared/time.mjs';
import { replaceAbsentLeaders } from './guild/roles.mjs';
import { closeFinishedWeeks } from './guild/week.mjs';

const INTERVAL = 5 * MINUTE;

/** Class, the date that ages its rows, and the days they are kept after it. */
export const RETENTION = [
  ['GuildInvite', 'ExpiryDate', 0],
  ['GuildGameToken', 'ExpiryDate', 0],
  ['GuildReward', 'ExpiryDate', 0],
  ['GuildRequest', 'createdAt', 7],
  ['GuildNotice', 'createdAt', 30],
  ['GuildChat', 'createdAt', 30],
  ['GuildChestTicket', 'createdAt', 30],
  ['GuildChestReward', 'createdAt', 30],
  ['SharedWrite', 'createdAt', 1],
];

async function purgeOldRows(db) {
  await db.transaction(async (tx) => {
    await tx.lock('purge');
    const now = await tx.now();
    for (const [className, column, days] of RETENTION) {
      await tx.query(`DELETE FROM ${quote(className)} WHERE ${quote(column)} <= $1`, [after(now, -days * DAY)]);
    }
  });
}

const JOBS = [closeFinishedWeeks, replaceAbsentLeaders, purgeOldRows, purgeOldCounts];

/** Runs each job once. One that fails is logged and keeps none of the others from running. */
export async function runJobs(db, log) {
  for (const job of JOBS) await job(db).catch((error) => log('error', `${job.name} failed: ${error.message}`));
}

/** Runs the jobs now, which catches up after downtime, and from then on. Returns a function that stops them. */
export function startJobs(db, log) {
  const runAll = () => runJobs(db, log);
  Parse.Cloud.job('upkeep', runAll);

  let running = runAll();
  const timer = setInterval(() => (running = running.then(runAll)), INTERVAL);
  return () => {
    clearInterval(timer);
    return running;
  };
}
