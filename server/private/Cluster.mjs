import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import * as fs from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { entryText, lineWriter } from '../host/log.mjs';

const INSTALLATIONS = '/usr/lib/postgresql';
const DATABASE_USER = 'mirthvane';
// PostgreSQL refuses to run as root, and the account it runs under instead may be unable to walk down to our
// folder. So it gets the folder as an open descriptor, and this path to it.
const FOLDER_IN_CHILD = '/proc/self/fd/3';

const SETTINGS = {
  listen_addresses: '127.0.0.1',
  unix_socket_directories: '',
  shared_buffers: '32MB',
  dynamic_shared_memory_type: 'mmap',
  jit: 'off',
  // Statements and error details quote session tokens. An error's message may still quote a value that a player stored
  // (see forwardMessages).
  log_min_error_statement: 'panic',
  log_error_verbosity: 'terse',
};
const THROW_AWAY_SETTINGS = { fsync: 'off', synchronous_commit: 'off', full_page_writes: 'off' };

// About ten seconds in all.
const RESTART_ATTEMPTS = 40;
const RESTART_PAUSE_MS = 250;
// What a program that ended has still to print comes in moments, unless a process that it left holds its output open.
const PRINTING_PATIENCE_MS = 1_000;

const readIfPresent = (file) => (fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '');

function programFolder() {
  const versions = fs.existsSync(INSTALLATIONS) ? fs.readdirSync(INSTALLATIONS).sort((a, b) => a - b) : [];
  const folder = versions
    .filter((version) => version >= 15)
    .map((version) => join(INSTALLATIONS, version, 'bin'))
    .find((bin) => fs.existsSync(join(bin, 'initdb')));
  if (!folder) throw new Error('PostgreSQL 15 is not installed. Install the package postgresql.');
  return folder;
}

function serviceAccount() {
  if (process.getuid() !== 0) return undefined;
  const id = (flag) => Number(execFileSync('id', [flag, 'postgres']));
  return { uid: id('-u'), gid: id('-g') };
}

/**
 * Writes what PostgreSQL prints to the log, each message as one entry of printable text, as the server's own log is
 * written: a message may quote a value that a player stored (an integer's refusal of a text quotes the text), which
 * would otherwise reach the file with its escape sequences and line breaks as they are. PostgreSQL writes each message
 * in one piece, its further lines begun with a tab.
 */
function forwardMessages(stream, writeLine) {
  let unended = '';
  stream.setEncoding('utf8');
  stream.on('data', (chunk) => {
    const lines = (unended + chunk).split('\n');
    unended = lines.pop();
    const messages = [];
    for (const line of lines) {
      if (line.startsWith('\t') && messages.length > 0) messages[messages.length - 1] += `\n${line}`;
      else messages.push(line);
    }
    for (const message of messages) writeLine(entryText(message));
  });
  stream.on('end', () => unended && writeLine(entryText(unended)));
}

async function freePort() {
  const probe = createServer().listen(0, '127.0.0.1');
  await once(probe, 'listening');
  const { port } = probe.address();
  await once(probe.close(), 'close');
  return port;
}

/**
 * A PostgreSQL cluster of our own, in a folder and on a free loopback port. It never outlives this process. A server
 * that ends by itself (killed, or out of memory) is started again on its port, where the connections look for it.
 */
export class Cluster {
  /** Settles when the server that runs now has ended. */
  exited;
  /** Settles, with the reason, once the server has ended by itself and cannot be started again. */
  lost;
  #folder;
  #name;
  #password;
  #throwAway;
  #environment;
  #account = serviceAccount();
  #server;
  /** Settles once the program started last has ended and its output is written. */
  #printed;
  #port;
  #isStopping = false;

  /**
   * `name` must be unique on the machine: it tells this cluster's process from any other. `environment` is added to the
   * little that the server's programs get of ours.
   */
  constructor({ folder, name, password, throwAway, environment = {} }) {
    this.#folder = folder;
    this.#name = name;
    this.#password = password;
    this.#throwAway = throwAway;
    this.#environment = environment;
  }

  get logFile() {
    return join(this.#folder, 'postgres.log');
  }

  /** Makes the cluster unless it exists. It gets its final name only when complete, so a kill does no harm. */
  async create() {
    if (fs.existsSync(join(this.#folder, 'data'))) return;
    fs.mkdirSync(this.#folder, { recursive: true, mode: 0o700 });
    fs.rmSync(join(this.#folder, 'draft'), { recursive: true, force: true });
    const passwordFile = join(this.#folder, 'password');
    fs.writeFileSync(passwordFile, this.#password, { mode: 0o600 });
    for (const path of [this.#folder, passwordFile]) this.#handOver(path);

    const initdb = this.#spawn('initdb', [
      ...['--pgdata', `${FOLDER_IN_CHILD}/draft`, '--pwfile', `${FOLDER_IN_CHILD}/password`],
      ...['--username', DATABASE_USER, '--auth', 'scram-sha-256', '--encoding', 'UTF8', '--locale', 'C.UTF-8'],
      ...['--wal-segsize', '1', ...(this.#throwAway ? ['--no-sync'] : [])],
    ]);
    const [code] = await once(initdb, 'exit');
    fs.rmSync(passwordFile);
    if (code !== 0) throw await this.#failure('The database could not be created');
    fs.renameSync(join(this.#folder, 'draft'), join(this.#folder, 'data'));
  }

  /** Starts the server and returns the URL to connect to. */
  async start() {
    await this.#clearLeftover();
    // Another program can take the port between our probe and the server's start.
    for (let attempt = 0; attempt < 3; attempt++) {
      const port = await freePort();
      if (await this.#startOn(port)) {
        this.#port = port;
        this.lost = this.#restartWhenEnded();
        return `postgres://${DATABASE_USER}:${this.#password}@127.0.0.1:${port}/postgres`;
      }
    }
    throw await this.#failure('The database did not start');
  }

  /** Stops the server, which first writes out what it committed: a throw-away one too, which only a crash may cost. */
  async stop() {
    this.#isStopping = true;
    this.#server?.kill('SIGINT');
    await this.exited;
    await this.#untilPrinted();
  }

  // The processes of the server that ended may hold its memory for a moment, in which a new one refuses to start.
  async #restartWhenEnded() {
    for (;;) {
      await this.exited;
      if (this.#isStopping) return new Promise(() => {});
      let started = false;
      for (let attempt = 0; attempt < RESTART_ATTEMPTS && !started && !this.#isStopping; attempt++) {
        if (attempt > 0) await sleep(RESTART_PAUSE_MS);
        started = await this.#clearLeftover()
          .then(() => this.#startOn(this.#port))
          .catch(() => false);
      }
      if (!started && !this.#isStopping) return this.#failure('The database stopped and could not be started again');
    }
  }

  get #pidFile() {
    return join(this.#folder, 'data', 'postmaster.pid');
  }

  async #startOn(port) {
    const settings = { ...SETTINGS, ...(this.#throwAway && THROW_AWAY_SETTINGS), port, cluster_name: this.#name };
    const options = Object.entries(settings).map(([name, value]) => `--${name}=${value}`);
    this.#server = this.#spawn('postgres', ['-D', `${FOLDER_IN_CHILD}/data`, ...options]);
    this.exited = once(this.#server, 'exit');
    while (this.#server.exitCode === null && this.#server.signalCode === null) {
      if (/^ready/m.test(readIfPresent(this.#pidFile))) return true;
      await sleep(10);
    }
    return false;
  }

  // After a kill the old server may still be shutting down, or its process id may belong to a stranger by now.
  async #clearLeftover() {
    const pid = Number.parseInt(readIfPresent(this.#pidFile));
    for (let waits = 0; this.#isOurServer(pid); waits++) {
      if (waits === 600) throw new Error(`An earlier database server (process ${pid}) does not end. Please end it.`);
      await sleep(50);
    }
    fs.rmSync(this.#pidFile, { force: true });
  }

  #isOurServer(pid) {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(this.#name);
    } catch {
      return false;
    }
  }

  #spawn(program, args) {
    const command = ['--pdeathsig', 'SIGINT', join(programFolder(), program), ...args];
    fs.writeFileSync(this.logFile, '', { mode: 0o600 });
    const folder = fs.openSync(this.#folder, 'r');
    // Detached, so that Ctrl-C reaches us alone and the database is the last to stop.
    const child = spawn('setpriv', command, {
      ...this.#account,
      cwd: '/',
      env: { ...this.#environment, PATH: process.env.PATH, TZ: 'UTC' },
      detached: true,
      stdio: ['ignore', 'pipe', 'pipe', folder],
    });
    fs.closeSync(folder);
    const writeLine = lineWriter(this.logFile);
    for (const stream of [child.stdout, child.stderr]) forwardMessages(stream, writeLine);
    this.#printed = new Promise((resolve) => child.once('close', resolve));
    return child;
  }

  #handOver(path) {
    if (this.#account) fs.chownSync(path, this.#account.uid, this.#account.gid);
  }

  // A program that has ended may still have lines on their way to the log.
  #untilPrinted() {
    return Promise.race([this.#printed, sleep(PRINTING_PATIENCE_MS, undefined, { ref: false })]);
  }

  async #failure(what) {
    await this.#untilPrinted();
    return new Error(`${what}:\n${readIfPresent(this.logFile).trim().split('\n').slice(-5).join('\n')}`);
  }
}
