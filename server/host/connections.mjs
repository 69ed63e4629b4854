// What the process's HTTP server allows a connection: how long it may take to send a request, how long it may idle,
// how long its client may leave an answer unread, and how many connections it may hold, in all and from one address. A
// client that sends slowly on purpose would otherwise hold its connections, and the memory and descriptors behind them,
// for as long as it likes. And how fast it takes new connections, so that clients who give up at once never make a
// newcomer wait behind theirs.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { address } from './limits.mjs';

export const CONNECTION_LIMITS = {
  http: {
    // The game sends each request whole at once; these give a poor mobile link ample time.
    headersTimeout: 5_000,
    requestTimeout: 15_000,
    // Longer than a proxy's own idle time-out, so that the proxy is the one that closes an idle connection.
    keepAliveTimeout: 65_000,
    // How often the time-outs above are looked at, which is how late they may strike.
    connectionsCheckingInterval: 1_000,
    // A request of HTTP/1.1 that names no host is refused all the same, but in JSON (`refuseWithoutHost`).
    requireHostHeader: false,
  },
  // Below the 10,000 descriptors a process should be given (docs/backend.md), with room for its database and files.
  total: 8_000,
  // A game holds a few at once; this leaves room for many players behind one address.
  perAddress: 64,
  // How long a connection with a request under way may see nothing sent or received: longer than any wait of a
  // request's, so that it only cuts a client that leaves its answer unread, which the process would hold meanwhile.
  stalled: 30_000,
};

// The requests under way on a connection: an idle one holds none, and waits only for a next request that may never come.
const UNDER_WAY = Symbol('requests under way');
const isIdle = (socket) => !socket[UNDER_WAY];

// Counts the requests under way on each connection, and cuts a connection that stalls while one is.
const countRequests = (stalled) => (request, response) => {
  const { socket } = request;
  socket[UNDER_WAY] = (socket[UNDER_WAY] ?? 0) + 1;
  response.once('close', () => socket[UNDER_WAY]--);
  response.setTimeout(stalled);
};

/**
 * Caps the connections of the process, and those of the address each comes from. Past its address's cap a new
 * connection is closed at once. At the process's cap it takes the place of an idle connection of the address that holds
 * the most, of those that hold at least as many as the newcomer's: so that many addresses that each keep their share
 * open and idle shut out nobody but themselves. A connection that stalls while a request is under way is cut. Returns a function that lifts the address's cap: behind a proxy, every
 * connection comes from the proxy.
 */
export function capConnections(server, { total, perAddress, stalled } = CONNECTION_LIMITS) {
  let addressCap = perAddress;
  let open = 0;
  const byAddress = new Map();

  // Closes an idle connection of the address that holds the most, of those that hold at least `held`.
  const makeRoom = (held) => {
    const crowded = [...byAddress.values()].filter(({ size }) => size >= held).sort((a, b) => b.size - a.size);
    for (const sockets of crowded) {
      const idle = [...sockets].find(isIdle);
      if (!idle) continue;
      idle.destroy();
      return true;
    }
    return false;
  };

  const countConnection = (socket) => {
    const caller = address({ ip: socket.remoteAddress });
    const sockets = byAddress.get(caller) ?? new Set();
    if (sockets.size >= addressCap || (open >= total && !makeRoom(sockets.size))) return socket.destroy();
    sockets.add(socket);
    byAddress.set(caller, sockets);
    open++;
    socket.once('close', () => {
      open--;
      sockets.delete(socket);
      if (sockets.size === 0 && byAddress.get(caller) === sockets) byAddress.delete(caller);
    });
  };
  server.on('connection', countConnection);
  server.on('request', countRequests(stalled));
  return () => (addressCap = Infinity);
}

/**
 * How many connections the process takes from its socket's queue at each turn of its loop. The loop takes one from
 * each handle it listens by, and a loaded process turns some tens of times a second: where clients that give up at once
 * send connections faster, the queue fills with theirs, and a new player's connection waits behind them for seconds,
 * or finds the queue full. Taken this many at a time, the queue empties within a turn or two.
 */
export const TAKEN_AT_ONCE = 32;

// Hands each listening socket it is sent back to the process that sent it, which so gets a descriptor of its own for it.
const HAND_BACK =
  "process.on('message', (copy, socket) => process.send(copy, socket)); process.on('disconnect', () => process.exit());";

// What a server does with each connection that it takes, which a copy of its handle does alike.
const TAKING = ['allowHalfOpen', 'pauseOnConnect', 'noDelay', 'keepAlive', 'keepAliveInitialDelay', 'highWaterMark'];

/**
 * Listens on `server`'s socket by `handles` handles, each its own descriptor of the one socket, whose connections are
 * the server's. Resolves, once it listens, to the function that closes the other handles and resolves once their
 * connections have closed, as `server.close` does for its own.
 */
export async function listenWide(server, options, handles = TAKEN_AT_ONCE) {
  await once(server.listen(options), 'listening');
  const helper = spawn(process.execPath, ['-e', HAND_BACK], { stdio: ['ignore', 'ignore', 'inherit', 'ipc'] });
  const ended = once(helper, 'exit').then(() => Promise.reject(new Error('The listening socket was not copied')));
  const copies = [];
  try {
    while (copies.length < handles - 1) {
      helper.send('copy', server);
      const [, copy] = await Promise.race([once(helper, 'message'), ended]);
      for (const option of TAKING) copy[option] = server[option];
      copy.on('connection', (socket) => server.emit('connection', socket));
      copies.push(copy);
    }
  } finally {
    ended.catch(() => {});
    helper.disconnect();
  }
  return () => Promise.all(copies.map((copy) => new Promise((resolve) => copy.close(resolve))));
}

// Whether a connection has brought a request before.
const SERVED = Symbol('served');

/**
 * Hands a request on to `handle`, but the first of a connection only once the loop has read what arrived with it: a
 * client that gave up while its connection waited in the socket's queue has closed it, and its request is then dropped
 * before any of its work, which nobody would read.
 */
export function unlessGivenUp(handle) {
  return (request, response) => {
    const { socket } = request;
    if (socket[SERVED]) return handle(request, response);
    socket[SERVED] = true;
    // The loop reads a connection's end at its next turn after its request: so past the turn after this one.
    setImmediate(() =>
      setImmediate(() => (socket.readableEnded || socket.destroyed ? socket.destroy() : handle(request, response))),
    );
  };
}
