// The two settings files of a backend's folder: backend.json with every secret, and settings.json for the game.

import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { BlockList, isIP } from 'node:net';
import { join } from 'node:path';
import { randomText } from '../shared/random.mjs';

export const backendFile = (home) => join(home, 'backend.json');

function writeOwnerOnly(file, content) {
  writeFileSync(`${file}.new`, `${JSON.stringify(content, null, 2)}\n`, { mode: 0o600, flush: true });
  renameSync(`${file}.new`, file);
  return file;
}

// Express's names for address ranges, beside single addresses and subnets.
const PROXY_RANGES = new Set(['loopback', 'linklocal', 'uniquelocal']);

// The widest ranges of proxies: those of the largest private blocks (10.0.0.0/8, fc00::/7). A wider one takes in
// callers, who could then write their own X-Forwarded-For, as with `true`. IPv4 addresses count as mapped ones in IPv6.
const WIDEST_PREFIX = { 4: 8, 6: 7, mapped: 96 + 8 };
const MAPPED = new BlockList();
MAPPED.addSubnet('::ffff:0.0.0.0', 96, 'ipv6');

function isNarrowRange(address, bits) {
  const family = isIP(address);
  if (bits === undefined) return true;
  const prefix = Number(bits);
  if (prefix > (family === 4 ? 32 : 128)) return false;
  if (family === 4) return prefix >= WIDEST_PREFIX[4];
  const range = new BlockList();
  range.addSubnet(address, prefix, 'ipv6');
  const holdsMapped = range.check('::ffff:0.0.0.0', 'ipv6') || MAPPED.check(address, 'ipv6');
  return prefix >= (holdsMapped ? WIDEST_PREFIX.mapped : WIDEST_PREFIX[6]);
}

function isProxyAddress(text) {
  const [address, bits, ...rest] = text.trim().split('/');
  const isBits = bits === undefined || /^\d{1,3}$/.test(bits);
  if (PROXY_RANGES.has(address) && bits === undefined) return true;
  return isIP(address) !== 0 && isBits && rest.length === 0 && isNarrowRange(address, bits);
}

function isSafeTrust(value) {
  if (value === false || (Number.isInteger(value) && value >= 0)) return true;
  const addresses = typeof value === 'string' ? value.split(',') : value;
  return (
    Array.isArray(addresses) &&
    addresses.length > 0 &&
    addresses.every((text) => typeof text === 'string' && isProxyAddress(text))
  );
}

/**
 * The `trustProxy` of the settings, for Express. `true` would take any X-Forwarded-For that a caller writes, and with
 * it every limit per address and the master key's address check would fall; so would a value Express misreads.
 */
export function proxyTrust({ trustProxy = false }) {
  if (isSafeTrust(trustProxy)) return trustProxy;
  throw new Error(
    `trustProxy cannot be ${JSON.stringify(trustProxy)} in backend.json: set it to "loopback" for a proxy on this ` +
      'machine, to the number of proxies in front of the server (such as 1), or to the address of the proxy, ' +
      'such as "10.0.0.5" (false: no proxy).',
  );
}

export function newSettings() {
  return {
    appId: randomText(40),
    clientKey: randomText(40),
    masterKey: randomText(64),
    cipher: { account: randomText(64), gameService: randomText(64) },
    host: '127.0.0.1',
    port: 1337,
    trustProxy: false,
    standInIdentities: false,
    signIn: {},
    mail: { from: 'Mirthvane <no-reply@localhost>', smtpUrl: '' },
    limits: true,
    databasePools: { cloudCode: 10, parseServer: 10 },
  };
}

// A folder from before the server's own limits gets them, in place of Parse Server's options for them.
function withOwnLimits(settings) {
  const upgraded = { limits: true, ...settings };
  delete upgraded.accountLockout;
  delete upgraded.rateLimit;
  return upgraded;
}

export function readSettings(home) {
  const file = backendFile(home);
  if (!existsSync(file)) throw new Error(`${file} is missing: no backend was set up in ${home}.`);
  try {
    return withOwnLimits({ ...JSON.parse(readFileSync(file, 'utf8')), home });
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
