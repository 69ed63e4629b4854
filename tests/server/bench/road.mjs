#!/usr/bin/env node
// The backend for many players as docs/backend.md sets it up, on loopback: a database of its own, `init`, `seed`, the
// players, processes behind nginx, then more behind the connection pooler; their throughput, what the proxy adds to a
// save, a soak and a rolling restart. Prints each figure beside its goal, and fails when one is missed.
//
//   node tests/server/bench/road.mjs [--players 100000] [--clients 100] [--seconds 60] [--soak-minutes 30]
//                                    [--tree DIR] [--proxy-limit "burst=200"] [--folder DIR] [--operated DIR] [--plain]
//                                    [--round-trip MS]
//                                    [--only scaling,proxy,pooled,soak,restart,seed,database-restart]
//
// `--tree` runs the server of another checkout (with its packages installed), the build before a change; `--proxy-limit`
// is what follows the zone in the proxy's `limit_req`, in place of the docs' example's. `--folder` keeps the database and the backend's folder there
// once filled, and takes them up again the next time, so that runs of the figures one by one (`--only`) fill once.
// `--operated` plays on a backend that an operator set up by the docs' steps, in place of one of the bench's own:
// DIR/home is its folder, whose `databaseUrl` names a database that the bench neither starts nor stops, DIR/filled.json
// names its players, those of the bench's fill, which the first run on DIR makes (`--players` of them), the proxy
// ends TLS with DIR/cert.pem and DIR/key.pem, as the docs' example does (the clients take the certificate by
// NODE_EXTRA_CA_CERTS), and DIR/data is the database's own folder, whose server a restart of the database stops at
// once for the operator's service manager to start again.
// `--plain` has the operated backend's proxy listen without TLS, so that what TLS adds to a save shows beside a run
// with it. `--round-trip` puts a network's round trip of MS milliseconds between the timed saves and the server, the
// same on the road through the proxy as on the road straight to a process, as a player's device meets it.

import { execFile, execFileSync, spawn } from 'node:child_process';
import { AsyncLocalStorage } from 'node:async_hooks';
import { once } from 'node:events';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { connect, createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import { parseArgs, promisify } from 'node:util';
import { Database, MAINTENANCE_WAITS } from '../../../server/database/Database.mjs';
import { Cluster } from '../../../server/private/Cluster.mjs';
import { readSettings, writeSettings } from '../../../server/host/settings.mjs';
import { launch } from '../support/backend.mjs';
import { Client } from '../support/Client.mjs';
import { startPooler } from '../support/pooler.mjs';
import { playerId, populate, typicalSave } from './population.mjs';
import { allowedCores, busySeconds, mainThreadSeconds, ownSeconds, treeSeconds } from './processorTime.mjs';
import { logIn, visitFriends, visitGuild } from './visits.mjs';

const DEFAULTS = {
  players: '100000',
  clients: '100',
  seconds: '60',
  'soak-minutes': '30',
  only: 'scaling,proxy,pooled,soak,restart,seed,database-restart',
};
const GOALS = { scaling: 2.5, pooled: 1, proxyCost: 1.1, drift: 1.5, memory: 0.1, sessions: 5 };
const GUILD_SHARE = 50;
const IDENTITIES_PER_CLIENT = 40;
// Each round of the proxy's cost times this many saves through it, and as many straight.
const SAVES_TIMED = 200;
// Those saves carry the game's whole record, as its saves do, some 27 kB: a body larger than a proxy's buffer for one
// may take another road through it than a small one.
const CARD_LINES_OF_A_SAVE = 700;
const wholeSave = (n) => ({
  ...typicalSave(n),
  CardInventory: Array.from({ length: CARD_LINES_OF_A_SAVE }, (_, i) => `12,9,2,1,4,${i},5,8;0:480,2:120;0:3`),
});
const PROXY_ROUNDS = 5;
// Eight processes share the pooler's connections, each with pools of this size and two that listen.
const POOLER_CONNECTIONS = 88;
const POOLED_PROCESSES = 8;
const POOLED_POOLS = { cloudCode: 4, parseServer: 5 };
const SOAK_WINDOW_MS = 5 * 60_000;
const MEMORY_SAMPLE_MS = 5_000;
const DIRECT_PROCESSES = 4;
// One process and four take turns this many times in the figure of the four over one.
const SCALING_TURNS = 3;
// A database restart comes this long into play, and play goes on this long after it.
const RESTART_PLAY_MS = 15_000;

function readOptions() {
  const names = Object.keys({ ...DEFAULTS, tree: '', folder: '', operated: '', 'proxy-limit': '', 'round-trip': '' });
  const options = {
    ...Object.fromEntries(names.map((name) => [name, { type: 'string' }])),
    plain: { type: 'boolean' },
  };
  const { values } = parseArgs({ options });
  const own = fileURLToPath(new URL('../../..', import.meta.url));
  return {
    players: Number(values.players ?? DEFAULTS.players),
    clients: Number(values.clients ?? DEFAULTS.clients),
    seconds: Number(values.seconds ?? DEFAULTS.seconds),
    soakMinutes: Number(values['soak-minutes'] ?? DEFAULTS['soak-minutes']),
    proxyLimit: values['proxy-limit'],
    roundTripMs: Number(values['round-trip'] ?? 0),
    cli: join(resolve(values.tree ?? own), 'server/cli.mjs'),
    folder: (values.operated ?? values.folder) && resolve(values.operated ?? values.folder),
    isOperated: values.operated !== undefined,
    hasTls: values.operated !== undefined && !values.plain,
    only: new Set((values.only ?? DEFAULTS.only).split(',').filter(Boolean)),
  };
}

async function freePort() {
  const probe = createServer().listen(0, '127.0.0.1');
  await once(probe, 'listening');
  const { port } = probe.address();
  await once(probe.close(), 'close');
  return port;
}

/**
 * A stand-in for the network between a player and the server: a relay on loopback to `port` that hands on each chunk
 * it reads, either way, half of `roundTripMs` after it came, so that a request and its answer each cross it once, and
 * a connection's bytes keep their order. Returns its port, and how to close it.
 */
async function delayLine(port, roundTripMs) {
  const sockets = new Set();
  const relay = createServer({ noDelay: true }, (near) => {
    const far = connect({ port, host: '127.0.0.1', noDelay: true });
    for (const socket of [near, far]) {
      sockets.add(socket);
      socket.on('close', () => sockets.delete(socket));
      socket.on('error', () => (near.destroy(), far.destroy()));
    }
    for (const [from, to] of [
      [near, far],
      [far, near],
    ]) {
      // Timers of one length run in the order they were set, so the chunks come out as they went in.
      from.on('data', (chunk) => setTimeout(() => to.destroyed || to.write(chunk), roundTripMs / 2));
      from.on('end', () => setTimeout(() => to.destroyed || to.end(), roundTripMs / 2));
    }
  });
  relay.listen(0, '127.0.0.1');
  await once(relay, 'listening');
  return {
    port: relay.address().port,
    close: () => {
      for (const socket of sockets) socket.destroy();
      relay.close();
    },
  };
}

const quantile = (list, q) => (list.length ? list.toSorted((a, b) => a - b)[Math.floor(q * (list.length - 1))] : NaN);

// Each request a client sends: when, what kind, how long it took and its status. A visit comes from an address of its
// own, which the proxy takes as the caller's, as players come from many.
const requests = [];
const visitAddress = new AsyncLocalStorage();
const send = globalThis.fetch;
globalThis.fetch = async (url, init = {}) => {
  const address = visitAddress.getStore();
  const headers = address ? { ...init.headers, 'X-Forwarded-For': address } : init.headers;
  const kind =
    init.method === 'PUT' && /classes\/_User\//.test(url) ? 'save' : /\/users$/.test(url) ? 'login' : 'other';
  const start = performance.now();
  const response = await send(url, { ...init, headers });
  const ms = performance.now() - start;
  // A refusal's code and words tell the game's refusals apart, such as a repeat refused as "Duplicate request".
  const { code, error } = response.ok
    ? {}
    : await response
        .clone()
        .json()
        .catch(() => ({}));
  requests.push({ at: Date.now(), kind, ms, status: response.status, code, error });
  return response;
};
let visitCount = 0;
// Each save's Gold is above the last one's, so that a save read back tells which it was.
let saveCount = 0;
const nextAddress = () => {
  const n = ++visitCount;
  return `10.${(n >> 16) & 255}.${(n >> 8) & 255}.${n & 255}`;
};

// A save refused as busy is sent again a moment later under its request id, as the game may, while it is refused so:
// a try that meets the id that a refused one left is answered 159 "Duplicate request".
const SAVE_TRIES = 10;
const RETRY_AFTER_MS = 1_000;

/**
 * A save of the record as the game sends it: built on the `version` that the login answered, where it answered one,
 * so that a login that answers a version the row no longer holds shows as the save's refusal, 141 "RecordOutdated".
 */
async function saveAsTheGame(player, fields, version, { isRefetched = false } = {}) {
  const headers = { 'X-Parse-Request-Id': crypto.randomUUID() };
  const built = version === undefined ? {} : { RecordBase: version, RecordVersion: { __op: 'Increment', amount: 1 } };
  for (let tries = 1; ; tries++) {
    try {
      return await player.send('PUT', `classes/_User/${player.id}`, { ...fields, ...built }, headers);
    } catch (error) {
      // Refused as outdated, the game fetches the record and saves again on the version it holds, once: the round trip
      // that a login which answers a version its row no longer holds costs each visit.
      if (error.code === 141 && error.message === 'RecordOutdated' && !isRefetched) {
        const { RecordVersion } = await player.send('GET', `classes/_User/${player.id}`);
        return saveAsTheGame(player, fields, RecordVersion, { isRefetched: true });
      }
      if (error.status !== 503 || tries === SAVE_TRIES) throw error;
      await sleep(RETRY_AFTER_MS);
    }
  }
}

const DOCS = fileURLToPath(new URL('../../../docs/backend.md', import.meta.url));

/**
 * The proxy's lines in "A backend for many players", for the processes at `ports`, listening on `port`, with `limit`
 * after the zone of `limit_req` where it is given; with TLS by the certificate of `tls` (`{ certificate, key }`) where
 * it is given, or else without.
 */
function proxyExample(ports, port, limit, tls) {
  const [, example] = /```nginx\n([^]*?)```/.exec(readFileSync(DOCS, 'utf8'));
  const changes = [
    [
      /(?:server 127\.0\.0\.1:\d+([^;]*); )+/,
      (_, options) => ports.map((p) => `server 127.0.0.1:${p}${options}; `).join(''),
    ],
    [
      /listen 443 ssl;[^]*?ssl_certificate_key [^;]*;.*/,
      tls
        ? `listen 127.0.0.1:${port} ssl; ssl_certificate ${tls.certificate}; ssl_certificate_key ${tls.key};`
        : `listen 127.0.0.1:${port};`,
    ],
    [/(limit_req zone=parse )([^;]*)/, (_, start, given) => start + (limit ?? given)],
  ];
  return changes.reduce((text, [pattern, replacement]) => {
    if (!pattern.test(text)) throw new Error(`The proxy's example in the docs no longer matches ${pattern}.`);
    return text.replace(pattern, replacement);
  }, example);
}

class Road {
  processes = new Map();

  constructor(options) {
    this.options = options;
    this.folder = options.folder ?? mkdtempSync(join(tmpdir(), 'mirthvane-road-'));
    mkdirSync(this.folder, { recursive: true });
    this.home = join(this.folder, 'home');
    this.databaseFolder = join(this.folder, options.isOperated ? 'data' : 'database/data');
    this.filled = join(this.folder, 'filled.json');
    // How many visits each client has made, over every figure and every run on the folder: each visit takes the next
    // of the client's identities, so that the game's pace for one player (such as 20 guilds joined an hour) meets
    // each identity as seldom as it can, rather than the first few of each client at every figure.
    this.visitsMade = join(this.folder, 'visits.json');
    this.visits = existsSync(this.visitsMade) ? JSON.parse(readFileSync(this.visitsMade, 'utf8')) : [];
  }

  /** Starts the database, and sets the backend up unless a run before did. Returns whether its players are there. */
  async setUp() {
    this.proxyPort = await freePort();
    this.proxyUrl = `${this.options.hasTls ? 'https' : 'http'}://127.0.0.1:${this.proxyPort}`;
    if (this.options.isOperated) {
      this.databaseUrl = readSettings(this.home).databaseUrl;
      this.settings = { ...readSettings(this.home), url: `${this.proxyUrl}/parse/` };
      // Its players are those of the bench's fill, made at the first run on it.
      if (!existsSync(this.filled)) return false;
      ({ guildIds: this.guildIds, players: this.options.players } = JSON.parse(readFileSync(this.filled, 'utf8')));
      return true;
    }
    // The database's processes run in the bench's environment, as the server's do.
    const cluster = new Cluster({
      folder: join(this.folder, 'database'),
      name: `road-${process.pid}`,
      password: 'road',
      environment: process.env,
    });
    this.cluster = cluster;
    await cluster.create();
    this.databaseUrl = await cluster.start();
    if (existsSync(this.filled)) {
      // The players are those of the fill, whatever `--players` says now.
      ({ guildIds: this.guildIds, players: this.options.players } = JSON.parse(readFileSync(this.filled, 'utf8')));
      writeSettings(this.home, { ...readSettings(this.home), databaseUrl: this.databaseUrl });
    } else await this.initialise();
    this.settings = { ...readSettings(this.home), url: `${this.proxyUrl}/parse/` };
    return existsSync(this.filled);
  }

  async initialise() {
    rmSync(this.home, { recursive: true, force: true });
    this.operate([
      'init',
      '--home',
      this.home,
      '--database',
      this.databaseUrl,
      '--url',
      `http://127.0.0.1:${this.proxyPort}`,
    ]);
    // The clients log in by stand-ins of outside identities, as the game's players do by real ones.
    writeSettings(this.home, { ...readSettings(this.home), trustProxy: 'loopback', standInIdentities: true });
    this.operate(['seed', '--home', this.home]);
  }

  operate(args) {
    return execFileSync(process.execPath, [this.options.cli, ...args], { encoding: 'utf8' });
  }

  /** An operator's command that runs while the clients play; returns what it printed. */
  async operateBeside(args) {
    const { stdout, stderr } = await promisify(execFile)(process.execPath, [this.options.cli, ...args]);
    return `${stdout}${stderr}`.trim();
  }

  /** Forgets what the database was last given, so that the next `seed` does all a build that changed it all would. */
  async forgetSeeded() {
    const db = Database.connect(this.databaseUrl, console.error, { connections: 1 });
    try {
      await db.query('DELETE FROM "_Fingerprint"');
    } finally {
      await db.close();
    }
  }

  async fill() {
    const db = Database.connect(this.databaseUrl, console.error, { waits: MAINTENANCE_WAITS });
    try {
      this.guildIds = await populate(db, {
        players: this.options.players,
        guilds: Math.floor(this.options.players / GUILD_SHARE),
      });
    } finally {
      await db.close();
    }
    if (this.options.folder)
      writeFileSync(this.filled, JSON.stringify({ guildIds: this.guildIds, players: this.options.players }));
  }

  async serve(home = this.home, port = undefined) {
    const chosen = port ?? (await freePort());
    this.processes.set(chosen, await launch(['serve', '--home', home, '--port', String(chosen)], this.options.cli, {}));
    return chosen;
  }

  async stopProcess(port) {
    await this.processes.get(port).stop();
    this.processes.delete(port);
  }

  async stopAll() {
    for (const port of [...this.processes.keys()]) await this.stopProcess(port);
  }

  async portsOfFour() {
    this.ports ??= await Promise.all(Array.from({ length: DIRECT_PROCESSES }, freePort));
    return this.ports;
  }

  /** The four processes straight on the database, behind the proxy, started unless they run; returns their ports. */
  async four() {
    for (const port of await this.portsOfFour()) if (!this.processes.has(port)) await this.serve(this.home, port);
    await this.proxy(this.ports);
    return this.ports;
  }

  /** nginx in front of the processes at `ports`, as the docs give it, but for the addresses the bench stands in for. */
  async proxy(ports) {
    await this.proxyProcess?.stop();
    const folder = join(this.folder, 'proxy');
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { mode: 0o777 });
    execFileSync('chmod', ['0755', this.folder]);
    writeFileSync(
      join(folder, 'nginx.conf'),
      `worker_processes 2; pid ${folder}/nginx.pid; error_log ${folder}/error.log warn;
      events { worker_connections 4096; }
      http {
        # Each request's method, nginx's time from its first byte read to its answer's last sent, and the process's.
        log_format timing '$request_method $request_time $upstream_response_time';
        access_log ${folder}/timing.log timing;
        client_body_temp_path ${folder}/body; proxy_temp_path ${folder}/proxy; fastcgi_temp_path ${folder}/fastcgi;
        uwsgi_temp_path ${folder}/uwsgi; scgi_temp_path ${folder}/scgi;
        # The bench's clients name the players' addresses that they stand in for.
        set_real_ip_from 127.0.0.0/8; real_ip_header X-Forwarded-For;
        ${proxyExample(ports, this.proxyPort, this.options.proxyLimit, this.tls())}
      }`,
    );
    const child = spawn('nginx', ['-p', folder, '-c', join(folder, 'nginx.conf'), '-g', 'daemon off;'], {
      stdio: 'ignore',
    });
    const closed = once(child, 'close');
    this.proxyProcess = { pid: child.pid, ports, stop: () => (child.kill('SIGTERM'), closed) };
    for (let tries = 0; tries < 100; tries++) {
      if (
        await fetch(`${this.proxyUrl}/mirthvane`).then(
          (r) => r.ok,
          () => false,
        )
      )
        return;
      await sleep(100);
    }
    throw new Error(`nginx did not start: ${readFileSync(join(folder, 'error.log'), 'utf8')}`);
  }

  /** The certificate of an operated backend's proxy, unless it listens without TLS. */
  tls() {
    const folder = this.options.folder;
    return this.options.hasTls && { certificate: join(folder, 'cert.pem'), key: join(folder, 'key.pem') };
  }

  /** `clients` play visit after visit through the proxy until `until()`; returns what they met. */
  async play(until, { clients = this.options.clients } = {}) {
    const nobody = new Client(this.settings);
    const tally = { visits: 0, built: 0, busy: 0, refused: [], turnedAway: [], errors: [], acknowledged: new Map() };
    const first = requests.length;
    const started = performance.now();
    const visit = async (n, k) => {
      const name = `road${n}x${k % IDENTITIES_PER_CLIENT}`;
      await visitAddress.run(nextAddress(), async () => {
        const { player, version, wins } = await logIn(nobody, name);
        const gold = ++saveCount;
        if (version !== undefined) tally.built += 1;
        await saveAsTheGame(
          player,
          { PlayerName: `Road${n}`, UserVersion: '2.11.2', ...typicalSave(gold), Gold: gold },
          version,
        );
        tally.acknowledged.set(player.id, gold);
        await visitFriends(
          player,
          Array.from({ length: 20 }, (_, i) => playerId((n * 20 + i) % this.options.players)),
        );
        // A visit cut short in a guild leaves it, or the next visit of the player would find no guild to join.
        const guildId = this.guildIds[(n * IDENTITIES_PER_CLIENT + k) % this.guildIds.length];
        await visitGuild(player, guildId, wins).catch(async (error) => {
          await player.call('leaveGuild').catch(() => {});
          throw error;
        });
      });
      tally.visits += 1;
    };
    const client = async (_, n) => {
      while (!until()) {
        const k = (this.visits[n] = (this.visits[n] ?? 0) + 1);
        await visit(n, k).catch((error) => {
          // The game's own refusals, such as a guild that filled up meanwhile, are the play's, not the backend's; a
          // refusal of the server's own, such as a turn that waited too long, is the backend's.
          const said = `${error.status ?? ''} ${error.message}`.trim();
          if (error.status === 503) tally.busy += 1;
          else if (isTurnedAway(error)) tally.turnedAway.push(said);
          else (error.status < 500 ? tally.refused : tally.errors).push(said);
        });
      }
    };
    await Promise.all(Array.from({ length: clients }, client));
    const seconds = (performance.now() - started) / 1000;
    return { ...tally, seconds, perSecond: (requests.length - first) / seconds, requests: requests.slice(first) };
  }

  playFor(seconds, options) {
    const end = Date.now() + seconds * 1000;
    return this.play(() => Date.now() > end, options);
  }

  /**
   * Saves of one player, one after another, in turn straight to a process and through the proxy, `SAVES_TIMED` of
   * each; the straight ones go to `ports` in turn, as the proxy sends its own. Where `again`, a save straight to the
   * same process follows each through the proxy: how far its median is from the first straight one's is how far a
   * median moves by itself. With a round trip, each road crosses a delay line of its own of that round trip. Returns
   * the median of each kind, and that of nginx's own part of a save through it (its time less the process's).
   */
  async timeSaves(ports, { again = false } = {}) {
    const player = await visitAddress.run(nextAddress(), () => new Client(this.settings).newPlayer('Timed'));
    const lines = [];
    const reach = async (port) => {
      if (!this.options.roundTripMs) return port;
      lines.push(await delayLine(port, this.options.roundTripMs));
      return lines.at(-1).port;
    };
    const scheme = new URL(this.proxyUrl).protocol;
    const through = new Client(
      { ...this.settings, url: `${scheme}//127.0.0.1:${await reach(this.proxyPort)}/parse/` },
      player,
    );
    const straights = [];
    for (const port of ports) straights.push(player.via(await reach(port)));
    const logged = this.proxyLog().length;
    const times = { straight: [], proxy: [], ...(again && { again: [] }) };
    try {
      for (let n = 0; n < SAVES_TIMED; n++) {
        const straight = straights[n % ports.length];
        for (const kind of Object.keys(times)) {
          const start = performance.now();
          // From addresses of their own, so that the proxy's pace for one address leaves them be.
          await visitAddress.run(nextAddress(), () => (kind === 'proxy' ? through : straight).save(wholeSave(n)));
          times[kind].push(performance.now() - start);
        }
      }
    } finally {
      for (const line of lines) line.close();
    }
    const own = this.proxyLog()
      .slice(logged)
      .filter(({ method }) => method === 'PUT')
      .map(({ total, upstream }) => total - upstream);
    const medians = Object.entries(times).map(([kind, ms]) => [kind, quantile(ms, 0.5)]);
    return { ...Object.fromEntries(medians), own: quantile(own, 0.5) };
  }

  /** The proxy's log of each request answered since it started: its method, its time and the process's, in ms. */
  proxyLog() {
    const file = join(this.folder, 'proxy', 'timing.log');
    if (!existsSync(file)) return [];
    return readFileSync(file, 'utf8')
      .split('\n')
      .filter(Boolean)
      .map((line) => {
        const [method, total, upstream] = line.split(' ');
        return { method, total: Number(total) * 1000, upstream: Number(upstream) * 1000 };
      });
  }

  /** Saves acknowledged to the players that the database holds no longer. */
  async lost(acknowledged) {
    const db = Database.connect(this.databaseUrl, console.error, { connections: 1 });
    try {
      const rows = await db.query('SELECT "objectId", "Gold" FROM "_User" WHERE "objectId" = ANY($1)', [
        [...acknowledged.keys()],
      ]);
      return rows.filter(({ objectId, Gold }) => Gold < acknowledged.get(objectId)).length;
    } finally {
      await db.close();
    }
  }

  /** What each process that ended by itself said last. */
  ended() {
    return [...this.processes]
      .filter(([, { child }]) => child.exitCode !== null || child.signalCode !== null)
      .map(([port, { output }]) => `the process on ${port} ended: ${output.trim().split('\n').slice(-3).join(' / ')}`);
  }

  /** The rows of `_Session`, and the most that one account holds. */
  async sessions() {
    const db = Database.connect(this.databaseUrl, console.error, { connections: 1 });
    try {
      const [{ rows, most }] = await db.query(
        'SELECT sum(held)::int AS rows, max(held)::int AS most FROM (SELECT count(*) AS held FROM "_Session" GROUP BY "user") AS accounts',
      );
      return { rows, most };
    } finally {
      await db.close();
    }
  }

  /**
   * The processor time, in seconds, that each part of the road has used so far: each process behind the proxy (and its
   * first thread, which runs its JavaScript), the database's server, the proxy, the pooler, this process's clients, and
   * `cores`, by default those that the bench may use now, whoever used them.
   */
  processorTime(cores = allowedCores()) {
    const database = Number.parseInt(readFileSync(join(this.databaseFolder, 'postmaster.pid'), 'utf8'));
    return {
      at: performance.now() / 1000,
      processes: this.proxyProcess.ports.map((port) => {
        const { pid } = this.processes.get(port).child;
        return { all: treeSeconds(pid), main: mainThreadSeconds(pid) };
      }),
      database: { pid: database, seconds: treeSeconds(database) },
      proxy: this.proxyProcess ? treeSeconds(this.proxyProcess.pid) : 0,
      pooler: this.pooler ? treeSeconds(this.pooler.pid) : 0,
      clients: ownSeconds(process.pid),
      cores: { list: cores, busy: busySeconds(cores) },
    };
  }

  memory() {
    return [...this.processes.values()].map(({ child }) => {
      const status = readFileSync(`/proc/${child.pid}/status`, 'utf8');
      return Number(/^VmRSS:\s+(\d+)/m.exec(status)[1]);
    });
  }

  async tearDown() {
    await this.proxyProcess?.stop();
    await this.stopAll();
    await this.pooler?.stop();
    await this.cluster?.stop();
    if (this.options.folder) writeFileSync(this.visitsMade, JSON.stringify(this.visits));
    else rmSync(this.folder, { recursive: true, force: true });
  }
}

function report(what, figure, goal, { atLeast = false, details = [] } = {}) {
  const isMet = atLeast ? figure >= goal : figure <= goal;
  const bound = `goal: ${atLeast ? 'at least' : 'at most'} ${goal}`;
  console.log(`${what.padEnd(70)}${figure.toFixed(2).padStart(9)}     ${bound}${isMet ? '' : '   MISSED'}`);
  for (const line of details) console.log(`    ${line}`);
  if (!isMet) process.exitCode = 1;
}

const listed = (list) => (list.length ? ` (${[...new Set(list)].join(', ')})` : '');
const pace = ({ visits, perSecond, busy, refused, turnedAway, errors }) =>
  `${visits} visits, ${Math.round(perSecond)} requests/s, ${busy} visits cut by busy answers, ` +
  `${turnedAway.length} by the server's own refusals${listed(turnedAway)}, ` +
  `${refused.length} by the game's refusals${listed(refused)}, ${errors.length} by other failures` +
  [...new Set(errors)].map((error) => `; ${error}`).join('');
const latencies = (list, kind) => list.filter((request) => request.kind === kind).map(({ ms }) => ms);
const DUPLICATE_REQUEST = 159;

/**
 * A refusal of the server's own rather than of the game's rules: a request refused 429, by a limit or because its
 * caller's turn waited too long, which no player's pace in the bench meets; and a save whose version the login answered
 * refused as outdated.
 */
const isTurnedAway = ({ status, code, message }) => status === 429 || (code === 141 && message === 'RecordOutdated');

/** The game's save after a login, built on the version that the login answered, goes in as it is. */
function reportOutdated(what, played) {
  const outdated = played.requests.filter(
    ({ kind, code, error }) => kind === 'save' && code === 141 && error === 'RecordOutdated',
  ).length;
  report(`saves refused 141 "RecordOutdated" ${what}`, outdated, 0, {
    details: [`${played.built} saves built on the version that their login answered`],
  });
}

/**
 * A restart's goals: no answer but busy (a refusal of the server's own, such as too many requests at once, is an
 * answer but busy), no repeat refused as a duplicate, no acknowledged save lost.
 */
async function reportRestart(road, what, played, details) {
  report(`answers but busy during ${what}`, played.errors.length + played.turnedAway.length, 0, {
    details: [pace(played), ...details],
  });
  const duplicates = played.requests.filter(({ code }) => code === DUPLICATE_REQUEST).length;
  report(`answers 159 "Duplicate request" during ${what}, of ${played.requests.length} requests`, duplicates, 0);
  report(
    `acknowledged saves lost, of ${played.acknowledged.size} players read back`,
    await road.lost(played.acknowledged),
    0,
  );
}

// A core, or the bench's cores, busy this much of the time are full.
const CORES_FULL = 0.9;

/**
 * The cores that each part of the road used over `spans`, each the processor times at a span's start and end, in
 * words, and what was full: the thread of each process that runs its JavaScript, whose work is a process's limit, so
 * that the processes set the figure; or the bench's cores, so that the machine sets it, shared by the processes, the
 * database and the clients.
 */
function coresUsed(spans) {
  const wall = spans.reduce((total, [before, after]) => total + after.at - before.at, 0);
  const used = (of) => spans.reduce((total, [before, after]) => total + of(after) - of(before), 0) / wall;
  const shown = (cores) => cores.toFixed(2);
  const [, last] = spans.at(-1);
  const each = last.processes.map((_, i) => used((time) => time.processes[i].all));
  const main = last.processes.map((_, i) => used((time) => time.processes[i].main));
  const restarted = spans.some(([before, after]) => before.database.pid !== after.database.pid);
  const busy = used((time) => time.cores.busy);
  const limits = [
    main.every((cores) => cores >= CORES_FULL) && "each process's thread full: the processes set this figure",
    busy >= CORES_FULL * last.cores.list.length && 'the cores full: the machine, not the processes, sets this figure',
  ].filter(Boolean);
  return (
    `cores used: each process ${each.map(shown).join(', ')} (its JavaScript's thread ${main.map(shown).join(', ')}), ` +
    `the database ${restarted ? 'unknown' : shown(used((time) => time.database.seconds))}, ` +
    `the proxy ${shown(used((time) => time.proxy))}` +
    (last.pooler ? `, the pooler ${shown(used((time) => time.pooler))}` : '') +
    `, the clients ${shown(used((time) => time.clients))}; ` +
    `the bench's ${last.cores.list.length} cores ${shown(busy)} busy` +
    limits.map((limit) => `; ${limit}`).join('')
  );
}

/** Play for `seconds`, after a while to warm the processes and the database up, with the processor times around. */
async function measure(road, seconds = road.options.seconds) {
  await road.playFor(10);
  const before = road.processorTime();
  const played = await road.playFor(seconds);
  return { ...played, spans: [[before, road.processorTime(before.cores.list)]] };
}

/** What several spans of play met, as one. */
function together(list) {
  const sum = (of) => list.reduce((total, played) => total + of(played), 0);
  const seconds = sum((played) => played.seconds);
  return {
    visits: sum((played) => played.visits),
    built: sum((played) => played.built),
    busy: sum((played) => played.busy),
    refused: list.flatMap((played) => played.refused),
    turnedAway: list.flatMap((played) => played.turnedAway),
    errors: list.flatMap((played) => played.errors),
    acknowledged: new Map(list.flatMap((played) => [...played.acknowledged])),
    requests: list.flatMap((played) => played.requests),
    seconds,
    perSecond: sum((played) => played.requests.length) / seconds,
    spans: list.flatMap((played) => played.spans),
  };
}

/**
 * The four processes behind the proxy against the first of them alone behind it, in turns of the figure's time, so
 * that both meet the machine as it was then: how fast a core runs moves with what else it serves. The other three
 * idle while the one serves.
 */
async function scaling(road) {
  const ports = await road.four();
  const turns = { one: [], four: [] };
  for (let turn = 0; turn < SCALING_TURNS; turn++) {
    for (const [name, serving] of [
      ['one', ports.slice(0, 1)],
      ['four', ports],
    ]) {
      await road.proxy(serving);
      turns[name].push(await measure(road, road.options.seconds / SCALING_TURNS));
    }
  }
  const [one, four] = [together(turns.one), together(turns.four)];
  const each = (name) => turns[name].map(({ perSecond }) => Math.round(perSecond)).join(', ');
  report('four processes behind the proxy, over one', four.perSecond / one.perSecond, GOALS.scaling, {
    atLeast: true,
    details: [
      `requests/s in each turn: one ${each('one')}; four ${each('four')}`,
      `one: ${pace(one)}`,
      `    ${coresUsed(one.spans)}`,
      `four: ${pace(four)}`,
      `    ${coresUsed(four.spans)}`,
    ],
  });
  reportOutdated('after a login, on four processes', four);
}

const spread = (list, digits = 2) =>
  [Math.min(...list), quantile(list, 0.5), Math.max(...list)].map((x) => x.toFixed(digits)).join(' / ');

/**
 * What the proxy adds to a save, like with like: in each round, the proxy in front of one process against that same
 * process straight, with a second save straight beside them for how far a median moves by itself; then in front of
 * the four against each of them straight in turn. A process answers a little faster just after a save than after a
 * while idle, so the four's figure also holds how the proxy's turns fall against the straight ones'.
 */
async function proxyCost(road) {
  const ports = await road.four();
  await road.playFor(10);
  const rounds = { one: [], four: [] };
  for (let round = 0; round < PROXY_ROUNDS; round++) {
    await road.proxy(ports.slice(0, 1));
    rounds.one.push(await road.timeSaves(ports.slice(0, 1), { again: true }));
    await road.proxy(ports);
    rounds.four.push(await road.timeSaves(ports));
  }
  for (const [name, taken] of Object.entries(rounds)) {
    const over = (kind) => taken.map((round) => round[kind] / round.straight);
    const ms = (kind) => spread(taken.map((round) => round[kind]));
    const noise = name === 'one' ? `; straight again over straight: ${spread(over('again'), 3)}` : '';
    const added = spread(taken.map((round) => round.proxy - round.straight));
    const { roundTripMs } = road.options;
    report(
      `a save's median through the proxy of ${name}, over straight to it (median of ${PROXY_ROUNDS} rounds` +
        `${roundTripMs ? `, a round trip of ${roundTripMs} ms on each road` : ''})`,
      quantile(over('proxy'), 0.5),
      GOALS.proxyCost,
      {
        details: [
          `min / median / max: ${spread(over('proxy'), 3)}${noise}`,
          `proxy ${ms('proxy')} ms, straight ${ms('straight')} ms, the proxy's over straight ${added} ms, ` +
            `nginx's own ${ms('own')} ms`,
        ],
      },
    );
  }
}

/**
 * Eight processes behind the pooler against the four straight on the database, in turns of the figure's time, as one
 * and four take theirs, so that both meet the machine as it was then. The two cannot serve at once, as each takes all
 * the database's connections, so each turn starts its processes, and the eight's their pooler, afresh.
 */
async function pooled(road) {
  const home = join(road.folder, 'pooled');
  const turns = { four: [], eight: [] };
  for (let turn = 0; turn < SCALING_TURNS; turn++) {
    await road.four();
    turns.four.push(await measure(road, road.options.seconds / SCALING_TURNS));
    await road.stopAll();
    road.pooler = await startPooler(road.databaseUrl, {
      default_pool_size: POOLER_CONNECTIONS,
      max_client_conn: POOLER_CONNECTIONS * 2,
    });
    writeSettings(home, { ...readSettings(road.home), databaseUrl: road.pooler.url, databasePools: POOLED_POOLS });
    const ports = [];
    const leave = async () => {
      await road.stopAll();
      await road.pooler.stop();
      road.pooler = undefined;
    };
    try {
      for (let i = 0; i < POOLED_PROCESSES; i++) ports.push(await road.serve(home));
    } catch (error) {
      await leave();
      return report(`eight processes behind the pooler did not start: ${error.message.trim().slice(0, 200)}`, 0, 1, {
        atLeast: true,
      });
    }
    await road.proxy(ports);
    turns.eight.push(await measure(road, road.options.seconds / SCALING_TURNS));
    await leave();
  }
  const [four, eight] = [together(turns.four), together(turns.eight)];
  const each = (name) => turns[name].map(({ perSecond }) => Math.round(perSecond)).join(', ');
  report(
    'eight processes behind the pooler, over four straight to the database',
    eight.perSecond / four.perSecond,
    GOALS.pooled,
    {
      atLeast: true,
      details: [
        `requests/s in each turn: four ${each('four')}; eight ${each('eight')}`,
        `four: ${pace(four)}`,
        `    ${coresUsed(four.spans)}`,
        `eight: ${pace(eight)}, a save's p99 ${quantile(latencies(eight.requests, 'save'), 0.99).toFixed(1)} ms`,
        `    ${coresUsed(eight.spans)}`,
      ],
    },
  );
}

async function soak(road) {
  const sessionsBefore = await road.sessions();
  await road.four();
  await road.playFor(10);
  const minutes = road.options.soakMinutes;
  const window = Math.min(SOAK_WINDOW_MS, (minutes * 60_000) / 3);
  const start = Date.now();
  // A process's memory comes and goes with its collections, so it is sampled all along and each window's mean is taken.
  const samples = [];
  const sampling = setInterval(() => samples.push({ at: Date.now(), kb: road.memory() }), MEMORY_SAMPLE_MS);
  const played = await road.playFor(minutes * 60);
  clearInterval(sampling);
  const meanIn = (from, to) => {
    const taken = samples.filter(({ at }) => at >= from && at < to).map(({ kb }) => kb);
    return taken[0].map((_, i) => Math.round(taken.reduce((sum, kb) => sum + kb[i], 0) / taken.length));
  };
  const [memoryBefore, memoryAfter] = [
    meanIn(start, start + window),
    meanIn(start + minutes * 60_000 - window, Infinity),
  ];
  const inWindow = (from, to) => played.requests.filter(({ at }) => at >= from && at < to);
  const [early, late] = [inWindow(start, start + window), inWindow(start + minutes * 60_000 - window, Infinity)];
  for (const kind of ['save', 'login']) {
    const [before, after] = [quantile(latencies(early, kind), 0.99), quantile(latencies(late, kind), 0.99)];
    report(`a ${kind}'s p99 over the soak's last ${window / 1000} s, over its first`, after / before, GOALS.drift, {
      details: [`first ${before.toFixed(1)} ms, last ${after.toFixed(1)} ms`],
    });
  }
  const growth = Math.max(...memoryAfter.map((kb, i) => kb / memoryBefore[i] - 1));
  report(`the most that a process's mean memory grew, the soak's last window over its first`, growth, GOALS.memory, {
    details: [`${pace(played)}`, `first ${memoryBefore.join(', ')} kB; last ${memoryAfter.join(', ')} kB`],
  });
  reportOutdated('after a login, in the soak', played);
  const sessions = await road.sessions();
  report(
    "the most sessions that one account holds after the soak, its logins' by outside identities",
    sessions.most,
    GOALS.sessions,
    {
      details: [`${sessions.rows} sessions in all, ${sessionsBefore.rows} before the soak`],
    },
  );
}

async function rollingRestart(road) {
  const ports = await road.four();
  let restarting = true;
  const restarts = (async () => {
    await sleep(5_000);
    for (const port of ports) {
      await road.stopProcess(port);
      await road.serve(road.home, port);
      await sleep(5_000);
    }
    restarting = false;
  })();
  const played = await road.play(() => !restarting);
  await restarts;
  await reportRestart(road, 'a rolling restart of every process', played, new Set(played.errors));
}

/**
 * A `seed` under play of a build whose schema, tables, levels and events all changed: it brings the schema up to date
 * and replaces every class of the game's content in one transaction, while the players on the four play on.
 */
async function seedUnderPlay(road) {
  await road.four();
  let [seeding, said] = [true, ''];
  const seeded = (async () => {
    try {
      await sleep(5_000);
      await road.forgetSeeded();
      const start = performance.now();
      said = await road.operateBeside(['seed', '--home', road.home]);
      said += ` (${((performance.now() - start) / 1000).toFixed(1)} s)`;
      await sleep(5_000);
    } finally {
      seeding = false;
    }
  })();
  const played = await road.play(() => !seeding);
  await seeded;
  await reportRestart(road, 'a seed that replaces all it loads', played, [`seed: ${said}`]);
}

/** PostgreSQL told to stop at once and started again on its port, as a restart by its service manager does. */
async function databaseRestart(road) {
  await road.four();
  let [restartedAt, restarting] = [Infinity, true];
  const restart = (async () => {
    await sleep(RESTART_PLAY_MS);
    const server = Number.parseInt(readFileSync(join(road.databaseFolder, 'postmaster.pid'), 'utf8'));
    restartedAt = Date.now();
    process.kill(server, 'SIGINT');
    await sleep(RESTART_PLAY_MS);
    restarting = false;
  })();
  const played = await road.play(() => !restarting);
  await restart;
  await reportRestart(road, 'a restart of the database', played, road.ended());
  // The game's own pace may cut the visits of the bench's reused identities, but not what the backend answers.
  const answeredAfter = played.requests.filter(
    ({ at, status }) => at > restartedAt + RESTART_PLAY_MS / 2 && status < 500,
  );
  report(
    `requests answered, not as busy, in the last ${RESTART_PLAY_MS / 2000} s after the restart`,
    answeredAfter.length,
    1,
    { atLeast: true },
  );
}

const PHASES = {
  scaling,
  proxy: proxyCost,
  pooled,
  soak,
  restart: rollingRestart,
  seed: seedUnderPlay,
  'database-restart': databaseRestart,
};
const options = readOptions();
for (const phase of options.only) if (!PHASES[phase]) throw new Error(`No such figure: ${phase}.`);
const road = new Road(options);
try {
  console.log(`Setting up with ${options.cli}...`);
  if (!(await road.setUp())) {
    console.log(`Adding ${options.players} players...`);
    const start = performance.now();
    await road.fill();
    console.log(`The players took ${((performance.now() - start) / 60_000).toFixed(1)} minutes.`);
  }
  console.log(`Playing with ${options.clients} clients, ${options.seconds} s a figure...`);
  for (const [name, phase] of Object.entries(PHASES)) if (options.only.has(name)) await phase(road);
} finally {
  await road.tearDown();
}
