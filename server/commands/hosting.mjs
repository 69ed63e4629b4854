// The commands that set a backend up and run it.

import { existsSync } from 'node:fs';
import { Socket } from 'node:net';
import { seedContent } from '../database/seed.mjs';
import { Backend } from '../host/Backend.mjs';
import { checkDatabaseRoom } from '../host/databaseRoom.mjs';
import { createLog, print } from '../host/log.mjs';
import { backendFile, newSettings, readSettings, writeGameSettings, writeSettings } from '../host/settings.mjs';
import { startPrivateBackend } from '../private/privateBackend.mjs';

function signalled() {
  return new Promise((resolve) => {
    for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, resolve);
  });
}

// A parent that holds a pipe to our input takes us with it, however it ends.
function parentGone() {
  const isPipe = process.stdin instanceof Socket && !process.stdin.isTTY;
  return new Promise((resolve) => {
    if (isPipe) process.stdin.on('close', resolve).on('error', resolve).resume();
  });
}

function announceReady() {
  process.stdout.on('error', () => {}); // the reader may have left already
  print('ready');
}

async function runPrivate({ home, 'throw-away': throwAway = false, 'no-limits': noLimits = false }) {
  const stopRequested = Promise.race([signalled(), parentGone()]);
  const backend = await startPrivateBackend(home, { throwAway, limits: !noLimits });
  try {
    announceReady();
    await Promise.race([stopRequested, backend.failure]);
  } finally {
    await backend.stop();
  }
}

function init({ home, database, url }) {
  if (existsSync(backendFile(home))) throw new Error(`${backendFile(home)} exists already, and its keys are in use.`);
  const settings = { ...newSettings(), databaseUrl: database, publicUrl: new URL(url).origin };
  writeSettings(home, settings);
  print(`Wrote ${backendFile(home)} (keep it secret) and ${writeGameSettings(home, settings)} (for players).`);
}

async function withBackend(settings, work) {
  const backend = new Backend(createLog());
  try {
    await backend.listen(settings.host, settings.port);
    await backend.start(settings);
    await work(backend);
  } finally {
    await backend.stop();
  }
}

async function serve({ home, port }) {
  const stopRequested = signalled();
  const settings = readSettings(home);
  await checkDatabaseRoom(settings, createLog());
  return withBackend({ ...settings, port: Number(port ?? settings.port) }, (backend) => {
    print(`Listening on ${settings.host}:${backend.port}`);
    announceReady();
    return stopRequested;
  });
}

function seed({ home }) {
  return withBackend({ ...readSettings(home), host: '127.0.0.1', port: 0 }, async ({ db }) => {
    const changed = await seedContent(db);
    print(changed.length > 0 ? `Updated ${changed.join(', ')}.` : 'Everything was up to date.');
  });
}

export const hostingCommands = {
  private: {
    usage: '[--throw-away] [--no-limits]',
    summary:
      'Runs a backend with its own database in DIR and writes DIR/settings.json for the game. ' +
      '--no-limits switches the rate limits and the pace of shared writes off, for tests.',
    options: { 'throw-away': 'boolean', 'no-limits': 'boolean' },
    run: runPrivate,
  },
  init: {
    usage: '--database POSTGRES_URL --url PUBLIC_URL',
    summary: 'Makes the keys and settings of a backend for many players.',
    options: { database: 'string', url: 'string' },
    required: ['database', 'url'],
    run: init,
  },
  serve: {
    usage: '[--port N]',
    summary: 'Runs one server process on the database named in the settings.',
    options: { port: 'string' },
    run: serve,
  },
  seed: {
    usage: '',
    summary: "Loads the game's tables, levels and events into the database.",
    run: seed,
  },
};
