// A hostile client that spells its requests as Parse Server allows, and spends the limits: every spelling of a route
// meets the same checks and the same counts, inside a batch or not. Each test calls from a loopback address of its
// own, since the limits count per address, for the whole server, in the database.

import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { TestBackend } from './support/backend.mjs';
import { refused } from './support/Client.mjs';
import { openConnection, statusOf } from './support/rawHttp.mjs';
import { ROUTES } from '../../server/host/routeTable.mjs';
import { BATCH_SPELLINGS, ClientAt, PARSE_ROUTES, spellings } from './support/spellings.mjs';

const backend = await TestBackend.start({ limits: true });
after(() => backend.stop());
const { master, settings } = backend;
const [owner, other] = await backend.nobody.newPlayers('Owner', 'Other');
const ownerAddress = 'owner@example.org';
// As an account from before the game kept the address in the name alone.
await master.update('_User', owner.id, { email: ownerAddress });
const mailAccount = await backend.nobody.signUp({ username: 'mail@example.org', password: 'right-password' });

let lastAddress = 1;
/** A caller from a new loopback address, as nobody or in a player's session. */
const newCaller = (session = {}) => new ClientAt(`127.0.0.${++lastAddress}`, settings, session);

const asBatch = (caller, { method, path, body }, batchPath = '/batch') =>
  caller.send('POST', batchPath, { requests: [{ method, path: `/parse${path}`, body }] });

const outcome = (request) =>
  request.then(
    (answer) => ({ status: 200, answer }),
    ({ status, code }) => ({ status, code }),
  );
// With no constraint, Parse Server would answer PostgreSQL's estimate.
const userCount = async () =>
  (await master.query('_User', { objectId: { $exists: true } }, { count: 1, limit: 0 })).count;
const mails = () => readdirSync(join(backend.home, 'mail')).length;
mkdirSync(join(backend.home, 'mail'), { recursive: true });

test('every spelling of a route reaches its one handler, alone and in a batch', async () => {
  const caller = newCaller(owner);
  for (const spelled of spellings({ method: 'GET', path: '/users/me' })) {
    const { objectId = owner.id } = await caller.send(spelled.method, spelled.path, spelled.body);
    assert.equal(objectId, owner.id, JSON.stringify(spelled));
  }
  let Gold = 0;
  for (const spelled of spellings({ method: 'PUT', path: `/users/${owner.id}` })) {
    const what = JSON.stringify(spelled);
    await caller.send(spelled.method, spelled.path, { ...spelled.body, Gold: ++Gold });
    assert.equal((await master.get('_User', owner.id)).Gold, Gold, what);
    if (spelled.method !== 'PUT') continue; // a batch takes no method override
    for (const batchPath of BATCH_SPELLINGS) {
      const [{ success }] = await asBatch(caller, { ...spelled, body: { Gold: ++Gold } }, batchPath);
      assert.ok(success, `${batchPath} ${what}`);
      assert.equal((await master.get('_User', owner.id)).Gold, Gold, `${batchPath} ${what}`);
    }
  }
});

test("the outdated game's guard holds however the save is spelled", async (t) => {
  await backend.operate(['version', '--current', '2.100.0', '--oldest', '2.100.0']);
  t.after(() => backend.operate(['version', '--current', '2.11.2', '--oldest', '0']));
  const caller = newCaller(other);
  const { Gold } = await master.get('_User', other.id);
  for (const spelled of spellings({ method: 'PUT', path: `/users/${other.id}` })) {
    const save = { ...spelled, body: { ...spelled.body, Gold: Gold + 1 } };
    await refused(caller.send(save.method, save.path, save.body), 'UpdateRequired', JSON.stringify(save));
    if (save.method === 'PUT') await refused(asBatch(caller, save), 'UpdateRequired', JSON.stringify(save));
  }
  assert.equal((await master.get('_User', other.id)).Gold, Gold);
});

/**
 * Spends a limit with the spellings of `request` in turn, from one caller: exactly `count` pass, and after that every
 * spelling is answered 429, and each is refused inside a batch. `fill(spelled, i)` adds the parameters of the i-th try.
 */
async function spendAcrossSpellings(caller, request, count, fill) {
  const spelled = spellings(request).map((each) => (i) => fill(each, i));
  const passed = [];
  for (let i = 0; ; i++) {
    const { method, path, body } = spelled[i % spelled.length](i);
    const { status } = await outcome(caller.send(method, path, body));
    if (status === 429) break;
    passed.push(status);
    assert.ok(passed.length <= count, `more than ${count} passed`);
  }
  assert.equal(passed.length, count);
  for (const spell of spelled) {
    const { method, path, body } = spell(-1);
    const what = `${method} ${path} ${JSON.stringify(body)}`;
    assert.equal((await outcome(caller.send(method, path, body))).status, 429, what);
    if (method === request.method) await refused(asBatch(caller, { method, path, body }), 119, what);
  }
}

const withBody = (fields) => (spelled, i) => ({ ...spelled, body: { ...spelled.body, ...fields(i) } });

test('one address makes only so many accounts, however the sign-up is spelled', async () => {
  const before = await userCount();
  const fields = withBody((i) => ({ username: `spelled${i}-${crypto.randomUUID()}@example.org`, password: 'pw' }));
  await spendAcrossSpellings(newCaller(), { method: 'POST', path: '/users' }, 60, fields);
  assert.equal(await userCount(), before + 60);
});

test('one address makes only so many guests, however the call is spelled', async () => {
  const before = await userCount();
  const guid = withBody(() => ({ guid: crypto.randomUUID() }));
  await spendAcrossSpellings(newCaller(), { method: 'POST', path: '/functions/createAnonymous' }, 60, guid);
  assert.equal(await userCount(), before + 60);
});

test('a stranger who guesses at a password keeps nobody else out, nor learns which names exist', async () => {
  const credentials = (i) => ({ username: 'mail@example.org', password: `guess-${i}` });
  // A GET or HEAD takes them in its query, as Parse Server reads them.
  const guess = (spelled, i) => {
    if (!['GET', 'HEAD'].includes(spelled.method)) return withBody(credentials)(spelled, i);
    const query = new URLSearchParams(credentials(i));
    return { ...spelled, path: `${spelled.path}${spelled.path.includes('?') ? '&' : '?'}${query}` };
  };
  for (const request of [
    { method: 'POST', path: '/login' },
    { method: 'GET', path: '/login' },
    { method: 'POST', path: '/verifyPassword' },
  ]) {
    const stranger = newCaller();
    await spendAcrossSpellings(stranger, request, 10, guess);
    // The query's credentials count as the body's.
    assert.equal((await outcome(stranger.send('GET', 'login?username=MAIL@example.org&password=x'))).status, 429);
    const { id } = await newCaller().logIn('mail@example.org', 'right-password');
    assert.equal(id, mailAccount.id);
  }

  // A name that exists and one that does not are answered alike, guess after guess.
  const answers = async (username) => {
    const stranger = newCaller();
    const seen = [];
    for (let i = 0; i < 12; i++) seen.push(await outcome(stranger.logIn(username, `guess-${i}`)));
    return seen;
  };
  assert.deepEqual(await answers('mail@example.org'), await answers('nobody@example.org'));
});

test('guesses at one account count alike however its name is given', async () => {
  // Parse Server looks the account up by the e-mail address whenever the name is empty, of any type.
  const namings = [
    { email: ownerAddress },
    { username: ownerAddress },
    { username: '', email: ownerAddress },
    { username: 0, email: ownerAddress },
    { username: false, email: ownerAddress },
    { username: null, email: ownerAddress.toUpperCase() },
  ];
  const stranger = newCaller();
  const guess = (naming, i) => outcome(stranger.send('POST', 'login', { ...naming, password: `guess-${i}` }));
  const statuses = [];
  for (let i = 0; i < 2 * namings.length; i++) statuses.push((await guess(namings[i % namings.length], i)).status);
  assert.deepEqual(statuses, [...Array(10).fill(404), 429, 429]);
  for (const naming of namings) assert.equal((await guess(naming, -1)).status, 429, JSON.stringify(naming));
});

test('guesses at one account count together by its name and by its e-mail address', async () => {
  // An account from before the game kept the address in the name alone holds both.
  const username = `named-${crypto.randomUUID()}@example.org`;
  const account = await backend.nobody.signUp({ username, password: 'right-password' });
  const email = `other-${crypto.randomUUID()}@example.org`;
  await master.update('_User', account.id, { email });
  const stranger = newCaller();
  const guess = async (name, i) => (await outcome(stranger.logIn(name, `guess-${i}`))).status;
  const statuses = [];
  for (let i = 0; i < 10; i++) statuses.push(await guess(username, i));
  for (const name of [email, email.toUpperCase(), username.toUpperCase()]) statuses.push(await guess(name, -1));
  assert.deepEqual(statuses, [...Array(10).fill(404), 429, 429, 429]);
});

test('one address tries only so many logins, to any accounts', async () => {
  const stranger = newCaller();
  const tried = [];
  for (let i = 0; tried.length < 61; i++) tried.push((await outcome(stranger.logIn(`name${i}`, 'pw'))).status);
  assert.deepEqual(tried, [...Array(60).fill(404), 429]);
});

test('saves that try names and mail addresses are limited per player and per address', async () => {
  const caller = newCaller();
  const players = await backend.nobody.newPlayers(...Array.from({ length: 11 }, (_, i) => `Prober${i}`));
  const tryName = (player, i) => {
    const { method, path, body } = spellings({ method: 'PUT', path: `/users/${player.id}` })[i];
    const probe = i % 2 === 0 ? { email: ownerAddress } : { username: 'mail@example.org' };
    return outcome(new ClientAt(caller.address, settings, player).send(method, path, { ...body, ...probe }));
  };
  const statuses = [];
  for (const player of players) {
    for (let i = 0; i < 10; i++) statuses.push((await tryName(player, i)).status);
  }
  assert.deepEqual(statuses, [...Array(100).fill(400), ...Array(10).fill(429)]);

  // The player's own count follows them to another address; a save without a name or address is not counted.
  const [first] = players;
  const elsewhere = newCaller(first);
  assert.equal((await outcome(elsewhere.save({ email: 'free@example.org' }))).status, 429);
  await elsewhere.save({ Gold: 5 });
  assert.equal((await master.get('_User', first.id)).email, undefined);
});

test('password-reset mails are limited per target and per address, at once too', async () => {
  const before = mails();
  const spelled = [ownerAddress, ' OWNER@example.org', 'Owner@Example.org '];
  const requests = Array.from({ length: 100 }, (_, i) =>
    outcome(newCaller().send('POST', 'requestPasswordReset', { email: spelled[i % spelled.length] })),
  );
  const statuses = (await Promise.all(requests)).map(({ status }) => status);
  assert.equal(statuses.filter((status) => status === 429).length, 95);
  assert.ok(mails() - before <= 5);

  const caller = newCaller();
  const tried = [];
  for (let i = 0; i < 21; i++) {
    tried.push((await outcome(caller.send('POST', 'requestPasswordReset', { email: `any${i}@example.org` }))).status);
  }
  assert.deepEqual(tried, [...Array(20).fill(200), 429]);
});

test('limited requests are refused in a batch, and the master key has no limits', async () => {
  const caller = newCaller(owner);
  for (const request of [
    { method: 'POST', path: '/login', body: { username: 'a', password: 'b' } },
    { method: 'POST', path: '/requestPasswordReset', body: { email: ownerAddress } },
    { method: 'PUT', path: `/users/${owner.id}`, body: { email: 'batched@example.org' } },
    { method: 'POST', path: '/users', body: { username: 'batched@example.org', password: 'pw' } },
  ]) {
    await refused(asBatch(caller, request), 119, request.path);
  }
  for (let i = 0; i < 70; i++) await master.call('createAnonymous', { guid: crypto.randomUUID() });
});

const INHERITED = ['constructor', '__proto__', 'toString', 'hasOwnProperty'];

// What a caller sent, which no refusal quotes.
const CALLERS_TEXT = 'mallory-was-here';

test('every refusal is JSON with a code, whichever layer gives it, and none logs an error', async () => {
  const file = join(backend.home, 'backend.log');
  const log = () => (existsSync(file) ? readFileSync(file, 'utf8') : '');
  const errorsBefore = log().match(/ error: /g)?.length ?? 0;
  const { port, appId, clientKey } = settings;
  const keys = {
    'X-Parse-Application-Id': appId,
    'X-Parse-Client-Key': clientKey,
    'X-Parse-Session-Token': owner.token,
  };
  const refusals = [
    // Parse Server's refusals of what only the master key may do.
    [403, 'GET', '/parse/schemas'],
    [403, 'GET', '/parse/serverInfo'],
    [403, 'GET', '/parse/hooks/functions'],
    [403, 'GET', '/parse/scriptlog'],
    // Paths that no route takes, or no file.
    [404, 'GET', '/parse/nowhere'],
    [404, 'GET', '/parse/classes'],
    [404, 'GET', '/nowhere'],
    [404, 'GET', `/parse/files/${appId}/missing.txt`],
    // Queries of classes that the game lacks, Parse Server's own among them, and a count of one.
    ...['NoSuchClass', '_JobStatus', '_Hooks', '_Idempotency', '_GlobalConfig', '_Join:users:_Role'].map((name) => [
      400,
      'GET',
      `/parse/classes/${encodeURIComponent(name)}`,
    ]),
    [400, 'GET', '/parse/classes/_PushStatus?count=1&limit=0'],
    // A session's row, asked for without a session, which Parse Server refuses in a module of its own.
    ...['GET', 'DELETE'].flatMap((method) =>
      ['/parse/sessions/x', '/parse/classes/_Session/x'].map((path) => [
        400,
        method,
        path,
        { headers: { 'X-Parse-Session-Token': '' } },
      ]),
    ),
    // Names that every object holds, as a class, a row or a column, which no table of ours looks up.
    ...INHERITED.flatMap((name) => [
      [404, 'GET', `/parse/classes/${name}`],
      [404, 'PUT', `/parse/classes/${name}/x`, { body: '{"name":1}' }],
      [400, 'POST', '/parse/classes/FriendRequest', { body: `{"${name}":1}` }],
      [400, 'PUT', `/parse/users/${owner.id}`, { body: `{"${name}.x":1}` }],
    ]),
    // A batch of no requests, of requests that are no list, or of a request that is no object with a method and a path.
    ...['{"requests":[]}', '{"requests":{}}', '{}'].map((body) => [400, 'POST', '/parse/batch', { body }]),
    ...['null', '1', '"GET /parse/health"', '{"method":"GET"}', '{"method":"GET","path":5}', '{"path":"/parse/health"}']
      .map((entry) => `{"requests":[${entry}]}`)
      .map((body) => [400, 'POST', '/parse/batch', { body }]),
    // A body sent to the routers that read their own, by a method that none of them takes.
    ...['PUT', 'PATCH', 'DELETE'].flatMap((method) =>
      ['/parse/files/x.txt', `/parse/apps/${appId}/request_password_reset`].map((path) => [
        400,
        method,
        path,
        { body: CALLERS_TEXT },
      ]),
    ),
    // A body too large, a body that is not JSON, and a head too large for the HTTP server.
    [413, 'POST', '/parse/functions/serverdate', { body: `"${'x'.repeat(2_200_000)}"` }],
    [400, 'POST', '/parse/functions/serverdate', { body: '{' }],
    [431, 'GET', '/parse/health', { headers: { 'X-Large': 'x'.repeat(20_000) } }],
    // A name that no text of the database keeps, which the limits look up before Parse Server does.
    ...['/parse/login', '/parse/verifyPassword', '/parse/requestPasswordReset'].map((path) => [
      400,
      'POST',
      path,
      { body: '{"username":"a\\u0000b","email":"a\\u0000b@example.org","password":"x"}' },
    ]),
  ];
  for (const [status, method, path, { body, headers } = {}] of refusals) {
    const answer = await fetch(`http://127.0.0.1:${port}${path}`, {
      method,
      body,
      headers: { ...keys, 'Content-Type': 'application/json', ...headers },
    });
    const text = await answer.text();
    const what = `${method} ${path}: ${answer.status} ${text.slice(0, 80)}`;
    assert.equal(answer.status, status, what);
    assert.match(answer.headers.get('content-type'), /^application\/json/, what);
    const { code, error } = JSON.parse(text);
    assert.ok(Number.isInteger(code) && typeof error === 'string', what);
    assert.ok(!error.includes(CALLERS_TEXT), `${what}: told in our own words`);
  }
  // What the HTTP server would refuse before any route sees the request: an expectation that it does not know, and a
  // request of HTTP/1.1 that names no host.
  const answerOf = (options) =>
    new Promise((resolve, reject) => {
      request({ host: '127.0.0.1', port, path: '/parse/health', ...options }, (answer) => {
        let text = '';
        answer.on('data', (data) => (text += data)).on('end', () => resolve({ status: answer.statusCode, text }));
      })
        .on('error', reject)
        .end();
    });
  for (const [status, options] of [
    [417, { headers: { ...keys, Expect: 'something-else' } }],
    [400, { setHost: false }],
  ]) {
    const { status: answered, text } = await answerOf(options);
    assert.equal(answered, status, text);
    assert.ok(Number.isInteger(JSON.parse(text).code), `${status}: ${text}`);
  }
  // A tunnel, which the HTTP server would end without a word.
  const tunnel = openConnection(port);
  tunnel.end('CONNECT 127.0.0.1:5432 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n');
  await tunnel.ended;
  assert.equal(statusOf(tunnel.answer()), 405, tunnel.answer());
  assert.ok(Number.isInteger(JSON.parse(tunnel.answer().split('\r\n\r\n')[1]).code), tunnel.answer());
  // Inside a batch, a request that only the master key may send, or that no route takes, is refused with the code
  // that it has alone.
  const sent = (path, body) =>
    fetch(`http://127.0.0.1:${port}/parse${path}`, {
      method: body ? 'POST' : 'GET',
      body: body && JSON.stringify(body),
      headers: { ...keys, 'Content-Type': 'application/json' },
    }).then((answer) => answer.json());
  const paths = ['/schemas', '/serverInfo', '/aggregate/Guild', '/cloud_code/jobs', '/scriptlog', '/nowhere'];
  for (const path of [...paths, ...INHERITED.map((name) => `/classes/${name}`)]) {
    const alone = await sent(path);
    const batched = await sent('/batch', { requests: [{ method: 'GET', path: `/parse${path}` }] });
    const { code } = Array.isArray(batched) ? batched[0].error : batched;
    assert.ok(Number.isInteger(alone.code), path);
    assert.equal(code, alone.code, `${path} in a batch: ${JSON.stringify(batched)}`);
  }
  assert.equal(log().match(/ error: /g)?.length ?? 0, errorsBefore, 'no refusal logged an error');
});

test('of the routers beside the table, only the routes that it lists are reached, by anyone', async () => {
  const { port, appId } = settings;
  const form = { 'Content-Type': 'application/x-www-form-urlencoded' };
  const reached = async (method, path, { body, headers, key } = {}) => {
    const answer = await fetch(`http://127.0.0.1:${port}/parse${path}`, {
      method,
      body,
      redirect: 'manual',
      headers: { 'X-Parse-Application-Id': appId, ...(key && { 'X-Parse-Master-Key': key }), ...headers },
    });
    const text = await answer.text();
    return answer.status === 404 && text === '{"code":107,"error":"No route takes this request."}'
      ? 'no route'
      : 'reached';
  };
  const unlisted = [
    ['POST', `/apps/${appId}/resend_verification_email`, { body: `username=${owner.username}`, headers: form }],
    ['GET', `/apps/${appId}/verify_email?token=x`],
    ['GET', `/apps/choose_password?id=${appId}`],
    ['GET', '/apps/password_reset.html'],
    ['GET', `/files/${appId}/metadata/x.txt`],
    ['GET', `/files/${appId}/x.txt`],
    ['DELETE', '/files/x.txt', { key: settings.masterKey }],
    ['GET', `/APPS/${appId}/Verify_Email`],
  ];
  const listed = [
    ['GET', '/health'],
    ['GET', `/apps/${appId}/request_password_reset?token=x`],
    ['POST', `/apps/${appId}/request_password_reset`, { body: 'token=x&new_password=y', headers: form }],
    ['GET', '/apps/style.css'],
    ['HEAD', '/apps/style.css'],
    ['OPTIONS', `/apps/${appId}/verify_email`],
  ];
  const outcomes = async (routes) =>
    Promise.all(routes.map(([method, path, options]) => reached(method, path, options)));
  assert.deepEqual(await outcomes(unlisted), Array(unlisted.length).fill('no route'));
  assert.deepEqual(await outcomes(listed), Array(listed.length).fill('reached'));
});

test("a route that the table does not list is refused to players, alone and in a batch alike; the game's settings are not", async () => {
  const caller = newCaller(owner);
  const values = { className: 'Guild', objectId: 'x', functionName: 'serverdate', jobName: 'upkeep' };
  const unlisted = PARSE_ROUTES.filter(({ method, path }) => !Object.hasOwn(ROUTES, `${method} ${path}`));
  const answers = (request) =>
    request.then(
      () => 'answered',
      ({ status, code }) => `${status} ${code}`,
    );
  const differ = [];
  for (const { method, path } of [...unlisted, { method: 'GET', path: '/config' }]) {
    const filled = path.replace(/:(\w+)/g, (_, name) => values[name] ?? 'x');
    const alone = await answers(
      caller.send(method, filled.slice(1), ['GET', 'DELETE'].includes(method) ? undefined : {}),
    );
    const batched = await answers(
      asBatch(caller, { method, path: filled, body: {} }).then((each) => {
        const [{ error } = {}] = each;
        if (error) throw { status: 400, ...error };
      }),
    );
    const expected = Object.hasOwn(ROUTES, `${method} ${path}`) ? 'answered' : '403 119';
    if (alone !== expected || batched !== expected)
      differ.push(`${method} ${path}: ${alone} alone, ${batched} batched`);
  }
  assert.ok(
    unlisted.some(({ method }) => method === 'GET'),
    'the table leaves some GETs unlisted',
  );
  assert.deepEqual(differ, []);
});
