// The connections of a process: many addresses that each keep their share open and idle shut out nobody but themselves,
// a connection with a request under way is never closed to make room, and one whose client leaves its answer unread
// is cut.

import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { setTimeout as sleep } from 'node:timers/promises';
import { test } from 'node:test';
import { capConnections } from '../../server/host/connections.mjs';
import { openConnection, statusOf } from './support/rawHttp.mjs';

const LIMITS = { total: 12, perAddress: 4, stalled: 1_000 };
const request = 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n';

async function serving(answer, limits = LIMITS) {
  const server = createServer(answer);
  const liftAddressCap = capConnections(server, limits);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, port: server.address().port, liftAddressCap };
}

// Opens `count` connections from `from`, has each ask once, and waits for their answers: then they idle.
async function idleConnections(port, from, count) {
  const sockets = Array.from({ length: count }, () => openConnection(port, from));
  await Promise.all(sockets.map(({ opened }) => opened));
  for (const socket of sockets) socket.write(request);
  for (let waited = 0; waited < 2000 && !sockets.every((s) => s.isClosed() || statusOf(s.answer())); waited += 20) {
    await sleep(20);
  }
  return sockets;
}

const stillOpen = (sockets) => sockets.filter((socket) => !socket.isClosed()).length;

test('at the cap a newcomer takes the place of an idle connection of the address that holds the most', async () => {
  const { server, port } = await serving((_, response) => response.end('ok'));
  const crowd = await Promise.all(
    ['127.0.3.1', '127.0.3.2', '127.0.3.3'].map((from) => idleConnections(port, from, 4)),
  );
  assert.deepEqual(crowd.map(stillOpen), [4, 4, 4], 'the cap filled');
  assert.equal(stillOpen(await idleConnections(port, '127.0.3.1', 1)), 0, 'past its address’s cap');

  const [newcomer] = await idleConnections(port, '127.0.3.9', 1);
  assert.equal(statusOf(newcomer.answer()), 200, 'the newcomer is answered');
  await sleep(100);
  assert.equal(
    crowd.map(stillOpen).reduce((a, b) => a + b),
    11,
    'one idle connection made room',
  );

  for (const socket of [...crowd.flat(), newcomer]) socket.destroy();
  server.close();
});

test('a connection with a request under way is not closed to make room; a newcomer without room is', async () => {
  const answers = [];
  const { server, port } = await serving((_, response) => answers.push(response), { ...LIMITS, stalled: 60_000 });
  const crowd = await Promise.all(
    ['127.0.4.1', '127.0.4.2', '127.0.4.3'].map((from) => idleConnections(port, from, 4)),
  );
  await sleep(100);
  const [newcomer] = await idleConnections(port, '127.0.4.9', 1);
  await sleep(100);
  assert.ok(newcomer.isClosed(), 'no room among requests under way');
  assert.deepEqual(crowd.map(stillOpen), [4, 4, 4]);

  for (const response of answers) response.end('ok');
  for (const socket of crowd.flat()) socket.destroy();
  server.close();
});

test('behind a proxy, with the address cap lifted, a new connection takes the place of an idle one', async () => {
  const { server, port, liftAddressCap } = await serving((_, response) => response.end('ok'));
  liftAddressCap();
  const proxy = await idleConnections(port, '127.0.5.1', LIMITS.total);
  assert.equal(stillOpen(proxy), LIMITS.total);
  const [next] = await idleConnections(port, '127.0.5.1', 1);
  assert.equal(statusOf(next.answer()), 200);
  for (const socket of [...proxy, next]) socket.destroy();
  server.close();
});

test('a connection whose client leaves a large answer unread is cut, and one that reads it is not', async () => {
  const answer = Buffer.alloc(32 * 1024 * 1024, 'x');
  const answering = new Map();
  const { server, port } = await serving((request, response) => {
    answering.set(request.headers['x-from'], response.socket);
    response.end(answer);
  });
  const [unread, read] = ['unread', 'read'].map(() => openConnection(port));
  await Promise.all([unread.opened, read.opened]);
  unread.pause();
  unread.write(request.replace('\r\n\r\n', '\r\nX-From: unread\r\n\r\n'));
  read.write(request.replace('\r\n\r\n', '\r\nX-From: read\r\n\r\n'));
  const isCut = (from) => answering.get(from)?.destroyed;
  for (let waited = 0; waited < LIMITS.stalled * 5 && !isCut('unread'); waited += 100) await sleep(100);
  assert.ok(isCut('unread'), 'the unread answer is given up');
  assert.ok(!isCut('read') && read.answer().length >= answer.length, 'the answer read whole');
  for (const socket of [unread, read]) socket.destroy();
  server.close();
});
