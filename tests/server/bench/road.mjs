#!/usr/bin/env node
// The backend for many players as docs/backend.md sets it up, on loopback: a database of its own, `init`, `seed`, the
// players, processes behind nginx, then more behind the connection pooler; their throughput, what the proxy adds to a
// save, a soak and a rolling restart. Prints each figure beside its goal, and fails when one is missed.
//
//   node tests/server/bench/road.mjs [--players 100000] [--clients 100] [--seconds 60] [--soak-minutes 30]
//                                    [--tree DIR] [--proxy-limit "burst=200 nodelay"]
//
// `--tree` runs the server of another checkout (with its packages installed), the build before a change; `--proxy-limit`
// is what follows the zone in the proxy's `limit_req`.

import { execFileSync, spawn } from 'node:child_process';
import { AsyncLocalStorage } from 'node:async_hooks';
import { once } from 'node:events';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { Database, MAINTENANCE_WAITS } from '../../../server/database/Database.mjs';
import { Cluster } from '../../../server/private/Cluster.mjs';
import { readSettings, writeSettings } from '../../../server/host/settings.mjs';
import { launch } from '../support/backend.mjs';
import { Client } from '../support/Client.mjs';
import { startPooler } from '../support/pooler.mjs';
import { playerId, populate, typicalSave } from './population.mjs';
import { logIn, visitFriends, visitGuild } from './visits.mjs';

const DEFAULTS = {
  players: '100000',
  clients: '100',
  seconds: '60',
  'soak-minutes': '30',
  'proxy-limit': 'burst=200 nodelay',
};
const GOALS = { scaling: 2.5, pooled: 1, proxyCost: 1.1, drift: 1.5, memory: 0.1 };
const GUILD_SHARE = 50;
const IDENTITIES_PER_CLIENT = 40;
const SAVES_TIMED = 400;
// Eight processes share the pooler's connections, each with pools of this size and two that listen.
const POOLER_CONNECTIONS = 88;
const POOLED_PROCESSES = 8;
const POOLED_POOLS = { cloudCode: 4, parseServer: 5 };
const SOAK_WINDOW_MS = 5 * 60_000;
const MEMORY_SAMPLE_MS = 5_000;

function readOptions() {
  const options = Object.fromEntries(Object.keys({ ...DEFAULTS, tree: '' }).map((name) => [name, { type: 'string' }]));
  const { values } = parseArgs({ options });
  const own = fileURLToPath(new URL('../../..', import.meta.url));
  return {
    players: Number(values.players ?? DEFAULTS.players),
    clients: Number(values.clients ?? DEFAULTS.clients),
    seconds: Number(values.seconds ?? DEFAULTS.seconds),
    soakMinutes: Number(values['soak-minutes'] ?? DEFAULTS['soak-minutes']),
    proxyLimit: values['proxy-limit'] ?? DEFAULTS['proxy-limit'],
    cli: join(resolve(values.tree ?? own), 'server/cli.mjs'),
  };
}

async function freePort() {
  const probe = createServer().listen(0, '127.0.0.1');
  await once(probe, 'listening');
  const { port } = probe.address();
  await once(probe.close(), 'close');
  return port;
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
  requests.push({ at: Date.now(), kind, ms: performance.now() - start, status: response.status });
  return response;
};
let visitCount = 0;
// Each save's Gold is above the last one's, so that a save read back tells which it was.
let saveCount = 0;
const nextAddress = () => {
  const n = ++visitCount;
  return `10.${(n >> 16) & 255}.${(n >> 8) & 255}.${n & 255}`;
};

class Road {
  folder = mkdtempSync(join(tmpdir(), 'mirthvane-road-'));
  processes = new Map();

  constructor(options) {
    this.options = options;
  }

  async setUp() {
    const cluster = new Cluster({
      folder: join(this.folder, 'database'),
      name: `road-${process.pid}`,
      password: 'road',
    });
    this.cluster = cluster;
    await cluster.create();
    this.databaseUrl = await cluster.start();
    this.proxyPort = await freePort();
    this.home = join(this.folder, 'home');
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
    this.settings = { ...readSettings(this.home), url: `http://127.0.0.1:${this.proxyPort}/parse/` };
  }

  operate(args) {
    return execFileSync(process.execPath, [this.options.cli, ...args], { encoding: 'utf8' });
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

  /** nginx in front of the processes at `ports`, as the docs give it, but for the addresses the bench stands in for. */
  async proxy(ports) {
    await this.proxyProcess?.stop();
    const folder = join(this.folder, 'proxy');
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { mode: 0o777 });
    execFileSync('chmod', ['0755', this.folder]);
    const upstream = ports.map((port) => `server 127.0.0.1:${port};`).join(' ');
    const location = `proxy_pass http://mirthvane; proxy_http_version 1.1; proxy_set_header Connection "";
      proxy_set_header Host $host; proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;
      proxy_next_upstream error timeout http_503 non_idempotent;`;
    writeFileSync(
      join(folder, 'nginx.conf'),
      `worker_processes 2; pid ${folder}/nginx.pid; error_log ${folder}/error.log warn;
      events { worker_connections 4096; }
      http {
        access_log off;
        client_body_temp_path ${folder}/body; proxy_temp_path ${folder}/proxy; fastcgi_temp_path ${folder}/fastcgi;
        uwsgi_temp_path ${folder}/uwsgi; scgi_temp_path ${folder}/scgi;
        # The bench's clients name the players' addresses that they stand in for.
        set_real_ip_from 127.0.0.0/8; real_ip_header X-Forwarded-For;
        limit_req_zone $binary_remote_addr zone=parse:10m rate=20r/s;
        upstream mirthvane { ${upstream} keepalive 64; }
        server {
          listen 127.0.0.1:${this.proxyPort};
          client_max_body_size 2m;
          location /parse/ { limit_req zone=parse ${this.options.proxyLimit}; ${location} }
          location = /mirthvane { ${location} }
        }
      }`,
    );
    const child = spawn('nginx', ['-p', folder, '-c', join(folder, 'nginx.conf'), '-g', 'daemon off;'], {
      stdio: 'ignore',
    });
    const closed = once(child, 'close');
    this.proxyProcess = { stop: () => (child.kill('SIGTERM'), closed) };
    for (let tries = 0; tries < 100; tries++) {
      if (
        await fetch(`http://127.0.0.1:${this.proxyPort}/mirthvane`).then(
          (r) => r.ok,
          () => false,
        )
      )
        return;
      await sleep(100);
    }
    throw new Error(`nginx did not start: ${readFileSync(join(folder, 'error.log'), 'utf8')}`);
  }

  /** `clients` play visit after visit through the proxy until `until()`; returns what they met. */
  async play(until, { clients = this.options.clients, onVisit } = {}) {
    const nobody = new Client(this.settings);
    const tally = { visits: 0, busy: 0, refused: [], errors: [], acknowledged: new Map() };
    const first = requests.length;
    const started = performance.now();
    const visit = async (n, k) => {
      const name = `road${n}x${k % IDENTITIES_PER_CLIENT}`;
      await visitAddress.run(nextAddress(), async () => {
        const player = await logIn(nobody, name);
        const gold = ++saveCount;
        await player.save({ PlayerName: `Road${n}`, UserVersion: '2.11.2', ...typicalSave(gold), Gold: gold });
        tally.acknowledged.set(player.id, gold);
        await visitFriends(
          player,
          Array.from({ length: 20 }, (_, i) => playerId((n * 20 + i) % this.options.players)),
        );
        // A visit cut short in a guild leaves it, or the next visit of the player would find no guild to join.
        const guildId = this.guildIds[(n * IDENTITIES_PER_CLIENT + k) % this.guildIds.length];
        await visitGuild(player, guildId).catch(async (error) => {
          await player.call('leaveGuild').catch(() => {});
          throw error;
        });
      });
      tally.visits += 1;
      onVisit?.();
    };
    const client = async (_, n) => {
      for (let k = 0; !until(); k++) {
        await visit(n, k).catch((error) => {
          // The game's own refusals, such as a guild that filled up meanwhile, are the play's, not the backend's.
          if (error.status === 503) tally.busy += 1;
          else
            (error.status < 500 ? tally.refused : tally.errors).push(`${error.status ?? ''} ${error.message}`.trim());
        });
      }
    };
    await Promise.all(Array.from({ length: clients }, client));
    const seconds = (performance.now() - started) / 1000;
    return { ...tally, perSecond: (requests.length - first) / seconds, requests: requests.slice(first) };
  }

  playFor(seconds, options) {
    const end = Date.now() + seconds * 1000;
    return this.play(() => Date.now() > end, options);
  }

  /** Saves of one player, one after another, alternately to `direct` and through the proxy: medians of each. */
  async timeSaves(directPort) {
    const through = await visitAddress.run(nextAddress(), () => new Client(this.settings).newPlayer('Timed'));
    const direct = through.via(directPort);
    const times = { direct: [], proxy: [] };
    for (let n = 0; n < SAVES_TIMED * 2; n++) {
      const [kind, client] = n % 2 ? ['proxy', through] : ['direct', direct];
      const start = performance.now();
      // From addresses of their own, so that the proxy's pace for one address leaves them be.
      await visitAddress.run(nextAddress(), () => client.save({ ...typicalSave(n) }));
      times[kind].push(performance.now() - start);
    }
    return { direct: quantile(times.direct, 0.5), proxy: quantile(times.proxy, 0.5) };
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
    rmSync(this.folder, { recursive: true, force: true });
  }
}

function report(what, figure, goal, { atLeast = false, details = [] } = {}) {
  const isMet = atLeast ? figure >= goal : figure <= goal;
  const bound = `goal: ${atLeast ? 'at least' : 'at most'} ${goal}`;
  console.log(`${what.padEnd(70)}${figure.toFixed(2).padStart(9)}     ${bound}${isMet ? '' : '   MISSED'}`);
  for (const line of details) console.log(`    ${line}`);
  if (!isMet) process.exitCode = 1;
}

const pace = ({ visits, perSecond, busy, refused, errors }) =>
  `${visits} visits, ${Math.round(perSecond)} requests/s, ${busy} visits cut by busy answers, ` +
  `${refused.length} by the game's refusals (${[...new Set(refused)].join(', ')}), ${errors.length} by other failures` +
  [...new Set(errors)].map((error) => `; ${error}`).join('');
const latencies = (list, kind) => list.filter((request) => request.kind === kind).map(({ ms }) => ms);

async function scaling(road) {
  const [first] = [await road.serve()];
  await road.proxy([first]);
  await road.playFor(10); // the processes and the database warm up
  const one = await road.playFor(road.options.seconds);
  const ports = [first, await road.serve(), await road.serve(), await road.serve()];
  await road.proxy(ports);
  await road.playFor(10);
  const four = await road.playFor(road.options.seconds);
  report('four processes behind the proxy, over one', four.perSecond / one.perSecond, GOALS.scaling, {
    atLeast: true,
    details: [`one: ${pace(one)}`, `four: ${pace(four)}`],
  });
  const saves = await road.timeSaves(first);
  report(`a save's median through the proxy, over straight to a process`, saves.proxy / saves.direct, GOALS.proxyCost, {
    details: [`proxy ${saves.proxy.toFixed(2)} ms, direct ${saves.direct.toFixed(2)} ms`],
  });
  return { four, ports };
}

async function pooled(road, four) {
  await road.stopAll();
  road.pooler = await startPooler(road.databaseUrl, {
    default_pool_size: POOLER_CONNECTIONS,
    max_client_conn: POOLER_CONNECTIONS * 2,
  });
  const home = join(road.folder, 'pooled');
  writeSettings(home, { ...readSettings(road.home), databaseUrl: road.pooler.url, databasePools: POOLED_POOLS });
  const ports = [];
  try {
    for (let i = 0; i < POOLED_PROCESSES; i++) ports.push(await road.serve(home));
  } catch (error) {
    return report(`eight processes behind the pooler did not start: ${error.message.trim().slice(0, 200)}`, 0, 1, {
      atLeast: true,
    });
  }
  await road.proxy(ports);
  await road.playFor(10);
  const eight = await road.playFor(road.options.seconds);
  await road.stopAll();
  await road.pooler.stop();
  road.pooler = undefined;
  report(
    'eight processes behind the pooler, over four straight to the database',
    eight.perSecond / four.perSecond,
    GOALS.pooled,
    {
      atLeast: true,
      details: [
        `eight: ${pace(eight)}, a save's p99 ${quantile(latencies(eight.requests, 'save'), 0.99).toFixed(1)} ms`,
      ],
    },
  );
}

async function soak(road, ports) {
  for (const port of ports) await road.serve(road.home, port);
  await road.proxy(ports);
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
}

async function rollingRestart(road, ports) {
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
  report('answers but busy during a rolling restart of every process', played.errors.length, 0, {
    details: [pace(played), ...new Set(played.errors)],
  });
  report(
    `acknowledged saves lost, of ${played.acknowledged.size} players read back`,
    await road.lost(played.acknowledged),
    0,
  );
}

const options = readOptions();
const road = new Road(options);
try {
  console.log(`Setting up with ${options.cli}...`);
  await road.setUp();
  console.log(`Adding ${options.players} players...`);
  await road.fill();
  console.log(`Playing with ${options.clients} clients, ${options.seconds} s a figure...`);
  const { four, ports } = await scaling(road);
  await pooled(road, four);
  await soak(road, ports);
  await rollingRestart(road, ports);
} finally {
  await road.tearDown();
}
