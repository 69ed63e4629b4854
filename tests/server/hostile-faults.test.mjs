// Faults of the machine under the backend: its database ended, its disk full.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { TestBackend } from './support/backend.mjs';

let backend;
before(async () => (backend = await TestBackend.start()));
after(() => backend?.stop());

// Whether the backend answers from a database that has started again since `killed` ended. The processes of a killed
// database's connections may still answer for a moment, until they notice that it is gone.
async function answersAgainWithin(seconds, killed) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const answer = await backend.nobody.query('ZoneData', {}, { limit: 1 }).catch((error) => error);
    const now = backend.postmaster();
    if (Array.isArray(answer?.results) && now !== undefined && now !== killed) return true;
    await sleep(100);
  }
  return false;
}

test('a database that is killed comes back, again and again, and the backend answers within seconds', async () => {
  for (let kill = 0; kill < 2; kill++) {
    const killed = backend.postmaster();
    process.kill(killed, 'SIGKILL');
    assert.ok(await answersAgainWithin(15, killed), `no answer from a new database after kill ${kill + 1}`);
  }
});

test('a log on a full disk loses its lines without a stack trace, and says so once', () => {
  const script = `
    import { createLog } from './server/host/log.mjs';
    const log = createLog('/dev/full');
    for (let i = 0; i < 3; i++) log('error', 'Something failed');
    process.stdout.write('carried on');`;
  const run = spawnSync(process.execPath, ['--input-type=module', '-e', script], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  assert.equal(run.stdout, 'carried on');
  assert.deepEqual(run.stderr.trim().split('\n'), [
    'The log /dev/full cannot be written (ENOSPC); its lines are lost.',
  ]);
});
