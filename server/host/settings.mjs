// The two settings files of a backend's folder: backend.json with every secret, and settings.json for the game.

import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { randomText } from '../shared/random.mjs';
import { MINUTE } from '../shared/time.mjs';

export const backendFile = (home) => join(home, 'backend.json');

function writeOwnerOnly(file, content) {
  writeFileSync(`${file}.new`, `${JSON.stringify(content, null, 2)}\n`, { mode: 0o600, flush: true });
  renameSync(`${file}.new`, file);
  return file;
}

const perAddress = (requestPath, requestCount, minutes) => ({
  requestPath,
  requestMethods: ['POST'],
  requestCount,
  requestTimeWindow: minutes * MINUTE,
  // Callers on loopback count too: they are the players of a private backend, or all players behind a proxy.
  includeInternalRequests: true,
  errorResponseMessage: 'Too many requests from this address. Try again later.',
});

/**
 * The limits, far above what a real player meets: Parse Server's against guessing passwords and making accounts, and
 * our pace for each player's writes that others read (cloud/pacing.mjs).
 */
export const LIMITS = {
  accountLockout: { threshold: 20, duration: 10, unlockOnPasswordReset: true },
  rateLimit: [perAddress('/users', 60, 10), perAddress('/functions/createAnonymous', 60, 10)],
  pacing: true,
};

export function newSettings() {
  return {
    appId: randomText(40),
    clientKey: randomText(40),
    masterKey: randomText(64),
    cipher: { guild: randomText(64), account: randomText(64), gameService: randomText(64) },
    host: '127.0.0.1',
    port: 1337,
    trustProxy: false,
    standInIdentities: false,
    signIn: {},
    mail: { from: 'Mirthvane <no-reply@localhost>', smtpUrl: '' },
    ...LIMITS,
  };
}

export function readSettings(home) {
  const file = backendFile(home);
  if (!existsSync(file)) throw new Error(`${file} is missing: no backend was set up in ${home}.`);
  try {
    // A folder from before the limits gets them.
    return { ...LIMITS, ...JSON.parse(readFileSync(file, 'utf8')), home };
  } catch (error) {
    // The parser's own message quotes the text, which holds the keys.
    throw new Error(`${file} cannot be read: ${error.code ?? 'it is not valid JSON'}.`);
  }
}

export function writeSettings(home, settings) {
  mkdirSync(home, { recursive: true, mode: 0o700 });
  writeOwnerOnly(backendFile(home), { ...settings, home: undefined });
}

/** Writes what the game needs to reach this backend, and returns the file's path. */
export function writeGameSettings(home, { publicUrl, appId, clientKey, cipher, standInIdentities }) {
  const server = { url: `${publicUrl}/parse/`, appId, clientKey };
  return writeOwnerOnly(join(home, 'settings.json'), {
    servers: { production: server, internal: server },
    statusUrl: `${publicUrl}/mirthvane`,
    cipher,
    parseSettings: {
      serverSets: [{ name: 'private', server: server.url, appId, dotNetKey: clientKey, liveQueryUrl: '' }],
      debugServerSet: 'private',
      releaseServerSet: 'private',
      finalLogEnabled: false,
      version: '1.0.0',
    },
    standInIdentities,
  });
}
