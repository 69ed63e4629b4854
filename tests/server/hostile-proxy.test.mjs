// Behind a reverse proxy that appends the caller's address to X-Forwarded-For: the limits count the address that the
// proxy saw, whatever the caller wrote there itself, and every server process counts together.

import assert from 'node:assert/strict';
import { once } from 'node:events';
import { createServer, request } from 'node:http';
import { after, test } from 'node:test';
import { allLimits } from '../../server/host/limits.mjs';
import { readSettings, writeSettings } from '../../server/host/settings.mjs';
import { TestBackend } from './support/backend.mjs';
import { cloudRegistry } from './support/cloudRegistry.mjs';
import { ClientAt } from './support/spellings.mjs';

// The limits of the routes, and those that the cloud functions declare.
cloudRegistry();
const LIMITS = allLimits();

const backend = await TestBackend.start({ limits: true });
after(() => backend.stop());
const GUESTS_PER_ADDRESS = 60;

const serveWith = (trustProxy) => {
  writeSettings(backend.home, { ...readSettings(backend.home), trustProxy });
  return backend.addProcess();
};

/** A proxy on loopback in front of a port, as docs/backend.md asks for. Returns its port. */
async function proxyTo(port) {
  const proxy = createServer((incoming, outgoing) => {
    const chain = [incoming.headers['x-forwarded-for'], incoming.socket.remoteAddress].filter(Boolean).join(', ');
    const headers = { ...incoming.headers, 'x-forwarded-for': chain };
    const upstream = request({ host: '127.0.0.1', port, method: incoming.method, path: incoming.url, headers });
    upstream.on('response', (answer) => answer.pipe(outgoing.writeHead(answer.statusCode, answer.headers)));
    incoming.pipe(upstream);
  });
  after(() => proxy.close());
  await once(proxy.listen(0, '127.0.0.1'), 'listening');
  return proxy.address().port;
}

const caller = (address, port) => new ClientAt(address, { ...backend.settings, port });
const guest = (client, forged) =>
  client
    .send('POST', 'functions/createAnonymous', { guid: crypto.randomUUID() }, forged && { 'X-Forwarded-For': forged })
    .then(
      () => 200,
      ({ status }) => status,
    );

test('a backend refuses to trust every proxy, and names the safe settings', async () => {
  // A range wider than a private block takes in callers, as `true` does.
  const everyone = ['0.0.0.0/0', '::/0', '::ffff:0.0.0.0/96', '::/7', ['loopback', '128.0.0.0/1'], '10.0.0.0/33'];
  for (const trustProxy of [true, 'true', '*', [], ['loopback', 'everyone'], -1, ...everyone]) {
    await assert.rejects(
      serveWith(trustProxy),
      /"loopback".*number of proxies.*address of the proxy/s,
      String(trustProxy),
    );
  }
});

test('behind a proxy, a forged X-Forwarded-For moves no caller to another address', async () => {
  let lastAddress = 10;
  for (const trustProxy of [1, '127.0.0.1', ['127.0.0.1', '10.0.0.0/8']]) {
    const proxied = await proxyTo(await serveWith(trustProxy));
    const [attacker, bystander] = [`127.0.0.${++lastAddress}`, `127.0.0.${++lastAddress}`];
    const statuses = [];
    for (let i = 0; i <= GUESTS_PER_ADDRESS; i++) {
      // Each time another address, or the bystander's, or loopback's.
      const forged = [`203.0.113.${i}`, bystander, '127.0.0.1'][i % 3];
      statuses.push(await guest(caller(attacker, proxied), forged));
    }
    assert.deepEqual(statuses, [...Array(GUESTS_PER_ADDRESS).fill(200), 429], String(trustProxy));
    assert.equal(await guest(caller(bystander, proxied)), 200, String(trustProxy));
    // The private process, without a proxy, counts the same address with the others.
    assert.equal(await guest(caller(attacker, backend.settings.port)), 429, String(trustProxy));
    // The master key is taken from loopback alone, which a forged address does not make the attacker.
    const master = new ClientAt(attacker, { ...backend.settings, port: proxied }, { master: true });
    const forgedLoopback = { 'X-Forwarded-For': '127.0.0.1' };
    await assert.rejects(master.send('GET', 'classes/_User?limit=1', undefined, forgedLoopback), { status: 403 });
  }
});

test("a caller who passes the proxy by is not taken for the proxy's own caller", async () => {
  const port = await serveWith('127.0.0.1');
  const [attacker, forged] = ['127.0.0.40', '203.0.113.7'];
  for (let i = 0; i < GUESTS_PER_ADDRESS; i++) await guest(caller(attacker, port), `${forged}, 203.0.113.${i}`);
  assert.equal(await guest(caller(attacker, port), forged), 429);
});

// A household or a machine holds an IPv6 /64 at least, and takes any address in it as it likes.
const ONE_NETWORK = ['2001:db8:1:2::1', '2001:0db8:0001:0002:ffff:1:2:3', '2001:db8:1:2:0:0:0:9'];
const ANOTHER_NETWORK = '2001:db8:1:3::1';

test('every limit that counts an address counts an IPv6 caller by its /64, and an IPv4 caller as it is', async () => {
  const noAccounts = { query: async () => [] };
  const requests = [{}, { auth: { user: { id: 'player' } } }].map((session) => (ip) => ({
    ip,
    body: { username: 'someone@example.org', email: 'someone@example.org' },
    query: {},
    ...session,
  }));
  const byAddress = new Set();
  for (const limit of LIMITS) {
    for (const request of requests) {
      const keyOf = (ip) => limit.per(request(ip), noAccounts);
      const [first, ...others] = await Promise.all(ONE_NETWORK.map(keyOf));
      if (first === (await keyOf(ANOTHER_NETWORK))) continue; // it counts no address
      byAddress.add(limit.name);
      assert.deepEqual(
        others,
        others.map(() => first),
        limit.name,
      );
      assert.notEqual(await keyOf('203.0.113.1'), await keyOf('203.0.113.2'), limit.name);
      assert.equal(await keyOf('::ffff:203.0.113.1'), await keyOf('203.0.113.1'), limit.name);
    }
  }
  assert.ok(byAddress.has('guests'), [...byAddress].join());
});

test('behind a proxy, the addresses of one IPv6 network share its limits', async () => {
  const proxy = caller('127.0.0.1', await serveWith('127.0.0.1'));
  const statuses = [];
  for (let i = 0; i <= GUESTS_PER_ADDRESS; i++) statuses.push(await guest(proxy, `2001:db8:7:7::${i.toString(16)}`));
  assert.deepEqual(statuses, [...Array(GUESTS_PER_ADDRESS).fill(200), 429]);
  assert.equal(await guest(proxy, '2001:db8:7:7:ffff:ffff:ffff:ffff'), 429);
  assert.equal(await guest(proxy, '2001:db8:7:8::1'), 200);
});
