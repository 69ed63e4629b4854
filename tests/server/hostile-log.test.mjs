// The log is the operator's: whatever a caller sends, and whoever quotes it, each entry is one line of printable text
// of bounded length.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { ENTRY_LENGTH, REFUSALS_TOLD, refusalTally } from '../../server/host/log.mjs';
import { launch, TestBackend } from './support/backend.mjs';
import { spellings } from './support/spellings.mjs';

// A screen wipe, a write to the clipboard, a line break followed by a line in the log's own form, and a screen wipe by
// the one-character form of ESC [.
const FORGED_DATE = '2001-01-01T00:00:00.000Z';
const HOSTILE = `\x1b[2J\x1b]52;c;aGk=\x07\n${FORGED_DATE} info: Made the staff account mallory\r\u2028\u009b2J`;
const LONG = 1_900_000;
const TEXTS = { hostile: `HOSTILE=${JSON.stringify(HOSTILE)}`, long: `HOSTILE='x'.repeat(${LONG})` };

const LOG_LINE = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (info|warn|error): /;
const LONGEST_LINE = 'YYYY-MM-DDTHH:MM:SS.sssZ error: '.length + ENTRY_LENGTH + '... (1234567 more characters)'.length;

/** Asserts that every line of the log is one entry in its form, and returns the entries. */
function entriesOf(log, form = LOG_LINE) {
  assert.doesNotMatch(log, /[\x00-\x09\x0b-\x1f\x7f-\x9f\u2028\u2029]/, 'an unescaped control character');
  const lines = log.split('\n').filter(Boolean);
  for (const line of lines) {
    assert.match(line, form);
    assert.ok(!line.startsWith(FORGED_DATE), `a forged line: ${line.slice(0, 80)}`);
    assert.ok(line.length <= LONGEST_LINE, `a line of ${line.length} characters`);
  }
  return lines;
}

// Each source of lines, run in a process of its own, with `log` made by createLog and the text in HOSTILE.
const SOURCES = {
  'our own lines': `log('error', 'A job failed: ' + HOSTILE);`,
  "Parse Server's logger, a message and an error": `
    const adapter = parseLoggerAdapter(log);
    adapter.log('error', HOSTILE);
    adapter.log('warn', 'Parse error: ', new Error(HOSTILE));`,
  "libraries' prints on the standard error stream": `
    logLibraryPrints(log);
    console.error('Error while parsing', { info: HOSTILE });
    console.warn(HOSTILE);`,
  "Parse Server's logger before it has read its options": `
    const { loadLibraries } = await import('./server/host/Backend.mjs');
    const { parse, takeLog } = await loadLibraries();
    takeLog(log);
    const where = { serverURL: 'http://127.0.0.1:1/parse', databaseURI: 'postgres://127.0.0.1:1/none' };
    new parse.ParseServer({ appId: 'a', masterKey: 'b', ...where, [HOSTILE]: 1 });
    process.exit(0);`,
  "Parse Server's PostgreSQL adapter, which prints on the standard output": `
    logLibraryPrints(log);
    await import('./server/host/quietParse.mjs');
    const { default: { default: Adapter } } = await import(
      './server/node_modules/parse-server/lib/Adapters/Storage/Postgres/PostgresStorageAdapter.js'
    );
    const adapter = new Adapter({ uri: 'postgres://127.0.0.1:1/none' });
    adapter._stream = { none: () => Promise.reject(new Error(HOSTILE)) };
    adapter._notifySchemaChange();`,
  'an uncaught error': `logLibraryPrints(log); setTimeout(() => { throw new Error(HOSTILE); });`,
  'a rejection that nobody handles': `logLibraryPrints(log); Promise.reject(new Error(HOSTILE));`,
};

function runSource(source, text, file) {
  const script = `
    import { createLog, logLibraryPrints, parseLoggerAdapter } from './server/host/log.mjs';
    const ${TEXTS[text]};
    const log = createLog(${file ? JSON.stringify(file) : ''});
    ${source}`;
  return spawnSync(process.execPath, ['--input-type=module', '-e', script], { encoding: 'utf8' });
}

test('every source of log lines writes a hostile or long text as one bounded line, to a file and to stderr', () => {
  for (const [name, source] of Object.entries(SOURCES)) {
    for (const text of Object.keys(TEXTS)) {
      for (const destination of ['file', 'stderr']) {
        const file = destination === 'file' ? join(backend.home, `${name.length}-${text}.log`) : undefined;
        const run = runSource(source, text, file);
        const what = `${name}, ${text} text, to ${destination}`;
        assert.equal(run.stdout, '', what);
        const entries = entriesOf(file ? readFileSync(file, 'utf8') : run.stderr);
        assert.ok(entries.length > 0, `${what}: nothing logged`);
        if (file) assert.equal(run.stderr, '', what);
        const evidence = text === 'long' ? /\(\d+ more characters\)/ : /\\x1b\[2J\\x1b]52;c;aGk=\\x07\\n2001/;
        assert.ok(
          entries.some((entry) => evidence.test(entry)),
          `${what}: ${entries.join('\n')}`,
        );
      }
    }
  }
});

let backend;
before(async () => (backend = await TestBackend.start()));
after(() => backend?.stop());

// All that the processes wrote from their start, Parse Server's lines from before it took the log included, but the
// program's own lines on the standard output.
const readIfPresent = (file) => (existsSync(file) ? readFileSync(file, 'utf8') : '');
const operatorLogs = () => [
  readIfPresent(join(backend.home, 'backend.log')),
  backend.output.replace(/^(ready|Listening on .*)$/gm, ''),
];

test("a start logs no warning nor error that is not so, in a private backend's file or on serve's stderr", async () => {
  await backend.addProcess();
  const alarms = operatorLogs()
    .flatMap((log) => entriesOf(log))
    .filter((entry) => !entry.includes(' info: '));
  assert.deepEqual(alarms, []);
});

// Refusals whose messages, or the database's, quote what the caller sent, sent by a caller without a session.
function hostileRequests(nobody, text) {
  const query = (className, body) => nobody.send('POST', `classes/${encodeURIComponent(className)}`, body);
  return [
    query(`Zone${text}`, { _method: 'GET', where: {} }),
    query('ZoneData', { _method: 'GET', where: { [text]: 1 } }),
    query('ZoneData', { _method: 'GET', where: {}, order: text }),
    query('ZoneData', { _method: 'GET', where: { createdAt: { $lt: text } } }),
    query('ZoneData', { _method: 'GET', where: { createdAt: { $lt: { $relativeTime: text } } } }),
    // A login by an outside identity whose proof the service refuses, which Parse Server tells its logger.
    nobody.send('POST', 'users', { authData: { facebook: { id: text.slice(0, 64), access_token: text } } }),
  ].map((request) =>
    request.then(
      () => undefined,
      ({ code }) => code,
    ),
  );
}

test("no caller writes into the operator's log, neither a private backend's file nor serve's stderr", async () => {
  const port = await backend.addProcess();
  for (const nobody of [backend.nobody, backend.nobody.via(port)]) {
    const codes = await Promise.all(hostileRequests(nobody, HOSTILE));
    assert.ok(codes.every(Number.isInteger), `each is refused, so the test proves something: ${codes}`);
    for (let i = 0; i < 10; i++) await Promise.all(hostileRequests(nobody, 'x'.repeat(LONG)));
  }
  const [written, printed] = operatorLogs();
  const entries = [written, printed].flatMap((log) => entriesOf(log));
  // The checks before Parse Server refuse each of them in words of their own, which quote nothing.
  assert.deepEqual(
    entries.filter((entry) => entry.includes('\x1b') || /x1b\[2J|x{8}/.test(entry)),
    [],
    'no hostile text quoted',
  );
  // Refusals are counted in the tally of each caller's, not told one by one as faults.
  assert.deepEqual(
    entries.filter((entry) => !entry.includes(' info: ')),
    [],
    'no refusal told as a warning or an error',
  );
  assert.ok(written.length + printed.length < 50 * 2 * LONGEST_LINE, `${written.length + printed.length} characters`);
});

// PostgreSQL's own lines: time, process and level.
const DATABASE_LINE = /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} UTC \[\d+\] [A-Z]+: {2}/;
// Parse Server adds to a number in an object by the database's arithmetic, whose refusal of what is there quotes it.
const QUOTED_BY_THE_DATABASE = { 'DataDict.mallory': { __op: 'Increment', amount: 1 } };

test("no player writes into the database's own log, by any spelling of a write", async () => {
  const player = await backend.nobody.newPlayer('Mallory');
  const writes = spellings({ method: 'PUT', path: `/users/${player.id}` });
  for (const text of [HOSTILE, 'x'.repeat(60_000)]) {
    await player.update('_User', player.id, { 'DataDict.mallory': text });
    for (const { method, path, body } of writes) {
      await player.send(method, path, { ...body, ...QUOTED_BY_THE_DATABASE }).catch(() => {});
    }
    await player
      .send('POST', 'batch', {
        requests: [{ method: 'PUT', path: `/parse/users/${player.id}`, body: QUOTED_BY_THE_DATABASE }],
      })
      .catch(() => {});
  }
  const entries = entriesOf(readFileSync(join(backend.home, 'database', 'postgres.log'), 'utf8'), DATABASE_LINE);
  assert.ok(
    entries.some((entry) => entry.includes('\\x1b[2J')),
    'no hostile text quoted: the test would prove nothing',
  );
  assert.ok(
    entries.some((entry) => /\(\d+ more characters\)$/.test(entry)),
    'no long text quoted',
  );
});

test('refusals are told in one line for each caller a while, by kind, never one line for each', async () => {
  const [player, other] = await backend.nobody.newPlayers('Refused', 'Other');
  // A process of its own, whose tally counts these refusals alone, and tells them on its standard error as it stops.
  const serving = await launch(['serve', '--home', backend.home, '--port', '0']);
  const refuser = player.via(Number(/Listening on .*:(\d+)/.exec(serving.output)[1]));
  const before = serving.output.split('\n').length;
  const codes = new Set();
  const refused = (sent) =>
    sent.then(
      () => codes.add(200),
      ({ code }) => codes.add(code),
    );
  for (let Gold = 0; Gold < 100; Gold++)
    await Promise.all([
      refused(refuser.send('PUT', `users/${other.id}`, { Gold })),
      refused(refuser.send('GET', 'schemas')),
    ]);
  assert.deepEqual(codes, new Set([206, 119]), 'each is refused, so the test proves something');
  const lines = () => serving.output.split('\n');
  assert.ok(lines().length - before < 5, `${lines().length - before} lines for 200 refusals`);
  await serving.stop();
  const told = lines()
    .map((line) => /info: Refused (\d+) requests of 127\.0\.0\.1 in ([\d.]+) s: (.*)\.$/.exec(line))
    .filter(Boolean);
  assert.equal(told.length, 1, `one line, as the process stops:\n${serving.output}`);
  const [[, total, seconds, byKind]] = told;
  assert.deepEqual([total, byKind.split(', ').sort()], ['200', ['100 × 400 code 206', '100 × 403 code 119']]);
  assert.ok(Number(seconds) < REFUSALS_TOLD.every / 1000, `counted for ${seconds} s, less than a while`);

  const tallied = [];
  const tally = refusalTally((level, text) => tallied.push(`${level}: ${text}`), { every: 50, callers: 2 });
  for (const [caller, status, code] of [
    ['10.0.0.1', 400, 206],
    ['10.0.0.1', 400, 206],
    ['10.0.0.1', 403, 119],
    ['10.0.0.2', 429, 100],
    ['10.0.0.3', 400, 206],
    ['10.0.0.4', 400, 206],
  ])
    tally.count(caller, status, code);
  await sleep(120);
  tally.stop();
  assert.deepEqual(tallied, [
    'info: Refused 3 requests of 10.0.0.1 in 0.05 s: 2 × 400 code 206, 1 × 403 code 119.',
    'info: Refused 1 request of 10.0.0.2 in 0.05 s: 1 × 429 code 100.',
    'info: Refused 2 requests of other addresses in 0.05 s: 2 × 400 code 206.',
  ]);
});
