// A whole backend for one machine, kept in one folder: database, keys, content and server.

import { createHash } from 'node:crypto';
import { once } from 'node:events';
import { existsSync, mkdirSync, realpathSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { seedContent } from '../database/seed.mjs';
import { Backend, loadLibraries } from '../host/Backend.mjs';
import { createLog } from '../host/log.mjs';
import { backendFile, newSettings, readSettings, writeGameSettings, writeSettings } from '../host/settings.mjs';
import { randomText } from '../shared/random.mjs';
import { Cluster } from './Cluster.mjs';
import { keepAnEventRunning, welcomePlayers } from './caretaker.mjs';

// The lock is an abstract socket, which the kernel frees however the process ends. Returns its name.
async function lockFolder(home) {
  const name = `mirthvane-${createHash('sha256').update(realpathSync(home)).digest('hex').slice(0, 24)}`;
  await once(createServer().listen(`\0${name}`), 'listening').catch(() => {
    throw new Error(`${home} is in use by another Mirthvane. Close that one, or set MIRTHVANE_HOME to another folder.`);
  });
  return name;
}

function loadOrMakeSettings(home) {
  if (!existsSync(backendFile(home))) {
    writeSettings(home, { ...newSettings(), port: 0, standInIdentities: true, databasePassword: randomText(40) });
  }
  const settings = readSettings(home);
  if (!settings.databasePassword) throw new Error(`${home} holds a shared backend. Run it with "serve".`);
  return settings;
}

const withoutLimits = (settings) => ({ ...settings, limits: false });

/**
 * Returns `stop()`, and `failure`, a promise that is rejected should the database end by itself and not start again.
 * `limits: false` leaves the rate limits and the pace of shared writes off, but on in the settings.
 */
export async function startPrivateBackend(home, { throwAway, limits }) {
  mkdirSync(home, { recursive: true, mode: 0o700 });
  const name = await lockFolder(home);
  const settings = loadOrMakeSettings(home);
  const cluster = new Cluster({ folder: join(home, 'database'), name, password: settings.databasePassword, throwAway });
  const backend = new Backend(createLog(join(home, 'backend.log')));
  const stop = () => backend.stop().finally(() => cluster.stop());

  try {
    // The last port is tried first, so that a game that is still open finds the backend again.
    await backend.listen(settings.host, settings.port).catch(() => backend.listen(settings.host, 0));
    settings.port = backend.port;
    settings.publicUrl = `http://127.0.0.1:${backend.port}`;
    [settings.databaseUrl] = await Promise.all([cluster.create().then(() => cluster.start()), loadLibraries()]);

    await backend.start(limits ? settings : withoutLimits(settings));
    await seedContent(backend.db);
    await keepAnEventRunning(backend.db);
    if (!throwAway) await welcomePlayers(backend.db);
    writeSettings(home, settings);
    writeGameSettings(home, settings);
  } catch (error) {
    await stop();
    throw error;
  }
  const failure = cluster.lost.then((error) => Promise.reject(new Error(`${error.message}\nSee ${cluster.logFile}.`)));
  return { stop, failure };
}
