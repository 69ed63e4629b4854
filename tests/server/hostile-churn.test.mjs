// Connections whose clients give up at once: however fast they come, a new player's connection is answered within a
// second, by a process whose loop turns seldom, as a loaded one's does.

import assert from 'node:assert/strict';
import { request } from 'node:http';
import { fileURLToPath } from 'node:url';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { openConnection, requestHead } from './support/rawHttp.mjs';
import { TestBackend } from './support/backend.mjs';

const BUSY_TURNS = fileURLToPath(new URL('./support/busyTurns.mjs', import.meta.url));
const backend = await TestBackend.start({ script: BUSY_TURNS });
after(() => backend.stop());

// From each of `addresses`, a connection every `every` ms sends a whole request and is closed `givenUpAfter` ms later,
// until `until`: each waits in the socket's queue once the process takes fewer than that.
async function churn({ addresses, every, givenUpAfter, until }, { port, appId, clientKey }) {
  const head = requestHead({ path: 'functions/serverdate', length: 2, appId, clientKey });
  let sent = 0;
  await Promise.all(
    addresses.map(async (from) => {
      while (Date.now() < until) {
        const socket = openConnection(port, from);
        socket.write(`${head}{}`);
        setTimeout(() => socket.destroy(), givenUpAfter);
        sent++;
        await sleep(every);
      }
    }),
  );
  return sent;
}

// How long a request on a new connection waits for its answer.
function timeNewRequest(port) {
  const started = performance.now();
  return new Promise((resolve) => {
    const asked = request({ host: '127.0.0.1', port, path: '/mirthvane', agent: false }, (answer) =>
      answer.resume().on('end', () => resolve(performance.now() - started)),
    );
    asked.on('error', () => resolve(Infinity));
    asked.setTimeout(10_000, () => asked.destroy()).end();
  });
}

test("a new connection is answered within a second, behind a churn of given-up requests that outruns the loop's turns", async () => {
  process.kill(Number(/Busy turns at SIGUSR2 to (\d+)/.exec(backend.output)[1]), 'SIGUSR2');
  const started = Date.now();
  const until = started + 4_000;
  const addresses = ['127.0.5.1', '127.0.5.2', '127.0.5.3', '127.0.5.4'];
  const churned = churn({ addresses, every: 4, givenUpAfter: 20, until }, backend.settings);
  const waits = [];
  await sleep(1_000);
  while (Date.now() < until) waits.push(await timeNewRequest(backend.settings.port));
  const sent = await churned;
  // The busy loop turns a hundred times a second at most: the churn must bring several connections to each turn, which
  // a process taking one a turn would leave queueing, however slowly a loaded machine lets the test send them.
  const mostTurns = (100 * (until - started)) / 1_000;
  assert.ok(sent > 3 * mostTurns, `${sent} given-up connections, not several for each of ${mostTurns} turns`);
  assert.ok(Math.max(...waits) < 1_000, `new requests waited ${waits.map(Math.round).join(', ')} ms`);
});
