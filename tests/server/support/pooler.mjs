// A connection pooler in session mode in front of a test backend's database, as an operator puts one before many
// processes: the packaged program, with the settings that its package ships but for those given.

import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { chmodSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readSettings, writeSettings } from '../../../server/host/settings.mjs';
import { makeHome } from './backend.mjs';

const PROGRAM = '/usr/sbin/pgbouncer';

async function freePort() {
  const probe = createServer().listen(0, '127.0.0.1');
  await once(probe, 'listening');
  const { port } = probe.address();
  await once(probe.close(), 'close');
  return port;
}

/**
 * Starts the pooler in front of the database of `databaseUrl`, with `settings` of its own beside pool_mode = session.
 * Returns the address of the database through it, and a way to stop it.
 */
export async function startPooler(databaseUrl, settings = {}) {
  const database = new URL(databaseUrl);
  const folder = mkdtempSync(join(tmpdir(), 'mirthvane-pooler-'));
  const port = await freePort();
  const user = decodeURIComponent(database.username);
  const password = decodeURIComponent(database.password);
  const lines = {
    listen_addr: '127.0.0.1',
    listen_port: port,
    unix_socket_dir: '',
    auth_type: 'scram-sha-256',
    auth_file: join(folder, 'users.txt'),
    pool_mode: 'session',
    ...settings,
  };
  writeFileSync(join(folder, 'users.txt'), `"${user}" "${password}"\n`);
  writeFileSync(
    join(folder, 'pooler.ini'),
    `[databases]\n* = host=${database.hostname} port=${database.port}\n[pgbouncer]\n` +
      Object.entries(lines)
        .map(([name, value]) => `${name} = ${value}`)
        .join('\n'),
  );
  // The program refuses to run as root, and runs as the database's service account instead, which must read the folder.
  const asRoot = process.getuid() === 0;
  if (asRoot) {
    const account = Number(execFileSync('id', ['-u', 'postgres']));
    for (const file of ['', 'users.txt', 'pooler.ini']) chmodSync(join(folder, file), file ? 0o644 : 0o755);
    execFileSync('chown', ['-R', String(account), folder]);
  }
  const child = spawn(PROGRAM, [...(asRoot ? ['-u', 'postgres'] : []), join(folder, 'pooler.ini')], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  const closed = once(child, 'close');
  // It says so once it listens.
  await new Promise((resolve, reject) => {
    for (const stream of [child.stdout, child.stderr]) {
      stream.on('data', (text) => (output += text) && /process up/.test(output) && resolve());
    }
    closed.then(() => reject(new Error(`The pooler did not start: ${output}`)));
  });
  const url = new URL(databaseUrl);
  url.port = String(port);
  return {
    url: url.href,
    pid: child.pid,
    get output() {
      return output;
    },
    async stop() {
      child.kill('SIGTERM');
      await closed;
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

/** A folder for `serve` with the settings of `home`, whose database is reached at `databaseUrl`. */
export function homeReaching(home, databaseUrl) {
  const other = makeHome();
  writeSettings(other, { ...readSettings(home), databaseUrl });
  return other;
}
