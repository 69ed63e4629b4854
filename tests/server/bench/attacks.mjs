#!/usr/bin/env node
// The attack benchmark: each attack on one server process while a bystander plays, beside the bystander alone.
// Prints each figure beside its goal, and fails when one is missed.
//
//   node tests/server/bench/attacks.mjs [--seconds 10] [--repeats 3] [--only REGEX]

import { request } from 'node:http';
import { setTimeout as sleep } from 'node:timers/promises';
import { parseArgs } from 'node:util';
import { Worker } from 'node:worker_threads';
import { Database } from '../../../server/database/Database.mjs';
import { TestBackend } from '../support/backend.mjs';
import { addHeavyRows, addSearchedGuilds, ATTACKS } from './attacker.mjs';
import { typicalSave } from './population.mjs';

const DEFAULTS = { seconds: 10, repeats: 3 };
const GOALS = { p99Multiple: 10, p99: 250, newRequest: 1000 };
const ATTACKER = '127.0.0.2';
// How long an attack runs before the bystander's saves are timed, and how long the process has to calm down after.
const [WARM_UP, CALM_DOWN] = [2000, 2000];
const NEW_REQUEST_INTERVAL = 250;
// Rows that are there to be compared with, and have no goals.
const COMPARISON = 'for comparison';

// With `only`, the attacks whose names match it alone.
function readOptions() {
  const options = Object.fromEntries(Object.keys(DEFAULTS).map((name) => [name, { type: 'string' }]));
  const { values } = parseArgs({ options: { ...options, only: { type: 'string' } } });
  const sizes = Object.entries(DEFAULTS).map(([name, size]) => [name, Number(values[name] ?? size)]);
  return { ...Object.fromEntries(sizes), only: new RegExp(values.only ?? '') };
}

const percentile = (sorted, share) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
const median = (figures) =>
  percentile(
    figures.toSorted((a, b) => a - b),
    0.5,
  );

/** The bystander saves the record the game saves most, one save after another, and times each save whole. */
async function timeSaves(bystander, until) {
  const times = [];
  const errors = new Set();
  for (let n = 0; Date.now() < until; n++) {
    const started = performance.now();
    await bystander.save(typicalSave(n)).catch((error) => errors.add(error.message));
    times.push(performance.now() - started);
  }
  times.sort((a, b) => a - b);
  return { median: percentile(times, 0.5), p99: percentile(times, 0.99), saves: times.length, errors: [...errors] };
}

/** How long a request on a new connection waits for its answer, at its worst, checked four times a second. */
async function timeNewRequests(port, until) {
  let worst = 0;
  while (Date.now() < until) {
    const started = performance.now();
    await new Promise((resolve) => {
      const asked = request({ host: '127.0.0.1', port, path: '/mirthvane', agent: false }, (answer) =>
        answer.resume().on('end', resolve),
      );
      asked.on('error', resolve);
      asked.setTimeout(10_000, () => asked.destroy()).end();
    });
    worst = Math.max(worst, performance.now() - started);
    await sleep(NEW_REQUEST_INTERVAL);
  }
  return worst;
}

async function isUp(backend) {
  const status = await backend.nobody.send('GET', 'health').catch(() => undefined);
  return status?.status === 'ok';
}

async function measure(backend, bystander, attack, seconds, filled) {
  const { port, appId, clientKey } = backend.settings;
  const worker =
    attack &&
    new Worker(new URL('./attacker.mjs', import.meta.url), {
      workerData: { attack, port, appId, clientKey, from: ATTACKER, username: bystander.username, ...filled },
    });
  worker?.on('error', (error) => console.error(`The attacker failed: ${error.message}`));
  await sleep(attack ? WARM_UP : 0);
  const until = Date.now() + seconds * 1000;
  const [saves, newRequest] = await Promise.all([timeSaves(bystander, until), timeNewRequests(port, until)]);
  await worker?.terminate();
  await sleep(attack ? CALM_DOWN : 0);
  return { ...saves, newRequest, up: await isUp(backend) };
}

const ms = (figure) => `${figure.toFixed(1)} ms`.padStart(10);
const range3 = (figures) => `${ms(Math.min(...figures))} ${ms(median(figures))} ${ms(Math.max(...figures))}`;

function missedGoals(row, quiet) {
  const missed = [];
  if (!row.up) missed.push('the process went down');
  if (row.errors.length > 0) missed.push("the bystander's saves failed");
  if (row.p99 > GOALS.p99Multiple * quiet.p99) missed.push(`p99 above ${GOALS.p99Multiple} times the quiet one`);
  if (row.p99 > GOALS.p99) missed.push(`p99 above ${GOALS.p99} ms`);
  if (row.newRequest > GOALS.newRequest) missed.push(`a new request waited over ${GOALS.newRequest} ms`);
  return missed;
}

async function main() {
  const { seconds, repeats, only } = readOptions();
  const backend = await TestBackend.start({ limits: true, asPlayed: true });
  try {
    const username = `bystander-${crypto.randomUUID()}@example.org`;
    const bystander = Object.assign(await backend.nobody.signUp({ username, password: 'right-password' }), {
      username,
    });
    await bystander.save({ PlayerName: 'Bystander', UserVersion: '2.11.2' });
    const db = Database.connect(backend.settings.databaseUrl, console.error);
    const filled = Promise.all([addSearchedGuilds(db), addHeavyRows(db)]).finally(() => db.close());
    const [guildId, heavy] = await filled;
    const names = [undefined, ...Object.keys(ATTACKS).filter((name) => only.test(name))];
    const runs = Object.fromEntries(names.map((name) => [name ?? 'quiet', []]));
    for (let repeat = 1; repeat <= repeats; repeat++) {
      console.log(`Round ${repeat} of ${repeats}, ${seconds} s each...`);
      for (const name of names) {
        runs[name ?? 'quiet'].push(await measure(backend, bystander, name, seconds, { guildId, ...heavy }));
      }
    }
    return report(runs);
  } finally {
    await backend.stop();
  }
}

function report(runs) {
  console.log(
    '\nThe bystander saves a typical record over and over on one kept connection, each save timed from its request to ' +
      'the end of its answer, cloud code and database included; a new request opens a connection and asks for the ' +
      'status document, four times a second. Each figure is the minimum, median and maximum over the rounds.\n',
  );
  const medians = (name) =>
    Object.fromEntries(['median', 'p99', 'newRequest'].map((key) => [key, median(runs[name].map((run) => run[key]))]));
  const quiet = medians('quiet');
  let isMet = true;
  for (const [name, rounds] of Object.entries(runs)) {
    const figures = (key) => rounds.map((run) => run[key]);
    const errors = [...new Set(rounds.flatMap((run) => run.errors))];
    const row = { ...medians(name), up: rounds.every((run) => run.up), errors };
    const missed = name === 'quiet' || name.endsWith(COMPARISON) ? [] : missedGoals(row, quiet);
    isMet &&= missed.length === 0;
    console.log(name);
    console.log(`    save median (min median max) ${range3(figures('median'))}     quiet ${ms(quiet.median)}`);
    console.log(`    save p99    (min median max) ${range3(figures('p99'))}     quiet ${ms(quiet.p99)}`);
    console.log(`    new request, worst           ${range3(figures('newRequest'))}`);
    console.log(`    saves timed ${figures('saves').join(', ')}; the process ${row.up ? 'stayed up' : 'WENT DOWN'}`);
    if (errors.length > 0) console.log(`    the bystander met: ${errors.join('; ')}`);
    if (missed.length > 0) console.log(`    MISSED: ${missed.join('; ')}`);
  }
  console.log(
    `\nGoals: the process stays up; the bystander's p99 at most ${GOALS.p99Multiple} times the quiet one and under ` +
      `${GOALS.p99} ms; a new request answered within ${GOALS.newRequest} ms.${isMet ? '' : ' Some were MISSED.'}`,
  );
  return isMet;
}

process.exitCode = (await main()) ? 0 : 1;
