// Runs real backends for tests, each in a folder of its own that is removed afterwards.

import { execFile, spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { CHECK_TRANSACTIONS } from '../../../server/database/checks.mjs';
import { readSettings } from '../../../server/host/settings.mjs';
import { Client } from './Client.mjs';

export const CLI = fileURLToPath(new URL('../../../server/cli.mjs', import.meta.url));

export const makeHome = () => mkdtempSync(join(tmpdir(), 'mirthvane-'));
export const removeHome = (home) => rmSync(home, { recursive: true, force: true });

// The processes of the tests refuse a transaction's work that uses the pool, which play leaves unchecked, however the
// tests were started.
const CHECKED = { [CHECK_TRANSACTIONS]: '1' };
const AS_PLAYED = { [CHECK_TRANSACTIONS]: '' };

/**
 * Starts a command that hosts a backend, with `environment` beside the test's. Resolves once it is ready, or rejects
 * with what it complained of.
 */
export function launch(args, script = CLI, environment = CHECKED) {
  const child = spawn(process.execPath, [script, ...args], { env: { ...process.env, ...environment } });
  const closed = once(child, 'close');
  const running = {
    child,
    closed,
    output: '',
    async stop(signal = 'SIGTERM') {
      child.kill(signal);
      await closed;
    },
  };
  return new Promise((resolve, reject) => {
    child.stderr.on('data', (text) => (running.output += text));
    child.stdout.on('data', (text) => {
      running.output += text;
      if (/^ready$/m.test(running.output)) resolve(running);
    });
    closed.then(() => reject(new Error(running.output)));
  });
}

/** A throw-away private backend, with any number of further server processes on its database. */
export class TestBackend {
  home = makeHome();
  #processes = [];
  #environment = CHECKED;

  /**
   * Without `limits`, it has neither rate limits nor account lockout, so that tests may make many accounts. `asPlayed`
   * leaves out what only tests check, for the benchmarks. `script` is the command line that it runs, the server's own
   * or one that changes the server before it runs it.
   */
  static async start({ limits = false, asPlayed = false, script = CLI } = {}) {
    const backend = new TestBackend();
    if (asPlayed) backend.#environment = AS_PLAYED;
    const options = ['--throw-away', ...(limits ? [] : ['--no-limits'])];
    backend.#processes.push(
      await launch(['private', '--home', backend.home, ...options], script, backend.#environment),
    );
    backend.settings = readSettings(backend.home);
    backend.nobody = new Client(backend.settings);
    backend.master = backend.nobody.asMaster();
    return backend;
  }

  /** All that the processes have printed. */
  get output() {
    return this.#processes.map(({ output }) => output).join('');
  }

  /** Returns the new process's port. */
  async addProcess(args = ['serve', '--home', this.home, '--port', '0'], script = CLI) {
    const added = await launch(args, script, this.#environment);
    this.#processes.push(added);
    return Number(/Listening on .*:(\d+)/.exec(added.output)[1]);
  }

  /** Runs one of the operator's commands and returns what it printed. */
  async operate([command, ...args], input = '') {
    const env = { ...process.env, ...this.#environment };
    const run = promisify(execFile)(process.execPath, [CLI, command, '--home', this.home, ...args], { env });
    run.child.stdin.end(input);
    return (await run).stdout;
  }

  /** The database's main process, by the file that it keeps while it runs; none while it starts again. */
  postmaster() {
    try {
      return Number.parseInt(readFileSync(join(this.home, 'database', 'data', 'postmaster.pid'), 'utf8'));
    } catch {
      return undefined;
    }
  }

  /** How many errors the database's log holds: a value it would fail on is refused before it is handed it. */
  databaseErrors() {
    return readFileSync(join(this.home, 'database', 'postgres.log'), 'utf8').match(/ ERROR: /g)?.length ?? 0;
  }

  async stop() {
    for (const running of this.#processes.toReversed()) await running.stop();
    removeHome(this.home);
  }
}
