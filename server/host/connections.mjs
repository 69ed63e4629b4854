// What the process's HTTP server allows a connection: how long it may take to send a request, how long it may idle,
// and how many connections it may hold, in all and from one address. A client that sends slowly on purpose would
// otherwise hold its connections, and the memory and descriptors behind them, for as long as it likes.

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
  },
  // Below the 10,000 descriptors a process should be given (docs/backend.md), with room for its database and files.
  total: 8_000,
  // A game holds a few at once; this leaves room for many players behind one address.
  perAddress: 64,
};

/**
 * Closes at once each connection past the process's cap, or past the cap of the address it comes from. Returns a
 * function that lifts the second: behind a proxy, every connection comes from the proxy.
 */
export function capConnections(server, { total, perAddress } = CONNECTION_LIMITS) {
  server.maxConnections = total;
  const byAddress = new Map();
  const forget = (address) => {
    const left = byAddress.get(address) - 1;
    left > 0 ? byAddress.set(address, left) : byAddress.delete(address);
  };
  const countAddress = (socket) => {
    const caller = address({ ip: socket.remoteAddress });
    const count = (byAddress.get(caller) ?? 0) + 1;
    if (count > perAddress) return socket.destroy();
    byAddress.set(caller, count);
    socket.once('close', () => forget(caller));
  };
  server.on('connection', countAddress);
  return () => server.off('connection', countAddress);
}
